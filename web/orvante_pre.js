// The page's side of the web backend (src/platform/backend_web.cpp): the input queue fed by the
// page's listeners, the yields and sleeps the program waits in, the canvas, the speaker, the
// printer view, the browser-side file system of the working folder, and the command line taken
// from the query string. Runs inside orvante.js before the program starts.
(function () {
  'use strict';

  var WORK_DIR = '/orvante';
  // The browser's database of the working folder is opened here, beside the program's download
  // and compilation, rather than after them: in a fresh profile opening it first takes longer
  // than the rest of the start; the folder's own opening (FS.syncfs below) is then quick.
  try {
    var warm = window.indexedDB && window.indexedDB.open(WORK_DIR);
    if (warm) {
      warm.onsuccess = function () { warm.result.close(); };
      warm.onupgradeneeded = function () { warm.transaction.abort(); };
    }
  } catch (e) { /* no database: the folder's own opening says so */ }
  var canvas = document.getElementById('orv-screen');
  var ctx = canvas.getContext('2d', { alpha: false });

  Module.orvCanvas = canvas;
  Module.orvQueue = [];
  Module.orvWake = null;

  // ---- the command line: ?demo.cfg  ?/0+/i  ?Wellen+in+Ketten  plus lang=, menus= and adapter=
  // Words are separated by '+' or '&'; each is URL-decoded, so %20 keeps a blank inside a word.
  function parseQuery(search) {
    var words = [];
    var env = {};
    search.replace(/^\?/, '').split(/[+&]/).forEach(function (part) {
      if (part === '') return;
      var word = part;
      try { word = decodeURIComponent(part); } catch (e) { /* keep it as written */ }
      var m = /^(lang|menus|adapter)=([A-Za-z]{0,16})$/.exec(word);
      if (m) { env[m[1]] = m[2].toLowerCase(); return; }
      words.push(word);
    });
    return { words: words, env: env };
  }
  var query = parseQuery(window.location.search);
  // What the side panel chose on an earlier visit, unless the address says otherwise: the
  // language there is that of the messages and the menus together.
  function stored(name) {
    try { return window.localStorage.getItem('orvante.' + name); } catch (e) { return null; }
  }
  var storedLang = stored('lang'), storedAdapter = stored('adapter');
  if (query.env.lang === undefined && query.env.menus === undefined && /^(de|en|fr)$/.test(storedLang || '')) {
    query.env.lang = storedLang;
    query.env.menus = storedLang;
  }
  if (query.env.adapter === undefined && /^(vga|ega|herc)$/.test(storedAdapter || '')) query.env.adapter = storedAdapter;
  Module.orvQuery = query;
  Module['arguments'] = query.words;

  // ---- texts of the page in the program's message language
  var TEXTS = {
    de: { import: 'Konfiguration importieren', export: 'Dateien exportieren', none: 'Noch keine Dateien.',
          imported: 'Importiert: ', ended: 'ORVANTE ist beendet.', restart: 'Neu starten',
          rejected: 'Nur .cfg-Dateien: ', stored: 'Gespeichert: ' },
    en: { import: 'Import configuration', export: 'Export files', none: 'No files yet.',
          imported: 'Imported: ', ended: 'ORVANTE has ended.', restart: 'Start again',
          rejected: 'Only .cfg files: ', stored: 'Saved: ' },
    fr: { import: 'Importer une configuration', export: 'Exporter les fichiers', none: 'Aucun fichier.',
          imported: 'Importé : ', ended: 'ORVANTE est terminé.', restart: 'Recommencer',
          rejected: 'Seulement des fichiers .cfg : ', stored: 'Enregistré : ' }
  };
  var T = TEXTS[query.env.lang] || TEXTS.de;
  if (TEXTS[query.env.lang]) document.documentElement.lang = query.env.lang;
  document.getElementById('orv-import-text').textContent = T.import;
  document.getElementById('orv-export').textContent = T.export;
  var statusLine = document.getElementById('orv-status');
  function status(text) { statusLine.textContent = text; }

  // ---- the input queue: [kind, a, b]; kinds as in backend_web.cpp
  var KIND_CHAR = 1, KIND_BYTE = 2, KIND_EXTENDED = 3, KIND_MOVE = 4, KIND_BUTTON = 5, KIND_EXPOSE = 6;
  function post(kind, a, b) {
    Module.orvQueue.push([kind, a | 0, b | 0]);
    if (Module.orvWake) Module.orvWake();
  }
  Module.orvPost = post;
  Module.orvKinds = { CHAR: KIND_CHAR, BYTE: KIND_BYTE, EXTENDED: KIND_EXTENDED, MOVE: KIND_MOVE, BUTTON: KIND_BUTTON };

  // ---- yields: a MessageChannel turn is far quicker than a timer (which waits 4 ms or more)
  var channel = new MessageChannel();
  var turns = [];
  channel.port1.onmessage = function () {
    var resolve = turns.shift();
    if (resolve) resolve();
  };
  Module.orvTurns = { yields: 0, sleeps: 0, frames: 0 };   // how often the program gave the browser a turn
  Module.orvYield = function () {
    Module.orvTurns.yields++;
    return new Promise(function (resolve) {
      turns.push(resolve);
      channel.port2.postMessage(0);
    });
  };
  Module.orvSleep = function (ms) {
    Module.orvTurns.sleeps++;
    return new Promise(function (resolve) {
      var timer = 0;
      function done() {
        clearTimeout(timer);
        if (Module.orvWake === done) Module.orvWake = null;
        resolve();
      }
      timer = setTimeout(done, Math.max(0, ms));
      Module.orvWake = done;
    });
  };
  // A finished picture waits for the display frame of its slot: the first animation frame from
  // half a refresh before the slot on (so a 60 Hz display takes every one, a faster one every
  // second or third). A hidden page has no animation frames: a timer, and a page hidden while a
  // picture waits lets it go at once.
  var HALF_REFRESH = 1000 / 120;
  var frameDone = null, frameUntil = 0, frameTimer = 0;
  function frameTurn() {
    if (frameDone === null) return;
    if (!document.hidden && performance.now() < frameUntil - HALF_REFRESH) {
      window.requestAnimationFrame(frameTurn);
      return;
    }
    var done = frameDone;
    frameDone = null;
    clearTimeout(frameTimer);
    done();
  }
  document.addEventListener('visibilitychange', function () { if (document.hidden) frameTurn(); });
  Module.orvWaitFrame = function (untilMs) {
    Module.orvTurns.frames++;
    return new Promise(function (resolve) {
      frameDone = resolve;
      frameUntil = untilMs;
      if (document.hidden) frameTimer = setTimeout(frameTurn, Math.max(0, untilMs - performance.now()));
      else window.requestAnimationFrame(frameTurn);
    });
  };

  // ---- the canvas: integer CSS scale of the 4:3 picture (EGA and Hercules are stretched);
  // the classroom part of the page (orvante_classroom.js) puts its own sizing in Module.orvLayout
  function layout() {
    if (Module.orvLayout) {
      Module.orvLayout();
      post(KIND_EXPOSE, 0, 0);
      return;
    }
    var w = canvas.width, h = canvas.height;
    var shownW = w, shownH = Math.round(w * 3 / 4);
    var roomW = window.innerWidth - 150 - 12 * 3;
    var roomH = window.innerHeight - 40 - 12;
    var scale = Math.max(1, Math.floor(Math.min(roomW / shownW, roomH / shownH)));
    canvas.style.width = (shownW * scale) + 'px';
    canvas.style.height = (shownH * scale) + 'px';
    post(KIND_EXPOSE, 0, 0);
  }
  window.addEventListener('resize', layout);
  Module.orvRelayout = layout;
  layout();

  // The program's pixels go to the canvas straight from its memory, through one view that is
  // made again only when the picture moves or the memory grows.
  var image = null, imagePtr = 0;
  Module.orvPresent = function (ptr, w, h, started) {
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      image = null;
      layout();
    }
    if (image === null || imagePtr !== ptr || image.width !== w || image.height !== h || image.data.buffer !== HEAPU8.buffer) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h);
      imagePtr = ptr;
    }
    ctx.putImageData(image, 0, 0);
    Module.orvPictures = (Module.orvPictures || 0) + 1;
    if (Module.orvFirstPictureMs === undefined && started) {
      Module.orvFirstPictureMs = performance.now();   // since the page was opened
      console.log('ORVANTE: first picture after ' + Module.orvFirstPictureMs.toFixed(0) + ' ms');
    }
  };

  // ---- keyboard: characters as code points (the program maps them to its code page), the
  // control keys as their bytes, the cursor block and function keys as extended scan codes
  var EXTENDED = {
    F1: 0x3B, F2: 0x3C, F3: 0x3D, F4: 0x3E, F5: 0x3F, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44, F12: 0x86,
    Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4B, ArrowRight: 0x4D, End: 0x4F,
    ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53
  };
  var BYTES = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
  function inFormControl(target) {
    return target && target !== canvas && /^(INPUT|BUTTON|SELECT|TEXTAREA|A)$/.test(target.tagName);
  }
  window.addEventListener('keydown', function (e) {
    startAudio();
    if (e.ctrlKey && !e.altKey && !e.metaKey && (e.key === 'y' || e.key === 'Y')) {
      post(KIND_BYTE, 25, 0);   // Ctrl+Y clears the formula line
      e.preventDefault();
      return;
    }
    if (e.ctrlKey || e.metaKey || (e.altKey && !e.getModifierState('AltGraph'))) return;
    if (inFormControl(e.target) && (e.key === 'Enter' || e.key === ' ' || e.key === 'Tab')) return;
    var handled = true;
    if (e.code === 'NumpadAdd') post(KIND_BYTE, 43, 0);          // the keypad signs step pictures
    else if (e.code === 'NumpadSubtract') post(KIND_BYTE, 45, 0);
    else if (BYTES[e.key] !== undefined) post(KIND_BYTE, BYTES[e.key], 0);
    else if (e.shiftKey && (e.key === 'F3' || e.key === 'F4')) post(KIND_EXTENDED, e.key === 'F3' ? 0x56 : 0x57, 0);
    else if (EXTENDED[e.key] !== undefined) post(KIND_EXTENDED, EXTENDED[e.key], 0);
    else if (e.key.length > 0 && Array.from(e.key).length === 1) post(KIND_CHAR, e.key.codePointAt(0), 0);
    else handled = false;
    if (handled) e.preventDefault();
  });

  // ---- mouse: positions in screen pixels. A page cannot move the real pointer, so where the
  // program moves its pointer (SetMousePos, a range, a menu placing it on an entry) the page
  // keeps the difference and goes on from there with the real pointer's movements, as if the
  // real pointer had been moved; over the canvas only the program's pointer is visible. The
  // difference melts away as the mouse moves (by a quarter of the distance moved), so the two
  // pointers meet again before the real one runs out of room; it also shrinks where the
  // program's pointer stops at the edge of the screen, and is dropped when the real pointer
  // leaves the page. While there is a difference the real pointer
  // may be beside the canvas with the program's pointer on it: then the whole page (but its
  // buttons) is the program's, without the real pointer shown.
  var held = 0;
  var realX = null, realY = null;   // the real pointer in screen pixels (fractional, unclamped)
  var offX = 0, offY = 0;
  var MELT = 0.25;
  function realPoint(e) {
    var r = canvas.getBoundingClientRect();
    var x = (e.clientX - r.left) * canvas.width / Math.max(1, r.width);
    var y = (e.clientY - r.top) * canvas.height / Math.max(1, r.height);
    var size = Math.sqrt(offX * offX + offY * offY);
    if (realX !== null && size > 0) {
      var moved = Math.sqrt((x - realX) * (x - realX) + (y - realY) * (y - realY));
      var left = Math.max(0, size - MELT * moved);
      setOffset(offX * left / size, offY * left / size);
    }
    realX = x;
    realY = y;
  }
  function along(real, off, size) {
    var p = real + off;
    var c = Math.min(Math.max(p, 0), size - 0.001);
    // Stopped at the edge while the real pointer is still over the canvas: take up the rest.
    if (c !== p && real >= 0 && real < size) off = c - real;
    return [Math.floor(c), off];
  }
  function setOffset(x, y) {
    offX = x;
    offY = y;
    document.body.classList.toggle('orv-moved', offX !== 0 || offY !== 0);
  }
  function postPointer() {
    var ax = along(realX, offX, canvas.width), ay = along(realY, offY, canvas.height);
    setOffset(ax[1], ay[1]);
    Module.orvPointer = [ax[0], ay[0]];
    post(KIND_MOVE, ax[0], ay[0]);
  }
  var pagePanel = document.getElementById('orv-panel');
  var pageHeader = document.querySelector('header');
  function forProgram(e) {
    return e.target === canvas || ((offX !== 0 || offY !== 0) && !pagePanel.contains(e.target) &&
      !pageHeader.contains(e.target));
  }
  // A finger puts the program's pointer where it touches: no difference to keep.
  Module.orvTouchPoint = function (x, y) {
    realX = null;
    realY = null;
    setOffset(0, 0);
    Module.orvPointer = [x, y];
    post(KIND_MOVE, x, y);
  };
  Module.orvWarp = function (x, y) {
    // Movements queued before the program moved its pointer would carry it back.
    Module.orvQueue = Module.orvQueue.filter(function (e) { return e[0] !== KIND_MOVE; });
    Module.orvPointer = [x, y];
    if (realX === null) return;
    setOffset(x + 0.5 - realX, y + 0.5 - realY);
  };
  Module.orvPointerOffset = function () { return [offX, offY]; };
  var BUTTON_BIT = { 0: 0, 1: 2, 2: 1 };   // left, middle, right as the driver numbers them
  window.addEventListener('mousemove', function (e) {
    if (e.sourceCapabilities && e.sourceCapabilities.firesTouchEvents) return;   // a finger's
    if (e.target !== canvas && held === 0 && offX === 0 && offY === 0) return;
    realPoint(e);
    postPointer();
  });
  document.documentElement.addEventListener('mouseleave', function () { setOffset(0, 0); realX = null; realY = null; });
  window.addEventListener('mousedown', function (e) {
    startAudio();
    var bit = BUTTON_BIT[e.button];
    if (bit === undefined || !forProgram(e)) return;
    e.preventDefault();
    if (document.activeElement && document.activeElement !== canvas) document.activeElement.blur();
    canvas.focus({ preventScroll: true });
    realPoint(e);
    postPointer();
    held |= 1 << bit;
    post(KIND_BUTTON, bit, 1);
  });
  window.addEventListener('mouseup', function (e) {
    var bit = BUTTON_BIT[e.button];
    if (bit === undefined || (held & (1 << bit)) === 0) return;
    held &= ~(1 << bit);
    post(KIND_BUTTON, bit, 0);
  });
  window.addEventListener('blur', function () {
    // A button let go outside the page would never be seen: let go of them all.
    for (var bit = 0; bit < 3; ++bit) if (held & (1 << bit)) post(KIND_BUTTON, bit, 0);
    held = 0;
  });
  window.addEventListener('contextmenu', function (e) { if (forProgram(e)) e.preventDefault(); });

  // ---- the speaker: a quiet square wave; browsers allow sound only after the user's first input
  var audio = null, osc = null, gain = null;
  function startAudio() {
    if (audio) { if (audio.state === 'suspended') audio.resume(); return; }
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    try {
      audio = new AC();
      gain = audio.createGain();
      gain.gain.value = 0;
      gain.connect(audio.destination);
      osc = audio.createOscillator();
      osc.type = 'square';
      osc.connect(gain);
      osc.start();
    } catch (e) { audio = null; }
  }
  Module.orvTone = function (hz) {
    if (!audio) return;
    var t = audio.currentTime;
    if (hz > 0) {
      osc.frequency.setValueAtTime(Math.min(hz, audio.sampleRate / 2), t);
      gain.gain.setValueAtTime(0.05, t);
    } else {
      gain.gain.setValueAtTime(0, t);
    }
  };

  // ---- the printer: a listing opens the browser's print dialog with its text, one page per
  // form feed; the program has already carried on whether the user prints or cancels
  Module.orvPrintListing = function (text) {
    Module.orvLastListing = text;
    var old = document.getElementById('orv-print');
    if (old) old.remove();
    var frame = document.createElement('iframe');
    frame.id = 'orv-print';
    frame.setAttribute('aria-hidden', 'true');
    frame.style.cssText = 'position:fixed;width:0;height:0;border:0;visibility:hidden';
    document.body.appendChild(frame);
    var doc = frame.contentDocument;
    var style = doc.createElement('style');
    style.textContent = 'pre{font:10pt monospace;margin:0} pre+pre{break-before:page}';
    doc.head.appendChild(style);
    text.replace(/\r\n/g, '\n').split('\f').forEach(function (page, i, all) {
      if (i === all.length - 1 && page === '') return;
      var pre = doc.createElement('pre');
      pre.textContent = page;
      doc.body.appendChild(pre);
    });
    // After the program's turn: print() holds the page until the dialog closes.
    setTimeout(function () {
      try { frame.contentWindow.focus(); frame.contentWindow.print(); } catch (e) { console.warn(e); }
    }, 0);
  };

  // ---- files: the working folder lives in the browser (IndexedDB) between visits
  var syncing = false, syncAgain = false;
  function syncToBrowser() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    setTimeout(function run() {
      FS.syncfs(false, function (err) {
        if (err) console.warn('ORVANTE: files not kept in the browser:', err);
        if (syncAgain) { syncAgain = false; run(); return; }
        syncing = false;
        Module.orvSyncs = (Module.orvSyncs || 0) + 1;
      });
    }, 0);
  }
  Module.orvSyncToBrowser = syncToBrowser;
  function underWorkDir(path) { return typeof path === 'string' && path.indexOf(WORK_DIR + '/') === 0; }
  function watchWrites() {
    // Every file written, renamed or removed in the working folder is kept at once; the program
    // writes a file and renames it over the old one, so both steps end up in the browser.
    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      var wrote = (stream.flags & 3) !== 0 && underWorkDir(stream.path);
      var r = close.apply(FS, arguments);
      if (wrote) syncToBrowser();
      return r;
    };
    FS.rename = function (from, to) {
      var r = rename.apply(FS, arguments);
      syncToBrowser();
      return r;
    };
    FS.unlink = function (path) {
      var r = unlink.apply(FS, arguments);
      syncToBrowser();
      return r;
    };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (query.env.lang) ENV.ORVANTE_LANGUAGE = query.env.lang;
    if (query.env.menus) ENV.ORVANTE_MENUS = query.env.menus;
    if (query.env.adapter) ENV.ORVANTE_ADAPTER = query.env.adapter;
    FS.mkdir(WORK_DIR);
    FS.mount(IDBFS, {}, WORK_DIR);
    FS.chdir(WORK_DIR);
    addRunDependency('orv-files');
    FS.syncfs(true, function (err) {
      if (err) console.warn('ORVANTE: no files kept in this browser:', err);
      watchWrites();
      if (Module.orvFilesLoaded) Module.orvFilesLoaded(WORK_DIR, !err);   // the ready lessons (lessons_pre.js)
      removeRunDependency('orv-files');
    });
  });

  // ---- import (button or dropping files on the page) and export (downloads)
  function safeName(name) {
    var base = name.replace(/^.*[\\/]/, '').replace(/[^A-Za-z0-9._-]/g, '_');
    return base.replace(/^\.+/, '_').slice(0, 64);
  }
  function importFiles(files) {
    var done = [], rejected = [];
    var left = files.length;
    if (left === 0) return;
    Array.prototype.forEach.call(files, function (file) {
      var name = safeName(file.name);
      if (!/\.cfg$/i.test(name) || file.size > 1 << 20) {
        rejected.push(file.name);
        if (--left === 0) finish();
        return;
      }
      file.arrayBuffer().then(function (buf) {
        FS.writeFile(WORK_DIR + '/' + name, new Uint8Array(buf));
        done.push(name);
      }).catch(function (e) { rejected.push(file.name); }).then(function () {
        if (--left === 0) finish();
      });
    });
    function finish() {
      syncToBrowser();
      var text = '';
      if (done.length) text += T.imported + done.join(', ');
      if (rejected.length) text += (text ? ' — ' : '') + T.rejected + rejected.join(', ');
      status(text);
      refreshExportList();
    }
  }
  Module.orvImportFiles = importFiles;
  var importInput = document.getElementById('orv-import');
  importInput.addEventListener('change', function () {
    importFiles(importInput.files);
    importInput.value = '';
    canvas.focus({ preventScroll: true });
  });
  document.addEventListener('dragover', function (e) {
    e.preventDefault();
    document.body.classList.add('orv-dragging');
  });
  document.addEventListener('dragleave', function (e) {
    if (e.target === document.documentElement || e.target === document.body) document.body.classList.remove('orv-dragging');
  });
  document.addEventListener('drop', function (e) {
    e.preventDefault();
    document.body.classList.remove('orv-dragging');
    if (e.dataTransfer && e.dataTransfer.files) importFiles(e.dataTransfer.files);
  });

  var exportList = document.getElementById('orv-export-list');
  var exportUrls = [];
  function refreshExportList() {
    if (exportList.hidden) return;
    exportUrls.forEach(function (u) { URL.revokeObjectURL(u); });
    exportUrls = [];
    exportList.textContent = '';
    var names = [];
    try {
      names = FS.readdir(WORK_DIR).filter(function (n) {
        return n !== '.' && n !== '..' && FS.isFile(FS.stat(WORK_DIR + '/' + n).mode);
      }).sort();
    } catch (e) { names = []; }
    if (names.length === 0) {
      var li = document.createElement('li');
      li.textContent = T.none;
      exportList.appendChild(li);
    }
    names.forEach(function (n) {
      var url = URL.createObjectURL(new Blob([FS.readFile(WORK_DIR + '/' + n)], { type: 'application/octet-stream' }));
      exportUrls.push(url);
      var a = document.createElement('a');
      a.href = url;
      a.download = n;
      a.textContent = n;
      var li = document.createElement('li');
      li.appendChild(a);
      exportList.appendChild(li);
    });
  }
  document.getElementById('orv-export').addEventListener('click', function (e) {
    exportList.hidden = !exportList.hidden;
    refreshExportList();
    e.currentTarget.blur();
    canvas.focus({ preventScroll: true });
  });

  // ---- the text console (messages before and after graphics) and the end of the program
  var consoleBox = document.getElementById('orv-console');
  Module.print = function (text) {
    console.log(text);
    consoleBox.textContent += text + '\n';
  };
  Module.printErr = function (text) { console.warn(text); };
  Module.onExit = function (code) {
    Module.orvExitCode = code;
    consoleBox.hidden = false;
    consoleBox.textContent += T.ended + '\n';
    var again = document.createElement('button');
    again.type = 'button';
    again.className = 'orv-button';
    again.textContent = T.restart;
    again.addEventListener('click', function () { window.location.reload(); });
    consoleBox.after(again);
  };
  Module.onRuntimeInitialized = function () { canvas.focus({ preventScroll: true }); };
})();
