// The page around the program: the canvas, the keyboard, the on-screen
// buttons, the console, the focus and the end of the program. The program
// (tolvar.js, loaded by page_loading.js) calls in through page_library.js;
// everything the player does reaches it as an event, taken in its waits.
'use strict';

(function() {
  // The program's numbers for events, modifier keys and pictures
  // (page_protocol.js, made by the build from the web host's own).
  var KIND = TolvarProtocol.kind;
  var MOD = TolvarProtocol.modifier;
  var FLAG = TolvarProtocol.flag;
  var FOCUS_PAUSE = TolvarProtocol.focusPause;
  var loading = window.TolvarLoading;
  // Enough for a long session of the tests' and the benchmark's questions.
  var LOG_LIMIT = 20000;
  // What the text field holds between characters, so that the device's
  // keyboard always has something to delete for Backspace.
  var SENTINEL = '\u00a0';

  var canvas = document.getElementById('screen');
  // A canvas kept in memory: the picture comes as pixels (putImageData),
  // and copying them to a graphics processor's canvas each time cost a
  // game step more than its timer ticks.
  var context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
  var typing = document.getElementById('typing');
  var consoleText = document.getElementById('console');
  var ended = document.getElementById('ended');
  var endedText = document.getElementById('ended-text');
  var again = document.getElementById('again');
  var note = document.getElementById('note');
  var coarse = window.matchMedia('(pointer: coarse)');
  var language = TolvarLanguage;
  var say = language.say;

  var page = {
    protocol: TolvarProtocol,
    dataFolder: '/tolvar',
    dataFileName: 'TOLVAR.DAT',
    // In the page's language, fetched and unpacked while the program
    // loads; null when it cannot be had.
    servedDataFile: loading.dataFile,

    // What tests and the benchmark read: times are performance.now().
    log: { presents: [], keyWaits: [], keyWaitCount: 0, kept: 0, notes: [], firstGraphicsMs: null, firstVisibleMs: null, layout: null,
           longestSliceMs: 0, waitCount: 0, focusPause: [], loading: loading.log },
    running: true,
    exitStatus: null,

    events: [],
    wakeUp: null,
    wakeToken: 0,
    timer: 0,
    width: 1,
    height: 1,
    lastPlace: '',
    graphics: false,
  };
  window.TolvarPage = page;

  function trim(list) { if (list.length > LOG_LIMIT) list.splice(0, list.length - LOG_LIMIT); }

  // ---- Waits -------------------------------------------------------------

  // A timer set from a timer's callback is held back to 4 ms once a few are
  // nested; one set from a message's callback is not, so every wait starts
  // from a message. Timers fire late, by a few milliseconds in some
  // browsers: each is set that much early (as late as they have lately
  // been), and the program's own loop yields through messages for what is
  // left, so frames and steps keep their length.
  var LATENESS_WEIGHT = 0.125;
  var MOST_LATENESS_MS = 4;
  var latenessMs = 1;
  var channel = new MessageChannel();
  channel.port1.onmessage = function(message) {
    var token = message.data[0];
    var ms = message.data[1] - latenessMs;
    if (token !== page.wakeToken || !page.wakeUp) return;
    if (ms <= 0) {
      page.wake();
      return;
    }
    var due = performance.now() + ms;
    page.timer = setTimeout(function() {
      var late = performance.now() - due;
      latenessMs += LATENESS_WEIGHT * (Math.min(Math.max(late, 0), MOST_LATENESS_MS) - latenessMs);
      if (token === page.wakeToken) page.wake();
    }, ms);
  };

  // How long the program ran between its waits, at the most: the tab
  // answers nothing meanwhile.
  var sliceStart = null;
  function endSlice() {
    if (sliceStart === null) return;
    page.log.longestSliceMs = Math.max(page.log.longestSliceMs, performance.now() - sliceStart);
    sliceStart = null;
  }

  page.sleep = function(ms, wakeUp) {
    endSlice();
    if (page.events.length) {
      wakeUp();  // at once: the program does not unwind
      return;
    }
    page.log.waitCount++;  // the browser has its turn
    page.wakeUp = wakeUp;
    page.wakeToken++;
    if (ms >= 0) channel.port2.postMessage([page.wakeToken, ms]);
  };

  page.wake = function() {
    if (!page.wakeUp) return;
    var wakeUp = page.wakeUp;
    page.wakeUp = null;
    page.wakeToken++;
    clearTimeout(page.timer);
    sliceStart = performance.now();
    wakeUp();
  };

  page.push = function(event) {
    page.events.push(event);
    page.wake();
  };

  page.takeEvent = function() { return page.events.shift() || null; };

  // ---- The canvas --------------------------------------------------------

  function measure(width, height) {
    width = Math.max(1, Math.round(width));
    height = Math.max(1, Math.round(height));
    if (width === page.width && height === page.height) return;
    page.width = canvas.width = width;
    page.height = canvas.height = height;
    page.lastPlace = '';
    page.push({ kind: KIND.resize });
  }

  function measureNow() {
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    measure(box.width * ratio, box.height * ratio);
  }

  if (window.ResizeObserver) {
    new ResizeObserver(function(entries) {
      var entry = entries[0];
      var ratio = window.devicePixelRatio || 1;
      var width = entry.contentRect.width * ratio;
      var height = entry.contentRect.height * ratio;
      // The exact device pixels where the browser knows them (an emulated
      // pixel ratio may not be in them).
      var box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      if (box && Math.abs(box.inlineSize - width) < 2 && Math.abs(box.blockSize - height) < 2) {
        width = box.inlineSize;
        height = box.blockSize;
      }
      measure(width, height);
    }).observe(canvas);
  } else {
    window.addEventListener('resize', measureNow);
  }
  measureNow();

  page.outputWidth = function() { return page.width; };
  page.outputHeight = function() { return page.height; };

  page.present = function(bytes, layout, part, screenHash, dacHash, dacPeak, flags) {
    var place = [layout.x, layout.y, layout.width, layout.height, page.width, page.height].join();
    if (place !== page.lastPlace) {
      context.fillStyle = '#000';
      context.fillRect(0, 0, page.width, page.height);
      page.lastPlace = place;
      page.log.layout = { x: layout.x, y: layout.y, width: layout.width, height: layout.height,
                          canvasWidth: page.width, canvasHeight: page.height };
    }
    if (part.width > 0 && part.height > 0) {
      context.putImageData(new ImageData(bytes, layout.width, layout.height), layout.x, layout.y,
                           part.x, part.y, part.width, part.height);
    }
    var now = performance.now();
    page.graphics = (flags & FLAG.graphics) !== 0;
    if (page.graphics && page.log.firstGraphicsMs === null) page.log.firstGraphicsMs = now;
    if ((flags & FLAG.visible) !== 0 && page.log.firstVisibleMs === null) page.log.firstVisibleMs = now;
    loading.shown();
    page.log.presents.push({ t: now, screen: screenHash, dac: dacHash, dacPeak: dacPeak, graphics: page.graphics,
                             waits: page.log.waitCount });
    trim(page.log.presents);
    showConsole();
  };

  // The program's own word that it has done all it was given and waits
  // for the player; tests and the benchmark wait for it here.
  var keyWaitListeners = [];
  page.awaitsKey = function() {
    // Loading is over: the page's files are kept for the next visit.
    loading.keepForOffline();
    page.log.keyWaits.push(performance.now());
    page.log.keyWaitCount++;
    trim(page.log.keyWaits);
    var listeners = keyWaitListeners;
    keyWaitListeners = [];
    listeners.forEach(function(listener) { listener(); });
  };
  // Resolves once the program has waited for a key more than `count`
  // times in all.
  page.keyWaitAfter = function(count) {
    return new Promise(function(resolve) {
      function check() {
        if (page.log.keyWaitCount > count) resolve(page.log.keyWaitCount);
        else keyWaitListeners.push(check);
      }
      check();
    });
  };

  // What the focus pause did, in the page's log: the game stood still, the
  // focus came back (the next key goes on), it went on.
  var focusPauseListeners = [];
  var FOCUS_PAUSE_NAMES = {};
  FOCUS_PAUSE_NAMES[FOCUS_PAUSE.stoodStill] = 'stood-still';
  FOCUS_PAUSE_NAMES[FOCUS_PAUSE.focusBack] = 'focus-back';
  FOCUS_PAUSE_NAMES[FOCUS_PAUSE.wentOn] = 'went-on';
  page.focusPauseChanged = function(change) {
    page.log.focusPause.push({ what: FOCUS_PAUSE_NAMES[change], t: performance.now() });
    focusPauseListeners.splice(0).forEach(function(listener) { listener(); });
  };
  // Resolves with the entry once the focus pause has done `what` after its
  // first `count` changes in all.
  page.focusPauseAfter = function(count, what) {
    return new Promise(function(resolve) {
      function check() {
        var found = page.log.focusPause.slice(count).find(function(entry) { return entry.what === what; });
        if (found) resolve(found);
        else focusPauseListeners.push(check);
      }
      check();
    });
  };

  // ---- Console, the end, storage -----------------------------------------

  function showConsole() {
    consoleText.hidden = page.graphics || consoleText.textContent === '';
  }

  page.console = function(text) {
    loading.shown();
    consoleText.textContent += text;
    showConsole();
  };

  page.programEnded = function(status) {
    page.running = false;
    page.exitStatus = status;
    page.graphics = false;
    consoleText.hidden = true;
    // It stopped at its start because the page could not load its data
    // file: the page says why, and offers to load again.
    if (page.log.firstGraphicsMs === null && loading.dataFileMissing(consoleText.textContent)) return;
    // Ended for the language switch, its table written: on in the other.
    if (switching && status === 0) return switchLanguage();
    switching = null;
    endedText.textContent = consoleText.textContent;
    ended.querySelector('.status').textContent = say('Tolvar has ended{0}.', status === 0 ? '' :
                                                     say(' (exit status {0})', status));
    ended.hidden = false;
    again.focus();
  };

  function restart() {
    ended.hidden = true;
    consoleText.textContent = '';
    page.running = true;
    page.exitStatus = null;
    focusTyping();
    page.push({ kind: KIND.restart });
    tellFocus();
  }
  again.addEventListener('click', restart);

  // ---- The language ------------------------------------------------------

  // The switch to the other language ends the program as D does, so that
  // its table is written and kept; the page's own file in that language,
  // with that table, is then the program's file, and the program starts
  // again on it. The first file's language is the page's (page_language.js).
  var languageButton = document.getElementById('language');
  var switching = null;  // the other language and its file, while it is on its way

  function showLanguage() {
    var other = language.other;
    languageButton.querySelector('.short').textContent = other.toUpperCase();
    languageButton.querySelector('.long').textContent = language.name(other, other);
    languageButton.setAttribute('aria-label', language.name(other, other));
    languageButton.lang = other;
    languageButton.title = say('Play in {0}: the game starts again, with the best scores kept', language.name(other));
  }
  showLanguage();
  language.whenChanged(showLanguage);

  function switchLanguage() {
    var to = switching;
    to.file.then(function(bytes) {
      page.useDataFile(bytes);
      language.choose(to.code);
    }, function(error) {
      page.note(say('The {0} screens could not be loaded ({1}); Tolvar goes on in {2}.', language.name(to.code),
                    error && error.message || error, language.name(language.code)));
    }).then(function() {
      switching = null;
      restart();
    });
  }

  languageButton.addEventListener('click', function() {
    if (switching) return;
    var code = language.other;
    switching = { code: code, file: loading.fetchDataFile(code) };
    if (page.running) page.push({ kind: KIND.quit });
    else switchLanguage();
  });

  page.kept = function() { page.log.kept++; };
  // One line a note (page_files.js says what became of the kept files);
  // the tests read them in the log.
  page.note = function(text) {
    page.log.notes.push(text);
    note.textContent = note.hidden || !note.textContent ? text : note.textContent + '\n' + text;
    note.hidden = false;
  };

  page.seed = function() {
    // For tests only: the same food every game.
    var seed = new URLSearchParams(location.search).get('seed');
    return seed !== null && /^\d+$/.test(seed) ? Number(seed) : -1;
  };

  // The page going away ends the program as D would, so the best scores
  // are written and kept before the page is gone: at beforeunload, while a
  // reload still waits for the new page, or at pagehide where a browser
  // gives no beforeunload (a phone's). Until the page is shown again no
  // wait ends, which page_files.js is told first (page.goingAway).
  page.goingAway = false;
  function quit() {
    page.goingAway = true;
    if (page.running) page.push({ kind: KIND.quit });
  }
  window.addEventListener('beforeunload', quit);
  window.addEventListener('pagehide', quit);
  window.addEventListener('pageshow', function() { page.goingAway = false; });
  document.addEventListener('visibilitychange', function() {
    page.push({ kind: document.visibilityState === 'hidden' ? KIND.hidden : KIND.shown });
  });

  // ---- The keyboard ------------------------------------------------------

  function modifiersOf(event) {
    var altGraph = event.getModifierState && event.getModifierState('AltGraph');
    var bits = 0;
    if (event.shiftKey) bits |= MOD.shift;
    if (event.ctrlKey && !altGraph) bits |= MOD.ctrl;
    if (event.altKey && !altGraph) bits |= MOD.alt;
    if (event.getModifierState && event.getModifierState('CapsLock')) bits |= MOD.capsLock;
    if (event.getModifierState && event.getModifierState('NumLock')) bits |= MOD.numLock;
    return bits;
  }

  // Ctrl with these is the program's: the browser's keys for editing
  // text (select all, copy, cut, undo, redo), which have no text to act on
  // while the game runs, and Pause, which is Break with Ctrl. So Ctrl+C and
  // Ctrl-Break reach the program as on the PC. Paste stays the browser's:
  // it types into the text field.
  var PROGRAMS_CTRL_LETTERS = /^[acxyz]$/i;
  function programsCtrlKey(event) {
    if (!event.ctrlKey || event.altKey || event.metaKey) return false;
    if (event.code === 'Pause') return true;  // with Shift too, as on the PC
    return !event.shiftKey && PROGRAMS_CTRL_LETTERS.test(event.key);
  }

  // Reload, find, the tabs, the address bar, the developer tools, the
  // browser's other shortcuts and moving the focus stay the browser's.
  function browsersKey(event) {
    if (programsCtrlKey(event)) return false;
    var altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if (event.metaKey || ((event.ctrlKey || event.altKey) && !altGraph)) return true;
    return /^F\d+$/.test(event.key) || event.key === 'Tab';
  }

  function singleCharacter(text) { return Array.from(text || '').length === 1 ? text : ''; }

  window.addEventListener('keydown', function(event) {
    if (!page.running || browsersKey(event)) return;
    // An input method's keys: its text comes through the text field.
    if (event.isComposing || event.keyCode === 229) return;
    var text = singleCharacter(event.key);
    // A dead key's character comes with the next key, or as text.
    if (event.key !== 'Dead') event.preventDefault();
    page.push({ kind: KIND.keyDown, code: event.code || event.key, text: text,
                modifiers: modifiersOf(event), repeat: event.repeat });
    if (event.key === 'Enter') nameDone();
  });

  window.addEventListener('keyup', function(event) {
    if (!page.running) return;
    page.push({ kind: KIND.keyUp, code: event.code || event.key });
  });

  window.addEventListener('blur', function() { page.push({ kind: KIND.focusLost }); });
  window.addEventListener('focus', function() { page.push({ kind: KIND.focused }); });
  // The program starts with the focus where the page has it: a page that
  // has lost it stands still only after it had it.
  function tellFocus() {
    if (document.hasFocus()) page.push({ kind: KIND.focused });
  }
  tellFocus();

  // The text field: characters that no key event brought (a device's
  // keyboard, an input method, a dead key's result) are typed as they come.
  function resetTyping() {
    typing.value = SENTINEL;
    typing.setSelectionRange(SENTINEL.length, SENTINEL.length);
  }

  function pressAndRelease(code) {
    page.push({ kind: KIND.keyDown, code: code, text: '', modifiers: 0 });
    page.push({ kind: KIND.keyUp, code: code });
  }

  typing.addEventListener('input', function(event) {
    if (event.isComposing) return;
    var value = typing.value;
    if (value.length < SENTINEL.length) {
      pressAndRelease('Backspace');
    } else if (page.running) {
      var text = value.indexOf(SENTINEL) === 0 ? value.slice(SENTINEL.length) : value;
      if (text.indexOf('\n') >= 0) pressAndRelease('Enter');
      text = text.replace(/\n/g, '');
      if (text) page.push({ kind: KIND.text, text: text });
    }
    resetTyping();
  });
  typing.addEventListener('compositionend', function() { setTimeout(resetTyping, 0); });

  // Enter ends a name: on a touch screen the device's keyboard, which the
  // typing key opened for it, closes, and the on-screen keys are seen again.
  function nameDone() {
    if (coarse.matches && document.activeElement === typing) typing.blur();
  }

  function focusTyping() {
    if (!coarse.matches) typing.focus({ preventScroll: true });
  }
  page.focusTyping = focusTyping;
  resetTyping();
  focusTyping();
  canvas.addEventListener('pointerdown', focusTyping);

  // ---- The on-screen buttons ---------------------------------------------

  var controls = document.getElementById('controls');
  function showControls() { document.body.classList.add('touch'); measureNow(); }
  if (coarse.matches) showControls();
  window.addEventListener('touchstart', showControls, { once: true, passive: true });
  document.getElementById('show-controls').addEventListener('click', function() {
    document.body.classList.toggle('touch');
    measureNow();
  });

  controls.addEventListener('pointerdown', function(event) {
    var button = event.target.closest('button');
    // Only the keys: the page's own buttons among them are no key.
    if (!button || !button.dataset.code || !page.running) return;
    event.preventDefault();  // the text field keeps the focus
    if (button.dataset.code === 'Typing') return;  // at its click
    if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
    button.classList.add('held');
    page.push({ kind: KIND.keyDown, code: button.dataset.code, text: button.dataset.text || '', modifiers: 0 });
    if (button.dataset.code === 'Enter') nameDone();
  });
  function release(event) {
    var button = event.target.closest && event.target.closest('button');
    if (!button || !button.classList.contains('held')) return;
    button.classList.remove('held');
    page.push({ kind: KIND.keyUp, code: button.dataset.code });
  }
  controls.addEventListener('pointerup', release);
  controls.addEventListener('pointercancel', release);
  // The device's keyboard opens for a field focused in a tap's own click
  // (a phone's browser opens none for a focus at the touch's start).
  controls.addEventListener('click', function(event) {
    var button = event.target.closest('button');
    if (button && button.dataset.code === 'Typing' && page.running) typing.focus({ preventScroll: true });
  });
  controls.addEventListener('contextmenu', function(event) { event.preventDefault(); });

  // ---- The program -------------------------------------------------------

  window.Module = {
    page: page,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    instantiateWasm: loading.instantiateWasm,
    locateFile: loading.locateFile,
    onAbort: function(what) {
      page.running = false;
      loading.fail(say('Tolvar stopped: {0}.', what),
                   say('Load the page again to start it anew; the best scores this browser keeps are not lost.'));
    },
  };
})();
