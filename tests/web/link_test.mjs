// A shared link in Debian's headless Chromium: the play page opened with a link made
// by `mapc link` plays the level the link carries, and a damaged link, or one whose
// level the game refuses, is reported on the page.
//
// Environment: SCAMPER_PAGE_DIR (the built page), SCAMPER_GAME_DIR (a desktop build's
// game folder, with mapc), SCAMPER_SOLUTIONS_DIR (the levels' key scripts).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { open, waitUntil, published, levelNames, traceAddress, servedBrowser } from './browser.mjs';

const pageDir = process.env.SCAMPER_PAGE_DIR;
const gameDir = process.env.SCAMPER_GAME_DIR;
const solutionsDir = process.env.SCAMPER_SOLUTIONS_DIR;

// A level past the first, so that the page playing its packaged levels cannot pass.
const level = levelNames(gameDir)[2];
const solution = fs.readFileSync(path.join(solutionsDir, level + '.keys'), 'utf8');
const link = execFileSync(path.join(gameDir, 'mapc'),
  ['link', path.join(gameDir, 'maps', level + '.dat'), '']).toString('utf8').trim();

const web = servedBrowser(pageDir);

async function status(page) {
  return page.evaluate(() => document.getElementById('status').textContent);
}

test('mapc link makes a short address whose fragment carries the level', () => {
  assert.match(link, /^#level=[A-Za-z0-9_-]+$/);
  assert.ok(link.length < 2000, `${link.length} characters`);
});

test("the level's solution wins the game on the page opened with its link, and only there", async () => {
  const linked = await open(web.chromium.browser, traceAddress(web.server.url, solution) + link);
  await waitUntil(linked, 'window.scamper.traceDone === 1', 120000);
  assert.match(await published(linked, 'trace'), /state 4 /, 'the linked level is won');
  await linked.close();

  const packaged = await open(web.chromium.browser, traceAddress(web.server.url, solution));
  await waitUntil(packaged, 'window.scamper.traceDone === 1', 120000);
  assert.doesNotMatch(await published(packaged, 'trace'), /state 4 /);
  await packaged.close();
});

test('the page opened with a link plays its level live', async () => {
  const page = await open(web.chromium.browser, web.server.url + link);
  await waitUntil(page, 'window.scamper.running === 1 && window.scamper.passes > 5');
  assert.ok(!(await status(page)).startsWith("This link's"), await status(page));
  await page.close();
});

// base64url without padding of the raw deflate of `bytes`.
function linkOf(bytes) {
  return '#level=' + zlib.deflateRawSync(bytes).toString('base64url');
}

const refusals = [
  ['a character outside base64url', link.slice(0, 20) + '!' + link.slice(21),
    'the link has a character that is not base64url at position 14'],
  ['a link cut short', link.slice(0, '#level='.length + 100), 'the link is damaged'],
  ['data after the level', linkOf(fs.readFileSync(path.join(gameDir, 'maps', level + '.dat'))) + 'AAAA',
    'the link is damaged'],
  ['a map that ends early', linkOf(Buffer.from([1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0])),
    'Error reading from stream'],
  ['no level', '#level=', 'the link carries no level'],
];

for (const [name, address, message] of refusals) {
  test(`a link with ${name} is refused on the page`, async () => {
    const page = await open(web.chromium.browser, web.server.url + address);
    await waitUntil(page, 'window.scamper.running === 0');
    const line = await status(page);
    assert.ok(line.startsWith("This link's level cannot be played: "), line);
    assert.ok(line.includes(message), line);
    await page.close();
  });
}
