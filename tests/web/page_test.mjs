// The web page in Debian's headless Chromium, against the desktop build:
// the campaign's trace and the pictures must be the native replay's, byte for
// byte and pixel for pixel; keys sent through the browser's own input must
// drive the game; and a damaged map must be reported on the page.
//
// Environment: SCAMPER_PAGE_DIR (the built page), SCAMPER_GAME_DIR (a desktop
// build's game folder, with replay), SCAMPER_SOLUTIONS_DIR (the levels' key
// scripts), SCAMPER_FILE_PACKAGER (emscripten's file_packager.py).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import {
  serve, servedBrowser, open, waitUntil, published, campaignScript, levelNames, traceAddress,
} from './browser.mjs';

const pageDir = process.env.SCAMPER_PAGE_DIR;
const gameDir = process.env.SCAMPER_GAME_DIR;
const solutionsDir = process.env.SCAMPER_SOLUTIONS_DIR;
const filePackager = process.env.SCAMPER_FILE_PACKAGER || '/usr/share/emscripten/tools/file_packager.py';

// Without a built page every test would wait for a game that never starts.
for (const file of ['index.html', 'scamper.js', 'scamper.wasm', 'scamper.data']) {
  if (!fs.existsSync(path.join(pageDir ?? '', file))) {
    throw new Error(`no ${file} in ${pageDir}: build the page first (scripts/web-build.sh)`);
  }
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'scamper-web-test-'));
const script = campaignScript(solutionsDir, levelNames(gameDir));
const scriptFile = path.join(work, 'campaign.keys');
fs.writeFileSync(scriptFile, script);

const web = servedBrowser(pageDir, () => fs.rmSync(work, { recursive: true, force: true }));

function replay(...extra) {
  return execFileSync(path.join(gameDir, 'replay'), [gameDir, scriptFile, ...extra], {
    maxBuffer: 1 << 30,
  });
}

// Runs the campaign in trace mode; resolves to the open page once it is done.
async function traceRun(extra = '') {
  const page = await open(web.chromium.browser, traceAddress(web.server.url, script, extra));
  await waitUntil(page, 'window.scamper.traceDone === 1', 300000);
  return page;
}

// The first line where two traces differ, for a readable failure.
function firstDifference(actual, expected) {
  const a = actual.split('\n');
  const e = expected.split('\n');
  for (let i = 0; i < Math.max(a.length, e.length); ++i) {
    if (a[i] !== e[i]) return `line ${i + 1}: page "${a[i]}", replay "${e[i]}"`;
  }
  return 'none';
}

test("the campaign's trace in the page is byte for byte the native replay's", async () => {
  const expected = replay().toString('utf8');
  const page = await traceRun();
  const trace = await published(page, 'trace');
  assert.ok(trace.includes('state 4 '), 'the campaign ends won');
  assert.ok(trace === expected, `traces differ at ${firstDifference(trace, expected)}`);
  await page.close();
});

test("the page's canvas after a pass is the native replay --shot of that pass", async () => {
  const total = Number(/pass (\d+) /.exec(replay().toString('utf8').split('\n').findLast((l) => l.startsWith('pass ')))[1]);
  // A fresh level's messages, mid-game scenes with effects and the won game's last frame.
  for (const pass of [1, Math.floor(total / 3), Math.floor((2 * total) / 3), total]) {
    const shotFile = path.join(work, `shot-${pass}.png`);
    replay('--shot', `${pass}:${shotFile}`);
    const expected = PNG.sync.read(fs.readFileSync(shotFile));

    const page = await traceRun(`&shot=${pass}`);
    const actual = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      return { width: pixels.width, height: pixels.height, data: Array.from(pixels.data) };
    });
    await page.close();
    assert.equal(actual.width, expected.width);
    assert.equal(actual.height, expected.height);
    let differing = 0;
    let first = -1;
    for (let i = 0; i < expected.data.length; ++i) {
      if (actual.data[i] !== expected.data[i]) {
        if (first < 0) first = i;
        ++differing;
      }
    }
    const where = first < 0 ? '' : ` (first at x ${(first / 4) % expected.width}, y ${Math.floor(first / 4 / expected.width)})`;
    assert.equal(differing, 0, `pass ${pass}: ${differing} channel values differ${where}`);
  }
});

test('keys sent through the browser play the game, and Escape ends it', async () => {
  const page = await open(web.chromium.browser, web.server.url);
  await waitUntil(page, 'window.scamper.passes > 2 && window.scamper.gamestate === 0', 60000);

  // Right spawns the player, facing right, and the game goes on playing.
  await page.keyboard.press('ArrowRight');
  await waitUntil(page, 'window.scamper.gamestate === 1 && window.scamper.players === 1', 30000);

  // The system's auto-repeat of a held key is no press; going down again is one.
  const pressed = () => published(page, 'passesWithPresses');
  const before = await pressed();
  const passesLater = async (count) => {
    const now = await published(page, 'passes');
    await waitUntil(page, `window.scamper.passes >= ${now + count}`, 30000);
  };
  await page.keyboard.down('ArrowLeft');
  await passesLater(3);
  await page.keyboard.down('ArrowLeft');  // a held key's second down is sent as a repeat
  await passesLater(3);
  assert.equal(await pressed(), before + 1, 'an auto-repeat counted as a press');
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  await passesLater(3);
  assert.equal(await pressed(), before + 2, 'a second press was not counted');

  // The arrow keys steer the game, not the page.
  await page.evaluate(() => { document.body.style.height = '5000px'; });
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.evaluate(() => window.scrollY), 0, 'the arrow keys scrolled the page');

  // A key held while the page loses the focus is forgotten.
  await page.keyboard.down('ArrowUp');
  await waitUntil(page, 'window.scamper.held === "U...."', 30000);
  const other = await web.chromium.browser.newPage();
  await other.bringToFront();
  await waitUntil(page, 'window.scamper.held === "....."', 30000);
  await other.close();
  await page.bringToFront();
  await page.keyboard.up('ArrowUp');

  // Escape held at the top of a pass ends the loop, and the page says so.
  await page.keyboard.down('Escape');
  await waitUntil(page, 'window.scamper.running === 0', 30000);
  const passes = await published(page, 'passes');
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.equal(await published(page, 'passes'), passes, 'passes went on after Escape');
  const status = await page.$eval('#status', (line) => line.textContent);
  assert.match(status, /The game has ended\./);
  await page.keyboard.up('Escape');
  await page.close();
});

test('a map that cannot be loaded is reported on the page and the console', async () => {
  // The page's own folder, with maps packaged from a copy whose first level is cut short.
  const damaged = path.join(work, 'damaged');
  const files = path.join(work, 'files');
  fs.cpSync(pageDir, damaged, { recursive: true });
  fs.mkdirSync(path.join(files, 'maps'), { recursive: true });
  fs.copyFileSync(path.join(gameDir, 'gfx.png'), path.join(files, 'gfx.png'));
  const first = levelNames(gameDir)[0] + '.dat';
  const bytes = fs.readFileSync(path.join(gameDir, 'maps', first));
  fs.writeFileSync(path.join(files, 'maps', first), bytes.subarray(0, bytes.length / 2));
  execFileSync('python3', [filePackager, path.join(damaged, 'scamper.data'), '--preload',
    `${files}@/`, `--js-output=${path.join(damaged, 'scamper-data.js')}`]);

  const damagedServer = await serve(damaged);
  const page = await open(web.chromium.browser, damagedServer.url);
  await waitUntil(page, 'window.scamper.running === 0', 60000);
  const status = await page.$eval('#status', (line) => ({ text: line.textContent, error: line.classList.contains('error') }));
  assert.ok(status.error, 'the line is not shown as an error');
  assert.match(status.text, new RegExp(`maps/${first}: Error reading from stream`));
  assert.ok(page.consoleLines.some((line) => line.includes('Error reading from stream')),
    'the console has no message');
  await page.close();
  await damagedServer.close();
});
