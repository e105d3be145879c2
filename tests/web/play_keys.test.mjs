// S, the arrows and P play a game on the page as on the desktop: the same
// keys, step for step, give the pictures that the headless program snaps,
// at each pause and at the end of the game.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { chunksOf, headlessScript, kNoTurn, playChunks } from './support/steering.mjs';
import {
  awaitKeyWait, canvasPicture, comparePictures, openPage, pngPicture, runHeadless, usePage,
} from './support/tolvar_page.mjs';

const shared = usePage({ dataFile: true });

// Up, a few steps; right; down past the start row; then left into the
// wall, which ends the game.
const kPlan = [
  'ArrowUp', kNoTurn, kNoTurn, kNoTurn, 'ArrowRight', kNoTurn, kNoTurn,
  'ArrowDown', kNoTurn, kNoTurn, kNoTurn, kNoTurn, kNoTurn, kNoTurn, 'ArrowLeft',
];

test('S, the arrows and P play the desktop\'s game', async () => {
  const chunks = chunksOf(kPlan);
  const snaps = [...chunks.map((_, i) => `pause-${i}.png`), `pause-${chunks.length}.png`, 'game-over.png'];
  const script = `${headlessScript(chunks, (i) => snaps[i])}key p\nawait\nsnap game-over.png\nquit\n`;
  assert.equal(runHeadless(shared.folder, script), 0);

  const context = await shared.browser.newContext({ viewport: { width: 960, height: 720 } });
  try {
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    const seen = [];
    let count = await playChunks(page, chunks, async () => {
      seen.push(await canvasPicture(page));
    });
    // From the last pause the snake runs left into the wall.
    await page.keyboard.press('p');
    count = await awaitKeyWait(page, count);
    seen.push(await canvasPicture(page));

    assert.equal(seen.length, snaps.length);
    for (let i = 0; i < snaps.length; ++i) {
      const { differing, first } = comparePictures(seen[i], await pngPicture(context, join(shared.folder, snaps[i])));
      assert.equal(differing, 0, `${snaps[i]}: first difference ${JSON.stringify(first)}`);
    }
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});
