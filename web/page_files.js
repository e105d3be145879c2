// The page's file system: the folder /tolvar in memory, its files kept in
// the browser's IndexedDB as emscripten's IDBFS keeps them (the database
// named for the folder, the store FILE_DATA, an entry a path), so that
// what earlier pages kept is found.
//
// At the start the folder holds the kept TOLVAR.DAT, checked first: one
// that is no data file (no bytes, a folder, another length than the
// page's own file) is kept aside under another name, the page's own file
// is used, and the page says so in one line. Each time the program closes
// a file it has changed, that file is kept again at once, so that a reload
// or a closed tab keeps it as the program last wrote it.
//
// The program's lock on the data file (ShutDown's, machine/file_locks.h)
// is one IndexedDB transaction: taking it reads the file as kept now
// (another tab may have kept its table since this page read it) into the
// folder, and the program's write, done before it gives the lock back in
// the same task, is kept in that same transaction, so that no other tab's
// write comes between. A page that is going away (a reload, a closed tab)
// has no time to wait for the read: it writes at once, from its copy,
// which every other tab's keep has brought up to date as it completed
// (a broadcast to the origin's pages). Every failure to keep the table is
// said on the page; only a write whose transaction completed counts.
//
// The folder's data file is always the page's own, in the page's language
// (page_language.js), with the table of the file kept: the table is all a
// player makes of it (the program writes nothing else), so a file kept in
// the other language, by another tab or an earlier page, plays in this
// page's, and the language switch is one more such file (useDataFile).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var page = Module['page'];
  var say = TolvarLanguage.say;
  var folder = page.dataFolder;
  var dataPath = folder + '/' + page.dataFileName;
  // IDBFS's names, which earlier pages kept their files under.
  var DB_NAME = folder;
  var DB_VERSION = 21;
  var STORE = 'FILE_DATA';
  var TABLE_OFFSET = page.protocol.dataFile.bestScoresOffset;
  var TABLE_BYTES = page.protocol.dataFile.bestScoresBytes;

  var db = null;
  var served = null;  // the page's own data file's bytes
  var loading = true;
  var quiet = false;  // the page itself writes a kept file into the folder
  var kept = {};      // path: the time of the version kept, or being kept
  var locked = null;  // the lock's transaction and path, while the program holds it
  var others = typeof BroadcastChannel === 'function' ? new BroadcastChannel('tolvar-kept-files') : null;

  FS.mkdir(folder);
  FS.mount(MEMFS, {}, folder);

  // ---- What went wrong, in words --------------------------------------

  function reason(error) {
    var name = error && error.name;
    if (name === 'QuotaExceededError') return say('the browser\'s storage for this page is full');
    if (name === 'VersionError') return say('the browser keeps them in a newer form than this page knows');
    if (name === 'InvalidStateError') return say('the browser closed its storage for this page');
    if (name === 'UnknownError') return say('the browser\'s storage failed');
    var text = error && (error.message || name || String(error));
    return text || say('the browser gave no reason');
  }

  function named(error) {
    return error && error.name ? ' (' + error.name + ')' : '';
  }

  function keepFailed(error) {
    page.note(say('The best scores were not kept: {0}{1}.', reason(error), named(error)));
  }

  // ---- The database --------------------------------------------------

  function openStore(version, done) {
    var request;
    try {
      request = version ? indexedDB.open(DB_NAME, version) : indexedDB.open(DB_NAME);
    } catch (error) {
      return done(error);
    }
    request.onupgradeneeded = function() {
      var store = request.result.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE)
                                                                   : request.result.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function() {
      var opened = request.result;
      if (!opened.objectStoreNames.contains(STORE)) {
        opened.close();
        return done(new Error(say('the browser\'s storage for this page holds no files')));
      }
      // A newer page that changes the database's form is not held up.
      opened.onversionchange = function() {
        opened.close();
        if (db === opened) db = null;
      };
      db = opened;
      done(null);
    };
    request.onerror = function(event) {
      event.preventDefault();
      // A newer page's database: its files are kept the same way.
      if (version && request.error && request.error.name === 'VersionError') return openStore(0, done);
      done(request.error);
    };
  }

  function withStore(done) {
    if (db) return done(null);
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      return done(new Error(say('this browser keeps nothing for this page')));
    }
    openStore(DB_VERSION, done);
  }

  // ---- Kept files ----------------------------------------------------

  // What is wrong with a kept entry as a data file, or null.
  function problemOf(entry) {
    if (!entry || typeof entry !== 'object') return say('not a file');
    if (typeof entry.mode === 'number' && FS.isDir(entry.mode)) return say('a folder');
    if (!(entry.contents instanceof Uint8Array)) return say('no bytes of a file');
    if (served && entry.contents.length !== served.length) {
      return say('{0} bytes, not {1}', entry.contents.length, served.length);
    }
    return null;
  }

  // The damaged entry under a name of its own, and gone from the file's.
  function keepAside(transaction, path, entry, problem, what) {
    var stamp = new Date().toISOString().replace(/[:.]/g, '-');
    var aside = path + '.damaged-' + stamp;
    var store = transaction.objectStore(STORE);
    try {
      store.put(entry, aside);
      store.delete(path);
    } catch (error) {
      page.note(say('The kept {0} is damaged ({1}) and could not be kept aside: {2}; {3}.', page.dataFileName, problem,
                    reason(error), what));
      return;
    }
    page.note(say('The kept {0} was damaged ({1}); it is kept aside in this browser as {2}, and {3}.',
                  page.dataFileName, problem, aside.slice(folder.length + 1), what));
  }

  // The page's own data file with the best-score table of `bytes`.
  function withTableOf(bytes) {
    if (!served || bytes.length !== served.length) return bytes;
    var file = new Uint8Array(served);
    file.set(bytes.subarray(TABLE_OFFSET, TABLE_OFFSET + TABLE_BYTES), TABLE_OFFSET);
    return file;
  }

  // The file's bytes into the folder, as the page keeps them.
  function putInFolder(path, bytes) {
    if (path === dataPath) bytes = withTableOf(bytes);
    quiet = true;
    try {
      FS.writeFile(path, bytes);
    } finally {
      quiet = false;
    }
    kept[path] = FS.stat(path).mtime.getTime();
  }

  // The folder's file into the store, in `transaction`; counted once the
  // transaction has completed. False when the transaction is no longer
  // active (the caller keeps it in one of its own).
  function putInStore(transaction, path) {
    var stat = FS.stat(path);
    var time = stat.mtime.getTime();
    var entry = { timestamp: stat.mtime, mode: stat.mode,
                  contents: MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node) };
    var failure = null;
    try {
      transaction.objectStore(STORE).put(entry, path);
    } catch (error) {
      if (error && error.name === 'TransactionInactiveError') return false;
      failure = error;
    }
    kept[path] = time;
    transaction.addEventListener('complete', function() {
      page.kept(path);
      if (others) others.postMessage({ path: path, contents: entry.contents });
    });
    transaction.addEventListener('abort', function() {
      if (kept[path] === time) delete kept[path];
      keepFailed(failure || transaction.error);
    });
    if (failure) {
      try {
        transaction.abort();
      } catch (ignored) {
        keepFailed(failure);
      }
    } else if (transaction.commit) {
      transaction.commit();
    }
    return true;
  }

  // One put in a transaction of its own, begun before this returns, so
  // that it is committed even when the page goes away right after.
  function keepFile(path) {
    if (kept[path] === FS.stat(path).mtime.getTime()) return;
    withStore(function(error) {
      if (error) return keepFailed(error);
      var transaction;
      try {
        transaction = db.transaction([STORE], 'readwrite');
      } catch (failure) {
        return keepFailed(failure);
      }
      putInStore(transaction, path);
    });
  }

  var close = FS.close;
  FS.close = function(stream) {
    var path = stream.path;
    var result = close.apply(this, arguments);
    if (!loading && !quiet && path && path.indexOf(folder + '/') === 0) keepFile(path);
    return result;
  };

  // ---- The program's lock on a file ----------------------------------

  function takeLock(path, done) {
    // The page is going away (page.js says so before it asks the program
    // to quit): no wait ends now.
    if (page.goingAway && db) {
      try {
        locked = { transaction: db.transaction([STORE], 'readwrite'), path: path };
      } catch (failure) {
        keepFailed(failure);
      }
      return done();
    }
    withStore(function(error) {
      // Nothing kept to read: this page's file is all there is, and the
      // page has said why.
      if (error) return done();
      var transaction;
      try {
        transaction = db.transaction([STORE], 'readwrite');
      } catch (failure) {
        keepFailed(failure);
        return done();
      }
      var request = transaction.objectStore(STORE).get(path);
      request.onsuccess = function() {
        var entry = request.result;
        if (entry !== undefined) {
          var problem = problemOf(entry);
          if (problem) {
            keepAside(transaction, path, entry, problem, say('this page\'s table is kept in its place'));
          } else {
            putInFolder(path, entry.contents);
          }
        }
        locked = { transaction: transaction, path: path };
        done();
      };
      request.onerror = function(event) {
        event.preventDefault();
        page.note(say('The best scores other tabs kept could not be read: {0}{1}; this page\'s are kept.',
                      reason(request.error), named(request.error)));
        done();
      };
    });
  }

  function giveLock(path) {
    var held = locked;
    locked = null;
    if (held && held.path === path && putInStore(held.transaction, path)) return;
    keepFile(path);
  }

  // Called by the program through the page library; `done` wakes it up.
  page.lockFile = function(handle, take, done) {
    var stream = FS.getStream(handle);
    var path = stream && stream.path;
    if (!path || path.indexOf(folder + '/') !== 0) return done();
    if (take) return takeLock(path, done);
    giveLock(path);
    done();
  };

  // Another tab kept a file: this page's copy is brought up to date, so
  // that a write from it (as the page goes away) keeps that tab's table.
  if (others) {
    others.onmessage = function(message) {
      var path = message.data && message.data.path;
      if (loading || locked || typeof path !== 'string' || path.indexOf(folder + '/') !== 0) return;
      if (path === dataPath && problemOf({ contents: message.data.contents }) !== null) return;
      putInFolder(path, message.data.contents);
    };
  }

  // The page's own file in another language, for the program's next run:
  // it takes the table of the folder's file, which the program that ended
  // wrote (or, without one, the file is the page's as it is).
  page.useDataFile = function(bytes) {
    served = new Uint8Array(bytes);
    putInFolder(dataPath, FS.analyzePath(dataPath).exists ? FS.readFile(dataPath) : served);
  };

  // ---- The start -----------------------------------------------------

  function start(bytes) {
    // Without one the program says that the file is missing.
    if (bytes) putInFolder(dataPath, bytes);
    loading = false;
    removeRunDependency('tolvar-files');
  }

  addRunDependency('tolvar-files');
  page.servedDataFile.then(function(bytes) {
    served = bytes ? new Uint8Array(bytes) : null;
    withStore(function(error) {
      if (error) {
        page.note(say('This browser does not keep the best scores: {0}{1}; they last while the page is open.',
                      reason(error), named(error)));
        return start(served);
      }
      var transaction;
      var request;
      try {
        transaction = db.transaction([STORE], 'readwrite');
        request = transaction.objectStore(STORE).get(dataPath);
      } catch (failure) {
        page.note(say('The kept best scores could not be read: {0}{1}; the page starts from its own file.',
                      reason(failure), named(failure)));
        return start(served);
      }
      request.onsuccess = function() {
        var entry = request.result;
        if (entry === undefined) return start(served);
        var problem = problemOf(entry);
        if (!problem) return start(entry.contents);
        keepAside(transaction, dataPath, entry, problem, say('the page starts from its own file'));
        start(served);
      };
      request.onerror = function(event) {
        event.preventDefault();
        page.note(say('The kept best scores could not be read: {0}{1}; the page starts from its own file.',
                      reason(request.error), named(request.error)));
        start(served);
      };
    });
  });
});
