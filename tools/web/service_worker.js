// The page's service worker: every file of the site in one cache per version, so the game plays
// offline. tools/web/service_worker.py fills in the version and each file's SHA-256 (its first
// 16 hex digits).
"use strict";
const kPrefix = "tirpa-brumli-";
const kVersion = kPrefix + @VERSION@;
const kFiles = @FILES@;
// Files only some browsers fetch: kept once the page has fetched them.
const kOnDemand = @ON_DEMAND@;

const scope = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// A file exactly as this version has it. "no-cache" lets the server confirm the copy the page has
// just downloaded instead of sending it again; a copy that is not this version's (a weak
// validator, a deployment under way) is fetched again past the browser's cache.
async function fetchFile(name) {
  const url = new URL(name, scope);
  for (const mode of ["no-cache", "reload"]) {
    const response = await fetch(new Request(url, { cache: mode }));
    if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
    const digest = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
    if (digest.startsWith(kFiles[name])) return [url, response];
  }
  throw new Error(`${name} on the server is not this version's`);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    // Every file before any is kept: a version is cached whole or not at all.
    const files = await Promise.all(Object.keys(kFiles).map(fetchFile));
    const cache = await caches.open(kVersion);
    await Promise.all(files.map(([url, response]) => cache.put(url, response)));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith(kPrefix) && key !== kVersion) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The folder itself is its index.html.
  const key = url.pathname === scope.pathname ? new URL("index.html", scope).href : url.href;
  event.respondWith((async () => {
    const cache = await caches.open(kVersion);
    const kept = await cache.match(key, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(request);
    const name = url.pathname.slice(scope.pathname.length);
    if (response.ok && Object.prototype.hasOwnProperty.call(kOnDemand, name)) await cache.put(key, response.clone());
    return response;
  })());
});
