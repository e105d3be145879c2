// The page loads, the menu fades in, and the canvas shows the picture that
// the desktop's headless program snaps at the end of the fade, pixel for
// pixel once scaled back, at sizes the picture does not fill by whole
// multiples, and again when the page changes size.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  awaitKeyWait, canvasPicture, comparePictures, openPage, pngPicture, runHeadless, usePage,
} from './support/tolvar_page.mjs';

const shared = usePage({
  dataFile: true,
  ready: ({ folder }) => assert.equal(runHeadless(folder, 'await\nsnap menu.png\nquit\n'), 0),
});
let expected;

for (const size of [
  { name: '1000 × 700', viewport: { width: 1000, height: 700 }, deviceScaleFactor: 1 },
  { name: '700 × 900 at two device pixels a pixel', viewport: { width: 700, height: 900 }, deviceScaleFactor: 2 },
]) {
  test(`the menu at the end of its fade is the desktop's, at ${size.name}`, async () => {
    const { viewport, deviceScaleFactor } = size;
    const context = await shared.browser.newContext({ viewport, deviceScaleFactor });
    try {
      expected ??= await pngPicture(context, join(shared.folder, 'menu.png'));
      const page = await openPage(context, shared.server.url);
      await awaitKeyWait(page, 0);
      const layout = await page.evaluate(() => window.TolvarPage.log.layout);
      // 4:3, as large as the canvas allows, in device pixels.
      const canvasWidth = size.viewport.width * size.deviceScaleFactor;
      assert.equal(layout.canvasWidth, canvasWidth);
      assert.ok(Math.abs(layout.width * 3 - layout.height * 4) <= 4, JSON.stringify(layout));
      assert.ok(layout.width === canvasWidth || layout.height === layout.canvasHeight, JSON.stringify(layout));
      const { differing, first } = comparePictures(await canvasPicture(page), expected);
      assert.equal(differing, 0, `first difference: ${JSON.stringify(first)}`);

      // The page changes size: the picture follows, as crisp.
      const resized = { width: size.viewport.width + 157, height: size.viewport.height - 61 };
      await page.setViewportSize(resized);
      await page.waitForFunction((width) => window.TolvarPage.log.layout.canvasWidth === width,
                                 resized.width * size.deviceScaleFactor);
      const after = comparePictures(await canvasPicture(page), expected);
      assert.equal(after.differing, 0, `after the resize, first difference: ${JSON.stringify(after.first)}`);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });
}
