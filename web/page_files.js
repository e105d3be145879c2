// The page's file system: the folder /tolvar, kept in the browser's
// IndexedDB (IDBFS). At the start it holds what was kept there, or else
// the page's own TOLVAR.DAT; each time the program closes a file it has
// changed, that file is kept again, at once, so a reload or a closed tab
// keeps it as the program last wrote it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var page = Module['page'];
  var folder = page.dataFolder;
  var kept = {};  // path: the time of the version last kept
  var loading = true;

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  function keepFile(path) {
    var time = FS.stat(path).mtime.getTime();
    if (kept[path] === time) return;
    kept[path] = time;
    // One put in its own transaction, begun before this returns: it is
    // committed even when the page goes away right after.
    IDBFS.getDB(folder, function(error, db) {
      if (error) return page.keepFailed(error);
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return page.keepFailed(e);
      }
      transaction.oncomplete = function() { page.kept(path); };
      transaction.onerror = function(e) {
        page.keepFailed(transaction.error);
        e.preventDefault();
      };
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      IDBFS.loadLocalEntry(path, function(error, entry) {
        if (error) return page.keepFailed(error);
        IDBFS.storeRemoteEntry(store, path, entry, function() {});
      });
      if (transaction.commit) transaction.commit();
    });
  }

  var close = FS.close;
  FS.close = function(stream) {
    var path = stream.path;
    var result = close.apply(this, arguments);
    if (!loading && path && path.indexOf(folder + '/') === 0) keepFile(path);
    return result;
  };

  function finish() {
    FS.readdir(folder).forEach(function(name) {
      var path = folder + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) kept[path] = FS.stat(path).mtime.getTime();
    });
    loading = false;
    removeRunDependency('tolvar-files');
  }

  addRunDependency('tolvar-files');
  FS.syncfs(true, function(error) {
    if (error) page.keepFailed(error);
    var path = folder + '/' + page.dataFileName;
    if (FS.analyzePath(path).exists) return finish();
    page.servedDataFile.then(function(bytes) {
      // Without it the program says that the file is missing.
      if (bytes) FS.writeFile(path, new Uint8Array(bytes));
      finish();
    });
  });
});
