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
// write comes between. Every other write of the table is a merge as well:
// one transaction that reads the kept file and places into its table, by
// the game's own rule, the entries this page's program added (its table
// as written, less the one it read), so that no write of a tab puts back
// a table another tab has kept since.
//
// A page that is going away (a reload, a closed tab) has no time to wait
// for the read, and a write to IndexedDB begun then is not always done
// before the page is gone. The entries its program added go first into a
// record in local storage, which is written at once; the page then begins
// the merge. The next page to start, or to take the lock, places what is
// still recorded, in the same transaction as the write of the file; the
// kept file names the records placed in it, so that none is placed twice,
// and a record is removed once the write that placed it has completed.
// Every failure to keep the table is said on the page; only a write whose
// transaction completed counts.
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
  var ENTRIES = page.protocol.dataFile.bestScoreEntries;
  var ENTRY_BYTES = page.protocol.dataFile.bestScoreEntryBytes;
  var SCORE_AT = page.protocol.dataFile.scoreAt;
  var NAME_CAPACITY = SCORE_AT - 1;  // after its length
  // The local storage keys of the records that pages going away left (the
  // page's settings are "tolvar.").
  var RECORD = 'tolvar-unkept-scores:';
  // How many of the records placed the kept file names: far more than can
  // be waiting to be removed at once.
  var PLACED_NAMED = 64;

  var db = null;
  var served = null;  // the page's own data file's bytes
  var loading = true;
  var quiet = false;  // the page itself writes a kept file into the folder
  var kept = {};      // path: the time of the version kept, or being kept
  var known = null;   // the table the page last put into the folder
  var locked = null;  // the lock's transaction and the table read, while the program holds it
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
    if (path === dataPath) known = tableOf(FS.readFile(path));
  }

  // The folder's file into the store, in `transaction`; counted once the
  // transaction has completed. False when the transaction is no longer
  // active (the caller keeps it in one of its own). For the data file,
  // `records` names the records placed in it (`placed`, which the entry
  // keeps), of which those placed by this write (`placedNow`) are removed
  // once it has completed.
  function putInStore(transaction, path, records) {
    var stat = FS.stat(path);
    var time = stat.mtime.getTime();
    var entry = { timestamp: stat.mtime, mode: stat.mode,
                  contents: MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node) };
    if (records && records.placed.length) entry.placed = records.placed;
    var failure = null;
    try {
      transaction.objectStore(STORE).put(entry, path);
    } catch (error) {
      if (error && error.name === 'TransactionInactiveError') return false;
      failure = error;
    }
    kept[path] = time;
    transaction.addEventListener('complete', function() {
      if (records) forgetRecords(records.placedNow);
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
  // that it is committed even when the page goes away right after. The
  // data file's table is merged into the one kept.
  function keepFile(path) {
    if (kept[path] === FS.stat(path).mtime.getTime()) return;
    if (path === dataPath) {
      kept[path] = FS.stat(path).mtime.getTime();
      var added = known ? addedEntries(known, tableOf(FS.readFile(path))) : [];
      if (added.length) mergeIntoStore(known, added);
      return;
    }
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

  // ---- Tables -------------------------------------------------------

  function tableOf(bytes) { return bytes.slice(TABLE_OFFSET, TABLE_OFFSET + TABLE_BYTES); }

  function entryOf(table, index) { return table.subarray(index * ENTRY_BYTES, (index + 1) * ENTRY_BYTES); }

  function scoreOf(table, index) {
    var at = index * ENTRY_BYTES + SCORE_AT;
    return table[at] | (table[at + 1] << 8);
  }

  // The entries of the table `after` that the table `before` does not
  // hold (each compared whole, as often as it is there): those a program
  // placed into `before`, best first.
  function addedEntries(before, after) {
    var held = {};
    for (var i = 0; i < ENTRIES; ++i) {
      var key = Array.prototype.join.call(entryOf(before, i));
      held[key] = (held[key] || 0) + 1;
    }
    var added = [];
    for (var j = 0; j < ENTRIES; ++j) {
      var same = Array.prototype.join.call(entryOf(after, j));
      if (held[same]) {
        held[same]--;
      } else if (scoreOf(after, j) > 0) {
        added.push(entryOf(after, j).slice());
      }
    }
    return added;
  }

  // The game's rule (scores/score_placement.h): a score enters when it
  // beats the tenth; it goes below every entry that scores as much or
  // more, the entries from its place on move down one, and the old tenth
  // is lost.
  function placeEntry(table, entry) {
    var last = ENTRIES - 1;
    var score = scoreOf(entry, 0);
    if (score <= scoreOf(table, last)) return;
    var place = last;
    while (place > 0 && scoreOf(table, place - 1) < score) --place;
    table.copyWithin((place + 1) * ENTRY_BYTES, place * ENTRY_BYTES, last * ENTRY_BYTES);
    table.set(entry, place * ENTRY_BYTES);
  }

  // The folder's data file with the table `table`.
  function fileWithTable(table) {
    var file = FS.readFile(dataPath);
    file.set(table, TABLE_OFFSET);
    return file;
  }

  // ---- The records of pages that went away --------------------------

  function localStore() {
    try {
      return window.localStorage || null;
    } catch (refused) {
      return null;  // a browser that keeps nothing for the page
    }
  }

  function base64Of(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
    return btoa(text);
  }

  function bytesOfBase64(text) {
    var raw;
    try {
      raw = atob(text);
    } catch (notBase64) {
      return null;
    }
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // This page's program added `added`: a record of them, written at once.
  // Its key, or null when local storage refuses it.
  function leaveRecord(added) {
    var store = localStore();
    if (!store) return null;
    var time = Date.now();
    var key = RECORD + time + '-' + Math.random().toString(36).slice(2);
    var bytes = new Uint8Array(added.length * ENTRY_BYTES);
    added.forEach(function(entry, i) { bytes.set(entry, i * ENTRY_BYTES); });
    try {
      store.setItem(key, JSON.stringify({ time: time, entries: base64Of(bytes) }));
    } catch (refused) {
      return null;
    }
    return key;
  }

  // A record's time and entries, or what is wrong with it (`problem`).
  function readRecord(text) {
    var record = null;
    try {
      record = JSON.parse(text);
    } catch (notJson) {
      record = null;
    }
    if (!record || typeof record !== 'object' || typeof record.time !== 'number' || typeof record.entries !== 'string') {
      return { problem: say('unreadable') };
    }
    var bytes = bytesOfBase64(record.entries);
    var whole = { problem: say('not whole entries of the table') };
    if (!bytes || bytes.length === 0 || bytes.length % ENTRY_BYTES !== 0 || bytes.length > TABLE_BYTES) return whole;
    var entries = [];
    for (var i = 0; i < bytes.length / ENTRY_BYTES; ++i) {
      var entry = entryOf(bytes, i);
      if (entry[0] > NAME_CAPACITY || scoreOf(entry, 0) === 0) return whole;
      entries.push(entry);
    }
    return { time: record.time, entries: entries };
  }

  function forgetRecords(keys) {
    var store = localStore();
    if (!store) return;
    keys.forEach(function(key) {
      try {
        store.removeItem(key);
      } catch (ignored) {
        // The kept file names it as placed: it is not placed again.
      }
    });
  }

  // The records in local storage, oldest first, but those that the kept
  // file names as placed (`placed`: their page went before it removed
  // them), which are removed, as is a damaged one, with a note.
  function unkeptRecords(placed) {
    var store = localStore();
    if (!store) return [];
    var keys = [];
    try {
      for (var i = 0; i < store.length; ++i) {
        var key = store.key(i);
        if (key && key.indexOf(RECORD) === 0) keys.push(key);
      }
    } catch (refused) {
      return [];
    }
    var records = [];
    var done = [];
    keys.forEach(function(key) {
      if (placed.indexOf(key) >= 0) return done.push(key);
      var record = readRecord(store.getItem(key));
      if (record.problem) {
        page.note(say('The best scores a closed tab left could not be read ({0}); they are dropped.', record.problem));
        return done.push(key);
      }
      record.key = key;
      records.push(record);
    });
    forgetRecords(done);
    records.sort(function(a, b) { return a.time - b.time || (a.key < b.key ? -1 : 1); });
    return records;
  }

  // The data file `bytes` with every recorded entry not yet placed, and
  // then `extra`, placed into its table by the game's rule; `placed` names
  // the records placed in it. Null when there is nothing to place; else
  // the file, the records placed in it, and those placed now.
  function withUnkeptScores(bytes, placed, extra) {
    var records = unkeptRecords(placed);
    if (!records.length && !(extra && extra.length)) return null;
    var file = new Uint8Array(bytes);
    var table = file.subarray(TABLE_OFFSET, TABLE_OFFSET + TABLE_BYTES);
    records.forEach(function(record) { record.entries.forEach(function(entry) { placeEntry(table, entry); }); });
    if (extra) extra.forEach(function(entry) { placeEntry(table, entry); });
    var now = records.map(function(record) { return record.key; });
    return { bytes: file, placed: placed.concat(now).slice(-PLACED_NAMED), placedNow: now };
  }

  // ---- Reads and merges of the kept data file --------------------------

  // The kept data file read in `transaction`: `done(bytes, placed)` with
  // its bytes (null when none is kept, or a damaged one was kept aside,
  // for which `what` says what is used instead) and the records it names
  // as placed; `failed(error)` when it cannot be read.
  function readKept(transaction, what, done, failed) {
    var request;
    try {
      request = transaction.objectStore(STORE).get(dataPath);
    } catch (failure) {
      return failed(failure);
    }
    request.onsuccess = function() {
      var entry = request.result;
      if (entry === undefined) return done(null, []);
      var problem = problemOf(entry);
      if (problem) {
        keepAside(transaction, dataPath, entry, problem, what);
        return done(null, []);
      }
      done(entry.contents, Array.isArray(entry.placed) ? entry.placed.filter(function(key) {
        return typeof key === 'string';
      }) : []);
    };
    request.onerror = function(event) {
      event.preventDefault();
      failed(request.error);
    };
  }

  // The entries this page's program added to the table `before` (`extra`,
  // or none when its record holds them) and every recorded one placed
  // into the table as kept now, in one transaction that reads and writes
  // the kept file, begun before this returns; `before` stands for a kept
  // file when there is none.
  function mergeIntoStore(before, extra) {
    withStore(function(error) {
      if (error) return keepFailed(error);
      var transaction;
      try {
        transaction = db.transaction([STORE], 'readwrite');
      } catch (failure) {
        return keepFailed(failure);
      }
      readKept(transaction, say('this page\'s table is kept in its place'), function(bytes, placed) {
        var merged = withUnkeptScores(bytes || fileWithTable(before), placed, extra);
        if (!merged) return;
        putInFolder(dataPath, merged.bytes);
        putInStore(transaction, dataPath, merged);
      }, keepFailed);
    });
  }

  // ---- The program's lock on the data file ----------------------------

  function takeLock(path, done) {
    // The page is going away (page.js says so before it asks the program
    // to quit): no wait ends now. The program reads this page's copy, and
    // what it adds is known from what it writes.
    if (page.goingAway) {
      locked = { leaving: true, before: tableOf(FS.readFile(path)) };
      return done();
    }
    function without() {
      locked = { before: tableOf(FS.readFile(path)) };
      done();
    }
    withStore(function(error) {
      // Nothing kept to read: this page's file is all there is, and the
      // page has said why.
      if (error) return without();
      var transaction;
      try {
        transaction = db.transaction([STORE], 'readwrite');
      } catch (failure) {
        keepFailed(failure);
        return without();
      }
      readKept(transaction, say('this page\'s table is kept in its place'), function(bytes, placed) {
        var merged = withUnkeptScores(bytes || FS.readFile(path), placed, null);
        if (merged) bytes = merged.bytes;
        if (bytes) putInFolder(path, bytes);
        locked = { transaction: transaction, before: tableOf(FS.readFile(path)),
                   records: merged || { placed: placed, placedNow: [] } };
        done();
      }, function(failure) {
        page.note(say('The best scores other tabs kept could not be read: {0}{1}; this page\'s are kept.',
                      reason(failure), named(failure)));
        without();
      });
    });
  }

  function giveLock(path) {
    var held = locked;
    locked = null;
    if (!held) return keepFile(path);
    if (held.transaction && putInStore(held.transaction, path, held.records)) return;
    // Without the lock's transaction (the page going away, no storage, or
    // a transaction ended): what the program added, merged into the kept
    // table; the file's close writes nothing of its own.
    kept[path] = FS.stat(path).mtime.getTime();
    var added = addedEntries(held.before, tableOf(FS.readFile(path)));
    if (!added.length) return;
    // A record only where a later page can place it and remove it.
    var recorded = held.leaving && db !== null && leaveRecord(added) !== null;
    mergeIntoStore(held.before, recorded ? null : added);
  }

  // Called by the program through the page library; `done` wakes it up.
  // Only the data file is shared with other tabs: a lock on another file
  // has nothing to wait for.
  page.lockFile = function(handle, take, done) {
    var stream = FS.getStream(handle);
    if (!stream || stream.path !== dataPath) return done();
    if (take) return takeLock(dataPath, done);
    giveLock(dataPath);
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

  // `records`: those placed into `bytes` now, kept in `transaction`.
  function start(bytes, transaction, records) {
    // Without one the program says that the file is missing.
    if (bytes) putInFolder(dataPath, bytes);
    if (records) putInStore(transaction, dataPath, records);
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
      try {
        transaction = db.transaction([STORE], 'readwrite');
      } catch (failure) {
        page.note(say('The kept best scores could not be read: {0}{1}; the page starts from its own file.',
                      reason(failure), named(failure)));
        return start(served);
      }
      readKept(transaction, say('the page starts from its own file'), function(bytes, placed) {
        bytes = bytes || served;
        // What pages that went away left is placed before the program
        // reads the file.
        var merged = bytes && withUnkeptScores(bytes, placed, null);
        if (!merged) return start(bytes);
        start(merged.bytes, transaction, merged);
      }, function(failure) {
        page.note(say('The kept best scores could not be read: {0}{1}; the page starts from its own file.',
                      reason(failure), named(failure)));
        start(served);
      });
    });
  });
});
