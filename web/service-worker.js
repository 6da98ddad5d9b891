// Keeps the served page working without a network, and so makes it an app a
// browser installs: every file of the page is kept in one cache and served
// from there. The build writes the list of files and a version drawn from
// their contents, so a changed page is a changed worker: the browser installs
// it with a new cache, and once no window uses the old page any more it
// takes over and drops the old cache.
'use strict';

const pageFiles = ['PAGE_FILES'];
const cacheName = 'deckslab-PAGE_VERSION';

self.addEventListener('install', (event) => {
  // Fresh from the server, never from the browser's HTTP cache, which may
  // still hold the files of the previous version.
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(pageFiles.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('deckslab-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));  // the page that installed it works offline at once
});

// The page's files from the cache; the folder itself ("./") is its index.html.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(event.request, { ignoreSearch: true })
      ?? (event.request.mode === 'navigate' ? await cache.match('index.html') : undefined);
    return kept ?? fetch(event.request);
  })());
});
