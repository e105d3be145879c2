// The web page's first visit: what comes over the wire and how soon the
// player sees the loading and then the menu, on a slow link (Chromium's
// network emulation: 1.6 Mbit/s each way, 150 ms added to each answer) and
// from this machine without a limit. The page is served as a static server
// serves it: once by one that sends the .gz copies beside the files
// gzip-encoded and answers "not modified" (nginx with gzip_static, say),
// once by one that sends every file as it is (python3 -m http.server). The
// data file is always sent as we compress it. Each visit is a fresh
// browser context. Figures against their targets; it asserts nothing.
//
//   node bench/web/page_load.mjs [RUNS]     after scripts/web --build
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { kPageFolder, launchBrowser, servePage } from '../../tests/web/support/tolvar_page.mjs';

const kLink = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };
const kFirstVisitTargetBytes = 300 * 1024;
const kSlowMenuTargetMs = 2500;
const kSlowProgressTargetMs = 1000;
const kLocalFirstFrameTargetMs = 500;
const kRawTargetBytes = 500 * 1024;
const kGzipTargetBytes = 150 * 1024;

function verdict(met) { return met ? 'met' : 'MISSED'; }
function kb(bytes) { return `${(bytes / 1024).toFixed(1)} KB`; }
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// One first visit: the page's times (performance.now(), from the start of
// its loading) and the bytes the server sent until the menu listened, and
// after it for the service worker.
async function visit(browser, server, throttled) {
  const context = await browser.newContext({ viewport: { width: 960, height: 720 } });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    let wireBytes = 0;
    cdp.on('Network.loadingFinished', (event) => { wireBytes += event.encodedDataLength; });
    if (throttled) await cdp.send('Network.emulateNetworkConditions', { offline: false, ...kLink });
    server.sent.length = 0;
    await page.goto(server.url, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.TolvarPage, null, { timeout: 60000 });
    const log = await page.evaluate(async () => {
      await window.TolvarPage.keyWaitAfter(0);
      const paint = performance.getEntriesByName('first-contentful-paint')[0];
      const { loading } = window.TolvarPage.log;
      return { contentfulPaint: paint ? paint.startTime : null, firstBytes: loading.firstBytesMs,
               loaded: loading.loadedMs, visible: window.TolvarPage.log.firstVisibleMs,
               listening: window.TolvarPage.log.keyWaits[0], version: loading.version };
    });
    const sentUntilMenu = server.sent.splice(0);
    const pageWireBytes = wireBytes;
    await page.evaluate(() => window.TolvarLoading.keptForOffline());
    const sentForWorker = server.sent.splice(0);
    return { log, sentUntilMenu, sentForWorker, pageWireBytes };
  } finally {
    await context.close();
  }
}

const total = (sent) => sent.reduce((sum, s) => sum + s.bodyBytes + s.headerBytes, 0);

function printRequests(sent) {
  console.log('  request                                  status  encoding   bytes (body + headers)');
  for (const s of sent) {
    console.log(`  ${s.path.padEnd(40)} ${String(s.status).padEnd(7)} ${(s.encoding || '-').padEnd(10)} ` +
                `${kb(s.bodyBytes + s.headerBytes).padStart(9)}`);
  }
}

async function measure(browser, { compress, throttled, runs }) {
  const server = await servePage({ compress, revalidate: compress });
  try {
    const visits = [];
    for (let i = 0; i < runs; ++i) visits.push(await visit(browser, server, throttled));
    return visits;
  } finally {
    await server.close();
  }
}

const runs = Number(process.argv[2] || 5);
const browser = await launchBrowser();
let met = 0;
let targets = 0;
function target(line, ok) {
  ++targets;
  if (ok) ++met;
  console.log(`${line}: ${verdict(ok)})`);
}
try {
  // The JavaScript and WebAssembly the browser loads, before and after gzip.
  let raw = 0;
  let gzipped = 0;
  console.log('file                              raw        gzip -9');
  for (const name of readdirSync(kPageFolder).filter((n) => /\.(js|wasm)$/.test(n) && n !== 'service-worker.js').sort()) {
    const bytes = readFileSync(join(kPageFolder, name));
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    console.log(`${name.padEnd(32)}  ${kb(bytes.length).padStart(9)}  ${kb(packed).padStart(9)}`);
  }
  target(`JavaScript and WebAssembly: ${kb(raw)} (target under ${kb(kRawTargetBytes)}`, raw < kRawTargetBytes);
  target(`  gzipped ${kb(gzipped)} (target under ${kb(kGzipTargetBytes)}`, gzipped < kGzipTargetBytes);

  for (const compress of [true, false]) {
    const name = compress ? 'a server that compresses (the .gz copies, gzip-encoded; 304 for what the browser has)'
                          : 'a server that sends every file as it is';
    const visits = await measure(browser, { compress, throttled: true, runs });
    const first = visits[0];
    const bytes = total(first.sentUntilMenu);
    console.log(`first visit from ${name}, on 1.6 Mbit/s with 150 ms a request, ${runs} runs:`);
    printRequests(first.sentUntilMenu);
    const paint = visits.map((v) => v.log.contentfulPaint);
    const progress = visits.map((v) => v.log.firstBytes);
    const visible = visits.map((v) => v.log.visible);
    const listening = visits.map((v) => v.log.listening);
    console.log(`  until the menu: ${first.sentUntilMenu.length} requests, ${kb(bytes)} sent by the server, ` +
                `${kb(first.pageWireBytes)} over the wire as Chromium counts it (headers too)`);
    console.log(`  then the service worker's copies for a visit without a network: ${first.sentForWorker.length} ` +
                `requests, ${kb(total(first.sentForWorker))}`);
    console.log(`  ms after the page began loading (median, worst): the loading shown (first paint) ` +
                `${median(paint).toFixed(0)}, ${Math.max(...paint).toFixed(0)}; its first bytes counted ` +
                `${median(progress).toFixed(0)}, ${Math.max(...progress).toFixed(0)}; the menu's first frame ` +
                `${median(visible).toFixed(0)}, ${Math.max(...visible).toFixed(0)}; the menu faded in and listening ` +
                `${median(listening).toFixed(0)}, ${Math.max(...listening).toFixed(0)}`);
    if (compress) {
      target(`  bytes of a first visit: ${kb(bytes)} (target under ${kb(kFirstVisitTargetBytes)}`,
             bytes < kFirstVisitTargetBytes);
      target(`  the loading shown, worst: ${Math.max(...paint).toFixed(0)} ms (target under ${kSlowProgressTargetMs} ms`,
             Math.max(...paint) < kSlowProgressTargetMs);
      target(`  the menu shown, worst: ${Math.max(...visible).toFixed(0)} ms (target under ${kSlowMenuTargetMs} ms`,
             Math.max(...visible) < kSlowMenuTargetMs);
    }
  }

  const local = await measure(browser, { compress: false, throttled: false, runs });
  const visible = local.map((v) => v.log.visible);
  const listening = local.map((v) => v.log.listening);
  console.log(`from this machine without a limit, ${runs} runs: the menu's first frame median ` +
              `${median(visible).toFixed(0)} ms, listening ${median(listening).toFixed(0)} ms`);
  target(`  the menu's first frame, worst: ${Math.max(...visible).toFixed(0)} ms (target under ` +
         `${kLocalFirstFrameTargetMs} ms`, Math.max(...visible) < kLocalFirstFrameTargetMs);
} finally {
  await browser.close();
}
console.log(`page_load: ${met} of ${targets} targets met`);
