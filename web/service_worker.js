// The page's service worker: it keeps this build's files (BUILD, written
// above by the build), so that the page loads and plays without a network,
// and gives way to a new build as soon as one is installed.
//
// The page itself (a navigation) comes from the network when it answers,
// so that a new build is taken at once, and from what is kept when it does
// not; every other file, named for its contents, comes from what is kept
// when it is there. Files of another build are never taken from here: a
// page names only its own build's files.

var CACHE = 'tolvar-' + BUILD.version;
var CACHE_PREFIX = 'tolvar-';
// A network that does not answer within this long is taken as none.
var NETWORK_PATIENCE_MS = 4000;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // The page as a reload asks for it: never an old copy from the
    // browser's cache.
    return cache.addAll(BUILD.kept.map(function(url) { return new Request(url, { cache: 'no-cache' }); }));
  }).then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf(CACHE_PREFIX) === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() {
    return self.clients.claim();
  }));
});

function keptPage() {
  return caches.open(CACHE).then(function(cache) { return cache.match('./'); });
}

// The network's answer, or none within NETWORK_PATIENCE_MS.
function fromNetwork(request) {
  return new Promise(function(resolve, reject) {
    var timer = setTimeout(function() { reject(new Error('no answer')); }, NETWORK_PATIENCE_MS);
    fetch(request).then(function(response) {
      clearTimeout(timer);
      resolve(response);
    }, function(error) {
      clearTimeout(timer);
      reject(error);
    });
  });
}

function page(request) {
  return fromNetwork(request).then(function(response) {
    // A server that answers but has no page (it is being replaced): the
    // kept one, if any.
    if (response.ok) return response;
    return keptPage().then(function(kept) { return kept || response; });
  }, function(error) {
    return keptPage().then(function(kept) {
      if (kept) return kept;
      throw error;
    });
  });
}

function file(request, url) {
  return caches.open(CACHE).then(function(cache) {
    return cache.match(request, { ignoreSearch: true }).then(function(kept) {
      if (kept) return kept;
      return fetch(request).then(function(response) {
        // The plain data file, for a browser that cannot unpack: kept once
        // it has been asked for.
        var name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
        if (response.ok && BUILD.plain.indexOf(name) >= 0) cache.put(request, response.clone());
        return response;
      });
    });
  });
}

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(file(request, url));
});
