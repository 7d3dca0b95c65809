// The page's side of the web backend (src/platform/backend_web.cpp): the input queue fed by the
// page's listeners, the yields and sleeps the program waits in, the canvas, the speaker, the
// printer view, the browser-side file system of the working folder, and the command line taken
// from the query string. Runs inside orvante.js before the program starts.
(function () {
  'use strict';

  var WORK_DIR = '/orvante';
  // The program's code, compiled while the page loads (index.html starts it); otherwise, or when
  // that failed, fetched and compiled here.
  Module.instantiateWasm = function (imports, ready) {
    Promise.resolve(Module.orvWasm).then(function (compiled) {
      if (compiled) return compiled;
      return fetch('orvante.wasm', { credentials: 'same-origin' }).then(function (r) {
        if (!r.ok) throw new Error('orvante.wasm: ' + r.status);
        return r.arrayBuffer();
      }).then(function (bytes) { return WebAssembly.compile(bytes); });
    }).then(function (compiled) {
      return WebAssembly.instantiate(compiled, imports).then(function (instance) { ready(instance, compiled); });
    }).catch(function (e) {
      Module.printErr('ORVANTE: the program could not be loaded: ' + e);
      abort(e);
    });
    return {};
  };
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
  // The page's settings kept in the browser for the next visit ("orvante.NAME"), read and written
  // here for every part of the page (a browser in private mode keeps none).
  function stored(name) {
    try { return window.localStorage.getItem('orvante.' + name); } catch (e) { return null; }
  }
  Module.orvStored = stored;
  Module.orvRemember = function (name, value) {
    try { window.localStorage.setItem('orvante.' + name, value); } catch (e) { /* private mode */ }
  };
  // What the side panel chose on an earlier visit, unless the address says otherwise: the
  // language there is that of the messages and the menus together.
  var storedLang = stored('lang'), storedAdapter = stored('adapter');
  if (query.env.lang === undefined && query.env.menus === undefined && /^(de|en|fr)$/.test(storedLang || '')) {
    query.env.lang = storedLang;
    query.env.menus = storedLang;
  }
  if (query.env.adapter === undefined && /^(vga|ega|herc)$/.test(storedAdapter || '')) query.env.adapter = storedAdapter;
  // The projector's inverted colours, chosen in the panel on an earlier visit.
  if (stored('scheme') === 'inverted' && !query.words.some(function (w) { return w === '/i' || w === '/I'; })) query.words.push('/i');
  Module.orvQuery = query;
  Module['arguments'] = query.words;

  // ---- texts of the page in the program's message language
  var TEXTS = {
    de: { import: 'Konfiguration importieren', export: 'Dateien exportieren', none: 'Noch keine Dateien.',
          imported: 'Importiert: ', ended: 'ORVANTE ist beendet.', restart: 'Neu starten',
          rejected: 'Nur .cfg-Dateien: ',
          badAdapter: '„adapter=%s“: diese Grafikkarte kennt ORVANTE nicht (vga, ega oder herc).' },
    en: { import: 'Import configuration', export: 'Export files', none: 'No files yet.',
          imported: 'Imported: ', ended: 'ORVANTE has ended.', restart: 'Start again',
          rejected: 'Only .cfg files: ',
          badAdapter: '“adapter=%s”: ORVANTE knows no such graphics adapter (vga, ega or herc).' },
    fr: { import: 'Importer une configuration', export: 'Exporter les fichiers', none: 'Aucun fichier.',
          imported: 'Importé : ', ended: 'ORVANTE est terminé.', restart: 'Recommencer',
          rejected: 'Seulement des fichiers .cfg : ',
          badAdapter: '« adapter=%s » : ORVANTE ne connaît pas cette carte graphique (vga, ega ou herc).' }
  };
  var T = TEXTS[query.env.lang] || TEXTS.de;
  var badAdapter = !!query.env.adapter && !/^(vga|ega|herc)$/.test(query.env.adapter);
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

  // ---- the canvas: its size on the page is the classroom part's (orvante_classroom.js puts it
  // in Module.orvLayout and lays the canvas out first when it has loaded); every layout
  // presents the next frame whatever changed
  function layout() {
    if (Module.orvLayout) Module.orvLayout();
    post(KIND_EXPOSE, 0, 0);
  }
  window.addEventListener('resize', layout);
  Module.orvRelayout = layout;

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
  var SHIFTED = { F7: 0x5A, F8: 0x5B, F12: 0x88 };   // Shift with F7, F8, F12
  // Keys are the program's on the canvas. Elsewhere Tab moves the focus; a field or a select box
  // keeps every key (arrows, letters), a button, a link or a lesson's notes Enter and the space
  // bar; the rest still reaches the program. The page's own keys (Ctrl+M, F11) come before this.
  function forProgramKeys(e) {
    var t = e.target;
    if (t === canvas) return true;
    if (e.key === 'Tab') return false;
    if (t && (/^(INPUT|SELECT|TEXTAREA)$/.test(t.tagName) || t.isContentEditable)) return false;
    if (t && /^(BUTTON|A|SUMMARY)$/.test(t.tagName) && (e.key === 'Enter' || e.key === ' ')) return false;
    return true;
  }
  window.addEventListener('keydown', function (e) {
    startAudio();
    if (!forProgramKeys(e) || e.defaultPrevented) return;
    if (e.altKey && !e.ctrlKey && !e.metaKey && (e.key === 'i' || e.key === 'I' || e.code === 'KeyI')) {
      post(KIND_EXTENDED, 0x17, 0);   // Alt+I: the info strip's values for a screen reader
      e.preventDefault();
      return;
    }
    if (e.ctrlKey && !e.altKey && !e.metaKey && (e.key === 'y' || e.key === 'Y')) {
      post(KIND_BYTE, 25, 0);   // Ctrl+Y clears the formula line
      e.preventDefault();
      return;
    }
    if (e.ctrlKey || e.metaKey || (e.altKey && !e.getModifierState('AltGraph'))) return;
    var handled = true;
    if (e.code === 'NumpadAdd') post(KIND_BYTE, 43, 0);          // the keypad signs step pictures
    else if (e.code === 'NumpadSubtract') post(KIND_BYTE, 45, 0);
    else if (BYTES[e.key] !== undefined) post(KIND_BYTE, BYTES[e.key], 0);
    else if (e.shiftKey && (e.key === 'F3' || e.key === 'F4')) post(KIND_EXTENDED, e.key === 'F3' ? 0x56 : 0x57, 0);
    else if (e.shiftKey && SHIFTED[e.key] !== undefined) post(KIND_EXTENDED, SHIFTED[e.key], 0);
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
  // The program's top rows open its menu bar (the top 18) and stop a nonstop run (the top 35), and
  // the page's buttons lie just above them: a mouse on its way to a button crosses them, which must
  // do neither. So a movement into those rows from below waits a moment, and leaving the canvas
  // meanwhile, for the page, drops it; a button pressed there takes it at once.
  var BAR_ROWS = 35, CROSS_MS = 150;
  var pendingMove = null, pendingTimer = 0;
  function sendMove(x, y) {
    Module.orvPointer = [x, y];
    post(KIND_MOVE, x, y);
  }
  function flushPending() {
    if (pendingTimer) clearTimeout(pendingTimer);
    pendingTimer = 0;
    var p = pendingMove;
    pendingMove = null;
    if (p) sendMove(p[0], p[1]);
  }
  function dropPending() {
    if (pendingTimer) clearTimeout(pendingTimer);
    pendingTimer = 0;
    pendingMove = null;
  }
  function postPointer(mayWait) {
    var ax = along(realX, offX, canvas.width), ay = along(realY, offY, canvas.height);
    setOffset(ax[1], ay[1]);
    var from = Module.orvPointer;
    if (mayWait && held === 0 && ay[0] < BAR_ROWS && (pendingMove || !from || from[1] >= BAR_ROWS)) {
      pendingMove = [ax[0], ay[0]];
      if (!pendingTimer) pendingTimer = setTimeout(flushPending, CROSS_MS);
      return;
    }
    dropPending();
    sendMove(ax[0], ay[0]);
  }
  Module.orvPendingMove = function () { return pendingMove; };
  var pagePanel = document.getElementById('orv-panel');
  var pageHeader = document.querySelector('header');
  function onPageControls(target) {
    return pagePanel.contains(target) || pageHeader.contains(target);
  }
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
    if (e.target !== canvas && (onPageControls(e.target) || (held === 0 && offX === 0 && offY === 0))) {
      dropPending();
      return;
    }
    realPoint(e);
    postPointer(true);
  });
  canvas.addEventListener('mouseleave', function () { if (offX === 0 && offY === 0) dropPending(); });
  document.documentElement.addEventListener('mouseleave', function () { setOffset(0, 0); realX = null; realY = null; });
  window.addEventListener('mousedown', function (e) {
    startAudio();
    var bit = BUTTON_BIT[e.button];
    if (bit === undefined || !forProgram(e)) return;
    e.preventDefault();
    if (document.activeElement && document.activeElement !== canvas) document.activeElement.blur();
    canvas.focus({ preventScroll: true });
    realPoint(e);
    flushPending();
    postPointer(false);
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

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (query.env.lang) ENV.ORVANTE_LANGUAGE = query.env.lang;
    if (query.env.menus) ENV.ORVANTE_MENUS = query.env.menus;
    // An adapter word the page has no adapter for: the program would name it on stderr and start
    // on VGA; the page says so over the picture instead and offers the start without the word.
    if (badAdapter) {
      addRunDependency('orv-bad-adapter');
      Module.onExit(1);
      return;
    }
    if (query.env.adapter) ENV.ORVANTE_ADAPTER = query.env.adapter;
    // The folder kept in the browser (orvante_files.js), then the ready lessons (lessons_pre.js),
    // once their file (orvante.data) has arrived too.
    addRunDependency('orv-files');
    Module.orvFiles.start(function (kept) {
      afterLessons(function () {
        if (Module.orvFilesLoaded) Module.orvFiles.quietly(function () { Module.orvFilesLoaded(WORK_DIR, kept); });
        removeRunDependency('orv-files');
      });
    });
  });
  // The lessons' file is unpacked all at once, then its run dependency ends: each change of the
  // dependencies looks again, and the rest follows once the unpacking is over (a microtask: before
  // the browser's next task).
  function lessonsThere() {
    try { return FS.readdir('/orvante-lessons').length > 2; } catch (e) { return false; }
  }
  function afterLessons(go) {
    if (lessonsThere()) { go(); return; }
    var before = Module.monitorRunDependencies;
    Module.monitorRunDependencies = function (left) {
      if (before) before(left);
      if (go && lessonsThere()) {
        var now = go;
        go = null;
        Module.monitorRunDependencies = before;
        Promise.resolve().then(now);
      }
    };
  }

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
        Module.orvFiles.quietly(function () { FS.writeFile(WORK_DIR + '/' + name, new Uint8Array(buf)); });
        done.push(name);
      }).catch(function (e) { rejected.push(file.name); }).then(function () {
        if (--left === 0) finish();
      });
    });
    function finish() {
      var text = '';
      if (done.length) text += T.imported + done.join(', ');
      if (rejected.length) text += (text ? ' — ' : '') + T.rejected + rejected.join(', ');
      status(text);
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
  // An open list follows the folder: a file saved, imported or taken from another tab appears.
  var refreshPending = false;
  Module.orvFolderChanged = function () {
    if (exportList.hidden || refreshPending) return;
    refreshPending = true;
    setTimeout(function () { refreshPending = false; refreshExportList(); }, 0);
  };
  var exportButton = document.getElementById('orv-export');
  exportButton.setAttribute('aria-controls', 'orv-export-list');
  exportButton.setAttribute('aria-expanded', 'false');
  exportButton.addEventListener('click', function (e) {
    exportList.hidden = !exportList.hidden;
    exportButton.setAttribute('aria-expanded', exportList.hidden ? 'false' : 'true');
    refreshExportList();
    // Clicked with the mouse: back to the program; from the keyboard the focus stays.
    if (e.detail > 0) {
      e.currentTarget.blur();
      canvas.focus({ preventScroll: true });
    }
  });

  // ---- the text console (messages before and after graphics) and the end of the program
  var consoleBox = document.getElementById('orv-console');
  Module.print = function (text) {
    console.log(text);
    consoleBox.textContent += text + '\n';
  };
  Module.printErr = function (text) { console.warn(text); };
  // The end (the menu's end, or a graphics start that failed): over the picture, in plain text
  // (the console's cursor controls taken out), with the page's own word first and "start again".
  function plain(text) {
    return text.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '').replace(/\x1b./g, '')
      .replace(/[\x00-\x08\x0b-\x1f\x7f]/g, '').replace(/^\n+/, '').replace(/\s+$/, '');
  }
  Module.onExit = function (code) {
    Module.orvExitCode = code;
    var stage = document.getElementById('orv-stage');
    var end = document.createElement('div');
    end.id = 'orv-end';
    end.setAttribute('role', 'alert');
    var head = document.createElement('p');
    head.textContent = badAdapter ? T.badAdapter.replace('%s', query.env.adapter) : T.ended;
    end.appendChild(head);
    var said = plain(consoleBox.textContent);
    if (said) {
      var pre = document.createElement('pre');
      pre.textContent = said;
      end.appendChild(pre);
    }
    var again = document.createElement('button');
    again.type = 'button';
    again.className = 'orv-button';
    again.id = 'orv-restart';
    again.textContent = T.restart;
    again.addEventListener('click', function () {
      if (!badAdapter) { window.location.reload(); return; }
      // The same address without the adapter word the page has no adapter for.
      window.location.search = '?' + window.location.search.replace(/^\?/, '').split(/[+&]/)
        .filter(function (w) { return !/^adapter(=|%3D)/i.test(w); }).join('&');
    });
    end.appendChild(again);
    stage.appendChild(end);
    document.body.classList.add('orv-ended');
    again.focus({ preventScroll: true });
  };
  // After the program's first turn: focusing lays the page out, which would hold its start.
  Module.onRuntimeInitialized = function () { setTimeout(function () { canvas.focus({ preventScroll: true }); }, 0); };
})();
