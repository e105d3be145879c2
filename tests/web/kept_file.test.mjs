// The data file the page keeps in IndexedDB: two tabs on it keep each
// other's scores; a tab closed or reloaded right after its score keeps
// it, ten times over, and so do two tabs closed together, and one closed
// while another tab's table was kept meanwhile; what closed tabs left is
// placed once, by the game's rule, and a damaged record of it dropped with
// a note; a damaged kept file is put aside and the page plays on its own;
// a newer form of the storage is used as it is; a write the browser
// refuses is said on the page and not counted as kept.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { chunksOf, firstFood, playChunks, routeTo } from './support/steering.mjs';
import {
  awaitKeyWait, bestScoreLines, dataFileOverride, keptDataFile, keyWaitCount, kSeed, makeEmptyTableDataFile, openPage, pageProtocol,
  pressAndAwait, usePage,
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
// The table's place in the data file, and what a closed tab's record is
// kept under in local storage.
const kLayout = pageProtocol().dataFile;
const kTableOffset = kLayout.bestScoresOffset;
const kEntryBytes = kLayout.bestScoreEntryBytes;
const kTableBytes = kLayout.bestScoresBytes;
const kRecordPrefix = 'tolvar-unkept-scores:';

// A test's own browser context, with storage of its own, closed at the end.
async function inAContext(run) {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    return await run(context);
  } finally {
    await context.close();
  }
}

// A new tab of the page, at its menu.
async function openAtMenu(context) {
  const page = await openPage(context, shared.server.url);
  await awaitKeyWait(page, 0);
  return page;
}

// From the menu: S, to the first food and on into the wall, the name,
// Enter: the table is shown, with the name entered.
async function playToTheTable(page, name) {
  const food = firstFood(join(shared.folder, 'empty-table'), kSeed);
  assert.ok(food, 'the first food was not found');
  let count = await playChunks(page, chunksOf(routeTo(food)));
  await page.keyboard.press('p');
  count = await awaitKeyWait(page, count);  // the game is over
  count = await pressAndAwait(page, ['Enter']);  // the name's place
  await page.keyboard.type(name);
  await pressAndAwait(page, ['Enter']);  // the table, until a key
}

// The same, and a key after the table; back at the menu.
async function playAndName(page, name) {
  await playToTheTable(page, name);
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
  await inAContext(async (context) => {
    // B is opened first and reads the table; A plays, names Ann and leaves.
    const b = await openAtMenu(context);
    const a = await openAtMenu(context);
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
  });
});

test('a tab that added nothing and is reloaded last leaves the other\'s score', async () => {
  await inAContext(async (context) => {
    const b = await openAtMenu(context);
    const a = await openAtMenu(context);
    await playAndName(a, 'Ann');
    await leave(a);
    await b.reload();
    await awaitKeyWait(b, 0);
    assert.match((await keptLines(b))[0], /^ 1\.\s+10\s+Ann$/);
  });
});

test('a tab reloaded right after a score is entered keeps it, and the table another tab kept', async () => {
  await inAContext(async (context) => {
    const b = await openAtMenu(context);
    const a = await openAtMenu(context);
    await playAndName(a, 'Ann');
    await leave(a);
    // B's page goes away: no time to read the kept file again.
    await b.bringToFront();
    await playAndName(b, 'Bea');
    await b.reload();
    // The page that starts again has placed what the one that went left.
    await awaitKeyWait(b, 0);
    const lines = await keptLines(b);
    assert.match(lines[0], /^ 1\.\s+10\s+Ann$/);
    assert.match(lines[1], /^ 2\.\s+10\s+Bea$/);
    assert.match(lines[2], /^ 3\.\s+0\s*$/);
  });
});

// The kept table's first lines as a page that starts now finds them (it
// places what closed tabs left before its program reads the file), and
// the page's notes; the page is closed again.
async function keptLinesAtAStart(context, count) {
  const page = await openAtMenu(context);
  const file = await keptDataFile(page, join(shared.folder, 'kept.dat'));
  assert.ok(file, 'the page kept no data file');
  const notes = await page.evaluate(() => window.TolvarPage.log.notes);
  assert.deepEqual(page.problems, []);
  await page.close();
  return { lines: bestScoreLines(file).slice(0, count), notes };
}

const kTenNames = ['Ann', 'Bea', 'Cor', 'Dirk', 'Eva', 'Fien', 'Gijs', 'Hans', 'Ilse', 'Jan'];

test('ten tabs, each closed right after its score is entered, keep all ten scores', async () => {
  await inAContext(async (context) => {
    // Each tab starts on the table the ones before it kept; its score goes
    // below theirs, as the game places equal scores.
    for (const name of kTenNames) {
      const page = await openAtMenu(context);
      await playToTheTable(page, name);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
    const { lines, notes } = await keptLinesAtAStart(context, 10);
    const kept = lines.map((line) => line.replace(/^\s*\d+\.\s+\d+\s*/, ''));
    assert.deepEqual(kept, kTenNames, `lost: ${kTenNames.filter((name) => !kept.includes(name)).join(' ')}\n${lines.join('\n')}`);
    lines.forEach((line, i) => assert.match(line, new RegExp(`^\\s*${i + 1}\\.\\s+10\\s+`)));
    assert.deepEqual(notes, []);
  });
});

test('two tabs closed together keep both scores', async () => {
  await inAContext(async (context) => {
    // Both start on the same table; each adds its own.
    const a = await openAtMenu(context);
    const b = await openAtMenu(context);
    await a.bringToFront();
    await playToTheTable(a, 'Ann');
    await b.bringToFront();
    await playToTheTable(b, 'Bea');
    assert.deepEqual([...a.problems, ...b.problems], []);
    await Promise.all([a.close(), b.close()]);
    const { lines, notes } = await keptLinesAtAStart(context, 3);
    // Both, in the order the two closed (which the test does not choose).
    assert.deepEqual(lines.slice(0, 2).map((line) => line.replace(/^\s*\d+\.\s+10\s+/, '')).sort(), ['Ann', 'Bea']);
    assert.match(lines[2], /^ 3\.\s+0\s*$/);
    assert.deepEqual(notes, []);
  });
});

// The served table with `entries` ([name, score], best first) at its top.
function tableWith(...entries) {
  const table = Buffer.from(served.subarray(kTableOffset, kTableOffset + kTableBytes));
  table.copy(table, entries.length * kEntryBytes, 0, kTableBytes - entries.length * kEntryBytes);
  entries.forEach(([name, score], i) => {
    const entry = table.subarray(i * kEntryBytes, (i + 1) * kEntryBytes);
    entry.fill(0);
    entry[0] = name.length;
    entry.write(name, 1, 'latin1');
    entry.writeUInt16LE(score, kLayout.scoreAt);
  });
  return table;
}

// The served data file with the table `table`.
function dataFileWith(table) {
  const file = Buffer.from(served);
  table.copy(file, kTableOffset);
  return file;
}

// On the origin: `file` kept as the data file, as a tab keeps it (naming
// the records `placed` as placed in it), and `records` in local storage.
async function keepOnTheOrigin(context, { file, placed = [], records = {} }) {
  await onTheOrigin(context, ([items, store, key, contents, names]) => new Promise((resolve, reject) => {
    for (const [name, value] of Object.entries(items)) localStorage.setItem(name, value);
    const request = indexedDB.open('/tolvar', 21);
    request.onupgradeneeded = () => request.result.createObjectStore(store).createIndex('timestamp', 'timestamp');
    request.onsuccess = () => {
      const entry = { timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(contents) };
      if (names.length) entry.placed = names;
      const put = request.result.transaction(store, 'readwrite').objectStore(store).put(entry, key);
      put.onsuccess = () => { request.result.close(); resolve(); };
      put.onerror = () => reject(put.error);
    };
    request.onerror = () => reject(request.error);
  }), [records, kStore, kKey, Array.from(file), placed]);
}

test('a tab closed right after its score, while another tab\'s table was kept meanwhile, keeps both', async () => {
  await inAContext(async (context) => {
    const b = await openAtMenu(context);
    await playToTheTable(b, 'Bea');
    // Another tab keeps Ann's 30 now, after B read the table; its message
    // has not reached B (the blank page sends none).
    await keepOnTheOrigin(context, { file: dataFileWith(tableWith(['Ann', 30])) });
    await b.close();
    const { lines, notes } = await keptLinesAtAStart(context, 3);
    assert.match(lines[0], /^ 1\.\s+30\s+Ann$/, lines.join('\n'));
    assert.match(lines[1], /^ 2\.\s+10\s+Bea$/, lines.join('\n'));
    assert.match(lines[2], /^ 3\.\s+0\s*$/);
    assert.deepEqual(notes, []);
  });
});

// A closed tab's record, as the page leaves it: the entries its program
// added, with the time.
function record(time, ...entries) {
  const bytes = tableWith(...entries).subarray(0, entries.length * kEntryBytes);
  return JSON.stringify({ time, entries: bytes.toString('base64') });
}

test('records closed tabs left: each placed once by the game\'s rule; a damaged one dropped with a note', async () => {
  await inAContext(async (context) => {
    const placed = `${kRecordPrefix}0-placed`;
    await keepOnTheOrigin(context, {
      file: dataFileWith(tableWith(['Old', 40])),
      // Placed by a page that was gone before it could remove the record.
      placed: [placed],
      records: {
        [placed]: record(0, ['Old', 40]),
        [`${kRecordPrefix}1-a`]: record(1, ['Zed', 30]),
        [`${kRecordPrefix}3-c`]: record(3, ['Ann', 30], ['Bob', 5]),
        [`${kRecordPrefix}2-b`]: record(2, ['Kim', 20]),
        [`${kRecordPrefix}4-d`]: JSON.stringify({ time: 4, entries: 'AAAA' }),
        [`${kRecordPrefix}5-e`]: 'not a record {',
      },
    });

    // Oldest first: Ann goes below Zed, whose 30 came before, and above
    // Kim, whose 20 she beats.
    const expected = [/^ 1\.\s+40\s+Old$/, /^ 2\.\s+30\s+Zed$/, /^ 3\.\s+30\s+Ann$/, /^ 4\.\s+20\s+Kim$/,
                      /^ 5\.\s+5\s+Bob$/, /^ 6\.\s+0\s*$/];
    const first = await keptLinesAtAStart(context, expected.length);
    expected.forEach((pattern, i) => assert.match(first.lines[i], pattern, first.lines.join('\n')));
    assert.deepEqual(first.notes.sort(), [
      'The best scores a closed tab left could not be read (not whole entries of the table); they are dropped.',
      'The best scores a closed tab left could not be read (unreadable); they are dropped.',
    ]);
    // Placed once: a page that starts again places nothing more, and the
    // records are gone.
    const again = await keptLinesAtAStart(context, expected.length);
    assert.deepEqual(again.lines, first.lines);
    assert.deepEqual(again.notes, []);
    const blank = await context.newPage();
    await blank.goto(`${shared.server.url}blank.html`);
    assert.deepEqual(await blank.evaluate((prefix) => Object.keys(localStorage).filter((key) => key.startsWith(prefix)),
                                          kRecordPrefix), []);
  });
});

// What earlier pages or a fault may have left under the data file's key.
const kDamaged = [
  { name: 'a file of another length', entry: 'short', what: /\(100 bytes, not 869,?272\)/ },
  { name: 'an entry without a file\'s bytes', entry: 'text', what: /\(no bytes of a file\)/ },
  { name: 'a folder', entry: 'folder', what: /\(a folder\)/ },
];

for (const damaged of kDamaged) {
  test(`a kept data file that is ${damaged.name} is kept aside and the page plays on its own`, async () => {
    await inAContext(async (context) => {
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

      const page = await openAtMenu(context);  // the menu: no "beschadigd"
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
    });
  });
}

test('the storage in a newer form than the page knows is used as it is', async () => {
  await inAContext(async (context) => {
    await onTheOrigin(context, (store) => new Promise((resolve, reject) => {
      const request = indexedDB.open('/tolvar', 22);
      request.onupgradeneeded = () => request.result.createObjectStore(store).createIndex('timestamp', 'timestamp');
      request.onsuccess = () => { request.result.close(); resolve(); };
      request.onerror = () => reject(request.error);
    }), kStore);
    const page = await openAtMenu(context);
    await playAndName(page, 'Ann');
    await leave(page);
    assert.match((await keptLines(page))[0], /^ 1\.\s+10\s+Ann$/);
    assert.deepEqual(await page.evaluate(() => window.TolvarPage.log.notes), []);
  });
});

test('a write the browser refuses for want of room is said on the page and not counted as kept', async () => {
  await inAContext(async (context) => {
    const page = await openAtMenu(context);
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
  });
});
