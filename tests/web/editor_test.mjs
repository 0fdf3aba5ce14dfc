// The editor page in Debian's headless Chromium: a level opened from a file, painted
// with the mouse, undone, play-tested from a cell and saved by download, its bytes
// checked against the batch mode's; a shared link opened in the play page plays the
// level; the links of the shipped levels stay short; unsaved work comes back after the
// page is closed; a bad file is refused with its place and problem. The level checks'
// findings are listed and a click marks the cell; layers are added, tinted, hidden, set
// and removed; regions are selected, copied, pasted, moved and undone; the map is resized
// (each checked against the batch mode's bytes); a new level of a chosen size is made, a
// test run of it kept as its solution, which mapc accepts. The deep check runs a slice
// each frame: it says so, then lists and marks a soft lock, which an edit that removes it
// clears; the solver's solution plays to the exit and is kept as a solution mapc accepts.
//
// Environment: SCAMPER_PAGE_DIR (the built page), SCAMPER_GAME_DIR (a desktop build's
// game folder, with its compiled maps), SCAMPER_SOLUTIONS_DIR (the levels' key scripts),
// SCAMPER_LEVELS_DIR (the level texts), SCAMPER_EDIT (the editor's batch mode),
// SCAMPER_SOLVER_FIXTURES_DIR (small levels with faults the deep check finds); with
// SCAMPER_SCREENSHOTS_DIR, the solver's tests leave screenshots there.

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
const fixturesDir = process.env.SCAMPER_SOLVER_FIXTURES_DIR;
const screenshotsDir = process.env.SCAMPER_SCREENSHOTS_DIR;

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

// Saves by the page's button; resolves to the downloaded file's name and bytes.
async function saveDownload(page) {
  return downloaded(page, () => page.click('#save'));
}

// The file that `action` makes the page download: its name and bytes.
async function downloaded(page, action) {
  const before = new Set(fs.readdirSync(page.downloads));
  await action();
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

// ---- findings, layers, regions, resize, new level and solution

// A walled level of 25 x 17 cells with a start and an exit on its floor's top row 15 (or
// the start at `startY`), written to the work folder.
function walledLevel(name, startY = 14) {
  const rows = [];
  for (let y = 0; y < 17; ++y) {
    let row = '';
    for (let x = 0; x < 25; ++x) {
      const wall = x === 0 || y === 0 || x === 24 || y === 16;
      row += wall ? '#' : x === 3 && y === startY ? 'S' : x === 10 && y === 15 ? 'E' : '.';
    }
    rows.push(row);
  }
  const file = path.join(work, name);
  fs.writeFileSync(file, 'layer 0 ground 0 autoon 0\nmap\n' + rows.join('\n') + '\n');
  return file;
}

// Waits for the view to be drawn as the editor is now.
async function drawn(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// The view's pixel at map pixel (8x + dx, 8y + dy) as [r, g, b], or that many screen
// pixels off it with `screenDx`.
async function viewPixel(page, x, y, dx = 4, dy = 4, screenDx = 0) {
  await drawn(page);
  return page.evaluate((cx, cy, ox, oy, sx) => {
    const view = window.scamper.view;
    const px = Math.floor((cx * 8 + ox - view.scrollX) * view.zoom) + sx;
    const py = Math.floor((cy * 8 + oy - view.scrollY) * view.zoom);
    const data = document.getElementById('screen').getContext('2d').getImageData(px, py, 1, 1).data;
    return [data[0], data[1], data[2]];
  }, x, y, dx, dy, screenDx);
}

async function withControl(page, key, shift = false) {
  await page.keyboard.down('Control');
  if (shift) await page.keyboard.down('Shift');
  await page.keyboard.press(key);
  if (shift) await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
}

async function drag(page, from, to) {
  const a = await cellPoint(page, from[0], from[1]);
  const b = await cellPoint(page, to[0], to[1]);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 5 });
  await page.mouse.up();
}

test("the level checks' findings are listed, marked on the map, and a click goes to the cell", async () => {
  const page = await openEditor();
  // A start just above the floor has no room for the player: an error at its cell.
  await openLevel(page, walledLevel('no-room.txt', 15));
  const findings = await published(page, 'findings');
  const noRoom = findings.find((finding) => finding.x === 3 && finding.y === 15);
  assert.ok(noRoom && noRoom.severity === 'error', JSON.stringify(findings));
  const entries = await page.$$eval('#findings li.error button', (buttons) => buttons.map((b) => b.textContent));
  assert.ok(entries.some((text) => text.includes('[3, 15]')), entries.join('; '));
  // Red just inside the cell's edge, before and after the click; white around it after.
  assert.deepEqual(await viewPixel(page, 3, 15, 0, 4), [255, 64, 64]);
  assert.notDeepEqual(await viewPixel(page, 3, 15, 0, 4, -2), [255, 255, 255]);
  await page.click('#findings li.error button');
  await waitUntil(page, 'window.scamper.shownCell && window.scamper.shownCell.x === 3');
  assert.deepEqual(await published(page, 'shownCell'), { x: 3, y: 15 });
  assert.deepEqual(await viewPixel(page, 3, 15, 0, 4, -2), [255, 255, 255]);
  assert.match(await status(page), /^error: start tile at \[3, 15\] has no room/);

  // Moved up a row, the start has room: the finding goes with the change.
  await page.click('.tile[data-word="start"]');
  await clickCell(page, 3, 14);
  await waitUntil(page, '!window.scamper.findings.some((f) => f.severity === "error")');
  assert.equal(await page.$$eval('#findings li.error', (items) => items.length), 0);
  await page.close();
});

test('a layer added, painted by moving a selection onto it, tinted, hidden, set and removed', async () => {
  const page = await openEditor();
  await openLevel(page, firstLevelFile);
  await page.click('#add-layer');
  assert.equal(await published(page, 'paintLayer'), 1);
  assert.equal((await published(page, 'layers')).length, 2);
  // The exit and the floor below it go onto layer 1.
  const region = [exitX - 1, exitY, exitX + 1, exitY + 1];
  await page.click('#tools [data-tool="select"]');
  await drag(page, [region[0], region[1]], [region[2], region[3]]);
  assert.deepEqual(await published(page, 'selection'),
    { x0: region[0], y0: region[1], x1: region[2], y1: region[3] });
  const normal = await viewPixel(page, exitX, exitY + 1);
  await page.keyboard.press('m');
  const moved = [`layer add 0 0`, `move-to-layer ${region.join(' ')} 1`];
  assert.ok((await saveDownload(page)).bytes.equals(batchEdited(firstLevelFile, moved)));

  // Tinted, layer 1's floor keeps its red and loses green and blue; layer 0 stays.
  await page.select('#layer-show', '1');
  const tinted = await viewPixel(page, exitX, exitY + 1);
  assert.equal(tinted[0], normal[0]);
  assert.ok(tinted[1] < normal[1] && tinted[2] <= normal[2], `${normal} tinted ${tinted}`);
  const layer0Tinted = await viewPixel(page, exitX - 3, exitY + 1);
  await page.select('#layer-show', '0');
  assert.deepEqual(await viewPixel(page, exitX - 3, exitY + 1), layer0Tinted);
  // The paint layer alone: its tiles as they are, layer 0's gone.
  await page.select('#layer-show', '2');
  assert.deepEqual(await viewPixel(page, exitX, exitY + 1), normal);
  assert.deepEqual(await viewPixel(page, exitX - 3, exitY + 1), [0, 0, 0]);
  await page.select('#layer-show', '0');
  // Hidden, the paint layer's tiles leave the view (the map is black below them).
  await page.keyboard.press('h');
  assert.deepEqual(await viewPixel(page, exitX, exitY + 1), [0, 0, 0]);
  assert.notDeepEqual(await viewPixel(page, exitX - 3, exitY + 1), [0, 0, 0]);
  await page.keyboard.press('h');
  assert.deepEqual(await viewPixel(page, exitX, exitY + 1), normal);

  // Its ground set, then the layer removed with its tiles.
  await page.click('#layer-ground');
  await waitUntil(page, 'window.scamper.layers[1].ground === 1');
  const grounded = [...moved, 'layer set 1 1 0'];
  assert.ok((await saveDownload(page)).bytes.equals(batchEdited(firstLevelFile, grounded)));
  await page.click('#remove-layer');
  assert.equal((await published(page, 'layers')).length, 1);
  assert.equal(await published(page, 'paintLayer'), 0);
  assert.ok((await saveDownload(page)).bytes.equals(batchEdited(firstLevelFile, [...grounded, 'layer remove 1'])));
  await page.close();
});

test('a region selected, copied, pasted, undone, cut and moved, as the batch mode does it', async () => {
  const page = await openEditor();
  await openLevel(page, firstLevelFile);
  const region = [exitX - 2, exitY - 1, exitX, exitY + 1];
  await page.click('#tools [data-tool="select"]');
  await drag(page, [region[0], region[1]], [region[2], region[3]]);
  await withControl(page, 'c');
  assert.match(await status(page), /^Copied 3 x 3 cells/);
  const target = await cellPoint(page, emptyX, emptyY);
  await page.mouse.move(target.x, target.y);
  await withControl(page, 'v');
  const pasted = batchEdited(firstLevelFile, [`copy ${region.join(' ')}`, `paste ${emptyX} ${emptyY}`]);
  assert.ok((await saveDownload(page)).bytes.equals(pasted), 'pasted as the batch mode pastes');
  assert.deepEqual(await published(page, 'selection'),
    { x0: emptyX, y0: emptyY, x1: emptyX + 2, y1: emptyY + 2 });
  await withControl(page, 'z');
  assert.ok((await saveDownload(page)).bytes.equals(original), 'one undo takes the paste back');

  // A drag inside the selection moves its cells; Ctrl+X then empties them.
  await drag(page, [region[0], region[1]], [region[2], region[3]]);
  await drag(page, [region[0] + 1, region[1] + 1], [region[0], region[1] + 1]);
  const movedBy = [`move ${region.join(' ')} -1 0`];
  assert.ok((await saveDownload(page)).bytes.equals(batchEdited(firstLevelFile, movedBy)), 'moved');
  await withControl(page, 'x');
  const emptied = [];
  for (let y = region[1]; y <= region[3]; ++y)
    for (let x = region[0] - 1; x <= region[2] - 1; ++x) emptied.push(`erase ${x} ${y}`);
  assert.ok((await saveDownload(page)).bytes.equals(batchEdited(firstLevelFile, [...movedBy, ...emptied])), 'cut');
  await page.close();
});

test('the map grows and shrinks at its edges by the keys and the buttons', async () => {
  const page = await openEditor();
  await openLevel(page, firstLevelFile);
  const width = rows[0].length;
  await page.focus('#screen');
  await withControl(page, 'ArrowRight');
  await withControl(page, 'ArrowUp', true);
  await page.select('#resize-edge', 'left');
  await page.click('#grow');
  await page.click('#grow');
  await page.select('#resize-edge', 'bottom');
  await page.click('#shrink');
  assert.equal(await published(page, 'mapSize'), `${width + 3} x ${rows.length - 2}`);
  const resized = batchEdited(firstLevelFile,
    ['resize 0 0 1 0', 'resize 0 -1 0 0', 'resize 1 0 0 0', 'resize 1 0 0 0', 'resize 0 0 0 -1']);
  assert.ok((await saveDownload(page)).bytes.equals(resized));
  await page.close();
});

test('a new level of a chosen size, played from its start and kept as its solution', async () => {
  const page = await openEditor();
  // Out of the sizes a new level takes: refused, and the level stays as it was.
  await page.click('#new');
  assert.equal(await page.$eval('#new-width', (input) => input.value), '25');
  assert.equal(await page.$eval('#new-height', (input) => input.value), '17');
  await page.$eval('#new-width', (input) => { input.value = '2'; });
  await page.$eval('#new-dialog form', (form) => form.requestSubmit(document.getElementById('new-make')));
  assert.match(await status(page), /^No new level: a new level is 3 to \d+ cells wide and high, not 2 x 17/);
  await page.click('#new');
  await page.$eval('#new-width', (input) => { input.value = '30'; });
  await page.$eval('#new-height', (input) => { input.value = '12'; });
  await page.click('#new-make');
  await waitUntil(page, 'window.scamper.mapSize === "30 x 12"');
  const made = (await saveDownload(page)).bytes.toString('utf8').trimEnd().split('\n');
  const map = made.slice(made.indexOf('map') + 1);
  assert.equal(map.length, 12);
  assert.equal(map[0], '#'.repeat(30));
  assert.equal(map[5], '#' + '.'.repeat(28) + '#');

  // The default size, a start and an exit on the floor: the player runs right into it.
  await page.click('#new');
  await page.$eval('#new-width', (input) => { input.value = '25'; });
  await page.$eval('#new-height', (input) => { input.value = '17'; });
  await page.click('#new-make');
  await waitUntil(page, 'window.scamper.mapSize === "25 x 17"');
  assert.equal((await published(page, 'findings')).filter((f) => f.severity === 'error').length, 2);
  await page.click('.tile[data-word="start"]');
  await clickCell(page, 3, 14);
  await page.click('.tile[data-word="exit"]');
  await clickCell(page, 10, 15);
  const level = await saveDownload(page);
  await page.click('#play');
  await waitUntil(page, 'window.scamper.running === 1 && window.scamper.passes > 2');
  await spawn(page);
  await waitUntil(page, 'window.scamper.gamestate === 2 || window.scamper.gamestate === 4', 20000);
  await leavePlayTest(page);
  assert.equal(await published(page, 'solution'), 'keep');
  assert.equal(await page.$eval('#keep-solution', (b) => b.hidden), false);
  const kept = await downloaded(page, () => page.click('#keep-solution'));
  assert.equal(kept.name, 'level.keys');
  assert.match(kept.bytes.toString('utf8'), /^# level: played in the editor, \d+ passes\n/);

  const folder = fs.mkdtempSync(path.join(work, 'solved-'));
  fs.writeFileSync(path.join(folder, 'level.txt'), level.bytes);
  fs.writeFileSync(path.join(folder, 'level.keys'), kept.bytes);
  execFileSync(path.join(gameDir, 'mapc'), ['compile', path.join(folder, 'level.txt'),
    path.join(folder, 'level.dat'), '--solution', path.join(folder, 'level.keys')]);
  assert.ok(fs.existsSync(path.join(folder, 'level.dat')));

  // Once the level changes, the run is no solution of it any more.
  await clickCell(page, 12, 15);
  assert.equal(await page.$eval('#keep-solution', (b) => b.hidden), true);
  await page.keyboard.press('k');
  assert.match(await status(page), /^The last test run is no solution: the level has changed since the test run/);
  await page.close();
});

// ---- the deep check and the solver

async function screenshot(page, name) {
  if (screenshotsDir) await page.screenshot({ path: path.join(screenshotsDir, name) });
}

// The findings list's entries: [class, text].
async function listed(page) {
  return page.$$eval('#findings li', (items) => items.map((li) => [li.className, li.textContent]));
}

async function deepCheckDone(page) {
  await waitUntil(page, 'window.scamper.deepCheck && window.scamper.deepCheck.state === "done"', 120000);
}

test('the deep check runs as the level is edited: it lists and marks a soft lock, which an edit clears', async () => {
  const page = await openEditor();
  await openLevel(page, path.join(fixturesDir, 'pit-without-a-way-out.txt'));
  // Until it is done, the list says it runs: no finding yet is no proof.
  assert.deepEqual((await listed(page))[0], ['running', 'deep check: running']);
  assert.equal((await published(page, 'deepCheck')).state, 'running');
  assert.match(await page.$eval('#findings-title', (h) => h.textContent), / so far$/);
  await screenshot(page, 'deep-check-running.png');
  await deepCheckDone(page);
  const figures = await published(page, 'deepCheck');
  assert.ok(figures.slices > 1, JSON.stringify(figures));
  const softLock = (await published(page, 'findings')).find((f) => f.message.startsWith('soft lock'));
  assert.ok(softLock && softLock.severity === 'error', JSON.stringify(await published(page, 'findings')));
  // In the pit, below its opening in the floor (row 8, columns 8 to 11).
  assert.ok(softLock.x >= 7 && softLock.x <= 11 && softLock.y > 8, JSON.stringify(softLock));
  const entries = await listed(page);
  assert.ok(!entries.some(([kind]) => kind === 'running'), JSON.stringify(entries));
  assert.ok(entries.some(([kind, text]) => kind === 'error' && text.includes('soft lock')), JSON.stringify(entries));
  // Marked on its cell as the level checks' errors are.
  assert.deepEqual(await viewPixel(page, softLock.x, softLock.y, 0, 4), [255, 64, 64]);
  await screenshot(page, 'deep-check-soft-lock.png');

  // Grass over the pit's opening: no way leads into it, and the soft lock goes.
  await page.click('.tile[data-word="grass"]');
  await page.click('#tools button[data-tool="rect"]');
  await drag(page, [8, 8], [11, 8]);
  await waitUntil(page, 'window.scamper.deepCheck.state === "running"');
  await deepCheckDone(page);
  const after = await published(page, 'findings');
  assert.ok(!after.some((f) => f.message.startsWith('soft lock')), JSON.stringify(after));
  assert.notDeepEqual(await viewPixel(page, softLock.x, softLock.y, 0, 4), [255, 64, 64]);
  assert.ok((await listed(page)).every(([kind]) => kind !== 'error'), JSON.stringify(await listed(page)));
  await screenshot(page, 'deep-check-cleared.png');
  await page.close();
});

test("Solve plays the solver's solution to the exit, kept as a solution mapc accepts", async () => {
  const page = await openEditor();
  // No way to the exit: the status line says so (F7 as the button).
  await openLevel(page, path.join(fixturesDir, 'exit-walled-in.txt'));
  await page.keyboard.press('F7');
  await waitUntil(page, 'window.scamper.solving === 0');
  assert.match(await status(page), /no solution: no way leads from the start to the exit/);
  assert.equal(await published(page, 'editing'), 1);

  const level = walledLevel('solvable.txt');
  await openLevel(page, level);
  await page.click('#solve');
  assert.equal(await status(page), 'solving...');
  await waitUntil(page, 'window.scamper.running === 1 && window.scamper.passes > 2', 60000);
  assert.match(await status(page), /^Playing the solver's solution/);
  await screenshot(page, 'solve-playing.png');
  // It plays at the game's pace to the exit, then the editor comes back by itself.
  await waitUntil(page, 'window.scamper.gamestate === 2 || window.scamper.gamestate === 4', 20000);
  await waitUntil(page, 'window.scamper.editing === 1 && window.scamper.running === 0', 20000);
  assert.equal(await published(page, 'solution'), 'keep');
  // Its keys are marked where each was pressed, each with its timing window.
  await drawn(page);
  const marks = await published(page, 'runMarks');
  assert.ok(marks.length > 0 && marks.every((mark) => mark.window >= 1 && mark.keys.length > 0),
    JSON.stringify(marks));
  await screenshot(page, 'solve-back.png');
  const kept = await downloaded(page, () => page.click('#keep-solution'));
  assert.equal(kept.name, 'solvable.keys');

  const folder = fs.mkdtempSync(path.join(work, 'solver-solved-'));
  fs.copyFileSync(level, path.join(folder, 'solvable.txt'));
  fs.writeFileSync(path.join(folder, 'solvable.keys'), kept.bytes);
  execFileSync(path.join(gameDir, 'mapc'), ['compile', path.join(folder, 'solvable.txt'),
    path.join(folder, 'solvable.dat'), '--solution', path.join(folder, 'solvable.keys')]);
  assert.ok(fs.existsSync(path.join(folder, 'solvable.dat')));
  await page.close();
});
