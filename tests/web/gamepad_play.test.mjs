// Game controllers on the page, through a stand-in for the browser's
// Gamepad API that the page's own code reads: a controller alone plays
// the desktop's game step for step (A plays, Start pauses, the d-pad and
// the stick steer), leaves the name field with Enter (Y) keeping what its
// letter buttons typed, and Back leaves; controllers plugged in and out,
// found at the browser's frames, two at once, with the keys the page's
// kept settings give them.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { connect, disconnect, flick, installStandInControllers, kAxis, kButton, pressAtTheFramesPace, tap } from
  './support/gamepads.mjs';
import { chunksOf, firstFood, headlessScript, kNoTurn, playChunks, routeTo } from './support/steering.mjs';
import {
  awaitKeyWait, bestScoreLines, canvasPicture, comparePictures, dataFileOverride, keptDataFile, keyWaitCount, kSeed,
  makeEmptyTableDataFile, openPage, pngPicture, runHeadless, usePage,
} from './support/tolvar_page.mjs';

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

const kDPad = { ArrowUp: kButton.up, ArrowDown: kButton.down, ArrowLeft: kButton.left, ArrowRight: kButton.right };
const kStick = { ArrowUp: [kAxis.leftY, -1], ArrowDown: [kAxis.leftY, 1], ArrowLeft: [kAxis.leftX, -1],
                 ArrowRight: [kAxis.leftX, 1] };
// Keys that do nothing in a game but take a step: B's B.
const kButtonFor = { s: kButton.a, p: kButton.start, [kNoTurn]: kButton.b };

async function awaitEnd(page) {
  await page.waitForFunction(() => window.TolvarPage.exitStatus !== null, null, { timeout: 20000 });
  return page.evaluate(() => window.TolvarPage.exitStatus);
}

test('a controller alone plays the desktop\'s game, and Enter keeps the name its buttons typed', async () => {
  const folder = join(shared.folder, 'empty-table');
  const food = firstFood(folder, kSeed);
  assert.ok(food, 'the first food was not found');
  const chunks = chunksOf(routeTo(food));
  const snaps = chunks.map((_, i) => `pad-${i}.png`).concat(`pad-${chunks.length}.png`);
  assert.equal(runHeadless(folder, `${headlessScript(chunks, (i) => snaps[i])}quit\n`), 0);

  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  await installStandInControllers(context);
  try {
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    await connect(page, 0);
    // The arrows in turn by the d-pad and by the stick.
    let arrows = 0;
    const press = async (key) => {
      if (key in kDPad) {
        if (arrows++ % 2 === 0) return tap(page, 0, kDPad[key]);
        return flick(page, 0, ...kStick[key]);
      }
      assert.ok(key in kButtonFor, key);
      return tap(page, 0, kButtonFor[key]);
    };
    const seen = [];
    let count = await playChunks(page, chunks, async () => { seen.push(await canvasPicture(page)); }, press);
    assert.equal(seen.length, snaps.length);
    for (let i = 0; i < snaps.length; ++i) {
      const { differing, first } = comparePictures(seen[i], await pngPicture(context, join(folder, snaps[i])));
      assert.equal(differing, 0, `${snaps[i]}: first difference ${JSON.stringify(first)}`);
    }

    // On into the wall; any button closes the game-over box.
    const step = async (button) => {
      const before = await keyWaitCount(page);
      await tap(page, 0, button);
      count = await awaitKeyWait(page, before);
    };
    await step(kButton.start);
    await step(kButton.b);
    // At the name field A and B type their letters, X takes one off, Y
    // ends it; the table waits for a key, then the menu.
    for (const button of [kButton.a, kButton.b, kButton.x, kButton.y, kButton.start]) await step(button);

    // Back leaves, as D does: the table is written and kept.
    await tap(page, 0, kButton.back);
    assert.equal(await awaitEnd(page), 0);
    const kept = await keptDataFile(page, join(shared.folder, 'TOLVAR.DAT'));
    assert.ok(kept, 'the page kept no data file');
    assert.match(bestScoreLines(kept)[0], /^ 1\.\s+[1-9]\d*0\s+S$/);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('controllers plugged in and out are read at the browser\'s frames, with the page\'s kept keys', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  await installStandInControllers(context);
  // The page's settings: X gives D; a bad one is named and ignored.
  await context.addInitScript(() => {
    localStorage.setItem('tolvar.gamepad-x', 'D');
    localStorage.setItem('tolvar.gamepad-y', 'Jump');
  });
  try {
    const page = await openPage(context, shared.server.url);
    const warnings = [];
    page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
    let count = await awaitKeyWait(page, 0);
    await connect(page, 0);
    await connect(page, 1);
    // The second one's B shows the best scores, the first one's Start
    // leaves them.
    await pressAtTheFramesPace(page, 1, kButton.b);
    count = await awaitKeyWait(page, count);
    await pressAtTheFramesPace(page, 0, kButton.start);
    count = await awaitKeyWait(page, count);
    // The first one goes; the second one's X is D and ends the program.
    await disconnect(page, 0);
    await pressAtTheFramesPace(page, 1, kButton.x);
    assert.equal(await awaitEnd(page), 0);
    assert.ok(warnings.some((text) => text.includes('gamepad-y')), `no warning for gamepad-y: ${warnings}`);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});
