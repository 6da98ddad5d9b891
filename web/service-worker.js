// Keeps the served page working without a network, and so makes it an app a
// browser installs: every file of the page is kept in one cache and served
// from there. The build writes the list of files and a version drawn from
// their contents, so a changed page is a changed worker: the browser installs
// it with a new cache, and once no window uses the old page any more it
// takes over and drops the old cache.
'use strict';

const pageFiles = ['PAGE_FILES'];
const cacheName = 'deckslab-PAGE_VERSION';

// The files as the build wrote them, or null: their bytes, one after the
// other, hash to the version (the build's sha256sum of the same files).
// The page is visited as its folder, so index.html is asked for by the
// folder's address, under which the browser keeps it.
const addressOf = (file) => (file === 'index.html' ? self.registration.scope : file);

async function filesOfThisVersion(cacheMode) {
  const responses = await Promise.all(pageFiles.map((file) => fetch(new Request(addressOf(file), { cache: cacheMode }))));
  if (!responses.every((response) => response.ok)) return null;
  const bodies = await Promise.all(responses.map((response) => response.clone().arrayBuffer()));
  const all = new Uint8Array(bodies.reduce((size, body) => size + body.byteLength, 0));
  bodies.reduce((at, body) => { all.set(new Uint8Array(body), at); return at + body.byteLength; }, 0);
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', all));
  const hex = [...digest].map((byte) => byte.toString(16).padStart(2, '0')).join('');
  return hex.startsWith(cacheName.slice('deckslab-'.length)) ? responses : null;
}

// The page registers the worker once it has loaded, so on a first visit the
// browser's HTTP cache already holds the files it fetched: they are taken
// from there rather than downloaded a second time. That cache may also hold
// an earlier version's files, so they are kept only when they are exactly
// this version's; otherwise all come fresh from the server.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await filesOfThisVersion('force-cache')
      ?? await Promise.all(pageFiles.map((file) => fetch(new Request(file, { cache: 'reload' }))));
    if (!responses.every((response) => response.ok)) throw new Error('a file of the page is missing');
    const cache = await caches.open(cacheName);
    await Promise.all(pageFiles.map((file, i) => cache.put(file, responses[i])));
  })());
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
