// Which keys the page hands the program and which it leaves the browser.
// Ctrl with A, C, X, Y or Z and Ctrl+Pause (Ctrl-Break) are the program's:
// each closes the information screen, as any key does, and the browser
// does not act on it. The browser's own keys (its Ctrl shortcuts, paste,
// Ctrl with Shift, Alt, Meta, F1 to F12, Tab) never reach the program and
// are left to the browser: the information screen stays until a key of
// the program's comes, and the program waited for no key beyond those.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { awaitKeyWait, keyWaitCount, openPage, pressAndAwait, usePage } from './support/tolvar_page.mjs';

const shared = usePage();

const kProgramsKeys = ['Control+KeyA', 'Control+KeyC', 'Control+KeyX', 'Control+KeyY', 'Control+KeyZ',
                       'Control+Pause', 'Control+Shift+Pause'];
const kBrowsersKeys = ['Control+KeyF', 'Control+KeyL', 'Control+KeyD', 'Control+KeyV', 'Control+Shift+KeyC',
                       'Alt+KeyF', 'Meta+KeyA', 'F1', 'F10', 'Tab'];

// Records, for every key that goes down, whether the page took it from the
// browser and what it handed the program.
async function recordKeys(page) {
  await page.evaluate(() => {
    const tolvar = window.TolvarPage;
    tolvar.seenKeys = [];
    window.addEventListener('keydown', (event) => {
      tolvar.seenKeys.push({ code: event.code, taken: event.defaultPrevented, pushed: tolvar.pushedKey ?? null });
      tolvar.pushedKey = null;
    });
    const push = tolvar.push;
    tolvar.push = (event) => {
      if (event.kind === window.TolvarProtocol.kind.keyDown) tolvar.pushedKey = event;
      push(event);
    };
  });
}

async function lastKey(page) {
  return page.evaluate(() => window.TolvarPage.seenKeys.at(-1));
}

test('Ctrl+A, C, X, Y, Z and Ctrl-Break reach the program; the browser keeps its own keys', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openPage(context, shared.server.url);
    await awaitKeyWait(page, 0);
    await recordKeys(page);
    const ctrl = await page.evaluate(() => window.TolvarProtocol.modifier.ctrl);

    for (const key of kProgramsKeys) {
      // C at the menu: the information, listening.
      await pressAndAwait(page, ['c']);
      const count = await keyWaitCount(page);
      await page.keyboard.press(key);
      const seen = await lastKey(page);
      assert.equal(seen.taken, true, `${key} left to the browser`);
      assert.ok(seen.pushed, `${key} not handed to the program`);
      assert.equal(seen.pushed.modifiers & ctrl, ctrl, `${key} without Ctrl`);
      // It closed the information: the menu waits again.
      await awaitKeyWait(page, count);
    }

    await pressAndAwait(page, ['c']);
    const onInformation = await keyWaitCount(page);
    for (const key of kBrowsersKeys) {
      await page.keyboard.press(key);
      const seen = await lastKey(page);
      assert.equal(seen.taken, false, `${key} taken from the browser`);
      assert.equal(seen.pushed, null, `${key} handed to the program`);
    }
    // Tab, the last of them, took the focus out of the page, which stands
    // still until the focus is back and a key goes on (focus_pause.test.mjs).
    const changes = await page.evaluate(() => window.TolvarPage.log.focusPause.length);
    await page.focus('#typing');
    await page.evaluate((n) => window.TolvarPage.focusPauseAfter(n, 'focus-back'), changes);
    await page.keyboard.press('x');
    await page.evaluate((n) => window.TolvarPage.focusPauseAfter(n, 'went-on'), changes);
    // Only now does the information close; then D ends the program.
    await page.keyboard.press('Space');
    await awaitKeyWait(page, onInformation);
    await page.keyboard.press('d');
    await page.waitForFunction(() => !window.TolvarPage.running);
    assert.equal(await page.evaluate(() => window.TolvarPage.exitStatus), 0);
    // The menu, and the information and the menu again for each key.
    assert.equal(await keyWaitCount(page), 1 + 2 * (kProgramsKeys.length + 1));
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});
