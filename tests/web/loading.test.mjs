// The page while it loads: it shows the bytes loaded while its data file
// is still on its way, and when the data file or the program cannot be
// had it says which, why and what to do, and Try again loads the page
// anew. Every file it loads is named for its contents and, but for the
// pictures, has a gzip copy beside it; the data file comes compressed and
// the page unpacks it to the file our tool makes, byte for byte.
import assert from 'node:assert/strict';
import { cpSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { gunzipSync } from 'node:zlib';

import { startServer } from './support/static_server.mjs';
import {
  awaitKeyWait, kPageFolder, makeTempFolder, openPage, pageBuild, removeFolder, usePage,
} from './support/tolvar_page.mjs';

// The data file is held back until the test lets it go.
let letGo = null;
const held = new Promise((resolve) => { letGo = resolve; });
let dataAsked = null;
const asked = new Promise((resolve) => { dataAsked = resolve; });
const build = pageBuild();

const shared = usePage({
  dataFile: true,
  serving: () => ({
    override: async (path) => {
      if (path !== `/${build.files.data.en}`) return null;
      dataAsked();
      await held;
      return null;  // then the file itself
    },
  }),
});

test('while the data file is on its way, the page shows the bytes loaded', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, shared.server.url);
    await asked;
    // The program has come; the data file has not.
    await page.waitForFunction((bytes) => window.TolvarPage?.log.loading.bytes.program === bytes, build.bytes.program);
    assert.equal(await page.locator('#loading').isVisible(), true);
    const shown = await page.locator('#loading .bytes').innerText();
    const total = Math.round((build.bytes.program + build.bytes.data.en) / 1024);
    assert.equal(shown, `${Math.round(build.bytes.program / 1024)} KB of ${total} KB`);
    const value = await page.locator('#loading progress').evaluate((bar) => bar.value);
    assert.ok(value > 0 && value < 1, `the bar at ${value}`);
    assert.match(await page.locator('#loading .what').innerText(), /Loading Tolvar/);

    letGo();
    await awaitKeyWait(page, 0);
    assert.equal(await page.locator('#loading').isVisible(), false);
    assert.equal(await page.locator('#failed').isVisible(), false);
    // Unpacked on the page: the file our tool makes, byte for byte.
    const unpacked = await page.evaluate(() => Array.from(FS.readFile('/tolvar/TOLVAR.DAT')));
    assert.ok(Buffer.from(unpacked).equals(readFileSync(join(shared.folder, 'TOLVAR.DAT'))), 'not our data file');
    assert.deepEqual(page.problems, []);
  } finally {
    letGo();
    await context.close();
  }
});

test('every file the page loads is named for its contents, and has a gzip copy beside it', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    const loaded = await page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name));
    const names = loaded.map((url) => new URL(url).pathname.slice(1)).filter((name) => name !== '');
    for (const name of ['page.js', 'page_loading.js', 'tolvar.js', 'tolvar.wasm', 'page.css', 'TOLVAR.en.DAT.gz']) {
      // The hash before the kind: page.<hash>.js, TOLVAR.en.<hash>.DAT.gz.
      const [, base, kind] = /^(.*?)\.((?:js|wasm|css|DAT)(?:\.gz)?)$/.exec(name).map((p) => p.replace(/\./g, '\\.'));
      const pattern = new RegExp(`^${base}\\.[0-9a-f]{10}\\.${kind}$`);
      assert.ok(names.some((n) => pattern.test(n)), `no ${name} named for its contents among ${names}`);
    }
    // The page's language's data file alone: the other comes at the switch.
    assert.ok(!names.some((n) => n.startsWith('TOLVAR.nl.')), `the Dutch data file loaded too: ${names}`);
    const folder = readdirSync(kPageFolder);
    for (const name of names) {
      if (/\.(png|gz)$/.test(name) || name === 'tolvar.webmanifest') continue;
      const hash = /\.([0-9a-f]{10})\./.exec(name);
      assert.ok(hash, `${name} is not named for its contents`);
      assert.ok(folder.includes(`${name}.gz`), `no ${name}.gz beside ${name}`);
      assert.ok(gunzipSync(readFileSync(join(kPageFolder, `${name}.gz`))).equals(readFileSync(join(kPageFolder, name))),
                `${name}.gz is not ${name}`);
    }
    // The data file as we compress it, and its plain copy beside it, in
    // each language.
    assert.deepEqual(Object.keys(build.files.data).sort(), ['en', 'nl']);
    for (const language of ['en', 'nl']) {
      const packed = readFileSync(join(kPageFolder, build.files.data[language]));
      const plain = readFileSync(join(kPageFolder, build.files.plainData[language]));
      assert.ok(gunzipSync(packed).equals(plain), `${language}: the packed file is not the plain one`);
      assert.ok(packed.length < plain.length / 4);
    }
  } finally {
    await context.close();
  }
});

// A copy of the page without the files `missing` picks, served on its own.
async function servedWithout(missing) {
  const folder = makeTempFolder();
  cpSync(kPageFolder, folder, { recursive: true });
  for (const name of readdirSync(folder)) {
    if (missing(name)) rmSync(join(folder, name));
  }
  const server = await startServer(folder);
  return { folder, server, restore: () => cpSync(kPageFolder, folder, { recursive: true }) };
}

for (const missing of [
  { what: 'data file', says: /could not load its data file \(TOLVAR\.DAT\): the server answered 404/,
    files: (name) => name.startsWith('TOLVAR.'), alsoSays: /TOLVAR\.DAT/ },
  { what: 'program', says: /could not load its program \(tolvar\.[0-9a-f]{10}\.wasm\): the server answered 404/,
    files: (name) => /^tolvar\.[0-9a-f]{10}\.wasm/.test(name), alsoSays: null },
]) {
  test(`without its ${missing.what} the page says so and what to do, and Try again loads it anew`, async () => {
    const served = await servedWithout(missing.files);
    const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
    try {
      const page = await openPage(context, served.server.url);
      await page.locator('#failed').waitFor({ state: 'visible' });
      const why = await page.locator('#failed .why').innerText();
      assert.match(why, missing.says);
      const advice = await page.locator('#failed .advice').innerText();
      assert.match(advice, /try again/i);
      assert.match(advice, /copy every file/);
      // The game's own words stay: it said that its file was missing.
      if (missing.alsoSays) assert.match(advice, missing.alsoSays);
      assert.equal(await page.locator('#loading').isVisible(), false);
      assert.equal(await page.locator('#ended').isVisible(), false);

      served.restore();
      await page.click('#retry');
      page.problems = [];
      await awaitKeyWait(page, 0);
      assert.equal(await page.locator('#failed').isVisible(), false);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
      await served.server.close();
      removeFolder(served.folder);
    }
  });
}
