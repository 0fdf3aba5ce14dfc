// The four arrow buttons the page shows on touch screens, beside the canvas
// and never over it. Every finger on a button holds that arrow until it lifts,
// so one arrow can be held while another is tapped. Pointer events serve
// touch, pen and mouse alike.
'use strict';

const touchArrows = (() => {
  const fingers = new Map();  // pointerId -> the button it pressed

  function control(event) { return `pointer-${event.pointerId}`; }

  function down(event) {
    const button = event.currentTarget;
    event.preventDefault();  // no focus, selection, scrolling or zoom from the touch
    if (fingers.has(event.pointerId)) return;
    fingers.set(event.pointerId, button);
    button.setPointerCapture(event.pointerId);  // its lift comes here wherever it happens
    button.classList.add('held');
    scamperGameKeys.press(control(event), button.dataset.key);
  }

  function up(event) {
    const button = fingers.get(event.pointerId);
    if (!button) return;
    fingers.delete(event.pointerId);
    if (![...fingers.values()].includes(button)) button.classList.remove('held');
    scamperGameKeys.release(control(event), button.dataset.key);
  }

  // Shows the buttons: at once on a touch screen, or at its first touch.
  function show() { document.documentElement.classList.add('touch'); }

  function setUp() {
    for (const button of document.querySelectorAll('.arrow')) {
      button.addEventListener('pointerdown', down);
      button.addEventListener('pointerup', up);
      button.addEventListener('pointercancel', up);
      button.addEventListener('lostpointercapture', up);
      button.addEventListener('contextmenu', (event) => event.preventDefault());
    }
    if (matchMedia('(any-pointer: coarse)').matches || navigator.maxTouchPoints > 0) show();
    window.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'touch') show();
    }, { capture: true });
  }

  return { setUp };
})();
