import { chromium } from 'playwright-core';
import { startServer } from './support/static_server.mjs';
import { kPhones, phoneContext, phonePage, shownButtons } from './support/phones.mjs';
const [root, out, locale = 'en-US', keys = ''] = process.argv.slice(2);
const server = await startServer(root);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });
for (const phone of kPhones) {
  const context = await phoneContext(browser, phone, { locale });
  const page = await phonePage(context, phone);
  page.on('pageerror', (e) => console.log('pageerror', e.message));
  await page.goto(server.url + '?seed=1');
  await page.waitForFunction(() => window.TolvarPage && window.TolvarPage.log.keyWaitCount > 0, null, { timeout: 20000 });
  for (const k of keys.split(',').filter(Boolean)) { const n = await page.evaluate(() => window.TolvarPage.log.keyWaitCount); await page.keyboard.press(k); await page.waitForFunction((n) => window.TolvarPage.log.keyWaitCount > n, n); }
  // The insets drawn, to see them.
  await page.evaluate((i) => { for (const [side, px] of Object.entries(i)) { if (!px) continue; const d = document.createElement('div'); d.style.cssText = `position:fixed;${side}:0;${side === 'top' || side === 'bottom' ? 'left:0;right:0;height' : 'top:0;bottom:0;width'}:${px}px;background:rgba(255,0,0,0.3);pointer-events:none`; document.body.appendChild(d); } }, phone.insets);
  await page.screenshot({ path: `${out}-${phone.viewport.width}x${phone.viewport.height}.png` });
  console.log(phone.name, JSON.stringify((await shownButtons(page)).map((b) => [b.name, Math.round(b.x), Math.round(b.y), Math.round(b.width), Math.round(b.height)])));
  await context.close();
}
await browser.close();
await server.close();
