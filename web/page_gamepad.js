// The page's game controllers, through the Gamepad API: while one is
// connected, navigator.getGamepads() is read at each of the browser's
// animation frames, and each change (a button pressed or let go, an axis
// moved, a controller gone) goes to the program as it is. Which key a
// button gives, the stick's dead zone and the repeat are the program's
// (src/host/web/web_gamepads.h).
//
// The browser tells of a controller once one of its buttons is pressed
// (gamepadconnected) and of its going (gamepaddisconnected); a controller
// there already when the page opens is found at the first look.
'use strict';

(function() {
  var page = window.TolvarPage;
  var KIND = TolvarProtocol.kind;
  // What was last handed over of each controller, by its index.
  var seen = {};
  var looking = false;
  page.log.gamepadChanges = 0;

  function handOver(event) {
    page.log.gamepadChanges++;
    page.push(event);
  }

  function controllers() {
    return (navigator.getGamepads && navigator.getGamepads()) || [];
  }

  // One look at every controller; true while any is connected.
  function look() {
    var present = {};
    var pads = controllers();
    for (var i = 0; i < pads.length; ++i) {
      var pad = pads[i];
      if (!pad || pad.connected === false) continue;
      present[pad.index] = true;
      var last = seen[pad.index] || (seen[pad.index] = { buttons: [], axes: [] });
      for (var b = 0; b < pad.buttons.length; ++b) {
        var pressed = !!pad.buttons[b].pressed;
        if (pressed === (last.buttons[b] || false)) continue;
        last.buttons[b] = pressed;
        handOver({ kind: KIND.gamepadButton, pad: pad.index, control: b, value: pressed ? 1 : 0 });
      }
      for (var a = 0; a < pad.axes.length; ++a) {
        var value = pad.axes[a];
        if (value === (last.axes[a] || 0)) continue;
        last.axes[a] = value;
        handOver({ kind: KIND.gamepadAxis, pad: pad.index, control: a, value: value });
      }
    }
    Object.keys(seen).forEach(function(index) {
      if (present[index]) return;
      delete seen[index];
      handOver({ kind: KIND.gamepadGone, pad: Number(index) });
    });
    return Object.keys(present).length > 0;
  }

  function frame() {
    looking = look();
    if (looking) requestAnimationFrame(frame);
  }

  function startLooking() {
    if (looking) return;
    looking = true;
    requestAnimationFrame(frame);
  }

  window.addEventListener('gamepadconnected', startLooking);
  // The next look finds it gone, and lets go of what it held.
  window.addEventListener('gamepaddisconnected', function() {
    if (!looking) look();
  });
  if (Array.prototype.some.call(controllers(), Boolean)) startLooking();

  // For tests: one look now.
  page.gamepads = { look: look };

  // The page's kept settings: every item of the local storage named
  // "tolvar.KEY", as KEY and its value (the program takes the
  // gamepad-BUTTON ones).
  page.settings = function() {
    var settings = [];
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var name = localStorage.key(i);
        if (name && name.indexOf('tolvar.') === 0) settings.push([name.slice(7), localStorage.getItem(name) || '']);
      }
    } catch (e) {
      // No local storage (a private window may refuse it): the defaults.
    }
    return settings;
  };
})();
