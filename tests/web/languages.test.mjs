// The page in the browser's language: a browser in Dutch gets the Dutch
// screens, any other the English ones, each the menu that the desktop's
// headless program shows on that language's file, with the page's own
// texts and its lang in that language. The language button then switches
// while a name entered in the other language stays in the table: on a
// phone, a game played by taps, the name typed through the device's
// keyboard, the switch, and the best scores as the desktop shows them on
// the other language's file with that table. Loaded once, the page
// switches without its server too: its service worker keeps both files.
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { kPhones, phoneContext, phonePage } from './support/phones.mjs';
import { startServer } from './support/static_server.mjs';
import { chunksOf, firstFood, kNoTurn, playChunks, routeTo } from './support/steering.mjs';
import {
  awaitKeyWait, bestScoreLines, canvasPicture, comparePictures, dataFileOverride, keptDataFile, keptForOffline,
  keyWaitCount, kPageFolder, kSeed, makeDataFile, makeEmptyTableDataFile, makeTempFolder, openPage, pngPicture,
  removeFolder, runHeadless, usePage,
} from './support/tolvar_page.mjs';

const kName = 'Zoé';
const kTableOffset = 199936;
const kTableBytes = 280;

const files = {};  // each language's file with an empty table, as the page serves it
const shared = usePage({
  folder: true,
  serving: ({ folder }) => {
    for (const language of ['en', 'nl']) {
      files[language] = readFileSync(makeEmptyTableDataFile(join(folder, language), language));
      makeDataFile(join(folder, `menu-${language}`), language);
    }
    return { override: dataFileOverride(files) };
  },
});

function outsideTable(bytes) {
  return Buffer.concat([bytes.subarray(0, kTableOffset), bytes.subarray(kTableOffset + kTableBytes)]);
}

for (const { locale, language } of [{ locale: 'nl-NL', language: 'nl' }, { locale: 'nl-BE', language: 'nl' },
                                    { locale: 'en-US', language: 'en' }, { locale: 'fr-FR', language: 'en' }]) {
  test(`a browser in ${locale} gets the ${language === 'nl' ? 'Dutch' : 'English'} menu`, async () => {
    const folder = join(shared.folder, `menu-${language}`);
    assert.equal(runHeadless(folder, `await\nsnap menu-${locale}.png\nquit\n`), 0);
    const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 }, locale });
    try {
      const desktop = await pngPicture(context, join(folder, `menu-${locale}.png`));
      const page = await openPage(context, shared.server.url);
      await awaitKeyWait(page, 0);
      const { differing, first } = comparePictures(await canvasPicture(page), desktop);
      assert.equal(differing, 0, `first difference: ${JSON.stringify(first)}`);
      const shown = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        button: document.getElementById('language').getAttribute('aria-label'),
        again: document.getElementById('again').textContent,
      }));
      assert.deepEqual(shown, language === 'nl' ? { lang: 'nl', button: 'English', again: 'Opnieuw spelen' }
                                                : { lang: 'en', button: 'Nederlands', again: 'Play again' });
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });
}

test('the language button keeps a name entered in the other language, on a phone', async () => {
  const phone = kPhones[0];
  const food = firstFood(join(shared.folder, 'en', 'empty-table'), kSeed);
  assert.ok(food, 'the first food was not found');
  const context = await phoneContext(shared.browser, phone, { locale: 'en-US' });
  try {
    const page = await phonePage(context, phone);
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(`${shared.server.url}?seed=${kSeed}`);
    await awaitKeyWait(page, 0);
    // A step that does not turn takes Escape, which a game takes and
    // does nothing with.
    const codes = { s: 'KeyS', p: 'KeyP', [kNoTurn]: 'Escape' };
    const tap = (key) => page.tap(`#controls button[data-code="${codes[key] || key}"]`);
    const tapAndAwait = async (key) => {
      const before = await keyWaitCount(page);
      await tap(key);
      return awaitKeyWait(page, before);
    };
    // To the food, then on into the wall; the game-over box, the name.
    await playChunks(page, chunksOf(routeTo(food)), async () => {}, tap);
    await tapAndAwait('p');
    await tapAndAwait('Enter');
    // The device's keyboard, opened by the typing key, types the name.
    await page.tap('#controls button[data-code="Typing"]');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
    for (const character of kName) {
      const before = await keyWaitCount(page);
      await page.keyboard.insertText(character);
      await awaitKeyWait(page, before);
    }
    await tapAndAwait('Enter');  // the table, until a key
    // The name is done: the device's keyboard closes.
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'typing');
    await tapAndAwait('Escape');  // the menu

    // To Dutch: the program ends as D does, and starts again in Dutch.
    const before = await keyWaitCount(page);
    await page.tap('#language');
    await awaitKeyWait(page, before);
    assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, localStorage.getItem('tolvar.language')]),
                     ['nl', 'nl']);
    await page.waitForFunction(() => window.TolvarPage.log.kept >= 1);
    const kept = await keptDataFile(page, join(shared.folder, 'kept.DAT'));
    assert.ok(kept, 'the page kept no data file');
    assert.match(bestScoreLines(kept)[0], new RegExp(`^ 1\\.\\s+[1-9]\\d*0\\s+${kName}$`));
    // What the desktop shows of the Dutch file with the kept table.
    const expected = Buffer.from(files.nl);
    readFileSync(kept).copy(expected, kTableOffset, kTableOffset, kTableOffset + kTableBytes);
    const folder = join(shared.folder, 'switched');
    mkdirSync(folder);
    writeFileSync(join(folder, 'TOLVAR.DAT'), expected);
    assert.equal(runHeadless(folder, 'await\nsnap menu.png\nkey b\nawait\nsnap best.png\nquit\n'), 0);
    for (const [picture, key] of [['menu.png', null], ['best.png', 'KeyB']]) {
      if (key) await tapAndAwait(key);
      const { differing, first } = comparePictures(await canvasPicture(page),
                                                   await pngPicture(context, join(folder, picture)));
      assert.equal(differing, 0, `${picture}: first difference ${JSON.stringify(first)}`);
    }
    // D: the page keeps the Dutch file with the table.
    await tapAndAwait('Escape');
    await page.tap('#controls button[data-code="KeyD"]');
    await page.waitForFunction(() => window.TolvarPage.exitStatus !== null);
    await page.waitForFunction(() => window.TolvarPage.log.kept >= 2);
    const last = readFileSync(await keptDataFile(page, join(shared.folder, 'last.DAT')));
    assert.ok(outsideTable(last).equals(outsideTable(files.nl)), 'the kept file is not the Dutch one');
    assert.match(bestScoreLines(join(shared.folder, 'last.DAT'))[0], new RegExp(`\\s${kName}$`));
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('loaded once, with the server gone the language button still gives the other language', async () => {
  const served = makeTempFolder();
  cpSync(kPageFolder, served, { recursive: true });
  const server = await startServer(served);
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 }, locale: 'en-US' });
  try {
    const folder = join(shared.folder, 'menu-nl');
    assert.equal(runHeadless(folder, 'await\nsnap menu-offline.png\nquit\n'), 0);
    const page = await openPage(context, server.url);
    await awaitKeyWait(page, 0);
    assert.equal(await keptForOffline(page), 'ready');
    await server.stop();
    const before = await keyWaitCount(page);
    await page.click('#language');
    await awaitKeyWait(page, before);
    const { differing, first } = comparePictures(await canvasPicture(page),
                                                 await pngPicture(context, join(folder, 'menu-offline.png')));
    assert.equal(differing, 0, `first difference: ${JSON.stringify(first)}`);
    assert.deepEqual(await page.evaluate(() => window.TolvarPage.log.notes), []);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
    await server.close();
    removeFolder(served);
  }
});
