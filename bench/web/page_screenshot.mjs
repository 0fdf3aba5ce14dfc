// Takes the README's picture of the page: the live game in headless Chromium,
// a few seconds after Right spawned the player on the first level.
//
// node bench/web/page_screenshot.mjs PAGE_DIR OUT.png

import { serve, launch, open, waitUntil } from '../../tests/web/browser.mjs';

const [pageDir, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node page_screenshot.mjs PAGE_DIR OUT.png');
  process.exit(2);
}
const server = await serve(pageDir);
const chromium = await launch();
try {
  const page = await open(chromium.browser, server.url);
  await waitUntil(page, 'window.scamper.passes > 2');
  await page.keyboard.press('ArrowRight');
  await waitUntil(page, 'window.scamper.passes > 120', 60000);
  await page.screenshot({ path: out });
} finally {
  await chromium.close();
  await server.close();
}
