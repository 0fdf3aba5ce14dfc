// The page around the canvas: it keeps the keyboard's focus on the game, offers
// fullscreen, and once a game has stopped offers "Play again", which starts a
// new game on the same page (its button, or Start or the south button of a pad).
'use strict';

const pageShell = (() => {
  const fullscreenButton = () => document.getElementById('fullscreen');
  const playAgainButton = () => document.getElementById('play-again');

  // Buttons give the focus back after a click, so that Space or Enter reach no
  // button while the game is played with the keyboard.
  function keepFocus(button, action) {
    button.addEventListener('click', () => {
      action();
      button.blur();
    });
  }

  function isFullscreen() {
    return Boolean(document.fullscreenElement || document.webkitFullscreenElement);
  }

  function toggleFullscreen() {
    const root = document.documentElement;
    if (isFullscreen()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      Promise.resolve(request.call(root, { navigationUI: 'hide' })).catch(() => {});
    }
  }

  function showFullscreenState() {
    fullscreenButton().textContent = isFullscreen() ? 'Leave fullscreen' : 'Fullscreen';
  }

  function playAgain() {
    playAgainButton().hidden = true;
    window.focus();
    Module._scamper_play_again();
  }

  // While no game runs, a pad's Start or south button plays again.
  function watchPads() {
    if (scamperGameKeys.running) return;
    if (gamepads.startPressed()) {
      playAgain();
      return;
    }
    requestAnimationFrame(watchPads);
  }

  function offerPlayAgain() {
    const button = playAgainButton();
    button.hidden = false;
    button.focus({ preventScroll: true });  // Enter or Space plays again
    gamepads.startPressed();  // buttons already down when the game stopped do not count
    requestAnimationFrame(watchPads);
  }

  function setUp() {
    const canFullscreen = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    fullscreenButton().hidden = !canFullscreen;
    keepFocus(fullscreenButton(), toggleFullscreen);
    document.addEventListener('fullscreenchange', showFullscreenState);
    document.addEventListener('webkitfullscreenchange', showFullscreenState);
    playAgainButton().addEventListener('click', playAgain);
    scamperGameKeys.onStop(offerPlayAgain);
    touchArrows.setUp();
    window.focus();
  }

  return { setUp };
})();
