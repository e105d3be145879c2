// The data file the page keeps in IndexedDB: two tabs on it keep each
// other's scores; a damaged kept file is put aside and the page plays on
// its own; a newer form of the storage is used as it is; a write the
// browser refuses is said on the page and not counted as kept.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { chunksOf, firstFood, playChunks, routeTo } from './support/steering.mjs';
import {
  awaitKeyWait, bestScoreLines, dataFileOverride, keptDataFile, keyWaitCount, kSeed, makeEmptyTableDataFile, openPage, pressAndAwait,
  usePage,
} from './support/tolvar_page.mjs';

let served;
const shared = usePage({
  folder: true,
  serving: ({ folder }) => {
    // A table of empty entries: one food qualifies.
    served = readFileSync(makeEmptyTableDataFile(folder));
    const blank = Buffer.from('<!doctype html><title>blank</title>');
    const dataFile = dataFileOverride(served);
    return { override: (path) => dataFile(path) || (path === '/blank.html' ? blank : null) };
  },
});

const kStore = 'FILE_DATA';
const kKey = '/tolvar/TOLVAR.DAT';

// From the menu: S, to the first food and on into the wall, the name,
// Enter, a key after the table; back at the menu.
async function playAndName(page, name) {
  const food = firstFood(join(shared.folder, 'empty-table'), kSeed);
  assert.ok(food, 'the first food was not found');
  let count = await playChunks(page, chunksOf(routeTo(food)));
  await page.keyboard.press('p');
  count = await awaitKeyWait(page, count);  // the game is over
  count = await pressAndAwait(page, ['Enter']);  // the name's place
  await page.keyboard.type(name);
  await pressAndAwait(page, ['Enter']);  // the table, until a key
  await pressAndAwait(page, ['x']);  // the menu
}

// D at the menu, and the page's keeping of the table done.
async function leave(page) {
  const kept = await page.evaluate(() => window.TolvarPage.log.kept);
  await page.keyboard.press('d');
  await page.waitForFunction((n) => !window.TolvarPage.running && window.TolvarPage.log.kept > n, kept);
}

async function keptLines(page) {
  const file = await keptDataFile(page, join(shared.folder, 'kept.dat'));
  assert.ok(file, 'the page kept no data file');
  return bestScoreLines(file).slice(0, 3);
}

// Runs `body` on the page's origin before the page itself is loaded, on
// a blank page of the server's.
async function onTheOrigin(context, body, argument) {
  const page = await context.newPage();
  await page.goto(`${shared.server.url}blank.html`);
  await page.evaluate(body, argument);
  await page.close();
}

test('two tabs on the kept file: the one that closes last keeps the other\'s score too', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    // B is opened first and reads the table; A plays, names Ann and leaves.
    const b = await openPage(context, shared.server.url);
    await awaitKeyWait(b, 0);
    const a = await openPage(context, shared.server.url);
    await awaitKeyWait(a, 0);
    await a.bringToFront();
    await playAndName(a, 'Ann');
    await leave(a);
    // B then plays, names Bea and leaves: its table is the one it read.
    await b.bringToFront();
    await playAndName(b, 'Bea');
    await leave(b);
    const lines = await keptLines(b);
    assert.match(lines[0], /^ 1\.\s+10\s+Ann$/);
    assert.match(lines[1], /^ 2\.\s+10\s+Bea$/);
    assert.match(lines[2], /^ 3\.\s+0\s*$/);
    assert.deepEqual([...a.problems, ...b.problems], []);
    assert.deepEqual(await b.evaluate(() => window.TolvarPage.log.notes), []);
  } finally {
    await context.close();
  }
});

test('a tab that added nothing and is reloaded last leaves the other\'s score', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const b = await openPage(context, shared.server.url);
    await awaitKeyWait(b, 0);
    const a = await openPage(context, shared.server.url);
    await awaitKeyWait(a, 0);
    await playAndName(a, 'Ann');
    await leave(a);
    await b.reload();
    await awaitKeyWait(b, 0);
    assert.match((await keptLines(b))[0], /^ 1\.\s+10\s+Ann$/);
  } finally {
    await context.close();
  }
});

// The kept table's first lines, once they are `expected` (a closed tab's
// write is committed after the tab is gone), or as they are after a while;
// read from a blank page of the origin, where no program runs that would
// keep its own copy as it goes.
async function keptLinesOnceThey(context, expected) {
  const page = await context.newPage();
  await page.goto(`${shared.server.url}blank.html`);
  let lines = [];
  for (let tries = 0; tries < 50; ++tries) {
    const file = await keptDataFile(page, join(shared.folder, 'kept.dat'));
    lines = file ? bestScoreLines(file).slice(0, expected.length) : [];
    if (expected.every((pattern, i) => pattern.test(lines[i] || ''))) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  await page.close();
  return lines;
}

test('a tab reloaded right after a score is entered keeps it, and the table another tab kept', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const b = await openPage(context, shared.server.url);
    await awaitKeyWait(b, 0);
    const a = await openPage(context, shared.server.url);
    await awaitKeyWait(a, 0);
    await playAndName(a, 'Ann');
    await leave(a);
    // B's page goes away: no time to read the kept file again.
    await b.bringToFront();
    await playAndName(b, 'Bea');
    await b.reload();
    const expected = [/^ 1\.\s+10\s+Ann$/, /^ 2\.\s+10\s+Bea$/];
    const lines = await keptLinesOnceThey(context, expected);
    expected.forEach((pattern, i) => assert.match(lines[i], pattern));
  } finally {
    await context.close();
  }
});

// What earlier pages or a fault may have left under the data file's key.
const kDamaged = [
  { name: 'a file of another length', entry: 'short', what: /\(100 bytes, not 869,?272\)/ },
  { name: 'an entry without a file\'s bytes', entry: 'text', what: /\(no bytes of a file\)/ },
  { name: 'a folder', entry: 'folder', what: /\(a folder\)/ },
];

for (const damaged of kDamaged) {
  test(`a kept data file that is ${damaged.name} is kept aside and the page plays on its own`, async () => {
    const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
    try {
      await onTheOrigin(context, ([kind, store, key]) => new Promise((resolve, reject) => {
        const request = indexedDB.open('/tolvar', 21);
        request.onupgradeneeded = () => request.result.createObjectStore(store).createIndex('timestamp', 'timestamp');
        request.onsuccess = () => {
          const entries = {
            short: { timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(100) },
            text: { timestamp: new Date(), mode: 0o100666, contents: 'not bytes' },
            folder: { timestamp: new Date(), mode: 0o40777 },
          };
          const put = request.result.transaction(store, 'readwrite').objectStore(store).put(entries[kind], key);
          put.onsuccess = () => { request.result.close(); resolve(); };
          put.onerror = () => reject(put.error);
        };
        request.onerror = () => reject(request.error);
      }), [damaged.entry, kStore, kKey]);

      const page = await openPage(context, shared.server.url);
      await awaitKeyWait(page, 0);  // the menu: no "beschadigd"
      const notes = await page.evaluate(() => window.TolvarPage.log.notes);
      assert.equal(notes.length, 1, JSON.stringify(notes));
      assert.match(notes[0], damaged.what);
      const aside = /kept aside in this browser as (TOLVAR\.DAT\.damaged-[0-9TZ-]+)/.exec(notes[0]);
      assert.ok(aside, notes[0]);
      assert.equal(await page.locator('#note').isVisible(), true);
      const keys = await page.evaluate((store) => new Promise((resolve) => {
        const request = indexedDB.open('/tolvar');
        request.onsuccess = () => {
          const all = request.result.transaction(store).objectStore(store).getAllKeys();
          all.onsuccess = () => resolve(all.result);
        };
      }), kStore);
      assert.deepEqual(keys, [`/tolvar/${aside[1]}`]);

      // The table is kept again, in the damaged one's place.
      await playAndName(page, 'Ann');
      await leave(page);
      assert.match((await keptLines(page))[0], /^ 1\.\s+10\s+Ann$/);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });
}

test('the storage in a newer form than the page knows is used as it is', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    await onTheOrigin(context, (store) => new Promise((resolve, reject) => {
      const request = indexedDB.open('/tolvar', 22);
      request.onupgradeneeded = () => request.result.createObjectStore(store).createIndex('timestamp', 'timestamp');
      request.onsuccess = () => { request.result.close(); resolve(); };
      request.onerror = () => reject(request.error);
    }), kStore);
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    await playAndName(page, 'Ann');
    await leave(page);
    assert.match((await keptLines(page))[0], /^ 1\.\s+10\s+Ann$/);
    assert.deepEqual(await page.evaluate(() => window.TolvarPage.log.notes), []);
  } finally {
    await context.close();
  }
});

test('a write the browser refuses for want of room is said on the page and not counted as kept', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    // Room for far less than the data file.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(shared.server.url).origin, quotaSize: 1000 });
    const before = await keyWaitCount(page);
    await page.keyboard.press('d');
    await page.waitForFunction(() => window.TolvarPage.log.notes.length > 0);
    assert.ok(before >= 1);
    const notes = await page.evaluate(() => window.TolvarPage.log.notes);
    assert.deepEqual(notes, ['The best scores were not kept: the browser\'s storage for this page is full ' +
                             '(QuotaExceededError).']);
    assert.equal(await page.evaluate(() => window.TolvarPage.log.kept), 0);
    assert.equal(await page.locator('#note').isVisible(), true);
  } finally {
    await context.close();
  }
});
