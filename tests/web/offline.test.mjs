// The page without a network: loaded once, its server gone, a reload shows
// the menu and plays. A new build on the server is taken at the next
// reload, whole: never one file of it beside another's, and then it too
// plays without the server.
import assert from 'node:assert/strict';
import { cpSync, existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { startServer } from './support/static_server.mjs';
import {
  awaitKeyWait, canvasPicture, comparePictures, keptForOffline, keyWaitCount, kPageFolder, kPageSources, makeTempFolder,
  openPage, pageBuild, pngPicture, removeFolder, runHeadless, stageAnotherBuild, usePage,
} from './support/tolvar_page.mjs';

const shared = usePage({
  dataFile: true,
  ready: ({ folder }) => assert.equal(runHeadless(folder, 'await\nsnap menu.png\nquit\n'), 0),
});

// The files the page loaded, by name, and the build it says it is.
async function loaded(page) {
  return page.evaluate(() => ({
    version: window.TolvarPage.log.loading.version,
    names: performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname.slice(1)),
  }));
}

// S: the unsteered snake runs into the wall, and the game-over box waits.
async function playAGame(page) {
  const count = await keyWaitCount(page);
  await page.keyboard.press('s');
  await awaitKeyWait(page, count, 30000);
}

test('loaded once, with the server gone a reload shows the menu and plays', async () => {
  const folder = makeTempFolder();
  cpSync(kPageFolder, folder, { recursive: true });
  const server = await startServer(folder);
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const menu = await pngPicture(context, join(shared.folder, 'menu.png'));
    const page = await openPage(context, server.url);
    await awaitKeyWait(page, 0);
    assert.equal(await keptForOffline(page), 'ready');
    const online = await loaded(page);

    await server.stop();
    await page.reload();
    page.problems = [];
    await awaitKeyWait(page, 0);
    const offline = await loaded(page);
    assert.equal(offline.version, online.version);
    const { differing, first } = comparePictures(await canvasPicture(page), menu);
    assert.equal(differing, 0, `not the menu: ${JSON.stringify(first)}`);
    await playAGame(page);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
    await server.close();
    removeFolder(folder);
  }
});

test('a new build on the server is taken whole at the next reload, and kept for a visit without it', async () => {
  const scratch = makeTempFolder();
  const first = join(scratch, 'first');
  cpSync(kPageFolder, first, { recursive: true });
  // The next version: a page whose script has changed.
  const next = stageAnotherBuild(join(scratch, 'next'), {
    'page.js': `${readFileSync(join(kPageSources, 'page.js'), 'utf8')}\n// The next version.\n`,
  });
  const firstBuild = pageBuild(first);
  const nextBuild = pageBuild(next);
  assert.notEqual(nextBuild.version, firstBuild.version);
  const server = await startServer(first);
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, server.url);
    await awaitKeyWait(page, 0);
    assert.equal(await keptForOffline(page), 'ready');
    assert.equal((await loaded(page)).version, firstBuild.version);

    server.serve(next);
    await page.reload();
    page.problems = [];
    await awaitKeyWait(page, 0);
    const taken = await loaded(page);
    assert.equal(taken.version, nextBuild.version);
    // Every file of the next build's, none of the first's that it lacks.
    for (const name of taken.names.filter((n) => n !== '')) {
      assert.ok(existsSync(join(next, name)), `${name} is not the next build's`);
    }
    // Its service worker takes over, keeping the next build alone.
    assert.equal(await keptForOffline(page), 'ready');
    assert.deepEqual(await page.evaluate(() => caches.keys()), [`tolvar-${nextBuild.version}`]);

    await server.stop();
    await page.reload();
    page.problems = [];
    await awaitKeyWait(page, 0);
    assert.equal((await loaded(page)).version, nextBuild.version);
    await playAGame(page);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
    await server.close();
    removeFolder(scratch);
  }
});
