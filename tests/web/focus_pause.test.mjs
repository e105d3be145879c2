// The focus pause on the page, as in the window: while the page has lost
// the focus (another tab or window has it) or is out of sight, the game
// stands still, dimmed; when it is back, it stays so, saying so in a line
// across the picture, until a key, which the game does not get. The
// setting in the page's settings turns it off, and the browser keeps it.
// Every step waits on the page's own log of what the focus pause did.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  awaitKeyWait, canvasPicture, deliverTogether, keyWaitCount, kScreenHeight, kScreenWidth, openPage, pngPicture,
  runHeadless, usePage,
} from './support/tolvar_page.mjs';

const shared = usePage({
  dataFile: true,
  ready: ({ folder }) => assert.equal(runHeadless(folder, 'await\nsnap menu.png\nquit\n'), 0),
});

// The band of the hosts' line: 16 rows across the middle of the picture.
const kBandTop = 92;
const kBandRows = 16;
const kInk = 0xe8;
// Long enough for the unsteered snake to reach the wall from its start.
const kAwayMs = 4500;

function focusPauseCount(page) {
  return page.evaluate(() => window.TolvarPage.log.focusPause.length);
}

// Until the focus pause has done `what` after its first `count` changes:
// that entry of the page's log.
function focusPauseDid(page, count, what, timeout = 20000) {
  return page.evaluate(([n, w, ms]) => Promise.race([
    window.TolvarPage.focusPauseAfter(n, w),
    new Promise((_, reject) => setTimeout(() => reject(new Error(`the focus pause did not say ${w} within ${ms} ms`)), ms)),
  ]), [count, what, timeout]);
}

// Another page of the same browser takes the focus, as another tab would;
// the browser's focus is real (its emulation, which gives every page the
// focus, is off for this page).
async function takeTheFocus(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: false });
  const other = await context.newPage();
  await other.bringToFront();
  return other;
}

// A tab out of sight: what the browser says then (headless Chromium hides
// no tab of its own).
async function setHidden(page, hidden) {
  await page.evaluate((state) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => state === 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden ? 'hidden' : 'visible');
}

// How the canvas shows `picture` dimmed with the line: outside the band
// each channel halved, in the band the ink's light grey or a quarter of
// that; how many pixels of the band are ink, and the first pixel that is
// neither.
function dimmedWithLine(shown, picture) {
  let ink = 0;
  let wrong = null;
  for (let i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    const y = Math.floor(i / kScreenWidth);
    const inBand = y >= kBandTop && y < kBandTop + kBandRows;
    const channels = [0, 1, 2].map((c) => shown[3 * i + c]);
    const dimmed = [0, 1, 2].map((c) => picture[3 * i + c] >> 1);
    const isInk = inBand && channels.every((v) => v === kInk);
    const fits = isInk || channels.every((v, c) => v === (inBand ? dimmed[c] >> 2 : dimmed[c]));
    if (isInk) ++ink;
    if (!fits && wrong === null) wrong = { x: i % kScreenWidth, y, shown: channels, dimmed };
  }
  return { ink, wrong };
}

test('back from another tab the menu stays dimmed, saying so, and the key that goes on is not the game\'s', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const menu = await pngPicture(context, join(shared.folder, 'menu.png'));
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    const waits = await keyWaitCount(page);

    let changes = await focusPauseCount(page);
    const other = await takeTheFocus(context, page);
    await focusPauseDid(page, changes, 'stood-still');
    await other.close();
    await page.bringToFront();
    await focusPauseDid(page, changes, 'focus-back');
    const { ink, wrong } = dimmedWithLine(await canvasPicture(page), menu);
    assert.equal(wrong, null, `not the dimmed menu with the line: ${JSON.stringify(wrong)}`);
    // "Press a key to go on" has this much ink in the hosts' lettering.
    assert.ok(ink > 150, `${ink} pixels of ink`);

    // D goes on; given to the menu, it would have ended the program.
    changes = await focusPauseCount(page);
    await page.keyboard.press('d');
    await focusPauseDid(page, changes, 'went-on');
    assert.equal(await page.evaluate(() => window.TolvarPage.running), true);
    assert.equal(await keyWaitCount(page), waits);
    // The menu as it was, and listening: C shows the information.
    await page.keyboard.press('c');
    await awaitKeyWait(page, waits);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

// S and P together pause the game at its first step; P goes on: the snake
// runs left into the wall unless the page stands still.
async function startAGame(page) {
  const count = await keyWaitCount(page);
  await deliverTogether(page, async () => {
    await page.keyboard.press('s');
    await page.keyboard.press('p');
  });
  await awaitKeyWait(page, count);
  return page.keyboard.press('p');
}

function screenChangesBetween(page, from, to) {
  return page.evaluate(([a, b]) => {
    const presents = window.TolvarPage.log.presents;
    return presents.filter((p, i) => i > 0 && p.t > a && p.t < b && p.screen !== presents[i - 1].screen).length;
  }, [from, to]);
}

test('a hidden tab stands still for as long as it is hidden, and goes on where it stood', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    await startAGame(page);
    const waits = await keyWaitCount(page);
    let changes = await focusPauseCount(page);
    await setHidden(page, true);
    const stood = await focusPauseDid(page, changes, 'stood-still');
    await new Promise((resolve) => setTimeout(resolve, kAwayMs));
    await setHidden(page, false);
    await focusPauseDid(page, changes, 'focus-back');
    // Still dimmed, and nothing moves until the key.
    changes = await focusPauseCount(page);
    await page.keyboard.press('ArrowUp');
    const wentOn = await focusPauseDid(page, changes, 'went-on');
    assert.equal(await screenChangesBetween(page, stood.t, wentOn.t), 0, 'the game moved while it stood still');
    assert.equal(await keyWaitCount(page), waits, 'the game ended while it stood still');
    // It goes on, and the snake, not turned by the Up that went on, runs
    // into the wall: the game-over box waits for a key.
    await awaitKeyWait(page, waits);
    assert.ok(await screenChangesBetween(page, wentOn.t, Infinity) > 0);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('with the setting off, kept by the browser, the game goes on while the tab is hidden', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    let page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    await page.click('#settings-button');
    assert.equal(await page.isChecked('#focus-pause'), true);
    await page.uncheck('#focus-pause');
    // Kept for the next visit.
    await page.reload();
    page.problems = [];
    await awaitKeyWait(page, 0);
    assert.equal(await page.isChecked('#focus-pause'), false);

    await startAGame(page);
    const waits = await keyWaitCount(page);
    await setHidden(page, true);
    // The snake runs into the wall meanwhile: the game-over box waits.
    await awaitKeyWait(page, waits);
    await setHidden(page, false);
    assert.deepEqual(await page.evaluate(() => window.TolvarPage.log.focusPause), []);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});
