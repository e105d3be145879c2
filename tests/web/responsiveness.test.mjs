// The tab stays responsive while the program runs: no task runs the
// page's thread over 50 ms during a game, and pictures slow to draw still
// leave the browser its turn between them. The program keeps its pace on
// the page's clock: a fade lasts 64 frames of the VGA's 70.086 Hz, a step
// at level 1 lasts 5 + 125 ms, each within 2 %.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  awaitKeyWait, keyWaitCount, keyWaitTimes, openPage, presentsBetween, pressAndAwait, usePage,
} from './support/tolvar_page.mjs';

const kFrameMs = 1000 / 70.086;
const kFadeFrames = 64;
const kFadeMs = kFadeFrames * kFrameMs;
const kStepMs = 5 + 125;
const kTolerance = 0.02;
// A task longer than this holds the tab (the browser's own long task).
const kLongTaskMs = 50;
// Longer than two frames, and than the longest the program runs on
// without the page's wait (16 ms).
const kSlowPictureMs = 30;

let context;
let page;

// The page of all the file's tests; its context is closed with the browser.
const shared = usePage({
  ready: async ({ browser, server }) => {
    context = await browser.newContext({ viewport: { width: 960, height: 720 } });
    await context.addInitScript(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.longTasks.push({ start: entry.startTime, ms: entry.duration });
      }).observe({ type: 'longtask', buffered: true });
    });
    page = await openPage(context, server.url);
    await awaitKeyWait(page, 0);
  },
});

// Runs of presents in which only the colour registers changed, with no
// wait for a key between them.
function fadesIn(presents, keyWaits) {
  const fades = [];
  let run = [];
  for (let i = 1; i < presents.length; ++i) {
    const onlyColours = presents[i].screen === presents[i - 1].screen && presents[i].dac !== presents[i - 1].dac;
    const keyWaitBetween = keyWaits.some((t) => t > presents[i - 1].t && t <= presents[i].t);
    if (onlyColours && !keyWaitBetween) {
      run.push(presents[i]);
    } else {
      if (run.length > 1) fades.push(run);
      run = onlyColours ? [presents[i]] : [];
    }
  }
  if (run.length > 1) fades.push(run);
  return fades;
}

// Milliseconds per unit of `x` over points { x, t } in order: the median of
// the slopes between points half the run apart. A moment the browser was
// held up (a loaded machine) moves the first and last points' slope, and
// the clock's catch-up after it shortens the next step, but not this.
function pace(points) {
  const half = Math.floor(points.length / 2);
  const slopes = points.slice(half).map((p, i) => (p.t - points[i].t) / Math.abs(p.x - points[i].x));
  slopes.sort((a, b) => a - b);
  return slopes[Math.floor(slopes.length / 2)];
}

function within(actual, expected) { return Math.abs(actual - expected) <= kTolerance * expected; }

test('a fade lasts 64 frames of 70.086 Hz on the page\'s clock', async () => {
  // C: the menu fades out, the information fades in; a key: back again.
  const start = await page.evaluate(() => performance.now());
  await pressAndAwait(page, ['c']);
  await pressAndAwait(page, ['Enter']);
  const end = await page.evaluate(() => performance.now());
  const fades = fadesIn(await presentsBetween(page, start, end), await keyWaitTimes(page));
  assert.equal(fades.length, 4, `fades: ${fades.map((f) => f.length)}`);
  for (const fade of fades) {
    // A fade from or to black moves every colour value one step a frame,
    // so the largest value tells the frame of each present (a frame the
    // page woke late for is shown with a later one).
    assert.ok(fade.length >= kFadeFrames / 4 && fade.length <= kFadeFrames, `${fade.length} presents`);
    const frames = Math.abs(fade.at(-1).dacPeak - fade[0].dacPeak);
    assert.ok(frames >= fade.length - 1 && frames < kFadeFrames, `${frames} frames`);
    const frameMs = pace(fade.map((p) => ({ x: p.dacPeak, t: p.t })));
    const fadeMs = kFadeFrames * frameMs;
    console.log(`fade: ${fade.length} frames shown over ${frames}, ${frameMs.toFixed(3)} ms a frame, ` +
                `${fadeMs.toFixed(1)} ms for 64 frames (${kFadeMs.toFixed(1)} expected)`);
    assert.ok(within(fadeMs, kFadeMs), `${fadeMs} ms`);
  }
});

// The page's main thread's tasks in a browser trace between the page's
// two time stamps `from` and `to`: how long each took, and how much of
// that the thread ran (`tdur`): on a loaded machine a task can wait long
// for the processor without doing more.
function mainThreadTasks(trace, from, to) {
  const events = trace.traceEvents || trace;
  const main = new Set(events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain')
    .map((e) => `${e.pid}:${e.tid}`));
  const stamp = (message) => events.find((e) => e.name === 'TimeStamp' && e.args?.data?.message === message)?.ts;
  const start = stamp(from);
  const end = stamp(to);
  assert.ok(start !== undefined && end !== undefined, 'the time stamps are not in the trace');
  return events.filter((e) => e.name === 'RunTask' && e.ph === 'X' && main.has(`${e.pid}:${e.tid}`) &&
                              e.ts >= start && e.ts <= end)
    .map((e) => ({ ms: e.dur / 1000, cpuMs: e.tdur / 1000 }));
}

test('a step at level 1 lasts 130 ms, and no task is long while the game runs', async () => {
  const start = await page.evaluate(() => performance.now());
  const before = await keyWaitCount(page);
  await shared.browser.startTracing(page, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
  await page.evaluate(() => console.timeStamp('tolvar-game-start'));
  await page.keyboard.press('s');
  // The snake runs left into the wall: the game-over box waits for a key.
  await awaitKeyWait(page, before, 30000);
  await page.evaluate(() => console.timeStamp('tolvar-game-end'));
  const tasks = mainThreadTasks(JSON.parse((await shared.browser.stopTracing()).toString()), 'tolvar-game-start',
                                'tolvar-game-end');
  const end = (await keyWaitTimes(page)).at(-1);
  const presents = await presentsBetween(page, start, end);
  // The steps: presents in which the screen changed, after the game's fade-in.
  const fades = fadesIn(presents, await keyWaitTimes(page));
  const gameStart = fades.at(-1).at(-1).t;
  const steps = [];
  for (let i = 1; i < presents.length; ++i) {
    if (presents[i].t > gameStart && presents[i].screen !== presents[i - 1].screen) steps.push(presents[i].t);
  }
  assert.ok(steps.length >= 20, `${steps.length} steps`);
  const intervals = steps.slice(1).map((t, i) => t - steps[i]);
  const meanMs = (steps.at(-1) - steps[0]) / intervals.length;
  const sorted = [...intervals].sort((a, b) => a - b);
  const medianMs = sorted[Math.floor(sorted.length / 2)];
  const paceMs = pace(steps.map((t, i) => ({ x: i, t })));
  console.log(`step: ${intervals.length} steps, median ${medianMs.toFixed(2)} ms, pace ${paceMs.toFixed(2)} ms, ` +
              `mean ${meanMs.toFixed(2)} ms, from ${sorted[0].toFixed(2)} to ${sorted.at(-1).toFixed(2)} ms ` +
              `(${kStepMs} expected)`);
  assert.ok(within(medianMs, kStepMs), `median ${medianMs} ms`);
  assert.ok(within(paceMs, kStepMs), `pace ${paceMs} ms`);

  // Long tasks by the clock are printed; the program holding the tab is
  // what fails: a task that ran the page's thread over 50 ms.
  const { longTasks, longestSliceMs } = await page.evaluate(() => ({
    longTasks: window.longTasks, longestSliceMs: window.TolvarPage.log.longestSliceMs }));
  const during = longTasks.filter((task) => task.start >= start && task.start <= end);
  const longest = tasks.reduce((a, b) => (b.ms > a.ms ? b : a), { ms: 0, cpuMs: 0 });
  const busiest = tasks.reduce((a, b) => (b.cpuMs > a.cpuMs ? b : a), { ms: 0, cpuMs: 0 });
  console.log(`long tasks during the game: ${during.length}; in the whole run: ${longTasks.length} ` +
              `(${longTasks.map((task) => task.ms.toFixed(0)).join(', ')} ms); ` +
              `the program's longest run between waits: ${longestSliceMs.toFixed(2)} ms; ` +
              `in the game's ${tasks.length} tasks the longest ${longest.ms.toFixed(2)} ms ` +
              `(${longest.cpuMs.toFixed(2)} ms running), the most running ${busiest.cpuMs.toFixed(2)} ms`);
  assert.ok(tasks.length > steps.length, `${tasks.length} tasks traced`);
  assert.ok(busiest.cpuMs <= kLongTaskMs, `a task ran ${busiest.cpuMs} ms`);
  assert.deepEqual(page.problems, []);
});

test('when pictures are slow to draw, the page still gets its turn between them', async () => {
  // A machine on which each picture takes longer than a frame to draw.
  const slow = await shared.browser.newContext({ viewport: { width: 960, height: 720 } });
  try {
    const slowPage = await openPage(slow, shared.server.url);
    await awaitKeyWait(slowPage, 0);
    await slowPage.evaluate((ms) => {
      const tolvar = window.TolvarPage;
      const present = tolvar.present;
      tolvar.present = function() {
        const until = performance.now() + ms;
        while (performance.now() < until) { /* drawing */ }
        return present.apply(this, arguments);
      };
    }, kSlowPictureMs);
    const start = await slowPage.evaluate(() => performance.now());
    // C: the menu fades out, the information fades in.
    await pressAndAwait(slowPage, ['c']);
    const presents = await presentsBetween(slowPage, start, Infinity);
    assert.ok(presents.length >= 10, `${presents.length} presents`);
    const together = presents.filter((p, i) => i > 0 && p.waits === presents[i - 1].waits).length;
    console.log(`slow pictures: ${presents.length} presents, ${together} without a wait since the last`);
    assert.equal(together, 0);
    assert.deepEqual(slowPage.problems, []);
  } finally {
    await slow.close();
  }
});
