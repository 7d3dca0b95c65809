// The service worker of the ORVANTE page: at its install it puts every file of the site into a
// cache named after this release, serves the site from there (so the page works without a
// network after one visit), and at its activation removes the caches of older releases.
// make web writes VERSION (a hash of the site's files) and FILES into the copy in the site.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'orvante-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((n) => n.startsWith('orvante-') && n !== CACHE)
    .map((n) => caches.delete(n)))).then(() => self.clients.claim()));
});

// The page asks a waiting release to take over ("Neue Version starten").
self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

// The site's files from the cache (the page's query string is its command line, not another
// file); anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
