// The page's own controls in Debian's headless Chromium: a gamepad (mocked
// through navigator.getGamepads) and the touch screen's arrow buttons (the
// browser's touch input, several fingers at once) must play the very game that
// the same keys typed on the keyboard play, pass for pass: the same presses,
// game states and players, and the same pixels on the canvas after every pass;
// and the trace of those keys played as a script (the page's trace mode, which
// is replay's) has the same game states and players, and the same last frame.
// The page's clock is held and moved on one tick at a time (lockstep.mjs), so
// every input lands in a known pass.
//
// Environment: SCAMPER_PAGE_DIR (the built page).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { open, waitUntil, published, traceAddress, servedBrowser } from './browser.mjs';
import { openLockstep, playSession, firstDifference, passRecord } from './lockstep.mjs';

const pageDir = process.env.SCAMPER_PAGE_DIR;
const PHONE = { width: 390, height: 844, hasTouch: true, isMobile: true };

const web = servedBrowser(pageDir);

// Keyboard actions, "down KEY" or "up KEY", as puppeteer's keyboard does them.
async function type(page, actions) {
  for (const action of actions) {
    const [what, key] = action.split(' ');
    await (what === 'down' ? page.keyboard.down(key) : page.keyboard.up(key));
  }
}

// One session of the live game: `inputs` maps a pass to what is done before it.
async function session(viewport, lastPass, inputs) {
  const page = await openLockstep(web.chromium.browser, web.server.url, viewport);
  try {
    return await playSession(page, lastPass, inputs);
  } finally {
    await page.close();
  }
}

// The keyboard's session for a table of [pass, device input, keyboard actions].
function typedSession(table, lastPass) {
  return session(undefined, lastPass,
    new Map(table.map(([pass, , keys]) => [pass, (page) => type(page, keys)])));
}

// The passes in which the game was given at least one arrow press.
function passesWithPresses(records) {
  return records.filter((r, i) => r.passesWithPresses > (records[i - 1]?.passesWithPresses ?? 0))
    .map((r) => r.passes);
}

function assertSameGame(actual, typed, what) {
  assert.ok(typed.length > 0);
  assert.ok(JSON.stringify(actual) === JSON.stringify(typed),
    `${what} and the keyboard differ at ${firstDifference(actual, typed)}`);
}

const LETTERS = { ArrowUp: 'U', ArrowDown: 'D', ArrowLeft: 'L', ArrowRight: 'R', Escape: 'E' };

// The key script of a table's keyboard actions: each key that goes down before
// a pass is pressed in that pass; Escape ends the script.
function scriptOf(table, passes) {
  const lines = Array.from({ length: passes }, () => '.');
  for (const [pass, , keys] of table) {
    const letters = keys.filter((k) => k.startsWith('down ')).map((k) => LETTERS[k.slice(5)]);
    if (letters.length > 0 && pass <= passes) lines[pass - 1] = letters.join('');
  }
  return lines.join('\n') + '\n';
}

// The page's trace mode, which gives replay's trace, plays the table's keys as a
// script: its game state and players after every pass, and its last frame, are
// those of the live session.
async function assertTraceAgrees(played, table) {
  const last = played.at(-1);
  const script = scriptOf(table, last.running === 0 ? last.passes + 1 : last.passes);
  const page = await open(web.chromium.browser, traceAddress(web.server.url, script, `&shot=${last.passes}`));
  await waitUntil(page, 'window.scamper.traceDone === 1', 60000);
  const trace = await published(page, 'trace');
  assert.ok(trace, await page.$eval('#status', (line) => line.textContent));
  const frame = (await passRecord(page)).frame;
  await page.close();
  const states = [];
  for (const line of trace.split('\n')) {
    const pass = /^pass (\d+) clock \d+ state (\d+)/.exec(line);
    if (pass) states.push({ passes: Number(pass[1]), gamestate: Number(pass[2]), players: 0 });
    else if (line.startsWith('player ')) ++states.at(-1).players;
  }
  const live = [{ passes: 1, gamestate: 0, players: 0 }].concat(
    played.map(({ passes, gamestate, players }) => ({ passes, gamestate, players })));
  assert.deepEqual(live.slice(0, states.length), states);
  assert.equal(states.length, last.passes, 'the trace has not as many passes as the live game');
  assert.equal(last.frame, frame, 'the last frame is not the trace mode\'s');
}

// The whole pad before a pass (buttons held, stick tilts; "gone": unplugged),
// and what the keyboard does before the same pass. Buttons of the standard
// layout: 0 south, 1 east, 8 Back, 12-15 the d-pad up, down, left, right.
const PAD_TABLE = [
  [4, { axes: [0.8, 0] }, ['down ArrowRight']],       // the stick pushed right: Right spawns
  [6, { axes: [0.45, 0] }, []],                       // resting near the threshold:
  [7, { axes: [0.55, 0] }, []],                       // no extra press
  [8, { axes: [0.35, 0] }, []],
  [9, { axes: [0.1, 0] }, ['up ArrowRight']],         // let go
  [12, { axes: [0.6, 0] }, ['down ArrowRight']],
  [13, {}, ['up ArrowRight']],
  [20, { pressed: [0] }, ['down ArrowUp']],           // south: Up, a jump
  [22, {}, ['up ArrowUp']],
  [24, { pressed: [12] }, ['down ArrowUp']],          // the d-pad's up in the air: a spin
  [25, {}, ['up ArrowUp']],
  [40, { pressed: [14] }, ['down ArrowLeft']],        // the d-pad's left
  [42, { pressed: [14], axes: [-0.9, 0] }, ['up ArrowLeft', 'down ArrowLeft']],  // the stick too: a press of its own
  [44, {}, ['up ArrowLeft']],
  [50, { pressed: [1] }, ['down ArrowDown']],         // east: Down
  [51, { axes: [0, 0.7] }, ['up ArrowDown', 'down ArrowDown']],  // the stick down
  [52, {}, ['up ArrowDown']],
  [60, { pressed: [0, 12] }, ['down ArrowUp']],       // two controls for Up in one pass: one press
  [61, {}, ['up ArrowUp']],
  [64, { pressed: [15] }, ['down ArrowRight']],
  [66, 'gone', ['up ArrowRight']],                    // unplugged while holding Right
  [68, { pressed: [15] }, ['down ArrowRight']],       // back, still holding it: a new press
  [70, {}, ['up ArrowRight']],
  [74, { pressed: [8] }, []],                         // Back brushed for 0.2 s: no Escape
  [84, {}, []],
  [90, { pressed: [8] }, []],                         // Back held for a second ...
  [140, { pressed: [8] }, ['down Escape']],           // ... is Escape, which ends the game
];

test('a gamepad plays the same game as the same keys typed', async () => {
  const lastPass = 150;
  const padInputs = new Map(PAD_TABLE.map(([pass, pad]) => [pass, (page) => page.evaluate(
    (state) => (state === 'gone' ? window.testDevices.removePad(0) : window.testDevices.setPad(0, state)),
    pad)]));
  const played = await session(undefined, lastPass, padInputs);
  const typed = await typedSession(PAD_TABLE, lastPass);
  assertSameGame(played, typed, 'the gamepad');
  assert.deepEqual(passesWithPresses(played), [4, 12, 20, 24, 40, 42, 50, 51, 60, 64, 68]);
  assert.equal(played.at(-1).running, 0, 'Back held for a second did not end the game');
  assert.equal(played.at(-1).passes, 139, 'the game did not end at the top of pass 140');
  await assertTraceAgrees(played, PAD_TABLE);
});

// The fingers on the arrow buttons before a pass ("finger N on KEY" or "lift N"),
// and what the keyboard does before the same pass.
const TOUCH_TABLE = [
  [4, ['finger 1 on R'], ['down ArrowRight']],        // one finger holds Right: the spawn
  [8, ['finger 2 on U'], ['down ArrowUp']],           // another taps Up while it holds
  [9, ['lift 2'], ['up ArrowUp']],
  [12, ['finger 2 on U'], ['down ArrowUp']],          // and again: a spin
  [13, ['lift 2'], ['up ArrowUp']],
  [20, ['finger 3 on L'], ['down ArrowLeft']],        // Left, Right still held
  [21, ['lift 3'], ['up ArrowLeft']],
  [24, ['lift 1'], ['up ArrowRight']],
  [30, ['finger 1 on D', 'finger 2 on R'], ['down ArrowDown', 'down ArrowRight']],  // two at once
  [32, ['lift 2', 'lift 1'], ['up ArrowRight', 'up ArrowDown']],
  [40, ['finger 1 on L', 'finger 2 on L'], ['down ArrowLeft']],  // two fingers on one button
  [41, ['lift 1'], []],                                         // it stays held by the other
  [42, ['lift 2'], ['up ArrowLeft']],
];

test('several fingers on the touch arrows play the same game as the same keys typed', async () => {
  const lastPass = 60;
  const fingers = new Map();
  const touch = async (page, actions) => {
    for (const action of actions) {
      const words = action.split(' ');
      if (words[0] === 'lift') {
        await fingers.get(words[1]).end();
        fingers.delete(words[1]);
        continue;
      }
      const box = await page.$eval(`.arrow[data-key="${words[3]}"]`, (button) => {
        const r = button.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2, shown: r.width > 0 };
      });
      assert.ok(box.shown, `the ${words[3]} button is not shown on a touch screen`);
      fingers.set(words[1], await page.touchscreen.touchStart(box.x + fingers.size, box.y));
    }
  };
  const touchInputs = new Map(TOUCH_TABLE.map(([pass, actions]) => [pass, (page) => touch(page, actions)]));
  const played = await session(PHONE, lastPass, touchInputs);
  const typed = await typedSession(TOUCH_TABLE, lastPass);
  assertSameGame(played, typed, 'the touch arrows');
  assert.deepEqual(passesWithPresses(played), [4, 8, 12, 20, 30, 40]);
  await assertTraceAgrees(played, TOUCH_TABLE);
});
