// The page in a classroom, after web/orvante_pre.js: the canvas as large as its room allows (a
// projector), full screen with the canvas alone (button or F11), the side panel folded away,
// fingers on a tablet or a phone, on-screen keys for devices without a keyboard, and the
// settings of the side panel, kept in the browser for the next visit.
(function () {
  'use strict';

  var canvas = Module.orvCanvas;
  var post = Module.orvPost;
  var K = Module.orvKinds;
  var stage = document.getElementById('orv-stage');
  var panel = document.getElementById('orv-panel');
  var header = document.querySelector('header');
  var GAP = 12;   // the page's padding and gaps (orvante.css)
  var narrowScreen = window.matchMedia('(max-width: 759px), (max-aspect-ratio: 1/1) and (max-width: 1199px)');   // as orvante.css

  var remember = Module.orvRemember;   // the settings kept for the next visit (orvante_pre.js)
  var recalled = Module.orvStored;
  // After a button pressed with the mouse or a finger the keys are the program's again; pressed
  // from the keyboard (a click without a pointer: detail 0) the focus stays where the user is.
  function backToCanvas(button, e) {
    if (e && e.detail === 0) return;
    if (button) button.blur();
    canvas.focus({ preventScroll: true });
  }

  // ---- texts of the page's own controls, in the page's language
  var TEXTS = {
    de: { fullLabel: 'Vollbild', full: 'Vollbild (F11)', panel: 'Seitenleiste ein/aus', lang: 'Sprache (Meldungen und Menüs)', adapter: 'Grafikkarte' },
    en: { fullLabel: 'Full screen', full: 'Full screen (F11)', panel: 'Side panel on/off', lang: 'Language (messages and menus)', adapter: 'Graphics adapter' },
    fr: { fullLabel: 'Plein écran', full: 'Plein écran (F11)', panel: 'Panneau latéral', lang: 'Langue (messages et menus)', adapter: 'Carte graphique' }
  };
  var T = TEXTS[document.documentElement.lang] || TEXTS.de;
  document.getElementById('orv-fullscreen').textContent = T.fullLabel;
  document.getElementById('orv-fullscreen').title = T.full;
  document.getElementById('orv-panel-toggle').title = T.panel;
  document.getElementById('orv-panel-toggle').setAttribute('aria-label', T.panel);   // not "☰"
  document.getElementById('orv-lang-text').textContent = T.lang;
  document.getElementById('orv-adapter-text').textContent = T.adapter;

  // ---- the size of the canvas: the room left beside (or, on a narrow screen, above) the panel
  // and below the header, or the whole screen in full screen; 4:3 (EGA and Hercules are shown
  // stretched to it); a whole-number scale when that fills the room nearly as well (at least 90
  // per cent), otherwise the largest fractional one. Pixels stay sharp (nearest neighbour).
  function fullScreen() {
    return (document.fullscreenElement || document.webkitFullscreenElement) === stage;
  }
  // The viewport as the page lays out in it: the document's client box, which leaves classic
  // scroll bars out and, unlike window.innerWidth, does not grow with content wider than a phone.
  function viewport() {
    var d = document.documentElement;
    return { w: d.clientWidth || window.innerWidth, h: d.clientHeight || window.innerHeight };
  }
  function room() {
    var v = viewport();
    if (fullScreen()) return { w: v.w, h: v.h };
    var w = v.w - 2 * GAP;
    var beside = !narrowScreen.matches && !document.body.classList.contains('orv-folded');
    if (beside) w -= panel.getBoundingClientRect().width + GAP;
    var h = Math.floor(v.h - header.getBoundingClientRect().height - GAP);
    // Beside the picture the panel scrolls within the same height, so the page itself never does.
    panel.style.maxHeight = beside ? h + 'px' : '';
    return { w: Math.floor(w), h: h };
  }
  function scale(w, h, r) {
    var s = Math.max(0.1, Math.min(r.w / w, r.h / h));
    var whole = Math.floor(s);
    return whole >= 1 && whole >= 0.9 * s ? whole : s;
  }
  Module.orvRoom = room;
  Module.orvLayout = function () {
    var w = canvas.width, h = Math.round(canvas.width * 3 / 4);
    var s = scale(w, h, room());
    canvas.style.width = Math.floor(w * s) + 'px';
    canvas.style.height = Math.floor(h * s) + 'px';
    Module.orvScale = s;
  };
  narrowScreen.addEventListener('change', Module.orvRelayout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', Module.orvRelayout);
  // The header wraps onto more lines (a text field comes up, a phone turns): the room changes.
  if (typeof ResizeObserver === 'function') {
    var headerHeight = 0;
    new ResizeObserver(function () {
      var h = header.getBoundingClientRect().height;
      if (h !== headerHeight) { headerHeight = h; Module.orvRelayout(); }
    }).observe(header);
  }

  // ---- full screen: the canvas alone; Esc stays the program's while the browser lets the page
  // keep it (keyboard lock: holding Esc leaves full screen), F11 or the button leave as well
  function enterFullScreen() {
    var request = stage.requestFullscreen || stage.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve(request.call(stage, { navigationUI: 'hide' })).then(function () {
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape', 'F11']).catch(function () {});
    }).catch(function (e) { console.warn('ORVANTE: no full screen:', e && e.message); });
  }
  function leaveFullScreen() {
    var exit = document.exitFullscreen || document.webkitExitFullscreen;
    if (exit) Promise.resolve(exit.call(document)).catch(function () {});
  }
  function toggleFullScreen() {
    if (fullScreen()) leaveFullScreen(); else enterFullScreen();
  }
  Module.orvToggleFullScreen = toggleFullScreen;
  function fullScreenChanged() {
    document.body.classList.toggle('orv-full', fullScreen());
    if (!fullScreen() && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    Module.orvRelayout();
  }
  document.addEventListener('fullscreenchange', fullScreenChanged);
  document.addEventListener('webkitfullscreenchange', fullScreenChanged);
  window.addEventListener('keydown', function (e) {
    if (e.key !== 'F11' || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (!e.repeat) toggleFullScreen();
  }, true);
  var fullButton = document.getElementById('orv-fullscreen');
  fullButton.addEventListener('click', function (e) { toggleFullScreen(); backToCanvas(fullButton, e); });
  // A browser without full screen for the page (a phone's, or one inside a frame): no button.
  var canFull = (document.fullscreenEnabled || document.webkitFullscreenEnabled) &&
    !!(stage.requestFullscreen || stage.webkitRequestFullscreen);
  fullButton.hidden = !canFull;

  // ---- the side panel folded away (remembered)
  var panelButton = document.getElementById('orv-panel-toggle');
  function setFolded(folded) {
    document.body.classList.toggle('orv-folded', folded);
    panelButton.setAttribute('aria-expanded', folded ? 'false' : 'true');
    Module.orvRelayout();
  }
  panelButton.addEventListener('click', function (e) {
    var folded = !document.body.classList.contains('orv-folded');
    remember('panel', folded ? 'folded' : 'open');
    setFolded(folded);
    backToCanvas(panelButton, e);
  });
  if (recalled('panel') === 'folded') setFolded(true);

  // ---- on-screen keys
  var KEYS = { plus: [K.BYTE, 43], minus: [K.BYTE, 45], esc: [K.BYTE, 27], f1: [K.EXTENDED, 0x3B],
    f2: [K.EXTENDED, 0x3C], f3: [K.EXTENDED, 0x3D], f4: [K.EXTENDED, 0x3E], f5: [K.EXTENDED, 0x3F],
    f12: [K.EXTENDED, 0x86] };
  Array.prototype.forEach.call(document.querySelectorAll('[data-orv-key]'), function (button) {
    button.addEventListener('click', function (e) {
      var k = KEYS[button.getAttribute('data-orv-key')];
      if (k) post(k[0], k[1], 0);
      backToCanvas(button, e);
    });
  });

  // ---- fingers: one that moves drags the program's pointer (in experiment mode the clamp
  // follows it); a tap is a click of the left button; a long press holds the right button until
  // the finger lifts (the clamp lets go), and so does a tap with two fingers, as a click.
  var LONG_PRESS_MS = 500, SLOP_PX = 10, CLICK_MS = 80, TWO_FINGER_TAP_MS = 400;
  var fingers = new Map();   // pointerId -> { x, y, at, moved }
  var longTimer = 0, rightHeld = false, twoFingers = false, twoMoved = false, twoAt = 0;
  function screenPoint(e) {
    var r = canvas.getBoundingClientRect();
    var x = Math.floor((e.clientX - r.left) * canvas.width / Math.max(1, r.width));
    var y = Math.floor((e.clientY - r.top) * canvas.height / Math.max(1, r.height));
    return [Math.min(Math.max(x, 0), canvas.width - 1), Math.min(Math.max(y, 0), canvas.height - 1)];
  }
  function pointerTo(e) {
    var p = screenPoint(e);
    Module.orvTouchPoint(p[0], p[1]);
  }
  function click(bit) {
    post(K.BUTTON, bit, 1);
    setTimeout(function () { post(K.BUTTON, bit, 0); }, CLICK_MS);
  }
  function stopLongPress() {
    if (longTimer) clearTimeout(longTimer);
    longTimer = 0;
  }
  canvas.addEventListener('pointerdown', function (e) {
    if (e.pointerType === 'mouse') return;
    e.preventDefault();   // no mouse events made up from the finger, no scrolling
    backToCanvas(null);
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* already gone */ }
    fingers.set(e.pointerId, { x: e.clientX, y: e.clientY, at: performance.now(), moved: false });
    if (fingers.size === 1) {
      twoFingers = false;
      pointerTo(e);
      longTimer = setTimeout(function () {
        longTimer = 0;
        rightHeld = true;
        post(K.BUTTON, 1, 1);
      }, LONG_PRESS_MS);
    } else if (fingers.size === 2 && !rightHeld) {
      stopLongPress();
      twoFingers = true;
      twoMoved = false;
      twoAt = performance.now();
    }
  });
  canvas.addEventListener('pointermove', function (e) {
    var f = fingers.get(e.pointerId);
    if (!f) return;
    e.preventDefault();
    if (!f.moved && Math.hypot(e.clientX - f.x, e.clientY - f.y) > SLOP_PX) {
      f.moved = true;
      if (twoFingers) twoMoved = true;
      stopLongPress();
    }
    if (fingers.size === 1 && f.moved) pointerTo(e);
  });
  function fingerUp(e) {
    var f = fingers.get(e.pointerId);
    if (!f) return;
    e.preventDefault();
    fingers.delete(e.pointerId);
    var cancelled = e.type === 'pointercancel';
    if (fingers.size > 0) return;
    stopLongPress();
    if (rightHeld) {
      rightHeld = false;
      post(K.BUTTON, 1, 0);
    } else if (twoFingers) {
      if (!cancelled && !twoMoved && performance.now() - twoAt < TWO_FINGER_TAP_MS) click(1);
    } else if (!cancelled && !f.moved) {
      click(0);
    }
    twoFingers = false;
  }
  canvas.addEventListener('pointerup', fingerUp);
  canvas.addEventListener('pointercancel', fingerUp);

  // ---- the settings of the side panel: the language of messages and menus together, and the
  // adapter; remembered for the next visit, and the program starts again with them
  var env = Module.orvQuery.env;
  var langSelect = document.getElementById('orv-lang');
  var adapterSelect = document.getElementById('orv-adapter');
  langSelect.value = /^(de|en|fr)$/.test(env.lang || '') ? env.lang : 'de';
  adapterSelect.value = /^(vga|ega|herc)$/.test(env.adapter || '') ? env.adapter : 'vga';
  function restart() {
    remember('lang', langSelect.value);
    remember('adapter', adapterSelect.value);
    var words = Module.orvQuery.words.map(encodeURIComponent);
    words.push('lang=' + langSelect.value, 'menus=' + langSelect.value, 'adapter=' + adapterSelect.value);
    window.location.search = '?' + words.join('&');
  }
  Module.orvRestart = restart;
  langSelect.addEventListener('change', restart);
  adapterSelect.addEventListener('change', restart);

  // The first layout comes with the page's first frame (the header's first size, above), not
  // here: asked for now, it would hold the start until the browser had laid out the whole page.
  if (typeof ResizeObserver !== 'function') Module.orvRelayout();
})();
