import { chromium } from 'playwright-core';
import { startServer } from './support/static_server.mjs';
const server = await startServer('../../build-web/web');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });
for (const [w, h, locale] of [[1280, 720, 'nl-NL'], [800, 600, 'en-US']]) {
  const context = await browser.newContext({ viewport: { width: w, height: h }, locale });
  const page = await context.newPage();
  await page.goto(server.url + '?seed=1');
  await page.waitForFunction(() => window.TolvarPage && window.TolvarPage.log.keyWaitCount > 0, null, { timeout: 20000 });
  await page.screenshot({ path: `/tmp/phone/desk-${w}.png` });
  await context.close();
}
await browser.close(); await server.close();
