// A lesson as a link: "Link teilen" in the side panel puts the current experiment (the record
// "Konfiguration speichern I", II or III would write now) into the address's fragment,
// #cfg=<base64url of the raw-deflated 2810 bytes>, so no server sees it; the page's settings
// words go into the query. The panel shows the link, copies it and draws it as a QR code.
// Opening such a link keeps the experiment in the program's folder under a name of its own
// (never over a different file without asking) and puts that name on the command line, so the
// program opens it as it opens any file named there; a damaged link gets the program's own
// "Falsche Konfigurationsdatei!" (ORVANTE_LINK_FAULT) before the title screen.
// Runs inside orvante.js after lessons_pre.js; pako and qrcode come from vendor/ (npm), loaded
// once the program runs (so nothing of them stands before its start), or at once for a link.
(function () {
  'use strict';

  var RECORD = 2810;
  var MAX_FRAGMENT = 8192;   // a record compresses to far less; anything longer is not ours

  var TEXTS = {
    de: { share: 'Link teilen', start: 'Der Link startet', copy: 'Kopieren', qr: 'QR-Code', close: 'Schließen',
          variants: ['I – mit stehendem Bild', 'II – im Experiment-Modus', 'III – im Nonstop-Lauf'],
          copied: 'Link kopiert.', notCopied: 'Nicht kopiert: bitte den Link markieren und kopieren.',
          linkLabel: 'Link zum Experiment', qrLabel: 'QR-Code des Links', tooLong: 'Zu lang für einen QR-Code.',
          opened: 'Aus dem Link: ', damaged: 'Der Link enthält keine Konfiguration.',
          exists: function (n) { return 'Die Datei ' + n + ' gibt es schon mit anderem Inhalt.'; },
          replace: 'Ersetzen', rename: function (n) { return 'Als ' + n + ' öffnen'; },
          notRunning: 'Das Programm läuft nicht mehr.' },
    en: { share: 'Share link', start: 'The link starts', copy: 'Copy', qr: 'QR code', close: 'Close',
          variants: ['I – with the picture still', 'II – in experiment mode', 'III – in a nonstop run'],
          copied: 'Link copied.', notCopied: 'Not copied: please select the link and copy it.',
          linkLabel: 'Link to the experiment', qrLabel: 'QR code of the link', tooLong: 'Too long for a QR code.',
          opened: 'From the link: ', damaged: 'The link holds no configuration.',
          exists: function (n) { return 'A file ' + n + ' with other contents is already there.'; },
          replace: 'Replace', rename: function (n) { return 'Open as ' + n; },
          notRunning: 'The program is no longer running.' },
    fr: { share: 'Partager le lien', start: 'Le lien démarre', copy: 'Copier', qr: 'Code QR', close: 'Fermer',
          variants: ['I – image immobile', 'II – en mode expérience', 'III – en calcul continu'],
          copied: 'Lien copié.', notCopied: 'Non copié : sélectionnez le lien et copiez-le.',
          linkLabel: 'Lien vers l’expérience', qrLabel: 'Code QR du lien', tooLong: 'Trop long pour un code QR.',
          opened: 'Depuis le lien : ', damaged: 'Le lien ne contient pas de configuration.',
          exists: function (n) { return 'Le fichier ' + n + ' existe déjà avec un autre contenu.'; },
          replace: 'Remplacer', rename: function (n) { return 'Ouvrir sous ' + n; },
          notRunning: 'Le programme ne tourne plus.' }
  };
  var query = Module.orvQuery || { words: [], env: {} };
  var T = TEXTS[query.env.lang] || TEXTS.de;

  // ---- the two libraries: each loaded once; ready() runs when it is there or has failed
  var LIBRARIES = { pako: 'vendor/pako.min.js', qrcode: 'vendor/qrcode.js' };
  var loading = {};
  function library(name, ready) {
    if (typeof window[name] !== 'undefined') { ready(); return; }
    var l = loading[name];
    if (!l) {
      l = loading[name] = { waiting: [] };
      var script = document.createElement('script');
      script.src = LIBRARIES[name];
      script.onload = script.onerror = function () {
        l.done = true;
        l.waiting.splice(0).forEach(function (f) { f(); });
      };
      document.head.appendChild(script);
    }
    if (l.done) ready(); else l.waiting.push(ready);
  }
  Module.orvLibrary = library;

  // ---- the link's encoding: raw deflate at level 9 (zlib's, as orvante-batch --link uses it),
  // base64url without padding
  function base64Url(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
    var s;
    try { s = atob(text.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((text.length + 3) % 4)); } catch (e) { return null; }
    var out = new Uint8Array(s.length);
    for (var i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i);
    return out;
  }
  // Inflates at most one record and a byte: a longer stream is not a configuration, and is
  // never expanded in full.
  function inflateRecord(packed) {
    if (typeof pako === 'undefined') return null;
    var chunks = [], total = 0;
    var inflater = new pako.Inflate({ raw: true, chunkSize: 4096 });
    inflater.onData = function (chunk) {
      total += chunk.length;
      if (total > RECORD) throw new Error('longer than a configuration');
      chunks.push(chunk);
    };
    try { inflater.push(packed, true); } catch (e) { return null; }
    if (!inflater.ended || inflater.err) return null;
    var out = new Uint8Array(total), at = 0;
    chunks.forEach(function (c) { out.set(c, at); at += c.length; });
    return out;
  }
  // The record of a link, or null when it is damaged or carries something else: exactly one
  // record whose identification bytes (0 and 2) are those of the program's files.
  function recordOfFragment(fragment) {
    var m = /^#cfg=([A-Za-z0-9_-]+)$/.exec(fragment);
    if (!m || fragment.length > MAX_FRAGMENT) return null;
    var packed = fromBase64Url(m[1]);
    var record = packed && inflateRecord(packed);
    if (!record || record.length !== RECORD || record[0] !== 11 || record[2] !== 11) return null;
    return record;
  }

  // The page's address without query and fragment, the settings words that differ from the
  // page's defaults, and the record.
  function settingsWords() {
    var env = query.env, words = [];
    if (env.lang && env.lang !== 'de') words.push('lang=' + env.lang);
    if (env.menus && env.menus !== 'de') words.push('menus=' + env.menus);
    if (env.adapter && env.adapter !== 'vga') words.push('adapter=' + env.adapter);
    if (query.words.some(function (w) { return w === '/i' || w === '/I'; })) words.push('/i');
    return words;
  }
  function linkOf(record) {
    var base = window.location.href.replace(/[?#].*$/, '');
    var words = settingsWords();
    return base + (words.length ? '?' + words.join('&') : '') + '#cfg=' + base64Url(pako.deflateRaw(record, { level: 9 }));
  }
  Module.orvLinkOf = linkOf;
  Module.orvRecordOfFragment = recordOfFragment;

  // ---- opening a link: the copy's name is L and seven hex digits of the record's FNV-1a hash,
  // so the same experiment always comes back under the same name
  function nameOf(record, variant) {
    var h = 0x811c9dc5;
    for (var i = 0; i < record.length; ++i) h = Math.imul(h ^ record[i], 0x01000193) >>> 0;
    var hex = ('0000000' + h.toString(16).toUpperCase()).slice(-8);
    return variant === 0 ? 'L' + hex.slice(0, 7) : 'L' + hex.slice(0, 6) + '123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'.charAt(variant - 1);
  }
  function sameBytes(path, record) {
    var old;
    try { old = FS.readFile(path); } catch (e) { return null; }   // no such file
    if (old.length !== record.length) return false;
    for (var i = 0; i < old.length; ++i) if (old[i] !== record[i]) return false;
    return true;
  }
  var dialog = null;
  function makeDialog() {
    dialog = document.createElement('dialog');
    dialog.id = 'orv-share-dialog';
    // Keys inside the dialog are the dialog's, not the program's.
    dialog.addEventListener('keydown', function (e) { e.stopPropagation(); });
    document.body.appendChild(dialog);
    return dialog;
  }
  function button(text, id, onClick) {
    var b = document.createElement('button');
    b.type = 'button';
    b.className = 'orv-button';
    if (id) b.id = id;
    b.textContent = text;
    b.addEventListener('click', onClick);
    return b;
  }
  // A same-named file with other contents: the user chooses, the program waits.
  function ask(name, other, answer) {
    var d = dialog || makeDialog();
    d.textContent = '';
    var p = document.createElement('p');
    p.id = 'orv-share-question';
    p.textContent = T.exists(name + '.cfg');
    d.appendChild(p);
    d.appendChild(button(T.replace, 'orv-share-replace', function () { d.close(); answer(name); }));
    d.appendChild(button(T.rename(other + '.cfg'), 'orv-share-rename', function () { d.close(); answer(other); }));
    d.oncancel = function (e) { e.preventDefault(); };   // Esc is no answer
    d.showModal();
  }
  var opened = null;   // the name a link was opened under, for the panel
  function openLink(workDir, done) {
    var fragment = window.location.hash;
    if (fragment === '' || fragment === '#') { done(); return; }
    // Loaded only now, the record is written as it is at once: as the page's own (quietly).
    var atOnce = true;
    library('pako', function () {
      if (atOnce || !Module.orvFiles) openRecord(workDir, recordOfFragment(fragment), done);
      else Module.orvFiles.quietly(function () { openRecord(workDir, recordOfFragment(fragment), done); });
    });
    atOnce = false;
  }
  function openRecord(workDir, record, done) {
    if (!record) {
      ENV.ORVANTE_LINK_FAULT = '1';
      opened = { fault: true };
      done();
      return;
    }
    // The first name that is free or holds this very record; the first one is asked about.
    var name = nameOf(record, 0), other = name;
    for (var k = 1; k <= 35; ++k) {
      other = nameOf(record, k);
      if (sameBytes(workDir + '/' + other + '.cfg', record) !== false) break;
    }
    function use(chosen) {
      var path = workDir + '/' + chosen + '.cfg';
      if (sameBytes(path, record) !== true) {
        FS.writeFile(path, record);
        if (Module.orvSyncToBrowser) Module.orvSyncToBrowser();
      }
      Module['arguments'].push(chosen + '.cfg');
      opened = { name: chosen + '.cfg' };
      done();
    }
    if (sameBytes(workDir + '/' + name + '.cfg', record) === false) ask(name, other, use);
    else use(name);
  }

  // After the files kept in the browser are read (orvante_pre.js) and the lessons are offered
  // (lessons_pre.js), before the program starts.
  var lessonsLoaded = Module.orvFilesLoaded;
  var linkDone = null;
  Module.orvFilesLoaded = function (workDir, kept) {
    if (lessonsLoaded) lessonsLoaded(workDir, kept);
    openLink(workDir, function () {
      if (linkDone) linkDone();
      linkDone = function () {};
    });
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (linkDone) return;   // already done
    addRunDependency('orv-link');
    linkDone = function () { removeRunDependency('orv-link'); };
  });

  // ---- the side panel
  var panel = document.getElementById('orv-panel');
  var section = document.getElementById('orv-share') || document.createElement('section');
  if (!section.parentNode) {
    section.id = 'orv-share';
    panel.insertBefore(section, document.getElementById('orv-lessons'));
  }
  section.className = 'orv-section';
  section.hidden = false;
  var shareButton = button(T.share, 'orv-share-button', function () { show(); });
  shareButton.setAttribute('aria-controls', 'orv-share-box');
  shareButton.setAttribute('aria-expanded', 'false');
  var box = document.createElement('div');
  box.id = 'orv-share-box';
  box.hidden = true;
  var variantLabel = document.createElement('label');
  variantLabel.className = 'orv-field';
  var variantText = document.createElement('span');
  variantText.textContent = T.start;
  var variantSelect = document.createElement('select');
  variantSelect.id = 'orv-share-variant';
  T.variants.forEach(function (text, i) {
    var o = document.createElement('option');
    o.value = String(i + 1);
    o.textContent = text;
    variantSelect.appendChild(o);
  });
  variantLabel.appendChild(variantText);
  variantLabel.appendChild(variantSelect);
  var linkField = document.createElement('textarea');
  linkField.id = 'orv-share-link';
  linkField.readOnly = true;
  linkField.rows = 3;
  linkField.setAttribute('aria-label', T.linkLabel);
  linkField.spellcheck = false;
  var copyButton = button(T.copy, 'orv-share-copy', copy);
  var qrButton = button(T.qr, 'orv-share-qr', showQr);
  var shareStatus = document.createElement('p');
  shareStatus.id = 'orv-share-status';
  shareStatus.setAttribute('role', 'status');
  [variantLabel, linkField, copyButton, qrButton].forEach(function (e) { box.appendChild(e); });
  [shareButton, box, shareStatus].forEach(function (e) { section.appendChild(e); });

  function say(text) { shareStatus.textContent = text; }
  function makeLink() {
    if (typeof Module._orv_share_config !== 'function' || Module.orvExitCode !== undefined) {
      say(T.notRunning);
      return null;
    }
    if (typeof pako === 'undefined') return null;   // not loaded (yet): nothing to show
    var at = Module._orv_share_config(Number(variantSelect.value));
    var link = linkOf(HEAPU8.slice(at, at + RECORD));
    linkField.value = link;
    Module.orvSharedLink = link;
    return link;
  }
  function show() {
    box.hidden = false;
    shareButton.setAttribute('aria-expanded', 'true');
    say('');
    library('pako', function () { if (makeLink()) linkField.select(); });
  }
  variantSelect.addEventListener('change', function () { makeLink(); });
  function copy() {
    library('pako', copyLink);
  }
  function copyLink() {
    var link = makeLink();
    if (!link) return;
    function fallback() {
      linkField.focus();
      linkField.select();
      var ok = false;
      try { ok = document.execCommand('copy'); } catch (e) { ok = false; }
      say(ok ? T.copied : T.notCopied);
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(function () { say(T.copied); }, fallback);
    } else {
      fallback();
    }
  }
  // The QR code, large enough to scan from the back of a classroom: drawn on a canvas from the
  // modules qrcode-generator computes (error correction L, the smallest code for long links).
  function showQr() {
    library('pako', function () { library('qrcode', drawQr); });
  }
  function drawQr() {
    var link = makeLink();
    if (!link || typeof qrcode === 'undefined') return;
    var code;
    try {
      code = qrcode(0, 'L');
      code.addData(link, 'Byte');
      code.make();
    } catch (e) {
      say(T.tooLong);
      return;
    }
    var n = code.getModuleCount(), quiet = 4;
    var side = Math.min(window.innerWidth, window.innerHeight) - 120;
    var cell = Math.max(2, Math.floor(side / (n + 2 * quiet)));
    var canvas = document.createElement('canvas');
    canvas.id = 'orv-share-qrcode';
    canvas.width = canvas.height = cell * (n + 2 * quiet);
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', T.qrLabel);
    var g = canvas.getContext('2d');
    g.fillStyle = '#ffffff';
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.fillStyle = '#000000';
    for (var r = 0; r < n; ++r) {
      for (var c = 0; c < n; ++c) if (code.isDark(r, c)) g.fillRect((c + quiet) * cell, (r + quiet) * cell, cell, cell);
    }
    Module.orvQrModules = n;
    var d = dialog || makeDialog();
    d.textContent = '';
    d.oncancel = null;
    d.appendChild(canvas);
    d.appendChild(button(T.close, 'orv-share-close', function () { d.close(); }));
    d.onclose = function () { qrButton.focus(); };
    d.showModal();
  }

  Module.orvShareOpened = function () { return opened; };
  var shown = false;
  function tellOpened() {
    if (shown || !opened) return;
    shown = true;
    var line = document.getElementById('orv-status');
    var text = opened.fault ? T.damaged : T.opened + opened.name;
    say(text);
    if (line) line.textContent = text;
  }
  var runtimeInitialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    tellOpened();
    // After the program's first turn (its first picture is shown by then).
    setTimeout(function () {
      library('pako', function () {});
      library('qrcode', function () {});
    }, 0);
    if (runtimeInitialized) runtimeInitialized.apply(this, arguments);
  };
})();
