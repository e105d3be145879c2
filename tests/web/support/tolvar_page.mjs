// What the page's tests and benchmark share: Debian's Chromium through
// playwright-core, the page served from build-web/web/, the native tools
// (tolvar-data, tolvar-run) that give the desktop's answers, and the
// page's own log (TolvarPage.log) of what it showed and when the program
// waited for a key.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { runInNewContext } from 'node:vm';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

import { startServer } from './static_server.mjs';

const kRepository = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const kPageFolder = process.env.TOLVAR_WEB_PAGE || join(kRepository, 'build-web/web');
// What the page is put together from (web/stage_page.mjs): its sources,
// and what the build made of the rest.
export const kPageSources = join(kRepository, 'web');
export const kPageBuilt = process.env.TOLVAR_WEB_BUILT || join(kRepository, 'build-web/page-build/built');
const kNativeBuild = join(kRepository, 'build-web/native');
export const kTolvarData = process.env.TOLVAR_DATA || join(kNativeBuild, 'bin/tolvar-data');
export const kTolvarRun = process.env.TOLVAR_RUN || join(kNativeBuild, 'bin/tolvar-run');
export const kChromium = process.env.TOLVAR_CHROMIUM || '/usr/bin/chromium';

export const kScreenWidth = 320;
export const kScreenHeight = 200;
// Any seed: the tests' games need the same food on the page and on the
// desktop.
export const kSeed = 1234;

export async function launchBrowser() {
  return chromium.launch({ executablePath: kChromium });
}

export async function servePage(options) {
  return startServer(kPageFolder, options);
}

// What a file's tests share: one browser and the page's server, and with
// `folder` a temporary folder, with `dataFile` our data file in it; made
// before the file's first test, closed and removed after its last.
// `serving(shared)` gives the server's options once the folder is there;
// `ready(shared)` does what else the file's tests need, once all is there
// (in the same hook: a top-level hook of the file's own ran before this
// one had made the browser).
export function usePage({ folder = false, dataFile = false, serving, ready } = {}) {
  const shared = { browser: null, server: null, folder: null };
  before(async () => {
    shared.browser = await launchBrowser();
    if (folder || dataFile) shared.folder = makeTempFolder();
    if (dataFile) makeDataFile(shared.folder);
    shared.server = await servePage(serving?.(shared));
    await ready?.(shared);
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
    if (shared.folder) removeFolder(shared.folder);
  });
  return shared;
}

// The build of the page in `folder`, as it tells itself: its version, its
// files' names and sizes.
export function pageBuild(folder = kPageFolder) {
  const page = readFileSync(join(folder, 'index.html'), 'utf8');
  const found = /<script id="tolvar-build" type="application\/json">([^<]*)<\/script>/.exec(page);
  if (!found) throw new Error(`${folder}/index.html tells no build`);
  return JSON.parse(found[1]);
}

// The page's protocol as the build made it (page_protocol.js, named for
// its contents): the data file's layout among it.
export function pageProtocol(folder = kPageFolder) {
  const name = readdirSync(folder).find((file) => /^page_protocol\.[0-9a-f]+\.js$/.test(file));
  if (!name) throw new Error(`${folder} has no page_protocol.js`);
  return runInNewContext(`${readFileSync(join(folder, name), 'utf8')}\nTolvarProtocol`);
}

// A server's `override` that serves `bytes` as the page's data file, in
// whichever form the page asks for it: the same bytes in every language,
// or { en, nl }, each language's own.
export function dataFileOverride(bytes, folder = kPageFolder) {
  const { files } = pageBuild(folder);
  const answers = new Map();
  for (const language of Object.keys(files.data)) {
    const plain = ArrayBuffer.isView(bytes) ? bytes : bytes[language];
    answers.set(`/${files.data[language]}`, gzipSync(plain));
    answers.set(`/${files.plainData[language]}`, plain);
  }
  return (path) => answers.get(path) ?? null;
}

// The page put together again in `output`, from sources in which `change`
// (name: text) has changed: another build of it, as a new version would be.
export function stageAnotherBuild(output, change) {
  const sources = join(output, '..', `sources-of-${basename(output)}`);
  cpSync(kPageSources, sources, { recursive: true });
  for (const [name, text] of Object.entries(change)) writeFileSync(join(sources, name), text);
  mkdirSync(output, { recursive: true });
  execFileSync(process.execPath, [join(sources, 'stage_page.mjs'), sources, kPageBuilt, output, 'another']);
  return output;
}

export function makeTempFolder() {
  return mkdtempSync(join(tmpdir(), 'tolvar-web-'));
}

export function removeFolder(folder) {
  rmSync(folder, { recursive: true, force: true });
}

// Our data file in `language` (English, as the tests' browser speaks
// it, unless told), in `folder`.
export function makeDataFile(folder, language = 'en') {
  const path = join(folder, 'TOLVAR.DAT');
  mkdirSync(folder, { recursive: true });
  execFileSync(kTolvarData, ['make', path, '--language', language]);
  return path;
}

// Our data file with a best-score table of ten empty entries scoring 0,
// so that any game with a food in it qualifies.
export function makeEmptyTableDataFile(folder, language = 'en') {
  const unpacked = join(folder, 'unpacked');
  execFileSync(kTolvarData, ['unpack', makeDataFile(folder, language), unpacked]);
  const lines = Array.from({ length: 10 }, (_, i) => `${i + 1} 0 ""`);
  writeFileSync(join(unpacked, 'best-scores.txt'), lines.join('\n') + '\n');
  const path = join(folder, 'empty-table', 'TOLVAR.DAT');
  execFileSync('mkdir', ['-p', dirname(path)]);
  execFileSync(kTolvarData, ['pack', unpacked, path]);
  return path;
}

export function bestScoreLines(dataFile) {
  return execFileSync(kTolvarData, ['scores', dataFile], { encoding: 'utf8' }).split('\n');
}

// Runs the headless program on the data file in `folder` with `script`,
// and returns the program's exit status.
export function runHeadless(folder, script, { seed = kSeed } = {}) {
  const scriptPath = join(folder, 'script.txt');
  writeFileSync(scriptPath, script);
  try {
    execFileSync(kTolvarRun, ['--seed', String(seed), '--script', scriptPath], { cwd: folder, stdio: 'pipe' });
    return 0;
  } catch (error) {
    if (typeof error.status === 'number') return error.status;
    throw error;
  }
}

// The open page, the program started on it.
export async function openPage(context, url, { seed = kSeed } = {}) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(seed === null ? url : `${url}?seed=${seed}`);
  page.problems = problems;
  return page;
}

// Until the page's files are kept for a visit without a network (its
// service worker is ready), or 20 s have passed: the worker's state.
export async function keptForOffline(page) {
  return page.evaluate(() => Promise.race([
    window.TolvarLoading.keptForOffline().then(() => 'ready'),
    new Promise((resolve) => setTimeout(() => resolve(window.TolvarPage.log.loading.serviceWorker), 20000)),
  ]));
}

export async function keyWaitCount(page) {
  return page.evaluate(() => window.TolvarPage.log.keyWaitCount);
}

// Until the program has waited for a key more than `count` times in all,
// the program's own signal that it has done what came before. No polling:
// the page answers when the program says so.
export async function awaitKeyWait(page, count, timeout = 20000) {
  await page.waitForFunction(() => window.TolvarPage, null, { timeout });
  return page.evaluate(([n, ms]) => Promise.race([
    window.TolvarPage.keyWaitAfter(n),
    new Promise((_, reject) => setTimeout(() => reject(new Error(`no wait for a key within ${ms} ms`)), ms)),
  ]), [count, timeout]);
}

// Presses the keys one after another and waits for the program's next
// wait for a key.
export async function pressAndAwait(page, keys) {
  const count = await keyWaitCount(page);
  for (const key of keys) await page.keyboard.press(key);
  return awaitKeyWait(page, count);
}

// What `give` types or taps reaches the program together, in one task, as
// from a fast typist: the page's own handlers take each event, and only
// their hand-over waits. A game step lasts 130 ms, and the browser takes
// about as long for one tap in touch emulation; on a loaded machine any
// key may come late. Keys that must meet the same steps go this way.
export async function deliverTogether(page, give) {
  await page.evaluate(() => {
    const tolvar = window.TolvarPage;
    tolvar.held = { push: tolvar.push, events: [] };
    tolvar.push = (event) => { tolvar.held.events.push(event); };
  });
  try {
    await give();
  } finally {
    await page.evaluate(() => {
      const tolvar = window.TolvarPage;
      tolvar.push = tolvar.held.push;
      tolvar.events.push(...tolvar.held.events);
      tolvar.held = null;
      tolvar.wake();
    });
  }
}

// The canvas scaled back to 320 × 200: the RGB of each screen pixel's
// centre in the picture's place.
export async function canvasPicture(page) {
  const bytes = await page.evaluate(([width, height]) => {
    const { layout } = window.TolvarPage.log;
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(layout.x, layout.y, layout.width, layout.height).data;
    const rgb = new Array(width * height * 3);
    for (let y = 0; y < height; ++y) {
      const row = Math.floor((y + 0.5) * layout.height / height);
      for (let x = 0; x < width; ++x) {
        const column = Math.floor((x + 0.5) * layout.width / width);
        const at = 4 * (row * layout.width + column);
        const to = 3 * (y * width + x);
        rgb[to] = data[at];
        rgb[to + 1] = data[at + 1];
        rgb[to + 2] = data[at + 2];
      }
    }
    return rgb;
  }, [kScreenWidth, kScreenHeight]);
  return Uint8Array.from(bytes);
}

// A PNG's RGB pixels, decoded by the browser in a page of its own.
export async function pngPicture(context, path) {
  const page = await context.newPage();
  try {
    const base64 = readFileSync(path).toString('base64');
    const bytes = await page.evaluate(async (data) => {
      const blob = await (await fetch(`data:image/png;base64,${data}`)).blob();
      const image = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context2d = canvas.getContext('2d');
      context2d.drawImage(image, 0, 0);
      const rgba = context2d.getImageData(0, 0, image.width, image.height).data;
      const rgb = [];
      for (let i = 0; i < rgba.length; i += 4) rgb.push(rgba[i], rgba[i + 1], rgba[i + 2]);
      return rgb;
    }, base64);
    return Uint8Array.from(bytes);
  } finally {
    await page.close();
  }
}

// How many screen pixels differ, and the first that does.
export function comparePictures(actual, expected) {
  let differing = 0;
  let first = null;
  for (let i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    const same = actual[3 * i] === expected[3 * i] && actual[3 * i + 1] === expected[3 * i + 1] &&
                 actual[3 * i + 2] === expected[3 * i + 2];
    if (!same) {
      ++differing;
      if (first === null) {
        first = { x: i % kScreenWidth, y: Math.floor(i / kScreenWidth),
                  actual: Array.from(actual.slice(3 * i, 3 * i + 3)),
                  expected: Array.from(expected.slice(3 * i, 3 * i + 3)) };
      }
    }
  }
  return { differing, first };
}

// The data file as the page keeps it in IndexedDB, written to `path`.
export async function keptDataFile(page, path) {
  const bytes = await page.evaluate(() => new Promise((resolvePromise, reject) => {
    const request = indexedDB.open('/tolvar');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/tolvar/TOLVAR.DAT');
      get.onerror = () => reject(get.error);
      get.onsuccess = () => resolvePromise(get.result ? Array.from(get.result.contents) : null);
    };
  }));
  if (bytes === null) return null;
  writeFileSync(path, Uint8Array.from(bytes));
  return path;
}

// The page's presents between two times, and the fades among them: runs
// of presents where only the colour registers changed.
export async function presentsBetween(page, fromMs, toMs) {
  return page.evaluate(([from, to]) => window.TolvarPage.log.presents.filter((p) => p.t >= from && p.t <= to),
                       [fromMs, toMs]);
}

export async function keyWaitTimes(page) {
  return page.evaluate(() => window.TolvarPage.log.keyWaits.slice());
}
