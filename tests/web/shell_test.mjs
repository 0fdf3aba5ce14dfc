// The page around the canvas in Debian's headless Chromium: the canvas fills
// the window with its 4:3 shape on a desktop screen, a laptop and an upright
// phone, without a sideways scroll and with its pixels kept sharp; the touch
// arrows never cover it; the fullscreen button leaves the keys to the game; and
// after the game has stopped, Play again starts a new one on the same page.
//
// Environment: SCAMPER_PAGE_DIR (the built page).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { open, waitUntil, published, servedBrowser } from './browser.mjs';
import { openLockstep, playSession, passRecord } from './lockstep.mjs';

const pageDir = process.env.SCAMPER_PAGE_DIR;

const web = servedBrowser(pageDir);

// The canvas's box and everything measured around it.
function measure(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    return {
      canvas: box(canvas),
      stage: box(document.getElementById('stage')),
      pixels: [canvas.width, canvas.height],
      rendering: getComputedStyle(canvas).imageRendering,
      arrows: [...document.querySelectorAll('.arrow')].map(box).filter((b) => b.width > 0),
      window: [innerWidth, innerHeight],
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
    };
  });
}

function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

const SCREENS = [
  // name, viewport, what it must give
  ['a 1920 x 1080 desktop', { width: 1920, height: 1080 }, { minHeight: 800 }],
  ['a 1280 x 720 laptop', { width: 1280, height: 720 }, {}],
  ['a 390 x 844 phone held upright', { width: 390, height: 844, hasTouch: true, isMobile: true },
    { fullWidth: true, arrows: 4 }],
  ['an 844 x 390 phone lying', { width: 844, height: 390, hasTouch: true, isMobile: true },
    { arrows: 4 }],
];

for (const [name, viewport, wanted] of SCREENS) {
  test(`on ${name} the canvas is the largest 4:3 box that fits, sharp and uncovered`, async (t) => {
    const page = await open(web.chromium.browser, web.server.url, { viewport });
    await waitUntil(page, 'window.scamper.running === 1', 60000);
    const m = await measure(page);
    await page.close();
    const { canvas, stage } = m;
    t.diagnostic(`canvas ${canvas.width} x ${canvas.height} at (${canvas.left}, ${canvas.top})`);

    assert.deepEqual(m.pixels, [800, 600], 'the canvas keeps its own 800 x 600 pixels');
    assert.equal(m.rendering, 'pixelated');
    assert.ok(Math.abs(canvas.width * 3 - canvas.height * 4) < 4, `not 4:3: ${canvas.width} x ${canvas.height}`);
    // As large as fits: the stage's full width or its full height.
    const fillsWidth = Math.abs(canvas.width - stage.width) < 1;
    const fillsHeight = Math.abs(canvas.height - stage.height) < 1;
    assert.ok(fillsWidth || fillsHeight, `canvas ${canvas.width} x ${canvas.height} in a stage of ${stage.width} x ${stage.height}`);
    const [width, height] = m.window;
    assert.ok(canvas.left >= 0 && canvas.right <= width && canvas.top >= 0 && canvas.bottom <= height,
      'the canvas is not wholly in the window');
    assert.ok(m.scroll[0] <= width, `a sideways scroll: the page is ${m.scroll[0]} px wide`);
    assert.ok(m.scroll[1] <= height, `the page is ${m.scroll[1]} px high in a ${height} px window`);
    if (wanted.minHeight) assert.ok(canvas.height >= wanted.minHeight, `only ${canvas.height} px high`);
    if (wanted.fullWidth) assert.ok(Math.abs(canvas.width - width) < 1, `${canvas.width} px wide, not ${width}`);
    assert.equal(m.arrows.length, wanted.arrows ?? 0, 'touch arrows shown where they should not be, or missing');
    for (const arrow of m.arrows) {
      assert.ok(!overlaps(arrow, canvas), 'a touch arrow covers the canvas');
      assert.ok(arrow.right <= width && arrow.bottom <= height, 'a touch arrow is out of the window');
    }
  });
}

test('the fullscreen button toggles fullscreen and leaves the keys to the game', async () => {
  const page = await open(web.chromium.browser, web.server.url);
  await waitUntil(page, 'window.scamper.running === 1 && window.scamper.passes > 2', 60000);
  await page.click('#fullscreen');
  await waitUntil(page, 'document.fullscreenElement === document.documentElement');
  // The label follows the fullscreenchange event, which comes a task after the element.
  await waitUntil(page, "document.getElementById('fullscreen').textContent === 'Leave fullscreen'");
  assert.equal(await page.evaluate(() => document.activeElement === document.body), true,
    'the button kept the focus');
  // Space would press a focused button; the game's keys still reach the game.
  await page.keyboard.press('Space');
  await page.keyboard.press('ArrowRight');
  await waitUntil(page, 'window.scamper.players === 1');
  assert.ok(await page.evaluate(() => document.fullscreenElement !== null), 'Space left fullscreen');
  await page.click('#fullscreen');
  await waitUntil(page, 'document.fullscreenElement === null');
  await waitUntil(page, "document.getElementById('fullscreen').textContent === 'Fullscreen'");
  await page.close();
});

test('after Escape, Play again starts a new game on the same page, as at load', async () => {
  const page = await openLockstep(web.chromium.browser, web.server.url);
  const atLoad = await passRecord(page);
  assert.equal(await page.$eval('#play-again', (button) => button.hidden), true);
  await page.evaluate(() => { window.samePage = true; });

  const right = new Map([[3, (p) => p.keyboard.press('ArrowRight')]]);
  const played = await playSession(page, 6, right);
  assert.equal(played.at(-1).players, 1);
  const escape = new Map([[7, (p) => p.keyboard.down('Escape')]]);
  assert.equal((await playSession(page, 7, escape)).at(-1).running, 0, 'Escape did not end the game');
  await page.keyboard.up('Escape');
  assert.equal(await page.$eval('#status', (line) => line.textContent), 'The game has ended.');
  assert.equal(await page.$eval('#play-again', (button) => !button.hidden && document.activeElement === button),
    true, 'Play again is not offered, or not ready for Enter');

  // The button, then Start on a gamepad: each starts the game over as the page's load did.
  const starts = [
    ['the button', () => page.click('#play-again')],
    ["a gamepad's Start", () => page.evaluate(() => window.testDevices.setPad(0, { pressed: [9] }))],
  ];
  for (const [what, start] of starts) {
    await start();
    await waitUntil(page, 'window.scamper.running === 1 && window.scamper.passes === 1');
    assert.deepEqual(await passRecord(page), atLoad, `${what}: the new game's first pass is not the first pass at load`);
    assert.equal(await page.evaluate(() => window.samePage), true, `${what}: the page was loaded again`);
    assert.equal(await page.$eval('#play-again', (button) => button.hidden), true);
    assert.match(await page.$eval('#status', (line) => line.textContent), /Arrow keys to play/);
    // The new game takes the keys, the pad's included, and ends with Escape again.
    await page.evaluate(() => window.testDevices.setPad(0, {}));
    const spawn = await playSession(page, 4, new Map([[3, (p) => p.evaluate(() => window.testDevices.setPad(0, { pressed: [15] }))]]));
    assert.equal(spawn.at(-1).players, 1, `${what}: the new game does not take the keys`);
    await page.evaluate(() => window.testDevices.setPad(0, {}));
    await page.keyboard.down('Escape');
    assert.equal((await playSession(page, 5, new Map())).at(-1).running, 0);
    await page.keyboard.up('Escape');
  }
  assert.ok(await published(page, 'running') === 0);
  await page.close();
});
