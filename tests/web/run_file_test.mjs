// The runs of the page: the game played on the page is offered as a run file
// whose key script plays the same game in the page's trace mode, and a run file
// dropped on the page is played there in place of the keys, unless it was played
// on other levels.
//
// Environment: SCAMPER_PAGE_DIR (the built page), SCAMPER_GAME_DIR (a desktop
// build's game folder, with replay).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { open, waitUntil, published, levelNames, traceAddress, servedBrowser } from './browser.mjs';
import { openLockstep, playSession, passRecord } from './lockstep.mjs';

const pageDir = process.env.SCAMPER_PAGE_DIR;
const gameDir = process.env.SCAMPER_GAME_DIR;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'scamper-run-file-test-'));

let played;  // the live game played once: { run, fileName, last }
const web = servedBrowser(pageDir, () => fs.rmSync(work, { recursive: true, force: true }));

const press = (key) => async (page) => page.keyboard.press(key);

// Spawns, turns and jumps a few times, then quits with Escape.
const INPUTS = new Map([
  [5, press('ArrowRight')], [12, press('ArrowUp')], [20, press('ArrowLeft')],
  [21, press('ArrowLeft')], [40, press('ArrowUp')], [41, press('ArrowDown')],
  [70, press('ArrowRight')], [130, press('ArrowUp')],
]);
const LAST_PASS = 140;

// What "Download this run" hands the browser: the file's name and its text.
function downloadRun(page) {
  return page.evaluate(async () => {
    let link = null;
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () { link = this; };
    try {
      document.getElementById('download-run').click();
    } finally {
      HTMLAnchorElement.prototype.click = click;
    }
    const text = await (await fetch(link.href)).text();
    return { name: link.download, text };
  });
}

// Drops a file named `name` holding `text` on the page's canvas.
function dropRun(page, name, text) {
  return page.evaluate((fileName, fileText) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([fileText], fileName, { type: 'text/plain' }));
    document.getElementById('screen').dispatchEvent(
      new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, name, text);
}

async function playLiveGame() {
  if (played) return played;
  const page = await openLockstep(web.chromium.browser, web.server.url);
  const records = await playSession(page, LAST_PASS, INPUTS);
  const last = records[records.length - 1];
  assert.ok(last.passesWithPresses >= 6, 'the keys reached the game');
  await page.keyboard.down('Escape');
  await page.evaluate(() => window.testDevices.advance(20));
  await waitUntil(page, 'window.scamper.running === 0');
  await page.keyboard.up('Escape');
  const download = await downloadRun(page);
  const shown = await page.evaluate(() => runFile.text());
  await page.close();
  played = { ...download, shown, last };
  return played;
}

test('the run offered for download is the game played, as a key script', async () => {
  const { name, text, shown, last } = await playLiveGame();
  assert.match(name, /^run-\d{8}-\d{6}\.keys$/);
  assert.equal(text, shown, 'the file holds the run the page kept');
  const lines = text.split('\n');
  assert.equal(lines[0], '# scamper run');
  assert.ok(lines.some((line) => /^# version \S+$/.test(line)), text);
  assert.ok(lines.some((line) => /^# date \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/.test(line)), text);
  const stamped = lines.filter((line) => line.startsWith('# level '));
  assert.deepEqual(stamped.map((line) => line.replace(/^# level fnv1a64:[0-9a-f]{16} /, '')),
    levelNames(gameDir).map((level) => `maps/${level}.dat`));
  assert.equal(lines.filter((line) => line !== '').at(-1), 'E', 'the run ends with Escape');
  assert.ok(text.includes('*'), 'equal passes are folded');

  // The desktop's replay reads it as a run of its own levels, pass for pass.
  const file = path.join(work, name);
  fs.writeFileSync(file, text);
  const nativeTrace = execFileSync(path.join(gameDir, 'replay'), [gameDir, file]).toString();

  // The page's trace mode plays it to the same trace and the same last frame.
  const page = await open(web.chromium.browser, traceAddress(web.server.url, text));
  await waitUntil(page, 'window.scamper.traceDone === 1', 120000);
  assert.equal(await published(page, 'trace'), nativeTrace);
  const traced = await passRecord(page);
  assert.equal(traced.frame, last.frame, 'the last frame of the run is the live game\'s');
  await page.close();
});

test('a run dropped on the page is played there in place of the keys', async () => {
  const { name, text, last } = await playLiveGame();
  const page = await openLockstep(web.chromium.browser, web.server.url);
  await dropRun(page, name, text);
  // The game running stops at its next pass, and the run plays on a new game at
  // the game's pace.
  await page.evaluate(() => window.testDevices.advance(20));
  await waitUntil(page, "document.getElementById('status').textContent.startsWith('Playing the run')");
  while (await published(page, 'running') === 1) {
    const before = await published(page, 'passes');
    await page.evaluate(() => window.testDevices.advance(20));
    await waitUntil(page, `window.scamper.passes > ${before} || window.scamper.running === 0`);
  }
  const status = await page.evaluate(() => document.getElementById('status').textContent);
  assert.equal(status, 'The run has been played.');
  const watched = await passRecord(page);
  assert.equal(watched.passes, last.passes);
  assert.equal(watched.passesWithPresses, last.passesWithPresses);
  assert.equal(watched.frame, last.frame);
  await page.close();
});

test('a run played on other levels is refused, naming the level', async () => {
  const { name, text } = await playLiveGame();
  const changed = text.replace(/^# level fnv1a64:[0-9a-f]{16} (\S+)$/m,
    '# level fnv1a64:0000000000000000 $1');
  const level = changed.match(/^# level fnv1a64:0{16} (\S+)$/m)[1];
  const page = await openLockstep(web.chromium.browser, web.server.url);
  await dropRun(page, name, changed);
  await waitUntil(page, "document.getElementById('status').classList.contains('error')");
  const status = await page.evaluate(() => document.getElementById('status').textContent);
  assert.ok(status.includes(`${name}: this run cannot be played on this page`), status);
  assert.ok(status.includes(level), status);
  // The game being played goes on.
  assert.equal(await published(page, 'running'), 1);
  await page.close();
});
