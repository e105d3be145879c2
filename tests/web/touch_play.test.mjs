// On a phone, upright and on its side (with its safe-area insets): the
// on-screen buttons show, and tapping S, the arrows and P plays the
// desktop's game, step for step; the typing button gives the text field
// the focus, for the device's own keyboard.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { kPhones, phoneContext, phonePage } from './support/phones.mjs';
import { headlessScript, playChunks } from './support/steering.mjs';
import {
  awaitKeyWait, canvasPicture, comparePictures, kSeed, pngPicture, runHeadless, usePage,
} from './support/tolvar_page.mjs';

const shared = usePage({ dataFile: true });

const kButtonCodes = { s: 'KeyS', p: 'KeyP' };

const chunks = [['ArrowUp'], ['ArrowRight'], ['ArrowDown']];
const snaps = chunks.map((_, i) => `touch-${i}.png`).concat(`touch-${chunks.length}.png`);
let desktop = null;

for (const phone of kPhones) {
  test(`tapping S, the arrows and P plays the desktop's game, ${phone.name}`, async () => {
    desktop ??= runHeadless(shared.folder, `${headlessScript(chunks, (i) => snaps[i])}quit\n`);
    assert.equal(desktop, 0);

    const context = await phoneContext(shared.browser, phone);
    try {
      const page = await phonePage(context, phone);
      const problems = [];
      page.on('pageerror', (error) => problems.push(error.message));
      await page.goto(`${shared.server.url}?seed=${kSeed}`);
      await awaitKeyWait(page, 0);
      assert.ok(await page.locator('#controls').isVisible(), 'no on-screen buttons');
      const tap = (key) => page.tap(`#controls button[data-code="${kButtonCodes[key] || key}"]`);
      const seen = [];
      await playChunks(page, chunks, async () => { seen.push(await canvasPicture(page)); }, tap);
      assert.equal(seen.length, snaps.length);
      for (let i = 0; i < snaps.length; ++i) {
        const { differing, first } = comparePictures(seen[i], await pngPicture(context, join(shared.folder, snaps[i])));
        assert.equal(differing, 0, `${snaps[i]}: first difference ${JSON.stringify(first)}`);
      }

      await page.tap('#controls button[data-code="Typing"]');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}
