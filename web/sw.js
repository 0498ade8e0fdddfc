// Lockroom's service worker: it keeps one build of the site (the page, its manifest and
// icons, the hashed code and data) in a cache named after that build, so that the game
// starts and plays with no network once it has been played. web/pack.mjs writes the build's
// name and its files in; a new deploy is a new sw.js, which the browser fetches when the
// page is opened, installs beside the running one, and which then drops every older build.
'use strict';

const build = '@LOCKROOM_BUILD@';
const files = @LOCKROOM_FILES@;
const prefix = 'lockroom-';
const cacheName = prefix + build;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // All or nothing: a build missing a file is not installed, and the old one stays. The
    // hashed files the page has just loaded come from the browser's HTTP cache, the others
    // (served with no-cache) are checked with the server.
    await cache.addAll(files);
    // The page loads everything it needs at its start, so a page of the old build that
    // is still open loses nothing when the new one takes over at once.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// Our files come from the cache first; the page itself too, whatever its address's query,
// so that a start never waits for the network. The page is this build's; a hashed file may
// be any kept build's (the same name is the same bytes), for a page of the old build still
// loading while the new one installs. Everything else (our servers of other origins: the
// probe, the catalogue, the video) goes to the network as if we were not here.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const page = request.mode === 'navigate';
  event.respondWith((async () => {
    const cached = page ? await caches.match('./', { cacheName, ignoreSearch: true }) : await caches.match(request);
    return cached || fetch(request);
  })());
});
