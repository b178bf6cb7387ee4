// Keeps the game playable offline: the first visit caches the page and the build; later visits are
// served from the cache at once and refreshed from the network behind it, so a new build shows on
// the visit after it was published. The cache name changes with the list, dropping old entries.
'use strict';
const kCache = 'loopline-v1';
const kFiles = ['./', 'index.html', 'loopline-page.js', 'loopline.js', 'loopline.wasm', 'loopline.data',
                'manifest.webmanifest', 'icon-192.svg', 'icon-512.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then((cache) => cache.match(request, { ignoreSearch: true }).then((cached) => {
    const fresh = fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    });
    if (cached) {
      event.waitUntil(fresh.catch(() => undefined));  // offline: the cached copy is all there is
      return cached;
    }
    return fresh;
  })));
});
