// Replays in the page. A session played in the page, its score typed into
// the table, saved from the end panel (a download) and played back by
// tolvar-run --replay, ends on the table the page kept, byte for byte. A
// replay the autopilot recorded with tolvar-run, dropped on the page and
// watched at 8x with the idle waits skipped, plays to its end in step,
// its last picture tolvar-run's at the replay's end, and the player's kept
// table is the same as before. Chosen in the menu and paused, each step
// shows a picture more, and Stop leaves the replay for the game. A file
// that is no replay is refused with why. The sessions kept are those in which a score entered
// the table and the newest ten others, fifty at the most (the others go
// first), named apart when they began in the same second, listed, and
// watched from the list. Every wait is on the page's own log.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { chunksOf, firstFood, playChunks, routeTo } from './support/steering.mjs';
import {
  awaitKeyWait, canvasPicture, comparePictures, dataFileOverride, keptDataFile, keyWaitCount, kSeed, kTolvarRun,
  makeDataFile, makeEmptyTableDataFile, openPage, pngPicture, pressAndAwait, usePage,
} from './support/tolvar_page.mjs';

const kKeptOthers = 10;
const kKeptMost = 50;
const kWait = 60000;

let emptyTable;
let plainFile;
const shared = usePage({
  folder: true,
  serving: ({ folder }) => {
    // A table of empty entries: one food qualifies.
    emptyTable = makeEmptyTableDataFile(folder);
    plainFile = makeDataFile(join(folder, 'plain'));
    return { override: dataFileOverride(readFileSync(emptyTable)) };
  },
});

// Until the page's replay log's `what` holds more than `count` entries.
async function replaysAfter(page, what, count, timeout = kWait) {
  return page.evaluate(([w, n, ms]) => Promise.race([
    window.TolvarPage.replaysAfter(w, n),
    new Promise((_, reject) => setTimeout(() => reject(new Error(`no replay '${w}' within ${ms} ms`)), ms)),
  ]), [what, count, timeout]);
}

async function replayLog(page) {
  return page.evaluate(() => JSON.parse(JSON.stringify(window.TolvarPage.log.replays)));
}

async function tableBytes(page) {
  return page.evaluate(() => window.TolvarPage.protocol.dataFile);
}

// The table a replay's end line holds, in bytes.
function endTableOf(replayText) {
  const found = /^end \d+ \d+ \d+ ([0-9a-f]+)$/m.exec(replayText);
  assert.ok(found, 'the replay has no end line with a table');
  return Buffer.from(found[1], 'hex');
}

function tableOf(path, layout) {
  return readFileSync(path).subarray(layout.bestScoresOffset, layout.bestScoresOffset + layout.bestScoresBytes);
}

// The kept sessions as the page keeps them in IndexedDB: names, newest
// first.
async function keptSessions(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('tolvar-replays');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const all = request.result.transaction('sessions').objectStore('sessions').getAll();
      all.onerror = () => reject(all.error);
      all.onsuccess = () => {
        resolve(all.result.map((s) => ({ name: s.name, scoreEntered: s.scoreEntered })).sort(
          (a, b) => (a.name < b.name ? 1 : -1)));
      };
    };
  }));
}

// `count` sessions in which a score entered the table, kept by an earlier
// visit in 2020 as the page keeps them; their names, newest first.
async function seedKeptSessions(page, count) {
  return page.evaluate((n) => new Promise((resolve, reject) => {
    const request = indexedDB.open('tolvar-replays', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('sessions', { keyPath: 'name' });
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction('sessions', 'readwrite');
      const names = [];
      for (let i = 0; i < n; ++i) {
        const name = `2020-01-${String(1 + Math.floor(i / 24)).padStart(2, '0')}-${String(12 + i % 12).padStart(2, '0')}` +
                     `${String(i % 24 < 12 ? 0 : 30).padStart(2, '0')}00.tolvar-replay`;
        names.push(name);
        transaction.objectStore('sessions').put({ name, bytes: new Uint8Array([116]), lengthMs: 41000,
                                                  scoreEntered: true, bestScore: 1250, bestName: 'Ann' });
      }
      transaction.oncomplete = () => {
        request.result.close();
        resolve(names.sort().reverse());
      };
      transaction.onerror = () => reject(transaction.error);
    };
  }), count);
}

// A file dropped on the page's picture, as a file manager drops one.
async function dropFile(page, name, bytes) {
  await page.evaluate(([fileName, data]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([Uint8Array.from(data)], fileName, { type: 'text/plain' }));
    const screen = document.getElementById('screen');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      screen.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, [name, Array.from(bytes)]);
}

test('a session played and saved in the page plays back in tolvar-run to the table the page kept', async () => {
  const food = firstFood(join(shared.folder, 'empty-table'), kSeed);
  assert.ok(food, 'the first food was not found');
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 }, acceptDownloads: true });
  try {
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    let count = await playChunks(page, chunksOf(routeTo(food)));
    await page.keyboard.press('p');
    count = await awaitKeyWait(page, count);  // the game is over
    await pressAndAwait(page, ['Enter']);  // the name's place
    for (const character of 'Ann') {
      const before = await keyWaitCount(page);
      await page.keyboard.press(character);
      await awaitKeyWait(page, before);
    }
    await pressAndAwait(page, ['Enter']);  // the table, until a key
    await pressAndAwait(page, ['x']);  // the menu
    await page.keyboard.press('d');
    const recorded = await replaysAfter(page, 'recorded', 0);
    assert.equal(recorded.scoreEntered, true, 'the session entered a score');
    await replaysAfter(page, 'kept', 0);

    const button = page.locator('#ended-save-replay');
    await button.waitFor({ state: 'visible' });
    const [download] = await Promise.all([page.waitForEvent('download'), button.click()]);
    assert.match(download.suggestedFilename(), /^\d{4}-\d{2}-\d{2}-\d{6}\.tolvar-replay$/);
    const folder = join(shared.folder, 'played');
    mkdirSync(folder, { recursive: true });
    const replay = join(folder, 'session.tolvar-replay');
    await download.saveAs(replay);
    assert.match(readFileSync(replay, 'utf8'), /^tolvar-replay 1\n/);

    const kept = await keptDataFile(page, join(shared.folder, 'kept-after-session.DAT'));
    assert.ok(kept, 'the page kept no data file');
    // tolvar-run plays it on a copy and ends with status 0 only where the
    // program ended as the end line says, on the end line's table.
    copyFileSync(emptyTable, join(folder, 'TOLVAR.DAT'));
    execFileSync(kTolvarRun, ['--replay', replay], { cwd: folder, stdio: 'pipe' });
    const layout = await tableBytes(page);
    const played = endTableOf(readFileSync(replay, 'utf8'));
    assert.deepEqual(played, tableOf(kept, layout), 'the replay ends on another table than the page kept');
    assert.notDeepEqual(played, tableOf(emptyTable, layout), 'the table did not change');

    const sessions = await keptSessions(page);
    assert.deepEqual(sessions, [{ name: recorded.name, scoreEntered: true }]);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

// The autopilot's game for a while, then the page closed on it, recorded
// by tolvar-run in `folder` on our data file: the replay's bytes.
function recordAutopilotGame(folder) {
  mkdirSync(folder, { recursive: true });
  copyFileSync(plainFile, join(folder, 'TOLVAR.DAT'));
  writeFileSync(join(folder, 'game.txt'), 'wait 1000\nkey s\nwait 12000\nquit\n');
  execFileSync(kTolvarRun, ['--seed', '5', '--autopilot', '--script', 'game.txt', '--record', 'game.tolvar-replay'],
               { cwd: folder, stdio: 'pipe' });
  return readFileSync(join(folder, 'game.tolvar-replay'));
}

// Until the viewer's state has been in `phase` (a name of the page's
// protocol) after its first `count` changes: the changes up to that one.
async function awaitPhase(page, phase, count) {
  const wanted = await page.evaluate((name) => window.TolvarPage.protocol.replayPhase[name], phase);
  for (;;) {
    await replaysAfter(page, 'shown', count);
    const { shown } = await replayLog(page);
    const found = shown.findIndex((state, i) => i >= count && state.phase === wanted);
    if (found >= 0) return found + 1;
    count = shown.length;
  }
}

async function presentCount(page) {
  return page.evaluate(() => window.TolvarPage.log.presents.length);
}

test('an autopilot\'s replay dropped on the page plays to its end, tolvar-run\'s last picture, the kept table untouched',
     async () => {
  const folder = join(shared.folder, 'autopilot');
  const replayText = recordAutopilotGame(folder);
  const endNs = Number(/^end \d+ (\d+) /m.exec(replayText.toString('utf8'))[1]);
  copyFileSync(plainFile, join(folder, 'TOLVAR.DAT'));
  writeFileSync(join(folder, 'last.txt'), `wait ${Math.ceil(endNs / 1e6)}\nsnap last.png\n`);
  execFileSync(kTolvarRun, ['--replay', 'game.tolvar-replay', '--script', 'last.txt'], { cwd: folder, stdio: 'pipe' });

  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    // A kept table of the player's own: one game's session, ended with D.
    await page.keyboard.press('d');
    await replaysAfter(page, 'kept', 0);
    await page.locator('#again').click();
    let count = await awaitKeyWait(page, 0);
    const keptBefore = await keptDataFile(page, join(shared.folder, 'kept-before.DAT'));
    assert.ok(keptBefore, 'the page kept no data file');
    const tableBefore = readFileSync(keptBefore);

    await dropFile(page, 'game.tolvar-replay', replayText);
    const started = await replaysAfter(page, 'shown', 0);
    assert.match(started.banner, /^Replay 1×, 0:0\d of 0:1[34]$/);
    await page.locator('#viewer .speeds button', { hasText: '8×' }).click();
    await page.locator('#viewer .skip').click();
    const ended = await replaysAfter(page, 'ended', 0);
    assert.equal(ended.inStep, true, `out of step: ${ended.message}`);
    const log = await replayLog(page);
    assert.ok(log.shown.some((s) => s.speed === 8 && s.skipIdle), 'the page never played at 8× skipping idle');
    const last = log.shown[log.shown.length - 1];
    assert.match(last.banner, /^Replay ended, 0:1[34] of 0:1[34]$/);
    assert.equal(await page.locator('#viewer .end-line').textContent(), 'The replay has ended.');
    assert.match(await page.locator('#viewer .banner').textContent(), /^Replay ended, /);

    const shown = await canvasPicture(page);
    const desktop = await pngPicture(context, join(folder, 'last.png'));
    const { differing, first } = comparePictures(shown, desktop);
    assert.equal(differing, 0, `first difference ${JSON.stringify(first)}`);

    // Closed: the page plays again, on the player's own table.
    await page.locator('#viewer .stop').click();
    await replaysAfter(page, 'closed', 0);
    count = await awaitKeyWait(page, count);
    assert.equal(await page.locator('#viewer').isHidden(), true);
    const keptAfter = await keptDataFile(page, join(shared.folder, 'kept-after.DAT'));
    assert.deepEqual(readFileSync(keptAfter), tableBefore, 'watching changed the kept data file');
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('a replay chosen in the menu, paused, shows a picture more at each step; Stop leaves it and the page plays again', async () => {
  const replayText = recordAutopilotGame(join(shared.folder, 'stepped'));
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, shared.server.url);
    let count = await awaitKeyWait(page, 0);
    // Chosen in the replays menu this time.
    await page.locator('#replays-button').click();
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.locator('#watch-replay').click()]);
    await chooser.setFiles({ name: 'game.tolvar-replay', mimeType: 'text/plain', buffer: replayText });
    let changes = await awaitPhase(page, 'playing', 0);
    assert.equal(await page.locator('#replays').isHidden(), true);
    await page.locator('#viewer .pause').click();
    changes = await awaitPhase(page, 'paused', changes);
    assert.equal(await page.locator('#viewer .pause').textContent(), 'Go on');
    assert.match(await page.locator('#viewer .banner').textContent(), /^Replay 1×, paused, 0:0\d of 0:13$/);
    for (let step = 0; step < 3; ++step) {
      const presents = await presentCount(page);
      await page.locator('#viewer .step').click();
      changes = await awaitPhase(page, 'stepping', changes);
      changes = await awaitPhase(page, 'paused', changes);
      assert.ok(await presentCount(page) > presents, `step ${step + 1} showed no picture`);
    }
    await page.locator('#viewer .pause').click();
    changes = await awaitPhase(page, 'playing', changes);
    assert.equal(await page.locator('#viewer .pause').textContent(), 'Pause');

    await page.locator('#viewer .stop').click();
    await replaysAfter(page, 'closed', 0);
    count = await awaitKeyWait(page, count);
    assert.equal(await page.locator('#viewer').isHidden(), true);
    assert.deepEqual((await replayLog(page)).ended, [], 'a replay stopped is no replay ended');
    // The game's keys are the game's again: C shows the information.
    await pressAndAwait(page, ['c']);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('a file that is no replay is refused; the sessions with a score and the newest others are kept, named apart, 50 at the most', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, shared.server.url);
    let count = await awaitKeyWait(page, 0);
    // A file that is no replay is named with why, and the game goes on
    // (the sessions below).
    await dropFile(page, 'notes.txt', Buffer.from('shopping list\n'));
    const refused = await replaysAfter(page, 'refused', 0);
    assert.equal(refused.name, 'notes.txt');
    assert.ok(await page.evaluate(() => window.TolvarPage.log.notes.some((n) => n.startsWith('notes.txt cannot be watched: '))));
    assert.equal(await page.locator('#viewer').isHidden(), true);
    // Sessions in which a score entered the table that an earlier visit
    // kept, older than any played here, and within five of the cap.
    const earlier = await seedKeptSessions(page, kKeptMost - 5);
    const sessions = kKeptOthers + 3;
    for (let i = 0; i < sessions; ++i) {
      await page.keyboard.press('d');
      await replaysAfter(page, 'kept', i);
      await page.locator('#again').click();
      count = await awaitKeyWait(page, count);
    }
    const log = await replayLog(page);
    assert.equal(new Set(log.kept).size, sessions, 'two sessions were kept under one name');
    // Of the others only as many as the cap leaves room for, the newest.
    const kept = await keptSessions(page);
    assert.equal(kept.length, kKeptMost);
    assert.deepEqual(kept.map((s) => s.name), [...[...log.kept].sort().reverse().slice(0, 5), ...earlier]);

    // Listed in the replays' menu, the newest first.
    await page.locator('#replays-button').click();
    const items = page.locator('#replays .kept li');
    await items.nth(kKeptMost - 1).waitFor();
    assert.equal(await items.count(), kKeptMost);
    assert.match(await items.last().textContent(), /^2020-01-01 12:00 · 0:41 · 1,250 \(Ann\)/);

    // The newest, watched from the list, plays to its end.
    await items.first().getByRole('button', { name: 'Watch' }).click();
    await page.locator('#viewer .speeds button', { hasText: '8×' }).click();
    const ended = await replaysAfter(page, 'ended', 0);
    assert.equal(ended.inStep, true, `out of step: ${ended.message}`);
    assert.match(await items.first().textContent(), /^\d{4}-\d{2}-\d{2} \d{2}:\d{2} · 0:\d{2} · no score entered the table/);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});
