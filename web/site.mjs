// Makes the web app from the browser build: the page, the game's files named
// by their content (so a changed file is a new name, fetched once, and an old
// one never mixes with a new one), the service worker that keeps them for
// playing offline, the manifest and icons that let a tablet add it to its
// home screen, and beside every file that shrinks its brotli and gzip forms
// for the server to send as they are.
//   node web/site.mjs GAME RESOURCES OUT
// GAME: the emscripten output (pennyworks.js, .wasm, .data); RESOURCES: the
// desktop build's resource folder (the web app's icons, the title's font).
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const WEB = path.dirname(fileURLToPath(import.meta.url));
const [game, resources, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node web/site.mjs GAME RESOURCES OUT');
  process.exit(2);
}
// The game's own colours (art/lib/palette.py): the ink of its outlines and
// the bars beside it, the sky of its menus.
const INK = '#3B2A4A', SKY = '#6EC6FF';

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
const files = [];  // what the service worker keeps, as the page names them
// A file under a name that carries its content's hash.
function put(from, name) {
  const bytes = fs.readFileSync(from);
  const hash = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);
  const ext = path.extname(name);
  const named = `${name.slice(0, -ext.length)}.${hash}${ext}`;
  fs.mkdirSync(path.dirname(path.join(out, named)), { recursive: true });
  fs.writeFileSync(path.join(out, named), bytes);
  files.push(named);
  return { url: named, size: bytes.length };
}
const write = (name, text) => {
  fs.writeFileSync(path.join(out, name), text);
  files.push(name);
};

const js = put(`${game}/pennyworks.js`, 'pennyworks.js');
const wasm = put(`${game}/pennyworks.wasm`, 'pennyworks.wasm');
const data = put(`${game}/pennyworks.data`, 'pennyworks.data');
const font = put(`${resources}/fonts/LeckerliOne-Regular.ttf`, 'fonts/LeckerliOne.ttf');
const icon = name => put(`${resources}/webapp/${name}.png`, `icons/${name}.png`).url;
const icons = { any192: icon('icon-192'), any512: icon('icon-512'), maskable: icon('icon-maskable-512'),
                apple: icon('apple-touch-icon-180') };

write('manifest.webmanifest', JSON.stringify({
  id: './',
  name: 'Pennyworks',
  short_name: 'Pennyworks',
  description: 'Pretend play with money machines: payphones, a play bank, a claw crane and vending machines.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  display_override: ['fullscreen', 'standalone'],
  orientation: 'portrait',
  theme_color: INK,
  background_color: SKY,
  icons: [
    { src: icons.any192, sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: icons.any512, sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: icons.maskable, sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
}, null, 1) + '\n');

const fill = (text, values) => text.replace(/\{\{(\w+)\}\}/g, (m, k) => {
  if (!(k in values)) throw new Error(`web/site.mjs: nothing to put for ${m}`);
  return values[k];
});
write('index.html', fill(fs.readFileSync(`${WEB}/page.html`, 'utf8'), {
  INK, SKY, FONT: font.url, ICON: icons.any192, APPLE_ICON: icons.apple,
  FILES: JSON.stringify({ js, wasm, data }),
}));

// The worker names its version after everything it keeps, so any change to
// any file is a new worker, which the browser installs beside the old one.
const version = crypto.createHash('sha256');
for (const f of files) version.update(f).update(fs.readFileSync(path.join(out, f)));
fs.writeFileSync(path.join(out, 'sw.js'), fill(fs.readFileSync(`${WEB}/sw.js`, 'utf8'), {
  VERSION: JSON.stringify(version.digest('hex').slice(0, 12)),
  FILES: JSON.stringify(['index.html', ...files.filter(f => f !== 'index.html')], null, 1),
}));

// Compressed forms, where they are worth it (the pictures and most sounds
// inside the data are compressed already; its fonts and layouts are not).
let sent = 0;
for (const f of [...files, 'sw.js']) {
  const p = path.join(out, f), raw = fs.readFileSync(p);
  const br = zlib.brotliCompressSync(raw, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: raw.length > 4e6 ? 9 : 11,
    [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length } });
  const gz = zlib.gzipSync(raw, { level: 9 });
  if (br.length < raw.length * 0.95) fs.writeFileSync(`${p}.br`, br);
  if (gz.length < raw.length * 0.95) fs.writeFileSync(`${p}.gz`, gz);
  sent += Math.min(raw.length, br.length);
}
console.log(`web site: ${files.length + 1} files in ${out}, ${(sent / 1e6).toFixed(2)} MB sent compressed ` +
            `(the data ${(data.size / 1e6).toFixed(2)} MB, the code ${(wasm.size / 1e6).toFixed(2)} MB)`);
