// On a phone, upright and on its side, with a notch and a home bar (and a
// small one without): every button the page shows lies inside the safe
// area, at least 48 CSS px each way, none over another or over the
// picture; the arrows stand left of the picture and the letters right of
// it on its side, both below it upright. The keys take their touches for
// themselves (so quick taps are presses, never a zoom), while a pinch over
// the picture zooms the page. (Chromium zooms no double tap on a page as
// wide as the device; the keys' touch-action stands for the browsers that
// would.)
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  insideSafeArea, kPhones, kSmallestTargetPx, kSmallPhones, overlap, phoneContext, phonePage, picturePlace,
  shownButtons,
} from './support/phones.mjs';
import { awaitKeyWait, kSeed, usePage } from './support/tolvar_page.mjs';

const shared = usePage();

const kArrows = ['ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowDown'];
const kLetters = ['KeyS', 'KeyB', 'KeyC', 'KeyD', 'KeyP', 'Escape', 'Typing', 'Enter'];

function describe(box) {
  return `${box.name} at ${box.x.toFixed(1)},${box.y.toFixed(1)} ${box.width.toFixed(1)} × ${box.height.toFixed(1)}`;
}

function span(boxes) {
  return { left: Math.min(...boxes.map((b) => b.x)), right: Math.max(...boxes.map((b) => b.x + b.width)),
           top: Math.min(...boxes.map((b) => b.y)), bottom: Math.max(...boxes.map((b) => b.y + b.height)) };
}

for (const phone of [...kPhones, ...kSmallPhones]) {
  test(`the buttons fit a thumb, ${phone.name}`, async () => {
    const context = await phoneContext(shared.browser, phone);
    try {
      const page = await phonePage(context, phone);
      const problems = [];
      page.on('pageerror', (error) => problems.push(error.message));
      await page.goto(`${shared.server.url}?seed=${kSeed}`);
      await awaitKeyWait(page, 0);
      const buttons = await shownButtons(page);
      const picture = await picturePlace(page);
      const names = buttons.map((b) => b.name);
      for (const code of [...kArrows, ...kLetters]) assert.ok(names.includes(code), `${code} not shown: ${names}`);

      for (const box of [...buttons, picture]) {
        assert.ok(insideSafeArea(box, phone), `${describe(box)} is not inside the safe area`);
      }
      for (const box of buttons) {
        assert.ok(box.width >= kSmallestTargetPx && box.height >= kSmallestTargetPx, `${describe(box)} is too small`);
      }
      for (const [i, a] of buttons.entries()) {
        for (const b of buttons.slice(i + 1)) assert.ok(!overlap(a, b), `${describe(a)} overlaps ${describe(b)}`);
        assert.ok(!overlap(a, picture), `${describe(a)} covers ${describe(picture)}`);
      }
      // A picture as wide as the safe area upright; on its side the keys
      // leave it at least a third of the width.
      const { width, height } = phone.viewport;
      if (width < height) {
        assert.ok(picture.width >= width - phone.insets.left - phone.insets.right - 1, describe(picture));
      } else {
        assert.ok(picture.width >= width / 3, describe(picture));
      }

      const arrows = span(buttons.filter((b) => kArrows.includes(b.name)));
      const letters = span(buttons.filter((b) => kLetters.includes(b.name)));
      if (phone.viewport.width < phone.viewport.height) {
        assert.ok(arrows.top >= picture.y + picture.height && letters.top >= picture.y + picture.height,
                  'the keys are not below the picture');
        assert.ok(arrows.right <= letters.left, 'the arrows are not left of the letters');
      } else {
        assert.ok(arrows.right <= picture.x, 'the arrows are not left of the picture');
        assert.ok(letters.left >= picture.x + picture.width, 'the letters are not right of the picture');
      }

      // The keys' touches are the page's; the picture's are the browser's.
      const touchActions = await page.evaluate(() => ({
        keys: Array.from(document.querySelectorAll('#controls button'), (b) => getComputedStyle(b).touchAction),
        picture: getComputedStyle(document.getElementById('screen')).touchAction,
      }));
      assert.deepEqual(new Set(touchActions.keys), new Set(['none']));
      assert.equal(touchActions.picture, 'auto');
      const centre = { x: picture.x + picture.width / 2, y: picture.y + picture.height / 2 };
      await page.devTools.send('Input.synthesizePinchGesture', { ...centre, scaleFactor: 2 });
      await page.waitForFunction(() => window.visualViewport.scale > 1.5);
      // And back (near a corner: Chromium takes a zoomed page's points as
      // the zoomed page's).
      await page.devTools.send('Input.synthesizePinchGesture', { x: 20, y: 20, scaleFactor: 0.5 });
      await page.waitForFunction(() => window.visualViewport.scale < 1.05);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}

test('two quick taps on a key are two presses of it, and zoom nothing', async () => {
  const phone = kPhones[0];
  const context = await phoneContext(shared.browser, phone);
  try {
    const page = await phonePage(context, phone);
    await page.goto(`${shared.server.url}?seed=${kSeed}`);
    await awaitKeyWait(page, 0);
    await page.evaluate(() => {
      const tolvar = window.TolvarPage;
      const push = tolvar.push;
      tolvar.downs = [];
      tolvar.push = (event) => {
        if (event.kind === window.TolvarProtocol.kind.keyDown) tolvar.downs.push(event.code);
        push(event);
      };
    });
    const box = await page.locator('#controls button[data-code="KeyP"]').boundingBox();
    await page.devTools.send('Input.synthesizeTapGesture', { x: box.x + box.width / 2, y: box.y + box.height / 2,
                                                             tapCount: 2, gestureSourceType: 'touch' });
    await page.waitForFunction(() => window.TolvarPage.downs.length >= 2);
    assert.deepEqual(await page.evaluate(() => window.TolvarPage.downs), ['KeyP', 'KeyP']);
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1);
  } finally {
    await context.close();
  }
});
