// Keeps the game playable offline. The first visit caches the page and the build; every visit
// after that asks the network first and refreshes the cache with what it gets, and falls back to the
// cache only when the network fails. Network first keeps loopline.js, .wasm and .data from one
// build together: serving the cache first and refreshing behind it could pair a new .js with an
// old .wasm after a visit cut short.
'use strict';
// The build writes its version and a hash of its files here (cmake/WebServiceWorker.cmake): a new
// build is a new cache, and activating it deletes the old one.
const kCache = 'loopline-BUILD_ID';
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
  event.respondWith(caches.open(kCache).then((cache) => fetch(request).then((response) => {
    if (response.ok) cache.put(request, response.clone());
    return response;
  }).catch(() => cache.match(request, { ignoreSearch: true }).then((cached) => {
    if (cached) return cached;
    throw new Error('offline, and ' + request.url + ' was never cached');
  }))));
});
