// The page as an app people keep: its web app manifest validates (a name,
// our icons at 192 and 512 pixels and of those sizes, the start inside the
// scope, fullscreen or standalone, landscape, a theme colour), Chromium
// finds nothing that keeps it from being installed, and the page has a
// favicon of ours, a description and a theme colour.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { awaitKeyWait, openPage, usePage } from './support/tolvar_page.mjs';

const shared = usePage();

// The picture at `url`, decoded by the browser: its size and type.
async function pictureAt(page, url) {
  return page.evaluate(async (address) => {
    const response = await fetch(address);
    const blob = await response.blob();
    const image = await createImageBitmap(blob);
    return { ok: response.ok, type: blob.type, width: image.width, height: image.height };
  }, url);
}

test('the manifest names the app, its icons of the sizes it says, and a start inside its scope', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    const href = await page.locator('link[rel="manifest"]').getAttribute('href');
    const manifestUrl = new URL(href, page.url()).href;
    const response = await page.request.get(manifestUrl);
    assert.equal(response.status(), 200);
    assert.match(response.headers()['content-type'], /^application\/manifest\+json/);
    const manifest = await response.json();

    assert.equal(manifest.name, 'Tolvar');
    assert.ok(manifest.short_name && manifest.short_name.length <= 12, manifest.short_name);
    assert.ok(manifest.description);
    assert.ok(['standalone', 'fullscreen'].includes(manifest.display), manifest.display);
    assert.equal(manifest.orientation, 'landscape');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);
    const scope = new URL(manifest.scope, manifestUrl).href;
    const start = new URL(manifest.start_url, manifestUrl).href;
    assert.ok(start.startsWith(scope), `the start ${start} is outside the scope ${scope}`);
    assert.equal(new URL(page.url()).origin, new URL(start).origin);

    for (const size of [192, 512]) {
      const icons = manifest.icons.filter((icon) => icon.sizes === `${size}x${size}`);
      assert.deepEqual(icons.map((icon) => icon.purpose).sort(), ['any', 'maskable'], `the ${size} icons`);
      for (const icon of icons) {
        const picture = await pictureAt(page, new URL(icon.src, manifestUrl).href);
        assert.deepEqual(picture, { ok: true, type: 'image/png', width: size, height: size }, icon.src);
        assert.equal(icon.type, 'image/png');
      }
    }

    // Chromium's own reading of it: no error, nothing against installing.
    const cdp = await context.newCDPSession(page);
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    assert.equal(JSON.parse(data).name, 'Tolvar');
    // The tests' browser contexts are private ones, where nothing installs:
    // anything else would keep the page from being installed.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== 'in-incognito'), []);
  } finally {
    await context.close();
  }
});

test('the page has our favicon, a description and a theme colour', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    assert.ok((await page.locator('meta[name="description"]').getAttribute('content')).length > 40);
    assert.match(await page.locator('meta[name="theme-color"]').getAttribute('content'), /^#[0-9a-f]{6}$/i);
    for (const size of [16, 32]) {
      const href = await page.locator(`link[rel="icon"][sizes="${size}x${size}"]`).getAttribute('href');
      const picture = await pictureAt(page, new URL(href, page.url()).href);
      assert.deepEqual(picture, { ok: true, type: 'image/png', width: size, height: size }, href);
    }
  } finally {
    await context.close();
  }
});
