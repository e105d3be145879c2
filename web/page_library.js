// The functions that the web host (src/host/web/page_bridge.h) calls: each
// hands the call to the page's own script (page.js), which Module.page
// holds.
mergeInto(LibraryManager.library, {
  tolvar_page_wait__deps: ['$Asyncify'],
  tolvar_page_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module['page'].sleep(ms, wakeUp);
    });
  },

  tolvar_page_take_event: function(event) {
    var next = Module['page'].takeEvent();
    if (!next) return 0;
    var at = Module['page'].protocol.event;  // PageEvent's layout
    HEAP32[(event + at.kind) >> 2] = next.kind;
    HEAP32[(event + at.modifiers) >> 2] = next.modifiers || 0;
    HEAP32[(event + at.repeat) >> 2] = next.repeat ? 1 : 0;
    stringToUTF8(next.code || '', event + at.code, at.textBytes);
    stringToUTF8(next.text || '', event + at.text, at.textBytes);
    HEAP32[(event + at.pad) >> 2] = next.pad || 0;
    HEAP32[(event + at.control) >> 2] = next.control || 0;
    HEAPF32[(event + at.value) >> 2] = next.value || 0;
    return 1;
  },

  tolvar_page_output_width: function() { return Module['page'].outputWidth(); },
  tolvar_page_output_height: function() { return Module['page'].outputHeight(); },

  tolvar_page_present: function(pixels, x, y, width, height, partX, partY, partWidth, partHeight,
                                screenHash, dacHash, dacPeak, flags) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Module['page'].present(bytes, { x: x, y: y, width: width, height: height },
                           { x: partX, y: partY, width: partWidth, height: partHeight },
                           screenHash >>> 0, dacHash >>> 0, dacPeak, flags);
  },

  tolvar_page_awaits_key: function() { Module['page'].awaitsKey(); },

  tolvar_page_focus_pause_changed: function(change) { Module['page'].focusPauseChanged(change); },

  tolvar_page_console: function(text, length) {
    Module['page'].console(UTF8ToString(text, length));
  },

  tolvar_page_program_ended: function(status) { Module['page'].programEnded(status); },

  tolvar_page_time_of_day_ms: function() {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
  },

  tolvar_page_seed: function() { return Module['page'].seed(); },

  tolvar_page_setting: function(index, key, value) {
    var setting = Module['page'].settings()[index];
    if (!setting) return 0;
    var bytes = Module['page'].protocol.setting.bytes;
    stringToUTF8(setting[0], key, bytes);
    stringToUTF8(setting[1], value, bytes);
    return 1;
  },

  tolvar_page_crc32__deps: ['$Asyncify'],
  tolvar_page_crc32: function(bytes, length, skipFrom, skipBytes) {
    return Asyncify.handleSleep(function(wakeUp) {
      // A copy: the program's memory may grow (and move) meanwhile.
      var kept = HEAPU8.slice(bytes, bytes + length);
      Module['page'].replays.crc32(kept, skipFrom, skipBytes, wakeUp);
    });
  },

  tolvar_page_session_recorded__deps: ['$FS'],
  tolvar_page_session_recorded: function(path, lengthMs, scoreEntered, bestScore, bestName) {
    var file = UTF8ToString(path);
    var bytes = FS.readFile(file);
    FS.unlink(file);
    Module['page'].replays.recorded(file.slice(file.lastIndexOf('/') + 1), bytes, {
      lengthMs: lengthMs, scoreEntered: scoreEntered !== 0, bestScore: bestScore >= 0 ? bestScore : null,
      bestName: bestScore >= 0 ? UTF8ToString(bestName) : '' });
  },

  tolvar_page_chosen_replay_bytes: function() {
    var chosen = Module['page'].replays.chosen;
    return chosen ? chosen.bytes.length : -1;
  },

  tolvar_page_take_chosen_replay: function(text, name, nameBytes) {
    var chosen = Module['page'].replays.chosen;
    Module['page'].replays.chosen = null;
    HEAPU8.set(chosen.bytes, text);
    stringToUTF8(chosen.name, name, nameBytes);
  },

  tolvar_page_replay_refused: function(name, why) {
    Module['page'].replays.refused(UTF8ToString(name), UTF8ToString(why));
  },

  tolvar_page_replay_shown: function(banner, speed, skipIdle, phase, atMs, lengthMs, changed) {
    Module['page'].replays.shown({ banner: UTF8ToString(banner), speed: speed, skipIdle: skipIdle !== 0, phase: phase,
                                   atMs: atMs, lengthMs: lengthMs }, changed !== 0);
  },

  tolvar_page_replay_ended: function(line, message) {
    Module['page'].replays.ended(UTF8ToString(line), UTF8ToString(message));
  },

  tolvar_page_replay_closed: function() { Module['page'].replays.closed(); },

  tolvar_page_lock_file__deps: ['$Asyncify'],
  tolvar_page_lock_file: function(handle, take) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module['page'].lockFile(handle, take, function() { wakeUp(0); });
    });
  },
});
