// The page's own buttons and settings: fullscreen, and whether the game
// stands still while the page is in the background (the window's
// --no-focus-pause), which the browser keeps for the next visit as the
// page keeps its settings: "tolvar.focus-pause" in local storage, yes or
// no, as the window's settings file has it. The web host reads it when it
// starts, and again when the player changes it.
'use strict';

(function() {
  var page = window.TolvarPage;
  var KIND = TolvarProtocol.kind;
  var FOCUS_PAUSE_KEY = 'tolvar.focus-pause';

  function stored(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (error) {
      return null;  // no local storage (a private window may refuse it)
    }
  }

  var checkbox = document.getElementById('focus-pause');
  checkbox.checked = stored(FOCUS_PAUSE_KEY) !== 'no';
  checkbox.addEventListener('change', function() {
    try {
      window.localStorage.setItem(FOCUS_PAUSE_KEY, checkbox.checked ? 'yes' : 'no');
    } catch (error) {
      // Nothing kept: the game goes on as the page started it.
      checkbox.checked = !checkbox.checked;
      return;
    }
    page.push({ kind: KIND.settings });
  });

  // ---- The settings' panel -------------------------------------------

  var panel = document.getElementById('settings');
  var opener = document.getElementById('settings-button');
  panel.querySelector('.version').textContent = 'Tolvar ' + window.TolvarLoading.build.version;
  function showSettings(shown) {
    panel.hidden = !shown;
    opener.setAttribute('aria-expanded', shown ? 'true' : 'false');
    // The keys are the game's again.
    if (!shown) page.focusTyping();
  }
  opener.addEventListener('click', function() { showSettings(panel.hidden); });
  document.addEventListener('pointerdown', function(event) {
    if (!panel.hidden && !panel.contains(event.target) && event.target !== opener) showSettings(false);
  });

  // ---- Where the page's buttons are ----------------------------------

  // In the corner, or among the on-screen keys while those are shown (a
  // thumb's size, never over the picture).
  var corner = document.getElementById('corner');
  var amongKeys = document.querySelector('#controls .page-keys');
  var ownButtons = [document.getElementById('language'), document.getElementById('fullscreen'), opener];
  function placeButtons() {
    var place = document.body.classList.contains('touch') ? amongKeys : corner;
    ownButtons.forEach(function(button) {
      if (button.parentNode !== place) place.insertBefore(button, place === corner ? corner.lastElementChild : null);
    });
  }
  new MutationObserver(placeButtons).observe(document.body, { attributes: true, attributeFilter: ['class'] });
  placeButtons();

  // ---- Fullscreen ----------------------------------------------------

  var fullscreen = document.getElementById('fullscreen');
  var root = document.documentElement;
  var request = root.requestFullscreen || root.webkitRequestFullscreen;
  function fullscreenElement() { return document.fullscreenElement || document.webkitFullscreenElement || null; }
  if (!request) {
    // A browser with no fullscreen for pages (the iPhone's): the home
    // screen's app is fullscreen already.
    fullscreen.hidden = true;
  }
  function showFullscreenState() {
    var on = fullscreenElement() !== null;
    fullscreen.title = on ? TolvarLanguage.say('Leave fullscreen') : TolvarLanguage.say('Fullscreen');
    fullscreen.setAttribute('aria-label', fullscreen.title);
    fullscreen.setAttribute('aria-pressed', on ? 'true' : 'false');
  }
  fullscreen.addEventListener('click', function() {
    if (fullscreenElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      var asked = request.call(root, { navigationUI: 'hide' });
      // Landscape, where the browser lets a fullscreen page choose.
      if (asked && asked.then && screen.orientation && screen.orientation.lock) {
        asked.then(function() { return screen.orientation.lock('landscape'); }).catch(function() {});
      }
    }
    page.focusTyping();
  });
  document.addEventListener('fullscreenchange', showFullscreenState);
  document.addEventListener('webkitfullscreenchange', showFullscreenState);
  showFullscreenState();
  TolvarLanguage.whenChanged(showFullscreenState);
})();
