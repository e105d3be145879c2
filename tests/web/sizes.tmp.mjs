import { chromium } from 'playwright-core';
import { startServer } from './support/static_server.mjs';
import { insideSafeArea, overlap, phonePage, picturePlace, shownButtons } from './support/phones.mjs';
const server = await startServer('../../build-web/web');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });
const none = { top: 0, right: 0, bottom: 0, left: 0 };
for (const [w, h] of [[360, 640], [640, 360], [320, 568], [568, 320], [768, 1024], [1024, 768], [412, 915], [915, 412]]) {
  const phone = { viewport: { width: w, height: h }, insets: none };
  const context = await browser.newContext({ viewport: phone.viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await phonePage(context, phone);
  await page.goto(server.url + '?seed=1');
  await page.waitForFunction(() => window.TolvarPage && window.TolvarPage.log.keyWaitCount > 0, null, { timeout: 20000 });
  const b = await shownButtons(page); const p = await picturePlace(page);
  const problems = [];
  for (const x of [...b, p]) if (!insideSafeArea(x, phone)) problems.push('outside ' + x.name);
  for (const x of b) if (x.width < 48 || x.height < 48) problems.push('small ' + x.name + ' ' + x.width);
  b.forEach((x, i) => { b.slice(i + 1).forEach((y) => { if (overlap(x, y)) problems.push(`overlap ${x.name} ${y.name}`); }); if (overlap(x, p)) problems.push('over picture ' + x.name); });
  console.log(w, h, 'button', Math.round(b[0].width), 'picture', Math.round(p.width), 'x', Math.round(p.height), problems.join('; '));
  await page.screenshot({ path: `/tmp/phone/size-${w}x${h}.png` });
  await context.close();
}
await browser.close(); await server.close();
