// The page's copy kept on the device: every file the game needs to start and play (the page, the
// program, the data, the music), kept on the first visit, so that a later visit plays without a
// network. The build writes its version and its files into this file (tools/web/offline.py): a
// new build is a new worker, whose copy replaces the old one once it is whole.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const KEPT = 'pakuso-' + VERSION;
// Files the page fetches only in some browsers (the program uncompressed, where the browser
// cannot unpack it as it comes): kept when they are first fetched.
const LATER = ['pakuso.wasm'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(KEPT)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('pakuso-') && n !== KEPT)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// What the page asks for: the kept copy first (the page itself whatever its address's query),
// else the network; a later file is kept when it comes. (The copy is never opened to be read:
// a worker that has been replaced would make its removed copy again, empty.)
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  const navigating = request.mode === 'navigate';
  event.respondWith(
    caches.match(navigating ? 'index.html' : request, {ignoreSearch: navigating, cacheName: KEPT})
      .then((kept) => kept || fetch(request).then((response) => {
        const name = new URL(request.url).pathname.split('/').pop();
        if (response.ok && LATER.includes(name)) {
          const copy = response.clone();
          caches.has(KEPT).then((has) => has && caches.open(KEPT).then((c) => c.put(request, copy)));
        }
        return response;
      })));
});

// The page asks which copy it plays.
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.source) event.source.postMessage({version: VERSION});
});
