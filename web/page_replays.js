// The page's replays: every session the program records (web/page_sessions
// .cpp) is offered as a download ("Save replay", on the end panel and in
// the replays' menu), and the sessions are kept in the browser's IndexedDB
// as tolvar-play keeps them on the desktop: every one in which a score
// entered the table and the newest few others, with a cap on all, listed
// by when each began, its length and its best score.
//
// "Watch a replay": a file chosen or dropped on the page goes to the
// program, which checks it and plays it on a copy of its data file (never
// the one the page keeps), at the watcher's pace (host/common/replay_viewer
// .h, which the window shares): the viewer's buttons are the watcher's
// keys' commands, and the banner says where the replay stands.
'use strict';

(function() {
  var page = window.TolvarPage;
  var protocol = page.protocol;
  var KIND = protocol.kind;
  var COMMAND = protocol.viewerCommand;
  var PHASE = protocol.replayPhase;
  var KEPT = protocol.keptSessions;
  var say = TolvarLanguage.say;

  var DB_NAME = 'tolvar-replays';
  var DB_VERSION = 1;
  var STORE = 'sessions';
  // All the sessions kept, at the most: the browser gives each page little
  // room, and the kept table is in it too. The oldest go first, the others
  // before those in which a score entered the table.
  var KEPT_MOST = 50;
  // The speeds the page's buttons offer (the watcher's keys reach all).
  var BUTTON_SPEEDS = protocol.replaySpeeds.filter(function(speed) { return speed <= 8; });
  var MIME = 'text/plain';

  // What tests read, and wait on (replaysAfter).
  var log = { recorded: [], kept: [], shown: [], ended: [], closed: 0, refused: [], saved: [] };
  page.log.replays = log;
  var listeners = [];
  function logged() { listeners.splice(0).forEach(function(listener) { listener(); }); }
  // Resolves with the entry once the log's `what` holds more than `count`.
  page.replaysAfter = function(what, count) {
    return new Promise(function(resolve) {
      function check() {
        var list = log[what];
        if (typeof list === 'number' ? list > count : list.length > count) {
          resolve(typeof list === 'number' ? list : list[list.length - 1]);
        } else {
          listeners.push(check);
        }
      }
      check();
    });
  };

  var menu = document.getElementById('replays');
  var opener = document.getElementById('replays-button');
  var chooser = document.getElementById('replay-file');
  var saveLast = document.getElementById('save-last-replay');
  var keptList = menu.querySelector('.kept');
  var endedSave = document.getElementById('ended-save-replay');
  var viewer = document.getElementById('viewer');
  var banner = viewer.querySelector('.banner');
  var endLine = viewer.querySelector('.end-line');
  var speedsBox = viewer.querySelector('.speeds');

  var last = null;     // the latest session's replay: { name, bytes, ... }
  var watching = null;  // the replay being watched: its state, as last shown

  // ---- Downloads -----------------------------------------------------

  function save(session) {
    var url = URL.createObjectURL(new Blob([session.bytes], { type: MIME }));
    var link = document.createElement('a');
    link.href = url;
    link.download = session.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 0);
    log.saved.push(session.name);
    logged();
  }

  saveLast.addEventListener('click', function() { if (last) save(last); });
  endedSave.addEventListener('click', function() { if (last) save(last); });

  function showLast() {
    saveLast.disabled = last === null;
    endedSave.hidden = last === null;
  }

  // ---- What a session's line says, as tolvar --list says it -------------

  function twoDigits(n) { return (n < 10 ? '0' : '') + n; }

  function clockText(ms) {
    var seconds = Math.floor(Math.max(ms, 0) / 1000);
    var hours = Math.floor(seconds / 3600);
    var minutes = Math.floor(seconds % 3600 / 60);
    var rest = twoDigits(seconds % 60);
    return hours > 0 ? hours + ':' + twoDigits(minutes) + ':' + rest : minutes + ':' + rest;
  }

  // "2025-03-04 21:15" from the name the recording gave it.
  function beganText(name) {
    var found = /^(\d{4}-\d{2}-\d{2})-(\d{2})(\d{2})\d{2}/.exec(name);
    return found ? found[1] + ' ' + found[2] + ':' + found[3] : name;
  }

  function bestText(session) {
    if (session.bestScore === null) return say('no score entered the table');
    return session.bestName ? say('{0} ({1})', session.bestScore.toLocaleString(TolvarLanguage.code),
                                  session.bestName) : session.bestScore.toLocaleString(TolvarLanguage.code);
  }

  // ---- The sessions kept ----------------------------------------------

  var db = null;
  var opening = null;

  function problem(error) {
    page.note(say('The replays were not kept: {0}.', error && (error.message || error.name) || say('the browser gave no reason')));
  }

  function withStore(done) {
    if (db) return done(null);
    if (typeof indexedDB === 'undefined' || !indexedDB) return done(new Error(say('this browser keeps nothing for this page')));
    if (opening) return opening.push(done);
    opening = [done];
    var request;
    try {
      request = indexedDB.open(DB_NAME, DB_VERSION);
    } catch (error) {
      var waiting = opening;
      opening = null;
      return waiting.forEach(function(callback) { callback(error); });
    }
    request.onupgradeneeded = function() { request.result.createObjectStore(STORE, { keyPath: 'name' }); };
    request.onsuccess = function() {
      db = request.result;
      db.onversionchange = function() { db.close(); db = null; };
      var waiting = opening;
      opening = null;
      waiting.forEach(function(callback) { callback(null); });
    };
    request.onerror = function(event) {
      event.preventDefault();
      var waiting = opening;
      opening = null;
      waiting.forEach(function(callback) { callback(request.error); });
    };
  }

  // Which of the sessions (newest first) go: all but the newest of those
  // in which a score entered the table and the newest few others, and of
  // those the others first where they are more than the cap.
  function toRemove(sessions) {
    var scored = sessions.filter(function(session) { return session.scoreEntered; }).slice(0, KEPT_MOST);
    var others = sessions.filter(function(session) { return !session.scoreEntered; })
      .slice(0, Math.min(KEPT.others, KEPT_MOST - scored.length));
    return sessions.filter(function(session) { return scored.indexOf(session) < 0 && others.indexOf(session) < 0; });
  }

  function newestFirst(a, b) { return a.name < b.name ? 1 : a.name > b.name ? -1 : 0; }

  // The kept sessions, newest first, each without its bytes.
  function listKept(done) {
    withStore(function(error) {
      if (error) return done(error, []);
      var request = db.transaction([STORE]).objectStore(STORE).getAll();
      request.onsuccess = function() {
        done(null, request.result.sort(newestFirst));
      };
      request.onerror = function() { done(request.error, []); };
    });
  }

  // Its own name: a second session begun in the same second is -2, ...
  function freeName(store, name, done) {
    var base = name.slice(0, name.length - KEPT.extension.length);
    function attempt(n) {
      var tried = n === 1 ? name : base + '-' + n + KEPT.extension;
      var request = store.getKey(tried);
      request.onsuccess = function() {
        if (request.result === undefined) done(tried);
        else attempt(n + 1);
      };
    }
    attempt(1);
  }

  function keep(session) {
    withStore(function(error) {
      if (error) return problem(error);
      var transaction = db.transaction([STORE], 'readwrite');
      var store = transaction.objectStore(STORE);
      freeName(store, session.name, function(name) {
        session.name = name;
        store.put(session);
        var all = store.getAll();
        all.onsuccess = function() {
          toRemove(all.result.sort(newestFirst)).forEach(function(gone) { store.delete(gone.name); });
        };
      });
      transaction.oncomplete = function() {
        log.kept.push(session.name);
        logged();
        showKept();
      };
      transaction.onerror = function(event) {
        event.preventDefault();
        problem(transaction.error);
      };
    });
  }

  function button(text, action) {
    var made = document.createElement('button');
    made.type = 'button';
    made.textContent = text;
    made.addEventListener('click', action);
    return made;
  }

  function showKept() {
    if (menu.hidden) return;
    listKept(function(error, sessions) {
      keptList.textContent = '';
      if (error) return;
      sessions.forEach(function(session) {
        var item = document.createElement('li');
        var what = document.createElement('span');
        what.textContent = beganText(session.name) + ' · ' + clockText(session.lengthMs) + ' · ' + bestText(session);
        item.appendChild(what);
        item.appendChild(button(say('Save'), function() { save(session); }));
        item.appendChild(button(say('Watch'), function() { choose(session.bytes, session.name); }));
        keptList.appendChild(item);
      });
      if (!sessions.length) {
        var none = document.createElement('li');
        none.textContent = say('No sessions kept yet.');
        keptList.appendChild(none);
      }
    });
  }

  // ---- What the program calls (page_library.js) ------------------------

  var replays = {
    chosen: null,  // { bytes, name }, until the program takes it

    // The CRC-32 of the bytes but the `skipBytes` from `skipFrom`: the
    // browser's own zlib puts it in the gzip stream's trailer.
    crc32: function(bytes, skipFrom, skipBytes, wakeUp) {
      if (typeof CompressionStream !== 'function') return wakeUp(-1);
      var parts = [bytes.subarray(0, skipFrom), bytes.subarray(skipFrom + skipBytes)];
      new Response(new Blob(parts).stream().pipeThrough(new CompressionStream('gzip'))).arrayBuffer()
        .then(function(packed) {
          var trailer = new DataView(packed, packed.byteLength - 8, 4);
          wakeUp(trailer.getUint32(0, true));
        }, function() { wakeUp(-1); });
    },

    // A session's replay, named as the recording named it, its bytes and
    // what its tables tell.
    recorded: function(name, bytes, info) {
      var session = { name: name, bytes: bytes, lengthMs: info.lengthMs, scoreEntered: info.scoreEntered,
                      bestScore: info.bestScore, bestName: info.bestName };
      last = session;
      log.recorded.push({ name: session.name, lengthMs: session.lengthMs, scoreEntered: session.scoreEntered });
      logged();
      showLast();
      keep(session);
    },

    refused: function(name, why) {
      log.refused.push({ name: name, why: why });
      logged();
      page.note(say('{0} cannot be watched: {1}.', name, why));
    },

    shown: function(state, changed) {
      if (!watching) startWatching();
      watching = state;
      banner.textContent = bannerText(state);
      if (changed) {
        showButtons(state);
        log.shown.push({ banner: state.banner, speed: state.speed, skipIdle: state.skipIdle, phase: state.phase,
                         atMs: state.atMs, lengthMs: state.lengthMs });
        logged();
      }
    },

    ended: function(line, message) {
      var inStep = message === '';
      endLine.textContent = inStep ? say('The replay has ended.') :
        say('The replay went out of step here: {0}', message);
      endLine.hidden = false;
      log.ended.push({ line: line, message: message, inStep: inStep });
      logged();
    },

    closed: function() {
      watching = null;
      viewer.hidden = true;
      endLine.hidden = true;
      document.body.classList.remove('watching');
      log.closed++;
      logged();
      page.focusTyping();
    },
  };
  page.replays = replays;

  // ---- Watching ---------------------------------------------------------

  function choose(bytes, name) {
    replays.chosen = { bytes: bytes, name: name };
    showMenu(false);
    page.push({ kind: KIND.replayChosen });
  }

  function chooseFile(file) {
    if (!file) return;
    if (file.size > protocol.replayBytes) return replays.refused(file.name, say('it is too big for a replay'));
    file.arrayBuffer().then(function(buffer) { choose(new Uint8Array(buffer), file.name); },
                            function(error) { replays.refused(file.name, error.message || error.name); });
  }

  chooser.addEventListener('change', function() {
    chooseFile(chooser.files[0]);
    chooser.value = '';
  });
  document.getElementById('watch-replay').addEventListener('click', function() { chooser.click(); });

  window.addEventListener('dragover', function(event) {
    if (event.dataTransfer && Array.prototype.indexOf.call(event.dataTransfer.types, 'Files') >= 0) {
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    }
  });
  window.addEventListener('drop', function(event) {
    var files = event.dataTransfer && event.dataTransfer.files;
    if (!files || !files.length) return;
    event.preventDefault();
    chooseFile(files[0]);
  });

  function startWatching() {
    document.getElementById('ended').hidden = true;
    page.running = true;
    viewer.hidden = false;
    endLine.hidden = true;
    document.body.classList.add('watching');
  }

  function bannerText(state) {
    var at = say('{0} of {1}', clockText(state.atMs), clockText(state.lengthMs));
    if (state.phase === PHASE.ended) return say('Replay ended, {0}', at);
    if (state.phase === PHASE.outOfStep) return say('Replay out of step, {0}', at);
    var how = state.speed + '×';
    if (state.skipIdle) how = say('{0}, skipping idle', how);
    if (state.phase !== PHASE.playing) how = say('{0}, paused', how);
    return say('Replay {0}, {1}', how, at);
  }

  function command(kind, speed) {
    page.push({ kind: KIND.replayCommand, control: kind, value: speed || 0 });
    page.focusTyping();
  }

  BUTTON_SPEEDS.forEach(function(speed) {
    var made = button(speed + '×', function() { command(COMMAND.setSpeed, speed); });
    made.dataset.speed = String(speed);
    speedsBox.appendChild(made);
  });
  var skip = viewer.querySelector('.skip');
  var pause = viewer.querySelector('.pause');
  skip.addEventListener('click', function() { command(COMMAND.toggleSkip); });
  pause.addEventListener('click', function() { command(COMMAND.togglePause); });
  viewer.querySelector('.step').addEventListener('click', function() { command(COMMAND.step); });
  viewer.querySelector('.stop').addEventListener('click', function() { command(COMMAND.stop); });
  // The viewer's buttons keep the keys the watcher's.
  viewer.addEventListener('pointerdown', function(event) { if (event.target.closest('button')) event.preventDefault(); });

  function showButtons(state) {
    var over = state.phase === PHASE.ended || state.phase === PHASE.outOfStep;
    speedsBox.querySelectorAll('button').forEach(function(made) {
      made.setAttribute('aria-pressed', Number(made.dataset.speed) === state.speed ? 'true' : 'false');
      made.disabled = over;
    });
    skip.setAttribute('aria-pressed', state.skipIdle ? 'true' : 'false');
    skip.disabled = over;
    pause.textContent = state.phase === PHASE.playing ? say('Pause') : say('Go on');
    pause.disabled = over;
    viewer.querySelector('.step').disabled = over;
    viewer.querySelector('.stop').textContent = over ? say('Close') : say('Stop');
  }

  // ---- The menu -------------------------------------------------------

  function showMenu(shown) {
    menu.hidden = !shown;
    opener.setAttribute('aria-expanded', shown ? 'true' : 'false');
    if (shown) showKept();
    else page.focusTyping();
  }
  opener.addEventListener('click', function() { showMenu(menu.hidden); });
  document.getElementById('settings-replays').addEventListener('click', function() {
    document.getElementById('settings-button').click();  // the settings close
    showMenu(true);
  });
  document.addEventListener('pointerdown', function(event) {
    if (!menu.hidden && !menu.contains(event.target) && !opener.contains(event.target)) showMenu(false);
  });
  TolvarLanguage.whenChanged(function() {
    showKept();
    if (watching) replays.shown(watching, true);
  });
  showLast();
  // Open from the start, so that a session ended as the page goes away is
  // kept in a transaction begun before it has gone.
  withStore(function(error) { if (error) problem(error); });
})();
