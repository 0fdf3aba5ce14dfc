// The editor page in Debian's headless Chromium: a level opened from a file, painted
// with the mouse, undone, play-tested from a cell and saved by download, its bytes
// checked against the batch mode's; a shared link opened in the play page plays the
// level; the links of the shipped levels stay short; unsaved work comes back after the
// page is closed; a bad file is refused with its place and problem.
//
// Environment: SCAMPER_PAGE_DIR (the built page), SCAMPER_GAME_DIR (a desktop build's
// game folder, with its compiled maps), SCAMPER_SOLUTIONS_DIR (the levels' key scripts),
// SCAMPER_LEVELS_DIR (the level texts), SCAMPER_EDIT (the editor's batch mode).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { open, waitUntil, published, levelNames, traceAddress, servedBrowser } from './browser.mjs';

const pageDir = process.env.SCAMPER_PAGE_DIR;
const gameDir = process.env.SCAMPER_GAME_DIR;
const solutionsDir = process.env.SCAMPER_SOLUTIONS_DIR;
const levelsDir = process.env.SCAMPER_LEVELS_DIR;
const editTool = process.env.SCAMPER_EDIT;

for (const file of ['editor.html', 'scamper-editor.js', 'scamper-editor.wasm', 'scamper.data']) {
  if (!fs.existsSync(path.join(pageDir ?? '', file))) {
    throw new Error(`no ${file} in ${pageDir}: build the page first (scripts/web-build.sh)`);
  }
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'scamper-editor-test-'));
// The shipped levels' texts, named as their map files in the game folder.
const levelTexts = levelNames(gameDir).map((name) => name + '.txt');
const firstLevel = levelTexts[0];
const firstLevelFile = path.join(levelsDir, firstLevel);
const original = fs.readFileSync(firstLevelFile);

// The first level's map rows, and the cells the tests use: its exit, and four empty
// cells side by side ('.' in the default legend).
const rows = original.toString('utf8').split('\n').slice(
  original.toString('utf8').split('\n').indexOf('map') + 1).filter((row) => row.length > 0);
const exitY = rows.findIndex((row) => row.includes('E'));
const exitX = rows[exitY].indexOf('E');
const emptyY = rows.findIndex((row) => row.includes('....'));
const emptyX = rows[emptyY].indexOf('....');

// The level's bytes after a batch script, as scamper-edit writes them.
function batchEdited(levelFile, commands) {
  const copy = path.join(work, 'batch-' + path.basename(levelFile));
  fs.copyFileSync(levelFile, copy);
  const script = path.join(work, 'batch.edits');
  fs.writeFileSync(script, commands.join('\n') + '\nsave\n');
  execFileSync(editTool, [copy, '--batch', script]);
  return fs.readFileSync(copy);
}

const web = servedBrowser(pageDir, () => fs.rmSync(work, { recursive: true, force: true }));

// The editor page, ready, its downloads going to a folder of their own.
async function openEditor() {
  const page = await open(web.chromium.browser, web.server.url + 'editor.html', {
    viewport: { width: 1280, height: 900 },
  });
  page.downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: page.downloads });
  page.on('dialog', (dialog) => dialog.accept());
  await waitUntil(page, 'window.scamper.editing === 1');
  return page;
}

async function status(page) {
  return page.evaluate(() => document.getElementById('status').textContent);
}

async function openLevel(page, file) {
  const input = await page.$('#open-file');
  await input.uploadFile(file);
  const name = path.basename(file);
  await page.waitForFunction((n) => {
    const line = document.getElementById('status').textContent;
    return line.startsWith(`Opened ${n}`) || line.startsWith(`${n} cannot be opened`);
  }, { timeout: 20000 }, name);
}

// The page's client point at the middle of map cell [x, y].
async function cellPoint(page, x, y) {
  return page.evaluate((cx, cy) => {
    const view = window.scamper.view;
    const box = document.getElementById('screen').getBoundingClientRect();
    const scale = box.width / 800;
    return {
      x: box.left + ((cx * 8 + 4) - view.scrollX) * view.zoom * scale,
      y: box.top + ((cy * 8 + 4) - view.scrollY) * view.zoom * scale,
    };
  }, x, y);
}

async function clickCell(page, x, y) {
  const at = await cellPoint(page, x, y);
  await page.mouse.click(at.x, at.y);
}

// Saves by the page's button; resolves to the downloaded file's bytes.
async function saveDownload(page) {
  const before = new Set(fs.readdirSync(page.downloads));
  await page.click('#save');
  for (let tries = 0; tries < 200; ++tries) {
    const fresh = fs.readdirSync(page.downloads).filter((n) => !before.has(n) && !n.endsWith('.crdownload'));
    if (fresh.length === 1) {
      const bytes = fs.readFileSync(path.join(page.downloads, fresh[0]));
      fs.rmSync(path.join(page.downloads, fresh[0]));
      return { name: fresh[0], bytes };
    }
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error('no download arrived');
}

// Right spawns the player once the camera has reached the start.
async function spawn(page) {
  for (let tries = 0; tries < 50 && (await published(page, 'players')) === 0; ++tries) {
    await page.keyboard.press('ArrowRight');
    await new Promise((done) => setTimeout(done, 200));
  }
  assert.equal(await published(page, 'players'), 1);
}

// Escape, held as the game reads it, ends the play-test.
async function leavePlayTest(page) {
  await page.keyboard.down('Escape');
  await waitUntil(page, 'window.scamper.editing === 1 && window.scamper.running === 0');
  await page.keyboard.up('Escape');
}

test('a level painted with the mouse, undone, play-tested from a cell and saved', async () => {
  const page = await openEditor();
  await openLevel(page, firstLevelFile);
  assert.match(await status(page), /^Opened /);

  // A stroke of coins over four empty cells is one step.
  await page.click('.tile[data-word="coin"]');
  const from = await cellPoint(page, emptyX, emptyY);
  const to = await cellPoint(page, emptyX + 3, emptyY);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 6 });
  await page.mouse.up();
  const painted = batchEdited(firstLevelFile, [`rect ${emptyX} ${emptyY} ${emptyX + 3} ${emptyY} coin`]);
  const saved = await saveDownload(page);
  assert.equal(saved.name, firstLevel);
  assert.ok(saved.bytes.equals(painted), 'the stroke saves as the batch mode paints it');
  assert.ok(!saved.bytes.equals(original));

  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  assert.ok((await saveDownload(page)).bytes.equals(original), 'one undo takes the whole stroke back');
  await page.keyboard.down('Control');
  await page.keyboard.press('y');
  await page.keyboard.up('Control');
  assert.ok((await saveDownload(page)).bytes.equals(painted), 'redo paints it again');

  // A cell just above the floor has no room for the player: the checks say so.
  await page.click('#play-here');
  await clickCell(page, exitX - 2, exitY);
  assert.ok((await status(page)).startsWith(`The level cannot be played: ${firstLevel}:`), await status(page));
  assert.ok((await status(page)).includes(`error: start tile at [${exitX - 2}, ${exitY}] has no room`));

  // Played from two cells before the exit (which stands on the floor), the level is
  // won at once; Escape returns.
  await page.click('#play-here');
  await clickCell(page, exitX - 2, exitY - 1);
  await waitUntil(page, 'window.scamper.editing === 0 && window.scamper.running === 1 && window.scamper.passes > 2');
  await spawn(page);
  await waitUntil(page, 'window.scamper.gamestate === 2 || window.scamper.gamestate === 4', 10000);
  await leavePlayTest(page);
  assert.equal(await status(page), 'Back in the editor.');
  assert.ok((await saveDownload(page)).bytes.equals(painted), 'the play-test changed nothing');
  await page.close();
});

test('played from its start, the level waits for the player at its start', async () => {
  const page = await openEditor();
  await openLevel(page, firstLevelFile);
  await page.click('#play');
  await waitUntil(page, 'window.scamper.running === 1 && window.scamper.passes > 2');
  await spawn(page);
  await new Promise((done) => setTimeout(done, 500));
  assert.equal(await published(page, 'gamestate'), 1, 'still playing: the exit is far from the start');
  await leavePlayTest(page);
  await page.close();
});

test("Share makes a link whose level the play page plays, and wins with the level's solution", async () => {
  const page = await openEditor();
  const level = levelTexts[2];
  await openLevel(page, path.join(levelsDir, level));
  await page.click('#share');
  await waitUntil(page, 'typeof window.scamper.shareLink === "string"');
  const link = await published(page, 'shareLink');
  assert.equal(await page.$eval('#share-link', (input) => input.value), link);
  const fragment = link.slice(link.indexOf('#'));
  assert.ok(link.startsWith(web.server.url + 'index.html#level='), link);
  await page.close();

  const name = level.slice(0, -'.txt'.length);
  const solution = fs.readFileSync(path.join(solutionsDir, name + '.keys'), 'utf8');
  const played = await open(web.chromium.browser, traceAddress(web.server.url + 'index.html', solution) + fragment);
  await waitUntil(played, 'window.scamper.traceDone === 1', 120000);
  assert.match(await published(played, 'trace'), /state 4 /, 'the linked level is won');
  await played.close();

  const live = await open(web.chromium.browser, link);
  await waitUntil(live, 'window.scamper.running === 1 && window.scamper.passes > 5');
  await live.close();
});

test('the link of every shipped level fits in 2,000 characters and carries its map file', async () => {
  const page = await openEditor();
  for (const level of levelTexts) {
    await page.evaluate(() => { window.scamper.shareLink = undefined; });
    await openLevel(page, path.join(levelsDir, level));
    await page.click('#share');
    await waitUntil(page, 'typeof window.scamper.shareLink === "string"');
    const link = await published(page, 'shareLink');
    const fragment = link.slice(link.indexOf('#level=') + '#level='.length);
    assert.ok(link.length < 2000, `${level}: ${link.length} characters`);
    const map = fs.readFileSync(path.join(gameDir, 'maps', level.replace(/\.txt$/, '.dat')));
    assert.ok(zlib.inflateRawSync(Buffer.from(fragment, 'base64url')).equals(map), level);
  }
  await page.close();
});

test('unsaved work is kept when the page goes and offered back on the next visit', async () => {
  const page = await openEditor();
  await openLevel(page, firstLevelFile);
  await page.click('.tile[data-word="coin"]');
  await page.click('#tools [data-tool="rect"]');
  const from = await cellPoint(page, emptyX, emptyY);
  const to = await cellPoint(page, emptyX + 3, emptyY + 1);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
  await page.goto(web.server.url + 'index.html');  // leaving the page keeps the work
  await page.goto(web.server.url + 'editor.html');
  await waitUntil(page, `window.scamper.recoveryOffered === ${JSON.stringify(firstLevel)}`);
  await page.click('#recovery-restore');
  await waitUntil(page, 'window.scamper.modified === 1');
  const saved = await saveDownload(page);
  assert.ok(saved.bytes.equals(batchEdited(firstLevelFile, [`rect ${emptyX} ${emptyY} ${emptyX + 3} ${emptyY + 1} coin`])));

  await page.reload();  // saved: nothing is offered any more
  await waitUntil(page, 'window.scamper.editing === 1');
  assert.equal(await page.$eval('#recovery', (line) => line.hidden), true);
  await page.close();
});

test('a map file dropped on the page opens, and saves as level text', async () => {
  const page = await openEditor();
  const map = fs.readFileSync(path.join(gameDir, 'maps', levelNames(gameDir)[1] + '.dat'));
  await page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'dropped.dat'));
    document.getElementById('screen').dispatchEvent(
      new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [...map]);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Opened dropped.dat'));
  const saved = await saveDownload(page);
  assert.equal(saved.name, 'dropped.txt');
  // Compiled back by mapc, the text is the very same map file.
  const text = path.join(work, 'dropped.txt');
  fs.writeFileSync(text, saved.bytes);
  const compiled = path.join(work, 'dropped.dat');
  execFileSync(path.join(gameDir, 'mapc'), ['compile', text, compiled]);
  assert.ok(fs.readFileSync(compiled).equals(map));
  await page.close();
});

test('a file that is not a level is refused with its line and problem', async () => {
  const page = await openEditor();
  const bad = path.join(work, 'bad.txt');
  fs.writeFileSync(bad, 'layer 0 ground 0 autoon 0\nmap\n#..#\n#.#\n');
  await openLevel(page, bad);
  const line = await status(page);
  assert.ok(line.startsWith('bad.txt cannot be opened: bad.txt:4:'), line);
  assert.equal(await page.$eval('#status', (p) => p.classList.contains('error')), true);
  await page.close();
});
