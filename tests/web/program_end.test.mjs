// D at the menu ends the program: the page says so, keeps the table, and
// starts the program again when asked, on the table it kept.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { awaitKeyWait, keyWaitCount, openPage, usePage } from './support/tolvar_page.mjs';

const shared = usePage();

test('D ends the program, the page says so, and Play again starts it anew', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    assert.equal(await page.locator('#ended').isVisible(), false);
    await page.keyboard.press('d');
    await page.waitForFunction(() => !window.TolvarPage.running);
    assert.equal(await page.evaluate(() => window.TolvarPage.exitStatus), 0);
    assert.match(await page.locator('#ended').innerText(), /Tolvar has ended\./);
    // The table was written at the end and kept.
    await page.waitForFunction(() => window.TolvarPage.log.kept >= 1);

    const count = await keyWaitCount(page);
    await page.click('#again');
    await awaitKeyWait(page, count);
    assert.equal(await page.locator('#ended').isVisible(), false);
    assert.equal(await page.evaluate(() => window.TolvarPage.running), true);
    // The new run's menu answers its keys: C shows the information.
    const shown = await keyWaitCount(page);
    await page.keyboard.press('c');
    await awaitKeyWait(page, shown);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});
