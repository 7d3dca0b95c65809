// The page for keyboard and screen reader, after web/orvante_classroom.js: the canvas named and
// described; a live region that says what the program writes as text (status line, mode title,
// message boxes, the F1 help, the menu title and entry with its help line, the info strip's
// values on Alt+I); Ctrl+M between the program and the page; the inverted colours offered as the
// projector and high-contrast choice; a text field for the device's own keyboard while the
// program reads a line of text (a file name, the formula).
(function () {
  'use strict';

  var canvas = Module.orvCanvas;
  var post = Module.orvPost;
  var K = Module.orvKinds;

  var TEXTS = {
    de: {
      canvas: 'ORVANTE: Kette gekoppelter Teilchen (das Bild des Programms)',
      about: 'Hier gehören alle Tasten dem Programm, auch Tab. Strg+M führt zurück zur Seite. F1 zeigt die Hilfe, ' +
        'Esc führt zur Menüleiste, Pfeiltasten wählen darin. Was das Programm schreibt, wird vorgelesen; ' +
        'Alt+I liest die Werte der Infoleiste.',
      keys: 'Tastatur: Tab geht durch die Seite. Im Bild gehören alle Tasten dem Programm; Strg+M führt zurück zur Seite ' +
        '(und wieder ins Bild). Alt+I liest die Werte der Infoleiste vor.',
      contrast: 'Projektor / hoher Kontrast (invertierte Farben, /i)',
      typing: 'Text für das Programm',
      keyNames: { plus: '+: nächstes Bild', minus: '−: ein Bild zurück', esc: 'Esc', f1: 'F1: Hilfe', f2: 'F2: Infoleiste',
        f3: 'F3: Bezugslinie', f4: 'F4: Punktschreiber', f5: 'F5: Dämpfung', f12: 'F12: Bildschirmfoto' }
    },
    en: {
      canvas: 'ORVANTE: chain of coupled points (the program’s picture)',
      about: 'Here every key belongs to the program, Tab too. Ctrl+M returns to the page. F1 shows the help, ' +
        'Esc goes to the menu bar, the arrow keys choose in it. What the program writes is read out; ' +
        'Alt+I reads the info strip’s values.',
      keys: 'Keyboard: Tab goes through the page. In the picture every key belongs to the program; Ctrl+M returns to ' +
        'the page (and back into the picture). Alt+I reads out the info strip’s values.',
      contrast: 'Projector / high contrast (inverted colours, /i)',
      typing: 'Text for the program',
      keyNames: { plus: '+: next picture', minus: '−: one picture back', esc: 'Esc', f1: 'F1: help', f2: 'F2: info strip',
        f3: 'F3: reference line', f4: 'F4: point recorder', f5: 'F5: damping', f12: 'F12: screenshot' }
    },
    fr: {
      canvas: 'ORVANTE : chaîne de points couplés (l’image du programme)',
      about: 'Ici toutes les touches sont au programme, Tab aussi. Ctrl+M revient à la page. F1 montre l’aide, ' +
        'Échap mène à la barre de menus, les flèches y choisissent. Ce que le programme écrit est lu ; ' +
        'Alt+I lit les valeurs de la bande d’infos.',
      keys: 'Clavier : Tab parcourt la page. Dans l’image toutes les touches sont au programme ; Ctrl+M revient à la ' +
        'page (et de nouveau à l’image). Alt+I lit les valeurs de la bande d’infos.',
      contrast: 'Projecteur / contraste élevé (couleurs inversées, /i)',
      typing: 'Texte pour le programme',
      keyNames: { plus: '+ : image suivante', minus: '− : une image en arrière', esc: 'Échap', f1: 'F1 : aide',
        f2: 'F2 : bande d’infos', f3: 'F3 : ligne de référence', f4: 'F4 : enregistreur', f5: 'F5 : amortissement',
        f12: 'F12 : capture d’écran' }
    }
  };
  var T = TEXTS[document.documentElement.lang] || TEXTS.de;

  canvas.setAttribute('aria-label', T.canvas);
  document.getElementById('orv-screen-about').textContent = T.about;
  document.getElementById('orv-keyhint').textContent = T.keys;
  document.getElementById('orv-contrast-text').textContent = T.contrast;
  document.getElementById('orv-typing-text').textContent = T.typing;
  Array.prototype.forEach.call(document.querySelectorAll('[data-orv-key]'), function (b) {
    var name = T.keyNames[b.getAttribute('data-orv-key')];
    if (name) { b.title = name; b.setAttribute('aria-label', name); }
  });

  // ---- the live region. Texts said in one turn of the program that belong together make one
  // line: a message box with its "continue" line, the help box's lines, a menu title or entry with
  // its help line, the info strip's two lines. The status line and the mode title are said when
  // they change; the region keeps the last few lines.
  var KIND = ['status', 'mode', 'message', 'help', 'menu', 'entry', 'menuhelp', 'info'];
  var region = document.getElementById('orv-said');
  var KEEP = 6;
  var last = {};          // the last text of each kind (status, mode)
  var open = null;        // the line this turn adds to: { group, el }
  Module.orvSaid = [];    // the lines said lately, as [group, text] (the page's own test reads them)

  // Words written with a blank between the letters ("W E L L E N") read as words.
  function plain(text) {
    return text.replace(/(^|\s)((?:\p{L} ){2,}\p{L})(?=\s|$)/gu, function (m, lead, word) { return lead + word.replace(/ /g, ''); })
      .replace(/\s+/g, ' ').trim();
  }
  function groupOf(kind) {
    return kind === 'menu' || kind === 'entry' || kind === 'menuhelp' ? 'menu' : kind;
  }
  function addLine(kind, text) {
    var group = groupOf(kind);
    if (open && open.group === group && !(kind !== 'menuhelp' && group === 'menu' && open.hasHelp)) {
      open.el.textContent += (group === 'menu' ? ': ' : ' ') + text;
      open.hasHelp = open.hasHelp || kind === 'menuhelp';
      Module.orvSaid[Module.orvSaid.length - 1][1] = open.el.textContent;
      return;
    }
    var el = document.createElement('p');
    el.textContent = text;
    region.appendChild(el);
    while (region.childNodes.length > KEEP) region.removeChild(region.firstChild);
    Module.orvSaid.push([group, text]);
    if (Module.orvSaid.length > 400) Module.orvSaid.splice(0, 200);
    open = { group: group, el: el, hasHelp: kind === 'menuhelp' };
    queueMicrotask(function () { open = null; });
  }
  Module.orvSay = function (kindNumber, text) {
    var kind = KIND[kindNumber] || 'message';
    text = plain(text);
    if (text === '') return;
    if (kind === 'status' || kind === 'mode') {
      if (last[kind] === text) return;
      last[kind] = text;
    }
    addLine(kind, text);
  };
  // The page's own reports (a save the browser refused) in the same region.
  Module.orvSayPage = function (text) { addLine('page', text); };

  // ---- Ctrl+M: from the picture to the page (the first control after it), and back
  function firstAfterCanvas() {
    var all = Array.prototype.filter.call(document.querySelectorAll('button, input, select, a[href], summary, [tabindex]'),
      function (el) { return el.tabIndex >= 0 && !el.disabled && el.getClientRects().length > 0 || el.id === 'orv-import'; });
    for (var i = 0; i < all.length; i++) {
      if (canvas.compareDocumentPosition(all[i]) & Node.DOCUMENT_POSITION_FOLLOWING) return all[i];
    }
    return null;
  }
  window.addEventListener('keydown', function (e) {
    if (!e.ctrlKey || e.altKey || e.metaKey || e.shiftKey || (e.key !== 'm' && e.key !== 'M')) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (document.activeElement === canvas) {
      var next = firstAfterCanvas();
      if (next) next.focus();
    } else {
      canvas.focus();
    }
  }, true);

  // ---- the inverted colours (/i): the projector and high-contrast choice, kept for the next visit
  var contrast = document.getElementById('orv-contrast');
  var inverted = function (w) { return w === '/i' || w === '/I'; };
  contrast.checked = Module.orvQuery.words.some(inverted);
  contrast.addEventListener('change', function () {
    try { window.localStorage.setItem('orvante.scheme', contrast.checked ? 'inverted' : 'normal'); } catch (e) { /* private mode */ }
    var words = Module.orvQuery.words.filter(function (w) { return !inverted(w); });
    if (contrast.checked) words.push('/i');
    Module.orvQuery.words = words;
    Module.orvRestart();
  });

  // ---- the text field while the program reads text: what is typed there goes to the program
  // key by key (Return, Esc and Backspace as well). A finger brings the field up with its keyboard.
  var typing = document.getElementById('orv-typing');
  var field = document.getElementById('orv-type');
  var lastFinger = false;
  window.addEventListener('pointerdown', function (e) { lastFinger = e.pointerType !== 'mouse'; }, true);
  Module.orvWantText = function (on, prompt) {
    Module.orvTextWanted = on;
    if (on) {
      document.getElementById('orv-typing-text').textContent = plain(prompt) || T.typing;
      typing.hidden = false;
      field.value = '';
      if (lastFinger) field.focus({ preventScroll: true });
    } else {
      var had = document.activeElement === field;
      typing.hidden = true;
      field.value = '';
      if (had) canvas.focus({ preventScroll: true });
    }
    if (Module.orvRelayout) Module.orvRelayout();
  };
  field.addEventListener('input', function (e) {
    if (e.isComposing) return;
    Array.from(field.value).forEach(function (ch) { post(K.CHAR, ch.codePointAt(0), 0); });
    field.value = '';
  });
  field.addEventListener('compositionend', function () {
    Array.from(field.value).forEach(function (ch) { post(K.CHAR, ch.codePointAt(0), 0); });
    field.value = '';
  });
  field.addEventListener('beforeinput', function (e) {
    if (e.inputType === 'deleteContentBackward' && field.value === '') {
      post(K.BYTE, 8, 0);
      e.preventDefault();
    }
  });
  field.addEventListener('keydown', function (e) {
    var byte = { Enter: 13, Escape: 27 }[e.key];
    if (e.key === 'Backspace' && field.value === '') byte = 8;
    if (byte === undefined) return;
    post(K.BYTE, byte, 0);
    e.preventDefault();
  });
})();
