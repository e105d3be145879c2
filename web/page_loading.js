// The page while it loads: the program (WebAssembly) and the data file
// fetched with their bytes counted on the page, the data file unpacked
// here (it comes compressed: the browser's DecompressionStream), a clear
// message with a way out when something cannot be had, and the service
// worker that keeps the page's files for a visit without a network.
//
// The build (web/stage_page.mjs) names every file with a hash of its
// contents and lists them in the page, in <script id="tolvar-build">.
'use strict';

(function() {
  var build = JSON.parse(document.getElementById('tolvar-build').textContent);
  var say = TolvarLanguage.say;
  var GZIP_MAGIC = [0x1f, 0x8b];
  var KB = 1024;

  var loading = document.getElementById('loading');
  var progress = loading.querySelector('progress');
  var what = loading.querySelector('.what');
  var shownBytes = loading.querySelector('.bytes');
  var failed = document.getElementById('failed');

  var canUnpack = typeof DecompressionStream === 'function';
  // The data file in each language (page_language.js), by its name and
  // its bytes as it comes.
  var dataNames = canUnpack ? build.files.data : build.files.plainData;
  var dataBytes = canUnpack ? build.bytes.data : build.bytes.plainData;
  var expected = { program: build.bytes.program, data: dataBytes[TolvarLanguage.code] };
  var counted = { program: 0, data: 0 };

  // What tests and the benchmark read: times are performance.now().
  var log = { version: build.version, bytes: counted, expected: expected, firstBytesMs: null, loadedMs: null,
              shownMs: null, failure: null, serviceWorker: 'not yet', dataProblem: null };

  var loading_ = {
    build: build,
    log: log,
    dataProblem: null,
  };
  window.TolvarLoading = loading_;

  // ---- What the page shows -------------------------------------------

  function kilobytes(bytes) { return Math.round(bytes / KB) + ' KB'; }

  function showProgress() {
    var total = expected.program + expected.data;
    var done = Math.min(counted.program, expected.program) + Math.min(counted.data, expected.data);
    progress.value = total > 0 ? done / total : 0;
    shownBytes.textContent = say('{0} of {1}', kilobytes(done), kilobytes(total));
    if (done >= total && log.loadedMs === null) {
      log.loadedMs = performance.now();
      what.textContent = say('Starting Tolvar…');
    }
  }

  function count(part, bytes) {
    if (log.firstBytesMs === null) log.firstBytesMs = performance.now();
    counted[part] += bytes;
    showProgress();
  }

  // The program shows itself: the loading is over.
  loading_.shown = function() {
    if (log.shownMs === null) log.shownMs = performance.now();
    loading.hidden = true;
  };

  function defaultAdvice() {
    return say('Check the connection and try again. Whoever puts this page on a server must copy every file of its folder there. The best scores this browser keeps are not lost.');
  }

  // Something the page cannot do without: it says what, and offers to
  // load the page again.
  loading_.fail = function(why, advice) {
    if (log.failure !== null) return;
    log.failure = why;
    loading.hidden = true;
    failed.querySelector('.why').textContent = why;
    failed.querySelector('.advice').textContent = advice || defaultAdvice();
    failed.hidden = false;
    document.getElementById('retry').focus();
  };
  document.getElementById('retry').addEventListener('click', function() { location.reload(); });

  // The program ended at its start for want of its data file, which the
  // page could not load: the reason why, under the program's own words.
  loading_.dataFileMissing = function(consoleText) {
    if (!loading_.dataProblem) return false;
    loading_.fail(say('Tolvar could not load its data file (TOLVAR.DAT): {0}.', loading_.dataProblem),
                  (consoleText ? say('The game says: {0}', consoleText.trim()) + ' ' : '') + defaultAdvice());
    return true;
  };

  // A script of the page that does not come (tolvar.js, the page's own).
  window.addEventListener('error', function(event) {
    var target = event.target;
    if (!target || target.tagName !== 'SCRIPT') return;
    loading_.fail(say('Tolvar could not load {0} from the server.', target.getAttribute('src')));
  }, true);

  if (typeof WebAssembly !== 'object') {
    loading_.fail(say('This browser cannot run Tolvar: it has no WebAssembly.'),
                  say('Open the page in a current Firefox, Chrome, Edge or Safari.'));
  }

  // ---- Fetching ------------------------------------------------------

  function reasonOf(error) {
    if (error && error.reason) return error.reason;
    // A fetch with no answer at all.
    if (error instanceof TypeError) return say('the server did not answer (is the network there?)');
    return String(error && error.message || error);
  }

  // The response to `url`, its body counted as it comes in as `part` (if
  // given).
  function fetchCounted(url, part) {
    return fetch(url, { credentials: 'same-origin' }).then(function(response) {
      if (!response.ok) {
        var failure = new Error(url);
        failure.reason = say('the server answered {0}', response.status + (response.statusText ? ' ' + response.statusText : ''));
        throw failure;
      }
      if (!response.body || typeof ReadableStream !== 'function') {
        return response.arrayBuffer().then(function(bytes) {
          if (part) count(part, bytes.byteLength);
          return new Response(bytes);
        });
      }
      var reader = response.body.getReader();
      return new Response(new ReadableStream({
        pull: function(controller) {
          return reader.read().then(function(chunk) {
            if (chunk.done) {
              controller.close();
              return;
            }
            if (part) count(part, chunk.value.byteLength);
            controller.enqueue(chunk.value);
          });
        },
        cancel: function(reason) { return reader.cancel(reason); },
      // Compiled as it comes whatever type the server gave it.
      }), part === 'program' ? { headers: { 'Content-Type': 'application/wasm' } } : {});
    });
  }

  // The data file's bytes, unpacked: what the server sent, unless it was
  // unpacked already (a server that says its .gz is gzip-encoded has the
  // browser unpack it).
  function unpacked(bytes) {
    var start = new Uint8Array(bytes, 0, Math.min(2, bytes.byteLength));
    var packed = start.length === 2 && start[0] === GZIP_MAGIC[0] && start[1] === GZIP_MAGIC[1];
    if (!packed || !canUnpack) return Promise.resolve(bytes);
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().catch(function() {
      var failure = new Error('unpack');
      failure.reason = say('what came is not the data file packed');
      throw failure;
    });
  }

  // The page's own data file in `code`'s language, unpacked, its bytes
  // counted as `part` (if given).
  function fetchDataFile(code, part) {
    return fetchCounted(dataNames[code], part).then(function(response) {
      return response.arrayBuffer();
    }).then(unpacked).then(function(bytes) {
      if (bytes.byteLength !== build.bytes.plainData[code]) {
        var failure = new Error('length');
        failure.reason = say('it came with {0} bytes, not {1}', bytes.byteLength, build.bytes.plainData[code]);
        throw failure;
      }
      return bytes;
    });
  }

  // The page's own data file, in its language, or null when it cannot be
  // had (the program then finds what the browser kept, or says that it has
  // none). Fetched at once, while the program loads; the other language's
  // only when the player switches to it.
  loading_.dataFile = fetchDataFile(TolvarLanguage.code, 'data').catch(function(error) {
    loading_.dataProblem = reasonOf(error);
    log.dataProblem = loading_.dataProblem;
    // Counted as come, so that the progress goes on to the program.
    counted.data = expected.data;
    showProgress();
    return null;
  });

  // The data file in another language (the language switch); an Error
  // with the reason when it cannot be had.
  loading_.fetchDataFile = function(code) {
    return fetchDataFile(code, null).catch(function(error) { throw new Error(reasonOf(error)); });
  };

  // The program, for the runtime (Module.instantiateWasm): fetched with its
  // bytes counted and compiled as they come.
  loading_.instantiateWasm = function(imports, receive) {
    fetchCounted(build.files.program, 'program').then(function(response) {
      if (typeof WebAssembly.instantiateStreaming === 'function') {
        return WebAssembly.instantiateStreaming(response, imports);
      }
      return response.arrayBuffer().then(function(bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function(result) {
      receive(result.instance, result.module);
    }, function(error) {
      loading_.fail(say('Tolvar could not load its program ({0}): {1}.', build.files.program, reasonOf(error)));
    });
    return {};
  };

  loading_.locateFile = function(path, prefix) {
    return path === 'tolvar.wasm' ? prefix + build.files.program : prefix + path;
  };

  showProgress();

  // ---- The service worker --------------------------------------------

  // Keeps the page's files, so that it plays without a network; asked for
  // once the program waits for the player, when loading is over.
  var readyListeners = [];
  loading_.keepForOffline = function() {
    if (log.serviceWorker !== 'not yet') return;
    if (!('serviceWorker' in navigator) || !window.isSecureContext) {
      // Only pages served over HTTPS, or from this machine, may have one.
      log.serviceWorker = 'not in this browser or on this address';
      return;
    }
    log.serviceWorker = 'registering';
    navigator.serviceWorker.register('service-worker.js').then(function(registration) {
      log.serviceWorker = 'updating';
      // A new build's worker, if the server has one, is found now rather
      // than some time after the page has loaded.
      return registration.update().catch(function() {}).then(function() { return settled(registration); });
    }).then(function() {
      log.serviceWorker = 'ready';
      readyListeners.splice(0).forEach(function(listener) { listener(); });
    }).catch(function(error) {
      log.serviceWorker = 'failed: ' + (error && error.message || error);
    });
  };

  // Once the registration's newest worker has done installing: active, or
  // given up (then the one before it stays).
  function settled(registration) {
    var newest = registration.installing || registration.waiting;
    if (!newest) return registration.active ? Promise.resolve() : navigator.serviceWorker.ready;
    return new Promise(function(resolve) {
      function check() {
        if (newest.state === 'activated' || newest.state === 'redundant') resolve();
        else newest.addEventListener('statechange', check, { once: true });
      }
      check();
    }).then(function() { return settled(registration); });
  }
  // Resolves once the page's files are kept for a visit without a network.
  loading_.keptForOffline = function() {
    return new Promise(function(resolve) {
      if (log.serviceWorker === 'ready') resolve();
      else readyListeners.push(resolve);
    });
  };
})();
