// The live game played one pass at a time. The page's clock (performance.now,
// which the game's tick timer reads) stands still until the test moves it on by
// one tick, so an input given between two moves lands in a known pass, and two
// sessions given the same keys before the same passes play the same game. The
// browser's gamepads are mocked alike: navigator.getGamepads gives the pads the
// test set. Both mocks are in place before the page's own scripts run.

import { open, published, waitUntil } from './browser.mjs';

const TICK_MS = 20;  // the game's pace: 50 passes per second

// Runs in the page before its scripts.
function mockClockAndGamepads() {
  let now = 1000;
  Object.defineProperty(performance, 'now', { value: () => now, configurable: true });
  const pads = [];
  Object.defineProperty(navigator, 'getGamepads', { value: () => pads.slice(), configurable: true });
  window.testDevices = {
    advance(ms) { now += ms; },
    // `pressed`: the numbers of the buttons held; `axes`: the stick's tilts.
    setPad(index, { pressed = [], axes = [0, 0, 0, 0], mapping = 'standard' } = {}) {
      const buttons = Array.from({ length: 17 }, (_, number) => {
        const down = pressed.includes(number);
        return { pressed: down, touched: down, value: down ? 1 : 0 };
      });
      pads[index] = { index, id: 'test pad', connected: true, mapping, timestamp: now, axes, buttons };
    },
    removePad(index) { pads[index] = null; },
  };
}

// Opens the live game with both mocks; resolves once its first pass is played.
export async function openLockstep(browser, address, viewport) {
  const page = await open(browser, address, { viewport, beforeLoad: mockClockAndGamepads });
  await page.bringToFront();
  await waitUntil(page, 'window.scamper.running === 1 && window.scamper.passes === 1', 60000);
  return page;
}

// What a pass left: the published counters and a hash of the canvas's pixels.
export function passRecord(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const words = new Uint32Array(pixels.data.buffer);
    let hash = 2166136261;
    for (const word of words) hash = Math.imul(hash ^ word, 16777619);
    const { passes, passesWithPresses, gamestate, players, running } = window.scamper;
    return { passes, passesWithPresses, gamestate, players, running, frame: hash >>> 0 };
  });
}

// Moves the clock on by one tick; resolves once the pass it allows is played,
// or the game has stopped instead.
async function playPass(page) {
  const before = await published(page, 'passes');
  await page.evaluate((ms) => window.testDevices.advance(ms), TICK_MS);
  await waitUntil(page, `window.scamper.passes > ${before} || window.scamper.running === 0`, 30000);
}

// Plays passes 2..`lastPass` (pass 1 is played at load). `inputs` maps a pass to
// an async function giving that pass's input; its result: each pass's record,
// up to the game's end if it ends earlier.
export async function playSession(page, lastPass, inputs) {
  const records = [];
  for (let pass = 2; pass <= lastPass; ++pass) {
    await inputs.get(pass)?.(page);
    await playPass(page);
    const record = await passRecord(page);
    records.push(record);
    if (record.running === 0) break;
  }
  return records;
}

// The first pass where two sessions differ, for a readable failure.
export function firstDifference(actual, expected) {
  for (let i = 0; i < Math.max(actual.length, expected.length); ++i) {
    const a = JSON.stringify(actual[i]);
    const e = JSON.stringify(expected[i]);
    if (a !== e) return `pass ${i + 2}: ${a} against ${e}`;
  }
  return 'none';
}
