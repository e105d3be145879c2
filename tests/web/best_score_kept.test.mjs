// A game that qualifies, a name typed with an accented letter, a reload:
// the name is under B, as the desktop shows the table that the page kept.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { chunksOf, firstFood, playChunks, routeTo } from './support/steering.mjs';
import {
  awaitKeyWait, bestScoreLines, canvasPicture, comparePictures, keptDataFile, keyWaitCount, kSeed,
  launchBrowser, makeEmptyTableDataFile, makeTempFolder, openPage, pngPicture, pressAndAwait, removeFolder,
  runHeadless, servePage,
} from './support/tolvar_page.mjs';

const kName = 'Zoé';

let browser;
let server;
let folder;
let dataFile;

before(async () => {
  browser = await launchBrowser();
  folder = makeTempFolder();
  // A table of empty entries: one food qualifies.
  dataFile = makeEmptyTableDataFile(folder);
  const served = readFileSync(dataFile);
  server = await servePage({ override: (path) => (path === '/TOLVAR.DAT' ? served : null) });
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (folder) removeFolder(folder);
});

test('a qualifying game\'s name, typed with an accent, is under B after a reload', async () => {
  const food = firstFood(join(folder, 'empty-table'), kSeed);
  assert.ok(food, 'the first food was not found');
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    let page = await openPage(context, server.url);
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

    const kept = await keptDataFile(page, join(folder, 'TOLVAR.DAT'));
    assert.ok(kept, 'the page kept no data file');
    const first = bestScoreLines(kept)[0];
    assert.match(first, new RegExp(`^ 1\\.\\s+[1-9]\\d*0\\s+${kName}$`));
    assert.equal(runHeadless(folder, 'await\nkey b\nawait\nsnap best.png\nquit\n'), 0);
    const { differing, first: firstDifference } = comparePictures(shown, await pngPicture(context, join(folder, 'best.png')));
    assert.equal(differing, 0, `first difference ${JSON.stringify(firstDifference)}`);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});
