// The page's language: English or Dutch, as the game's screens come. The
// player's choice ("tolvar.language" in local storage, as the page keeps
// its settings, made with the page's language button) or else the
// browser's: Dutch for a browser in Dutch (nl, nl-NL, nl-BE, ...), English
// for any other. The data file the page serves is the one in that
// language, and the page's own few texts follow it: the document's lang,
// what the buttons say and are called, the end of the program, the notes.
//
// The page's scripts and index.html are written in English. A text is
// said through say(template, values...): the template in English, with
// {0}, {1}, ... for the values; the Dutch table has each template's Dutch.
// In index.html an element marked data-say has its text said so,
// data-say-label its aria-label and data-say-title its title.
'use strict';

var TolvarLanguage = (function() {
  var KEY = 'tolvar.language';
  var LANGUAGES = ['en', 'nl'];
  // Each language's name, in each language.
  var NAMES = { en: { en: 'English', nl: 'Dutch' }, nl: { en: 'Engels', nl: 'Nederlands' } };

  var DUTCH = {
    // index.html
    'Tolvar: S starts a game, the arrows steer, P pauses, D ends':
      'Tolvar: S begint een spel, de pijltjes sturen, P pauzeert, D stopt',
    'Keys': 'Toetsen',
    'Up': 'Omhoog',
    'Left': 'Links',
    'Right': 'Rechts',
    'Down': 'Omlaag',
    'Enter': 'Enter',
    'Escape': 'Escape',
    'Type': 'Typen',
    'Type a name with the device\'s keyboard': 'Een naam typen met het toetsenbord van het apparaat',
    'Typing': 'Typen',
    'On-screen keys': 'Toetsen op het scherm',
    'Play again': 'Opnieuw spelen',
    'Loading Tolvar…': 'Tolvar wordt geladen…',
    'Try again': 'Opnieuw proberen',
    'Settings': 'Instellingen',
    'Stand still while the page is in the background': 'Stilstaan zolang de pagina op de achtergrond is',
    'Save replay': 'Herhaling opslaan',
    'Replay': 'Herhaling',
    'Replays': 'Herhalingen',
    'Replays…': 'Herhalingen…',
    'Skip the waits with nothing on screen': 'De wachttijden overslaan waarin niets gebeurt',
    'Skip idle': 'Wachten overslaan',
    'One picture on': 'Eén beeld verder',
    'Step': 'Stap',
    'Watch a replay…': 'Een herhaling bekijken…',
    'Kept sessions': 'Bewaarde sessies',
    // page.js
    'Tolvar has ended{0}.': 'Tolvar is gestopt{0}.',
    ' (exit status {0})': ' (afsluitstatus {0})',
    'Tolvar stopped: {0}.': 'Tolvar is afgebroken: {0}.',
    'Load the page again to start it anew; the best scores this browser keeps are not lost.':
      'Laad de pagina opnieuw om Tolvar opnieuw te starten; de beste scores die deze browser bewaart, gaan niet ' +
      'verloren.',
    'Play in {0}: the game starts again, with the best scores kept': 'In het {0} spelen: het spel begint opnieuw, ' +
      'met de beste scores',
    'The {0} screens could not be loaded ({1}); Tolvar goes on in {2}.':
      'De schermen in het {0} konden niet worden geladen ({1}); Tolvar gaat verder in het {2}.',
    // page_loading.js
    '{0} of {1}': '{0} van {1}',
    'Starting Tolvar…': 'Tolvar start…',
    'Check the connection and try again. Whoever puts this page on a server must copy every file of its folder there. The best scores this browser keeps are not lost.':
      'Controleer de verbinding en probeer het opnieuw. Wie deze pagina op een server zet, moet elk bestand van haar ' +
      'map daarheen kopiëren. De beste scores die deze browser bewaart, gaan niet verloren.',
    'Tolvar could not load its data file (TOLVAR.DAT): {0}.': 'Tolvar kon zijn gegevensbestand (TOLVAR.DAT) niet laden: {0}.',
    'The game says: {0}': 'Het spel zegt: {0}',
    'Tolvar could not load {0} from the server.': 'Tolvar kon {0} niet van de server laden.',
    'This browser cannot run Tolvar: it has no WebAssembly.':
      'Deze browser kan Tolvar niet uitvoeren: hij heeft geen WebAssembly.',
    'Open the page in a current Firefox, Chrome, Edge or Safari.':
      'Open de pagina in een recente Firefox, Chrome, Edge of Safari.',
    'the server did not answer (is the network there?)': 'de server antwoordde niet (is er een netwerk?)',
    'the server answered {0}': 'de server antwoordde {0}',
    'what came is not the data file packed': 'wat er kwam, is niet het ingepakte gegevensbestand',
    'it came with {0} bytes, not {1}': 'het kwam met {0} bytes, niet {1}',
    'Tolvar could not load its program ({0}): {1}.': 'Tolvar kon zijn programma ({0}) niet laden: {1}.',
    // page_settings.js
    'Fullscreen': 'Volledig scherm',
    'Leave fullscreen': 'Volledig scherm verlaten',
    // page_replays.js
    'no score entered the table': 'geen score kwam in de tabel',
    '{0} ({1})': '{0} ({1})',
    'The replays were not kept: {0}.': 'De herhalingen zijn niet bewaard: {0}.',
    'Save': 'Opslaan',
    'Watch': 'Bekijken',
    'No sessions kept yet.': 'Nog geen sessies bewaard.',
    '{0} cannot be watched: {1}.': '{0} kan niet worden bekeken: {1}.',
    'The replay has ended.': 'De herhaling is afgelopen.',
    'The replay went out of step here: {0}': 'De herhaling liep hier uit de pas: {0}',
    'it is too big for a replay': 'het is te groot voor een herhaling',
    'Replay ended, {0}': 'Herhaling afgelopen, {0}',
    'Replay out of step, {0}': 'Herhaling uit de pas, {0}',
    '{0}, skipping idle': '{0}, wachten overgeslagen',
    '{0}, paused': '{0}, gepauzeerd',
    'Replay {0}, {1}': 'Herhaling {0}, {1}',
    'Pause': 'Pauze',
    'Go on': 'Verder',
    'Close': 'Sluiten',
    'Stop': 'Stoppen',
    // page_files.js
    'the browser\'s storage for this page is full': 'de opslag van de browser voor deze pagina is vol',
    'the browser keeps them in a newer form than this page knows':
      'de browser bewaart ze in een nieuwere vorm dan deze pagina kent',
    'the browser closed its storage for this page': 'de browser heeft zijn opslag voor deze pagina gesloten',
    'the browser\'s storage failed': 'de opslag van de browser werkte niet',
    'the browser gave no reason': 'de browser gaf geen reden',
    'The best scores were not kept: {0}{1}.': 'De beste scores zijn niet bewaard: {0}{1}.',
    'the browser\'s storage for this page holds no files':
      'de opslag van de browser voor deze pagina bevat geen bestanden',
    'this browser keeps nothing for this page': 'deze browser bewaart niets voor deze pagina',
    'not a file': 'geen bestand',
    'a folder': 'een map',
    'no bytes of a file': 'geen bytes van een bestand',
    '{0} bytes, not {1}': '{0} bytes, niet {1}',
    'The kept {0} is damaged ({1}) and could not be kept aside: {2}; {3}.':
      'Het bewaarde {0} is beschadigd ({1}) en kon niet apart worden gezet: {2}; {3}.',
    'The kept {0} was damaged ({1}); it is kept aside in this browser as {2}, and {3}.':
      'Het bewaarde {0} was beschadigd ({1}); het staat apart in deze browser als {2}, en {3}.',
    'this page\'s table is kept in its place': 'de tabel van deze pagina komt ervoor in de plaats',
    'the page starts from its own file': 'de pagina begint met haar eigen bestand',
    'The best scores other tabs kept could not be read: {0}{1}; this page\'s are kept.':
      'De beste scores die andere tabbladen bewaarden, konden niet worden gelezen: {0}{1}; die van deze pagina ' +
      'zijn bewaard.',
    'This browser does not keep the best scores: {0}{1}; they last while the page is open.':
      'Deze browser bewaart de beste scores niet: {0}{1}; ze blijven zolang de pagina open is.',
    'The kept best scores could not be read: {0}{1}; the page starts from its own file.':
      'De bewaarde beste scores konden niet worden gelezen: {0}{1}; de pagina begint met haar eigen bestand.',
    'The best scores a closed tab left could not be read ({0}); they are dropped.':
      'De beste scores die een gesloten tabblad achterliet, konden niet worden gelezen ({0}); ze vervallen.',
    'unreadable': 'onleesbaar',
    'not whole entries of the table': 'geen hele regels van de tabel',
  };
  var TEXTS = { nl: DUTCH };

  function stored() {
    try {
      return window.localStorage.getItem(KEY);
    } catch (error) {
      return null;  // no local storage (a private window may refuse it)
    }
  }

  function browsers() {
    return /^nl(-|$)/i.test(navigator.language || '') ? 'nl' : 'en';
  }

  var chosen = stored();
  var code = LANGUAGES.indexOf(chosen) >= 0 ? chosen : browsers();

  function say(template) {
    var text = (TEXTS[code] && TEXTS[code][template]) || template;
    var values = arguments;
    return text.replace(/\{(\d)\}/g, function(_, index) { return String(values[Number(index) + 1]); });
  }

  // The marked elements' English, taken once, so that they can be said in
  // either language again and again.
  var marked = [];
  function mark() {
    document.querySelectorAll('[data-say], [data-say-label], [data-say-title]').forEach(function(element) {
      marked.push({
        element: element,
        text: element.hasAttribute('data-say') ? element.textContent : null,
        label: element.hasAttribute('data-say-label') ? element.getAttribute('aria-label') : null,
        title: element.hasAttribute('data-say-title') ? element.getAttribute('title') : null,
      });
    });
  }

  function apply() {
    document.documentElement.lang = code;
    marked.forEach(function(item) {
      if (item.text !== null) item.element.textContent = say(item.text);
      if (item.label !== null) item.element.setAttribute('aria-label', say(item.label));
      if (item.title !== null) item.element.setAttribute('title', say(item.title));
    });
  }

  var listeners = [];

  mark();
  apply();

  return {
    get code() { return code; },
    get other() { return code === 'en' ? 'nl' : 'en'; },
    // `language`'s name in the page's language, or in its own.
    name: function(language, inLanguage) { return NAMES[inLanguage || code][language]; },
    say: say,
    // Whether the page has `template` in its language (English has all).
    says: function(template, language) { return language === 'en' || template in TEXTS[language]; },
    // The player's choice, kept for the next visit; the page's texts
    // follow it at once.
    choose: function(language) {
      code = language;
      try {
        window.localStorage.setItem(KEY, language);
      } catch (error) {
        // Not kept: this visit alone is in that language.
      }
      apply();
      listeners.forEach(function(listener) { listener(); });
    },
    // `listener` is called after each change of language.
    whenChanged: function(listener) { listeners.push(listener); },
  };
})();
