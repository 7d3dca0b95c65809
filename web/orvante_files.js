// The program's folder kept in the browser, one IndexedDB record a file: a write stores that file
// alone, a removal removes that file alone, so a tab never takes away what another tab saved or
// imported. Other tabs hear of each change (BroadcastChannel) and take the file into their folder
// at once; a tab that comes to the front reads the records again. Where the browser keeps no
// files (site data blocked, no IndexedDB) the program runs with files for this visit only and the
// panel says so; a write the browser refuses (its quota) is reported in the page's language; the
// browser is asked to keep the files (persistent storage) and its answer is shown.
// The records are those earlier versions of the page wrote (database "/orvante", store
// "FILE_DATA", the path as key, { timestamp, mode, contents }), so files saved before stay.
// Runs inside orvante.js after orvante_pre.js, which calls Module.orvFiles.start in preRun.
(function () {
  'use strict';

  var WORK_DIR = '/orvante';
  var DB_NAME = '/orvante', DB_VERSION = 21, STORE = 'FILE_DATA';
  var OPEN_WAIT_MS = 5000;   // a database that neither opens nor fails: files for this visit

  var TEXTS = {
    de: { kept: 'Dateien bleiben in diesem Browser.',
          persistent: 'Der Browser hält die Dateien dauerhaft.',
          mayClear: 'Der Browser darf die Dateien bei Platzmangel löschen.',
          visit: 'Dateien nur für diesen Besuch: dieser Browser speichert für die Seite nichts. Exportieren sichert sie.',
          stored: 'Gespeichert: ', visitStored: 'Gespeichert (nur für diesen Besuch): ', notKept: 'Nicht gespeichert (der Browser hat es abgelehnt): ',
          full: ' – kein Platz mehr im Browser. Bitte Dateien exportieren.' },
    en: { kept: 'Files stay in this browser.',
          persistent: 'The browser keeps the files for good.',
          mayClear: 'The browser may clear the files when it runs short of space.',
          visit: 'Files for this visit only: this browser keeps nothing for the page. Export saves them.',
          stored: 'Saved: ', visitStored: 'Saved (for this visit only): ', notKept: 'Not saved (the browser refused it): ',
          full: ' – no room left in the browser. Please export the files.' },
    fr: { kept: 'Les fichiers restent dans ce navigateur.',
          persistent: 'Le navigateur garde les fichiers durablement.',
          mayClear: 'Le navigateur peut effacer les fichiers s’il manque de place.',
          visit: 'Fichiers pour cette visite seulement : ce navigateur ne garde rien pour la page. L’export les sauve.',
          stored: 'Enregistré : ', visitStored: 'Enregistré (pour cette visite seulement) : ', notKept: 'Non enregistré (refusé par le navigateur) : ',
          full: ' – plus de place dans le navigateur. Exportez les fichiers.' }
  };
  var lang = (Module.orvQuery && Module.orvQuery.env.lang) || 'de';
  var T = TEXTS[lang] || TEXTS.de;

  var db = null;
  var kept = false;            // the folder lives in the browser
  var channel = null;
  var applying = false;        // writing what another tab stored: not stored again
  var dirty = new Set();
  var quiet = new Set();       // written by the page itself (the ready lessons): no confirmation
  var quietly = false;
  var flushing = false;
  var waiting = [];            // resolved once everything written is stored
  var notes = { storage: '', persist: '' };

  function under(path) { return typeof path === 'string' && path.indexOf(WORK_DIR + '/') === 0; }
  // The program renames and removes by the names it knows, relative to the working folder.
  function absolute(path) {
    if (typeof path !== 'string' || path === '' || path[0] === '/') return path;
    return (FS.cwd() + '/' + path).replace(/\/(\.\/)+/g, '/').replace(/\/{2,}/g, '/');
  }
  function nameOf(path) { return path.slice(WORK_DIR.length + 1); }
  // The temporary file of a safe write: stored only as its target.
  function temporary(path) { return /\.tmp[A-Za-z0-9]{6}$/.test(path); }

  function showNote() {
    var el = document.getElementById('orv-storage');
    if (el) el.textContent = [notes.storage, notes.persist].filter(Boolean).join(' ');
  }
  function status(text) {
    var el = document.getElementById('orv-status');
    if (el) el.textContent = text;
  }
  function changed() { if (Module.orvFolderChanged) Module.orvFolderChanged(); }

  // ---- reading and writing records
  function openDatabase(done) {
    var finished = false;
    // Always later than this turn: the ready lessons are unpacked by a preRun that runs after ours.
    function finish(result) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      setTimeout(function () { done(result); }, 0);
    }
    var timer = setTimeout(function () { finish(null); }, OPEN_WAIT_MS);
    try {
      var idb = window.indexedDB;
      if (!idb) { finish(null); return; }
      var req = idb.open(DB_NAME, DB_VERSION);
      req.onupgradeneeded = function () {
        var store = req.result.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE)
          : req.result.createObjectStore(STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = function () { finish(req.result); };
      req.onerror = function (e) { e.preventDefault(); finish(null); };
      req.onblocked = function () { finish(null); };
    } catch (e) {
      finish(null);
    }
  }
  // What index.html found while the page loaded: done() once the database is open and read
  // (early.done) or known to hold nothing (early.empty, still opening), or it gave no answer;
  // always after the turn that asks (the ready lessons are unpacked by a preRun after ours),
  // but before the browser's next task, so the program's start waits for nothing else.
  function whenEarly(early, done) {
    var finished = false;
    function finish() {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      Promise.resolve().then(done);
    }
    var timer = setTimeout(finish, OPEN_WAIT_MS);
    if (early.done || early.empty) finish(); else early.waiting.push(finish);
  }
  // The empty folder of a first visit is there before its database: writes wait for it.
  var opening = false;
  function openedLater(early) {
    opening = true;
    var finished = false;
    function finish() {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      opening = false;
      db = early.done ? early.db : null;
      if (!db) {
        kept = false;
        Module.orvFilesKept = false;
        notes.storage = T.visit;
        showNote();
      }
      if (dirty.size && !flushing) {
        flushing = true;
        setTimeout(flush, 0);
      }
    }
    var timer = setTimeout(finish, OPEN_WAIT_MS);
    if (early.done) finish(); else early.waiting.push(finish);
  }
  // Every record of the folder: [{ path, entry }], or null when they cannot be read.
  function readAll(done) {
    try {
      var tx = db.transaction([STORE], 'readonly');
      var store = tx.objectStore(STORE);
      var out = [];
      var req = store.openCursor();
      req.onsuccess = function () {
        var cursor = req.result;
        if (!cursor) return;
        out.push({ path: String(cursor.key), entry: cursor.value });
        cursor.continue();
      };
      tx.oncomplete = function () { done(out); };
      tx.onerror = function (e) { e.preventDefault(); done(null); };
      tx.onabort = function () { done(null); };
    } catch (e) {
      done(null);
    }
  }
  function readSome(paths, done) {
    try {
      var tx = db.transaction([STORE], 'readonly');
      var store = tx.objectStore(STORE);
      var out = [];
      paths.forEach(function (path) {
        var req = store.get(path);
        req.onsuccess = function () { out.push({ path: path, entry: req.result }); };
      });
      tx.oncomplete = function () { done(out); };
      tx.onerror = function (e) { e.preventDefault(); done(null); };
    } catch (e) {
      done(null);
    }
  }
  function localTime(path) {
    try { return FS.stat(path).mtime.getTime(); } catch (e) { return null; }
  }
  // A record into the folder (newer than what is there) or, with no record, the file away.
  function apply(path, entry, removeMissing) {
    if (!under(path) || nameOf(path).indexOf('/') >= 0) return false;
    applying = true;
    try {
      if (entry && entry.contents && FS.isFile(entry.mode)) {
        var t = entry.timestamp instanceof Date ? entry.timestamp.getTime() : Number(entry.timestamp) || Date.now();
        var have = localTime(path);
        if (have !== null && have >= t) return false;
        FS.writeFile(path, entry.contents);
        FS.chmod(path, entry.mode);
        FS.utime(path, t, t);
        return true;
      }
      if (!entry && removeMissing && localTime(path) !== null) {
        FS.unlink(path);
        return true;
      }
    } catch (e) {
      console.warn('ORVANTE: file not taken from the browser:', path, e);
    } finally {
      applying = false;
    }
    return false;
  }

  // The files changed since the last flush, each stored or removed in one transaction.
  function markDirty(path) {
    if (applying || !under(path)) return;
    dirty.add(path);
    if (quietly) quiet.add(path); else quiet.delete(path);
    if (!flushing) {
      flushing = true;
      setTimeout(flush, 0);
    }
  }
  function flush() {
    if (opening) { flushing = false; return; }   // openedLater flushes
    var paths = Array.from(dirty);
    dirty.clear();
    if (paths.length === 0) {
      flushing = false;
      waiting.splice(0).forEach(function (resolve) { resolve(); });
      return;
    }
    var stored = [], removed = [];
    var puts = [];
    paths.forEach(function (path) {
      var stat = null;
      try { stat = FS.stat(path); } catch (e) { /* gone */ }
      if (stat && FS.isFile(stat.mode)) {
        puts.push({ path: path, entry: { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) } });
      } else {
        removed.push(path);
      }
    });
    var confirm = [];
    puts.forEach(function (p) {
      if (temporary(p.path)) return;
      stored.push(nameOf(p.path));
      if (!quiet.has(p.path) && /\.(cfg|dat)$/i.test(p.path)) confirm.push(nameOf(p.path));
    });
    paths.forEach(function (p) { quiet.delete(p); });
    function done(error) {
      Module.orvSyncs = (Module.orvSyncs || 0) + 1;
      if (error) {
        var text = T.notKept + stored.join(', ') + (error.name === 'QuotaExceededError' ? T.full : '');
        status(text);
        if (Module.orvSayPage) Module.orvSayPage(text);
        Module.orvRefused = (Module.orvRefused || []).concat(stored);
      } else if (confirm.length) {
        status((kept ? T.stored : T.visitStored) + confirm.join(', '));
      }
      if (!error && channel) {
        try { channel.postMessage({ paths: puts.map(function (p) { return p.path; }).concat(removed) }); } catch (e) { /* gone */ }
      }
      if (dirty.size) { flush(); return; }
      flushing = false;
      waiting.splice(0).forEach(function (resolve) { resolve(); });
    }
    if (!kept) { done(null); return; }
    try {
      var tx = db.transaction([STORE], 'readwrite');
      var store = tx.objectStore(STORE);
      puts.forEach(function (p) { store.put(p.entry, p.path); });
      removed.forEach(function (path) { store.delete(path); });
      tx.oncomplete = function () { done(null); };
      tx.onerror = function (e) { e.preventDefault(); };
      tx.onabort = function () { done(tx.error || new Error('aborted')); };
    } catch (e) {
      done(e);
    }
  }

  // Every write, rename and removal in the working folder, as the program and the page make them.
  function watchWrites() {
    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      var wrote = (stream.flags & 3) !== 0 && under(stream.path);
      var path = stream.path;
      var r = close.apply(FS, arguments);
      if (wrote) { markDirty(path); if (!applying) changed(); }
      return r;
    };
    FS.rename = function (from, to) {
      var r = rename.apply(FS, arguments);
      markDirty(absolute(from));
      markDirty(absolute(to));
      changed();
      return r;
    };
    FS.unlink = function (path) {
      var r = unlink.apply(FS, arguments);
      markDirty(absolute(path));
      if (!applying) changed();
      return r;
    };
  }

  // ---- other tabs
  function listen() {
    if (typeof BroadcastChannel === 'function') {
      try {
        channel = new BroadcastChannel('orvante-files');
        channel.onmessage = function (e) {
          var paths = (e.data && e.data.paths) || [];
          readSome(paths.filter(under), function (records) {
            if (!records) return;
            var any = false;
            records.forEach(function (r) { any = apply(r.path, r.entry, true) || any; });
            if (any) changed();
          });
        };
      } catch (e) { channel = null; }
    }
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState !== 'visible') return;
      readAll(function (records) {
        if (!records) return;
        var any = false;
        records.forEach(function (r) { any = apply(r.path, r.entry, false) || any; });
        if (any) changed();
      });
    });
  }

  function askToKeep() {
    var storage = navigator.storage;
    if (!storage || typeof storage.persist !== 'function') { notes.persist = T.mayClear; showNote(); return; }
    Promise.resolve(storage.persisted ? storage.persisted() : false).then(function (already) {
      return already || storage.persist();
    }).then(function (yes) {
      Module.orvPersistent = !!yes;
      notes.persist = yes ? T.persistent : T.mayClear;
      showNote();
    }).catch(function () { notes.persist = T.mayClear; showNote(); });
  }

  // preRun: the folder, filled from the browser; then ready(keptInBrowser).
  Module.orvFiles = {
    dir: WORK_DIR,
    start: function (ready) {
      FS.mkdir(WORK_DIR);
      FS.chdir(WORK_DIR);
      watchWrites();
      var finish = function (records) {
        kept = records !== null;
        Module.orvFilesKept = kept;
        (records || []).forEach(function (r) { apply(r.path, r.entry, false); });
        notes.storage = kept ? T.kept : T.visit;
        showNote();
        if (kept) { listen(); askToKeep(); }
        ready(kept);
      };
      // Opened and read while the page loaded (index.html), or opened and read now.
      var early = Module.orvFolderEarly;
      if (early) {
        whenEarly(early, function () {
          if (!early.done && early.empty) {
            openedLater(early);
            finish([]);
            return;
          }
          db = early.done ? early.db : null;
          finish(db ? early.records : null);
        });
        return;
      }
      openDatabase(function (opened) {
        db = opened;
        if (db) readAll(finish); else finish(null);
      });
    },
    // Writes of the page itself (fn runs at once) that need no confirmation in the panel.
    quietly: function (fn) {
      quietly = true;
      try { fn(); } finally { quietly = false; }
    },
    // Resolved once every file written so far is stored (or refused).
    settled: function () {
      if (!flushing && dirty.size === 0) return Promise.resolve();
      return new Promise(function (resolve) { waiting.push(resolve); });
    }
  };
})();
