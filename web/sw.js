// The service worker that keeps the game on the tablet (web/site.mjs fills
// in its version and files). Every file it keeps is answered from its cache,
// so after one visit the game starts and plays with no network.
//
// A new version (a changed sw.js, which the browser looks for at each start)
// fetches its files while the old one goes on serving the child: each file
// named by its content that an older version already has is copied, not
// downloaded again. It takes over only at the next start, when no page of
// the old one is open, so files never change under a game in play.
const VERSION = {{VERSION}};
const FILES = {{FILES}};
const CACHE = `pennyworks-${VERSION}`;
// On the first visit the page downloads these itself (with its progress bar)
// and they are kept as they pass; fetching them here as well would fetch
// them twice.
const BIG = /^pennyworks\.[0-9a-f]+\.(js|wasm|data)$/;
// A name with its content's hash in it is the same file in every version.
const NAMED_BY_CONTENT = /\.[0-9a-f]{12}\.\w+$/;

self.addEventListener('install', event => event.waitUntil((async () => {
  const cache = await caches.open(CACHE);
  const older = (await caches.keys()).filter(k => k.startsWith('pennyworks-') && k !== CACHE);
  for (const file of FILES) {
    if (!older.length && BIG.test(file)) continue;
    let kept;
    if (NAMED_BY_CONTENT.test(file))
      for (const k of older) if ((kept = await (await caches.open(k)).match(file))) break;
    if (!kept) {
      kept = await fetch(file, { cache: 'no-cache' });
      if (!kept.ok) throw new Error(`${file}: ${kept.status}`);  // the install fails; the old version stays
    }
    await cache.put(file, kept);
  }
})()));

self.addEventListener('activate', event => event.waitUntil((async () => {
  for (const k of await caches.keys())
    if (k.startsWith('pennyworks-') && k !== CACHE) await caches.delete(k);
  await self.clients.claim();  // the first visit's page, so its downloads are kept
})()));

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // Every page of the game is the one page (the start address, ?trace...).
  const file = request.mode === 'navigate' ? 'index.html' : url.pathname.slice(scope.pathname.length);
  if (!FILES.includes(file)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(file);
    if (kept) return kept;
    const fresh = await fetch(request);
    // kept as it arrives, while the page reads it (and counts its progress)
    if (fresh.ok) event.waitUntil(cache.put(file, fresh.clone()));
    return fresh;
  })());
});
