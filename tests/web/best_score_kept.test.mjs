// A game that qualifies, a name typed with an accented letter, a reload:
// the name is under B, as the desktop shows the table that the page kept.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { chunksOf, firstFood, playChunks, routeTo } from './support/steering.mjs';
import {
  awaitKeyWait, bestScoreLines, canvasPicture, comparePictures, dataFileOverride, keptDataFile, keyWaitCount, kSeed,
  makeEmptyTableDataFile, openPage, pngPicture, pressAndAwait, runHeadless, usePage,
} from './support/tolvar_page.mjs';

const kName = 'Zoé';

let dataFile;
const shared = usePage({
  folder: true,
  serving: ({ folder }) => {
    // A table of empty entries: one food qualifies.
    dataFile = makeEmptyTableDataFile(folder);
    const served = readFileSync(dataFile);
    return { override: dataFileOverride(served) };
  },
});

test('a qualifying game\'s name, typed with an accent, is under B after a reload', async () => {
  const food = firstFood(join(shared.folder, 'empty-table'), kSeed);
  assert.ok(food, 'the first food was not found');
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    let page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    // To the food, then on into the wall.
    let count = await playChunks(page, chunksOf(routeTo(food)));
    await page.keyboard.press('p');
    count = await awaitKeyWait(page, count);  // the game is over
    count = await pressAndAwait(page, ['Enter']);  // the name's place
    for (const character of kName) {
      const before = await keyWaitCount(page);
      if (character.charCodeAt(0) < 128) {
        await page.keyboard.press(character);
      } else {
        // What a layout with the letter, or the device's keyboard, sends.
        await page.keyboard.insertText(character);
      }
      await awaitKeyWait(page, before);
    }
    await pressAndAwait(page, ['Enter']);  // the table, until a key

    await page.reload();
    page.problems = [];
    await awaitKeyWait(page, 0);
    await pressAndAwait(page, ['b']);
    const shown = await canvasPicture(page);

    const kept = await keptDataFile(page, join(shared.folder, 'TOLVAR.DAT'));
    assert.ok(kept, 'the page kept no data file');
    const first = bestScoreLines(kept)[0];
    assert.match(first, new RegExp(`^ 1\\.\\s+[1-9]\\d*0\\s+${kName}$`));
    assert.equal(runHeadless(shared.folder, 'await\nkey b\nawait\nsnap best.png\nquit\n'), 0);
    const desktop = await pngPicture(context, join(shared.folder, 'best.png'));
    const { differing, first: firstDifference } = comparePictures(shown, desktop);
    assert.equal(differing, 0, `first difference ${JSON.stringify(firstDifference)}`);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});
