// The page without a network: a service worker (sw.js, written by make web with the version and
// the list of the site's files) keeps the whole site in the browser after the first visit, and
// a new release replaces it at the next visit. When a newer version has been fetched while the
// page is open, the side panel says so and offers to start it. Runs inside orvante.js.
(function () {
  'use strict';

  var TEXTS = {
    de: { ready: 'Eine neue Version von ORVANTE ist bereit.', start: 'Neue Version starten' },
    en: { ready: 'A new version of ORVANTE is ready.', start: 'Start the new version' },
    fr: { ready: 'Une nouvelle version d’ORVANTE est prête.', start: 'Lancer la nouvelle version' }
  };
  var query = Module.orvQuery || { env: {} };
  var T = TEXTS[query.env.lang] || TEXTS.de;
  Module.orvOffline = { state: 'none' };
  if (!('serviceWorker' in navigator) || !window.isSecureContext || !/^https?:$/.test(window.location.protocol)) return;

  var notice = null;
  function tellNewVersion(worker) {
    Module.orvOffline.state = 'update';
    if (notice) return;
    notice = document.createElement('section');
    notice.className = 'orv-section';
    notice.id = 'orv-update';
    var p = document.createElement('p');
    p.setAttribute('role', 'status');
    p.textContent = T.ready;
    var b = document.createElement('button');
    b.type = 'button';
    b.className = 'orv-button';
    b.id = 'orv-update-start';
    b.textContent = T.start;
    b.addEventListener('click', function () { worker.postMessage('activate'); });
    notice.appendChild(p);
    notice.appendChild(b);
    var panel = document.getElementById('orv-panel');
    panel.insertBefore(notice, panel.firstChild);
  }
  // The new version took over (after the button): the page starts again with it.
  var hadController = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (hadController && Module.orvOffline.state === 'update') window.location.reload();
    hadController = true;
  });
  function watch(worker) {
    worker.addEventListener('statechange', function () {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) tellNewVersion(worker);
    });
  }
  navigator.serviceWorker.register('sw.js').then(function (reg) {
    Module.orvOffline.state = 'registered';
    if (reg.waiting && navigator.serviceWorker.controller) tellNewVersion(reg.waiting);
    if (reg.installing) watch(reg.installing);
    reg.addEventListener('updatefound', function () { if (reg.installing) watch(reg.installing); });
    return navigator.serviceWorker.ready;
  }).then(function () {
    if (Module.orvOffline.state !== 'update') Module.orvOffline.state = 'ready';
  }).catch(function (e) {
    Module.orvOffline.state = 'failed';
    console.warn('ORVANTE: the page is not kept for offline use:', e && e.message);
  });
})();
