// Serves the web app (web/site.mjs's folder) as a host should: each file in
// the compressed form that web/site.mjs made beside it that the browser
// accepts (brotli, else gzip), the files named by their content kept by the
// browser for a year, the page, its worker and manifest asked again each time.
//   node web/serve.mjs DIR [PORT]     (127.0.0.1, PORT 8080 by default)
// The browser tests use siteHandler() with their own server.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ttf': 'font/ttf',
  '.data': 'application/octet-stream',
};
const NAMED_BY_CONTENT = /\.[0-9a-f]{12}\.\w+$/;

// (request, response) for the folder `root()` names at the time of asking.
export function siteHandler(root) {
  return (req, res) => {
    const dir = path.resolve(root());
    let rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(dir, path.normalize(rel));
    if (!file.startsWith(dir + path.sep) || !fs.statSync(file, { throwIfNoEntry: false })?.isFile() ||
        (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(req.method === 'GET' || req.method === 'HEAD' ? 404 : 405).end();
      return;
    }
    const accepts = String(req.headers['accept-encoding'] ?? '');
    const headers = {
      'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': NAMED_BY_CONTENT.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    let send = file;
    for (const [encoding, ext] of [['br', '.br'], ['gzip', '.gz']])
      if (new RegExp(`\\b${encoding}\\b`).test(accepts) && fs.existsSync(file + ext)) {
        send = file + ext;
        headers['Content-Encoding'] = encoding;
        break;
      }
    headers['Content-Length'] = fs.statSync(send).size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(send).pipe(res);
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, port = '8080'] = process.argv.slice(2);
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    console.error('usage: node web/serve.mjs DIR [PORT]   (DIR: the web app, build-web/site)');
    process.exit(2);
  }
  http.createServer(siteHandler(() => dir)).listen(Number(port), '127.0.0.1', () =>
    console.log(`Pennyworks in the browser: http://127.0.0.1:${port}/  (Ctrl-C stops)`));
}
