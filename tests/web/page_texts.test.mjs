// Every text the page says has its Dutch: the templates its scripts hand
// to say() and the texts, labels and titles that index.html marks. On a
// page in Dutch each marked element then says its Dutch, the document is
// lang="nl", and nothing is left in English but what is the same in both.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { awaitKeyWait, openPage, usePage } from './support/tolvar_page.mjs';

const kPageSources = join(dirname(fileURLToPath(import.meta.url)), '../../web');

const shared = usePage();

// say('...') in the page's scripts: a template is one quoted string.
function scriptTemplates() {
  const templates = new Set();
  for (const name of readdirSync(kPageSources).filter((n) => n.endsWith('.js'))) {
    const text = readFileSync(join(kPageSources, name), 'utf8');
    for (const [, quoted] of text.matchAll(/\bsay\(\s*'((?:[^'\\]|\\.)*)'/g)) templates.add(quoted.replace(/\\(.)/g, '$1'));
  }
  return [...templates];
}

async function markedTexts(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('[data-say], [data-say-label], [data-say-title]'),
    (element) => ({
      id: element.id || element.dataset.code || element.tagName,
      text: element.hasAttribute('data-say') ? element.textContent : null,
      label: element.hasAttribute('data-say-label') ? element.getAttribute('aria-label') : null,
      title: element.hasAttribute('data-say-title') ? element.getAttribute('title') : null,
    })));
}

test('every text of the page has its Dutch, and a Dutch page says it', async () => {
  const english = await shared.browser.newContext({ locale: 'en-US' });
  const dutch = await shared.browser.newContext({ locale: 'nl-NL' });
  try {
    const page = await openPage(english, shared.server.url);
    await awaitKeyWait(page, 0);
    const inEnglish = await markedTexts(page);
    const templates = scriptTemplates();
    assert.ok(templates.length >= 20, `only ${templates.length} templates found in the scripts`);
    const marked = inEnglish.flatMap((m) => [m.text, m.label, m.title]).filter((t) => t !== null);
    assert.ok(marked.length >= 10, `only ${marked.length} marked texts`);
    const missing = await page.evaluate((all) => all.filter((t) => !window.TolvarLanguage.says(t, 'nl')),
                                        [...templates, ...marked]);
    assert.deepEqual(missing, [], 'texts without their Dutch');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');

    const dutchPage = await openPage(dutch, shared.server.url);
    await awaitKeyWait(dutchPage, 0);
    assert.equal(await dutchPage.evaluate(() => document.documentElement.lang), 'nl');
    const inDutch = await markedTexts(dutchPage);
    const sameInBoth = new Set(['Enter', 'Escape']);
    for (const [i, element] of inEnglish.entries()) {
      for (const part of ['text', 'label', 'title']) {
        if (element[part] === null) continue;
        const said = inDutch[i][part];
        assert.equal(said, await dutchPage.evaluate((t) => window.TolvarLanguage.say(t), element[part]));
        if (!sameInBoth.has(element[part])) assert.notEqual(said, element[part], `${element.id}'s ${part} in English`);
      }
    }
    assert.deepEqual(page.problems, []);
    assert.deepEqual(dutchPage.problems, []);
  } finally {
    await english.close();
    await dutch.close();
  }
});
