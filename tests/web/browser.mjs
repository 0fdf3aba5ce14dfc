// Debian's Chromium, headless, driven by puppeteer-core, and a small static
// server for the page's folder: what the page's tests and measurements share.
// Nothing here downloads a browser.

import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { before, after } from 'node:test';
import puppeteer from 'puppeteer-core';

const CHROMIUM = process.env.SCAMPER_CHROMIUM || '/usr/bin/chromium';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Serves `folder` on 127.0.0.1 at a free port; resolves to { url, close() }.
export function serve(folder) {
  const root = path.resolve(folder);
  // Trace addresses carry the whole campaign's key script in their query, past Node's
  // default 16 KB of request head.
  const server = http.createServer({ maxHeaderSize: 1 << 20 }, (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

// Starts headless Chromium with a fresh profile; resolves to { browser, close() }.
// `protocolTimeout` (ms) bounds each call into the page, which a long trace-mode
// run keeps busy.
export async function launch({ protocolTimeout = 180000 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'scamper-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, protocolTimeout });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page at `address`, collecting its console lines. `viewport` is
// puppeteer's (hasTouch for a touch screen); `beforeLoad` is a function run in
// the page before any of its own scripts, with `argument`.
export async function open(browser, address,
  { viewport = { width: 840, height: 760 }, beforeLoad, argument } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad, argument);
  const consoleLines = [];
  page.on('console', (message) => consoleLines.push(message.text()));
  page.on('pageerror', (error) => consoleLines.push('page error: ' + error.message));
  await page.goto(address, { timeout: 120000 });
  page.consoleLines = consoleLines;
  return page;
}

// The key script of the whole campaign, built as the campaign test builds it:
// every level's solution in play order, with one Right press after each.
export function campaignScript(solutionsDir, levelNames) {
  return levelNames
    .map((level) => fs.readFileSync(path.join(solutionsDir, level + '.keys'), 'utf8') +
      '\nR   # on to the next level\n')
    .join('');
}

// The level names of a game folder's maps/, in play order (names without ".dat").
// The shipped levels are numbered with leading zeros, so plain order is play order.
export function levelNames(gameDir) {
  return fs.readdirSync(path.join(gameDir, 'maps'))
    .filter((name) => name.endsWith('.dat'))
    .sort()
    .map((name) => name.slice(0, -'.dat'.length));
}

// The page's address in trace mode.
export function traceAddress(base, script, extra = '') {
  return `${base}?script=${encodeURIComponent(script)}${extra}`;
}

// Waits until the page expression `condition` holds (it may read window.scamper).
export async function waitUntil(page, condition, timeout = 20000) {
  await page.waitForFunction(`window.scamper !== undefined && (${condition})`, { timeout, polling: 10 });
}

// window.scamper[name] of the page.
export function published(page, name) {
  return page.evaluate((key) => window.scamper && window.scamper[key], name);
}

// Serves `folder` and starts Chromium before a file's tests, and closes both after them,
// then runs `cleanUp`. Its `server` and `chromium` are set once the tests begin.
export function servedBrowser(folder, cleanUp = () => {}) {
  const shared = { server: undefined, chromium: undefined };
  before(async () => {
    shared.server = await serve(folder);
    shared.chromium = await launch();
  });
  after(async () => {
    await shared.chromium?.close();
    await shared.server?.close();
    cleanUp();
  });
  return shared;
}
