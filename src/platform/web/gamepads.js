// Gamepads, through the browser's Gamepad API, polled at the top of every pass.
// On a pad in the standard layout the d-pad is the four arrows, the south face
// button is Up (jump) and the east one Down (slide, dive), and Back (Select)
// held for a second is Escape, so that brushing it does not end the game. The
// left stick is the four arrows on any pad. A press is a control found down
// that was up at the previous poll.
'use strict';

const gamepads = (() => {
  // The stick is pushed in a direction from half of full tilt on, and let go
  // below 0.3: resting near one threshold makes no extra press.
  const STICK_PUSHED = 0.5;
  const STICK_LET_GO = 0.3;
  const ESCAPE_AFTER_MS = 1000;
  // Buttons of the standard layout and the game key each is.
  const BUTTONS = new Map([[12, 'U'], [13, 'D'], [14, 'L'], [15, 'R'], [0, 'U'], [1, 'D']]);
  const BACK = 8;
  const START = 9;
  const SOUTH = 0;
  // Stick directions: axis, sign and game key.
  const STICK = [['stick-left', 0, -1, 'L'], ['stick-right', 0, 1, 'R'],
                 ['stick-up', 1, -1, 'U'], ['stick-down', 1, 1, 'D']];

  // Per pad index: the controls found down at the previous poll (name -> letter),
  // and since when Back has been held.
  const pads = new Map();

  function connectedPads() {
    const list = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    return list.filter((pad) => pad && pad.connected);
  }

  function isPressed(pad, button) {
    return pad.mapping === 'standard' && Boolean(pad.buttons[button]?.pressed);
  }

  // The controls of `pad` down now, given those down at the previous poll.
  function controlsDown(pad, before, now) {
    const down = new Map();
    for (const [button, letter] of BUTTONS) {
      if (isPressed(pad, button)) down.set(`button-${button}`, letter);
    }
    for (const [name, axis, sign, letter] of STICK) {
      const tilt = sign * (pad.axes[axis] ?? 0);
      const threshold = before.down.has(name) ? STICK_LET_GO : STICK_PUSHED;
      if (tilt >= threshold) down.set(name, letter);
    }
    if (isPressed(pad, BACK)) {
      if (before.backSince === null) before.backSince = now;
      if (now - before.backSince >= ESCAPE_AFTER_MS) down.set('back', 'E');
    } else {
      before.backSince = null;
    }
    return down;
  }

  function poll() {
    const now = performance.now();
    const seen = new Set();
    for (const pad of connectedPads()) {
      seen.add(pad.index);
      const before = pads.get(pad.index) ?? { down: new Map(), backSince: null };
      const down = controlsDown(pad, before, now);
      const control = (name) => `pad-${pad.index}-${name}`;
      for (const [name, letter] of down) {
        if (!before.down.has(name)) scamperGameKeys.press(control(name), letter);
      }
      for (const [name, letter] of before.down) {
        if (!down.has(name)) scamperGameKeys.release(control(name), letter);
      }
      pads.set(pad.index, { down, backSince: before.backSince });
    }
    // A pad that is gone lets go of everything it held.
    for (const [index, before] of pads) {
      if (seen.has(index)) continue;
      for (const [name, letter] of before.down) scamperGameKeys.release(`pad-${index}-${name}`, letter);
      pads.delete(index);
    }
  }

  // Whether Start or the south button went down on some pad since the previous
  // call: what starts a new game once one has ended.
  const startButtonsBefore = new Map();
  function startPressed() {
    let pressed = false;
    for (const pad of connectedPads()) {
      const down = isPressed(pad, START) || isPressed(pad, SOUTH);
      if (down && !startButtonsBefore.get(pad.index)) pressed = true;
      startButtonsBefore.set(pad.index, down);
    }
    return pressed;
  }

  scamperGameKeys.onPoll(poll);
  return { startPressed };
})();
