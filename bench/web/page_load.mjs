// The web page's sizes and how soon it shows the menu: the JavaScript and
// WebAssembly that a player's browser loads, before and after gzip, and
// the time from the start of the page's loading (from 127.0.0.1, a fresh
// browser context each time) to the first frame of the menu's fade.
// Figures against their targets; it asserts nothing.
//
//   node bench/web/page_load.mjs [RUNS]     after scripts/web --build
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { kPageFolder, launchBrowser, servePage } from '../../tests/web/support/tolvar_page.mjs';

const kRawTargetBytes = 500 * 1024;
const kGzipTargetBytes = 150 * 1024;
const kFirstFrameTargetMs = 500;
const kScripts = ['page_protocol.js', 'page.js', 'page_gamepad.js', 'tolvar.js', 'tolvar.wasm'];

function verdict(met) { return met ? 'met' : 'MISSED'; }
function kb(bytes) { return `${(bytes / 1024).toFixed(1)} KB`; }

let raw = 0;
let gzipped = 0;
console.log('file            raw        gzip -9');
for (const name of kScripts) {
  const bytes = readFileSync(join(kPageFolder, name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzipped += packed;
  console.log(`${name.padEnd(14)}  ${kb(bytes.length).padStart(9)}  ${kb(packed).padStart(9)}`);
}
console.log(`JavaScript and WebAssembly: ${kb(raw)} (target under ${kb(kRawTargetBytes)}: ${verdict(raw < kRawTargetBytes)}), ` +
            `gzipped ${kb(gzipped)} (target under ${kb(kGzipTargetBytes)}: ${verdict(gzipped < kGzipTargetBytes)})`);

const runs = Number(process.argv[2] || 7);
const browser = await launchBrowser();
const server = await servePage();
const visible = [];
const graphics = [];
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 960, height: 720 } });
    const page = await context.newPage();
    await page.goto(server.url);
    const log = await page.evaluate(async () => {
      await window.TolvarPage.keyWaitAfter(0);
      return { visible: window.TolvarPage.log.firstVisibleMs, graphics: window.TolvarPage.log.firstGraphicsMs };
    });
    visible.push(log.visible);
    graphics.push(log.graphics);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const worst = Math.max(...visible);
console.log(`first frame of the fade (the first not all black), ms after the page began loading, ${runs} runs: ` +
            `median ${median(visible).toFixed(0)}, worst ${worst.toFixed(0)} ` +
            `(target under ${kFirstFrameTargetMs}: ${verdict(worst < kFirstFrameTargetMs)}); ` +
            `the first graphics frame: median ${median(graphics).toFixed(0)} ms`);
