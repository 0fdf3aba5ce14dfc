// Measures the web page in Debian's headless Chromium (a measuring run, not a test):
//   - the page's total size (every file of the static folder);
//   - the time per pass inside the page: the whole campaign in trace mode with
//     timing=1, every pass stepped, traced, drawn and presented as in the game;
//     the busiest level is the one whose passes cost most when least disturbed
//     (the highest 10th percentile). The times are
//     real time, so on a shared machine they include waiting for a core: the
//     10th percentile of a level is its pass with the least waiting, and the
//     renderer's CPU time over the run gives the mean CPU cost of a pass;
//   - the pace of the live page: passes per second over 10 s of real time, and
//     the animation frames per second that drive it.
//
// node bench/web/measure_page.mjs PAGE_DIR GAME_DIR SOLUTIONS_DIR
// (run scripts/web-build.sh and npm ci in tests/web first)

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  serve, launch, open, waitUntil, published, campaignScript, levelNames, traceAddress,
} from '../../tests/web/browser.mjs';

const [pageDir, gameDir, solutionsDir] = process.argv.slice(2);
if (!solutionsDir) {
  console.error('usage: node measure_page.mjs PAGE_DIR GAME_DIR SOLUTIONS_DIR');
  process.exit(2);
}

function pageSize() {
  let bytes = 0;
  let gzipped = 0;
  for (const name of fs.readdirSync(pageDir)) {
    const content = fs.readFileSync(path.join(pageDir, name));
    bytes += content.length;
    gzipped += zlib.gzipSync(content, { level: 9 }).length;
    console.log(`  ${name}: ${content.length} bytes`);
  }
  console.log(`page: ${bytes} bytes in all (${gzipped} bytes gzipped)`);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(share * (sorted.length - 1))];
}

// CPU seconds used so far by each renderer process of the browser.
async function rendererCpu(session) {
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  return new Map(processInfo.filter((p) => p.type === 'renderer').map((p) => [p.id, p.cpuTime]));
}

async function passTimes(browser, base) {
  const script = campaignScript(solutionsDir, levelNames(gameDir));
  const session = await browser.target().createCDPSession();
  const cpuBefore = await rendererCpu(session);
  const page = await open(browser, traceAddress(base, script, '&timing=1'));
  await waitUntil(page, 'window.scamper.traceDone === 1', 30 * 60 * 1000);
  const cpuAfter = await rendererCpu(session);
  let cpu = 0;
  for (const [id, seconds] of cpuAfter) cpu = Math.max(cpu, seconds - (cpuBefore.get(id) || 0));
  const times = (await published(page, 'passTimes')).trim().split('\n').map(Number);
  const trace = await published(page, 'trace');
  await page.close();

  // The level each pass played, from the trace.
  const levels = [];
  for (const line of trace.split('\n')) {
    const match = /^pass (\d+) .* level (\d+)\//.exec(line);
    if (match) levels[Number(match[1]) - 1] = Number(match[2]);
  }
  const byLevel = new Map();
  times.forEach((ms, i) => {
    if (!byLevel.has(levels[i])) byLevel.set(levels[i], []);
    byLevel.get(levels[i]).push(ms);
  });
  console.log(`passes: ${times.length}; per pass over the campaign: median ${median(times).toFixed(3)} ms, ` +
    `10th percentile ${percentile(times, 0.1).toFixed(3)} ms, max ${Math.max(...times).toFixed(3)} ms; ` +
    `renderer CPU ${(1000 * cpu / times.length).toFixed(3)} ms per pass (page load included)`);
  let busiest = null;
  for (const [level, list] of byLevel) {
    const row = { level, median: median(list), p10: percentile(list, 0.1), max: Math.max(...list), passes: list.length };
    console.log(`  level ${level}: ${row.passes} passes, median ${row.median.toFixed(3)} ms, ` +
      `10th percentile ${row.p10.toFixed(3)} ms, max ${row.max.toFixed(3)} ms`);
    if (!busiest || row.p10 > busiest.p10) busiest = row;
  }
  console.log(`busiest level: ${busiest.level}, median ${busiest.median.toFixed(3)} ms per pass, ` +
    `10th percentile ${busiest.p10.toFixed(3)} ms, max ${busiest.max.toFixed(3)} ms`);
}

async function pace(browser, base) {
  const page = await open(browser, base);
  await waitUntil(page, 'window.scamper.passes > 50');
  const sample = () => page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => resolve({ passes: window.scamper.passes, at: performance.now() }));
  }));
  await page.evaluate(() => {
    window.frames60 = 0;
    const count = () => { window.frames60 += 1; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const start = await sample();
  await new Promise((resolve) => setTimeout(resolve, 10000));
  const end = await sample();
  const frames = await page.evaluate(() => window.frames60);
  const seconds = (end.at - start.at) / 1000;
  console.log(`pace: ${end.passes - start.passes} passes in ${seconds.toFixed(3)} s = ` +
    `${((end.passes - start.passes) / seconds).toFixed(2)} passes per second ` +
    `(animation frames: ${(frames / seconds).toFixed(1)} per second)`);
  await page.close();
}

const server = await serve(pageDir);
const chromium = await launch({ protocolTimeout: 30 * 60 * 1000 });
try {
  pageSize();
  await passTimes(chromium.browser, server.url);
  await pace(chromium.browser, server.url);
} finally {
  await chromium.close();
  await server.close();
}
