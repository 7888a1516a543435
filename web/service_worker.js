// The site's service worker: keeps each of the site's files by its content's hash, so that
// after one visit the games play with no network. The build puts BUILD and FILES (each file's
// hash and size) before this text, in sw.js; a new build is a new sw.js, which the browser
// installs at the next visit.
//   The page itself is asked of the network first (a new build is taken at the next reload)
//   and answered from the cache when there is none; every other file is named with its hash
//   (name?v=HASH), so the cached copy is the right one whatever the build.
'use strict';

const CACHE = 'wordgames-files';
const scope = new URL(self.registration.scope);
const PAGE = new URL('index.html', scope).href;

// The party's modules and the packages they load (the broker's client, the cipher, the QR
// code) are fetched only when a party opens or a phone joins: they are kept then, by the fetch
// below, and not before, so that a page that never plays with phones never fetches them. The
// games offline need none of them.
const onDemand = (name) => name.startsWith('party/') || name.startsWith('lib/');

function hashedUrl(name) {
  return new URL(name === 'index.html' ? name : `${name}?v=${FILES[name].hash}`, scope).href;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const wanted = Object.keys(FILES).filter((name) => !onDemand(name)).map(hashedUrl);
    const missing = [];
    for (const url of wanted) if (url === PAGE || !(await cache.match(url))) missing.push(url);
    await cache.addAll(missing.map((url) => new Request(url, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

// Files no build in use names any more go; the page still open from the last build keeps
// its own until the next reload, which brings the new one.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const kept = new Set(Object.keys(FILES).map(hashedUrl));
    const previous = await caches.open(`${CACHE}-previous`);
    for (const request of await previous.keys()) await previous.delete(request);
    for (const request of await cache.keys()) {
      if (!kept.has(request.url)) {
        await previous.put(request, await cache.match(request));
        await cache.delete(request);
      }
    }
    await self.clients.claim();
  })());
});

async function fromNetworkFirst(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request, { cache: 'no-cache' });
    if (response.ok) await cache.put(PAGE, response.clone());
    return response;
  } catch (error) {
    const cached = await cache.match(PAGE);
    if (cached) return cached;
    throw error;
  }
}

async function fromCacheFirst(request) {
  const cached = (await caches.match(request.url)) || null;
  if (cached) return cached;
  const response = await fetch(request);
  const url = new URL(request.url);
  const name = url.pathname.slice(scope.pathname.length);
  if (response.ok && FILES[name] && url.search === `?v=${FILES[name].hash}`) {
    await (await caches.open(CACHE)).put(request.url, response.clone());
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope.href)) return;
  const path = new URL(request.url).pathname;
  if (request.mode === 'navigate' && (path === scope.pathname || path === `${scope.pathname}index.html`)) {
    event.respondWith(fromNetworkFirst(request));
  } else if (new URL(request.url).searchParams.has('v')) {
    event.respondWith(fromCacheFirst(request));
  }
});
