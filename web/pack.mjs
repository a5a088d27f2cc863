// Lays out the resource folder as the page packs it: only what the browser
// plays, each file under the name the game asks for (the engine reads a file
// by what is in it). Pictures become lossless WebP (about half the bytes of
// the art's PNGs, every pixel the same), sounds the browser's forms that the
// audio build made beside them (browser/: FLAC loops, Ogg Vorbis effects).
//   node web/pack.mjs RESOURCES OUT CACHE
// CACHE keeps each WebP by its PNG's hash, so only a changed picture is
// encoded again (cwebp at its best effort is slow).
import { execFile } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const [from, out, cache] = process.argv.slice(2);
if (!cache) {
  console.error('usage: node web/pack.mjs RESOURCES OUT CACHE');
  process.exit(2);
}
// Left out: the build's bookkeeping (dot files), the sounds' and the web
// app's own folders, the desktop's icons and the publisher's notes.
const LEFT_OUT = [/^\./, /\/\./, /^browser\//, /^webapp\//, /^assets\/images\/icon\//, /^SETTINGS\.md$/,
                  /^fonts\/README\.md$/];
const CWEBP = ['-quiet', '-lossless', '-exact', '-z', '9', '-metadata', 'none'];
const run = promisify(execFile);

function walk(dir, rel = '') {
  return fs.readdirSync(path.join(dir, rel), { withFileTypes: true }).flatMap(e => {
    const r = rel ? `${rel}/${e.name}` : e.name;
    return e.isDirectory() ? walk(dir, r) : [r];
  });
}

const sha = file => crypto.createHash('sha256').update(fs.readFileSync(file)).update(CWEBP.join(' ')).digest('hex');
const sizes = { pictures: [0, 0], sounds: [0, 0], other: [0, 0] };
const jobs = [];
let failed = false;

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(cache, { recursive: true });
for (const rel of walk(from)) {
  if (LEFT_OUT.some(r => r.test(rel))) continue;
  const src = path.join(from, rel), dest = path.join(out, rel);
  fs.mkdirSync(path.dirname(dest), { recursive: true });
  const ext = path.extname(rel);
  if (ext === '.png') {
    jobs.push(async () => {
      const kept = path.join(cache, `${sha(src)}.webp`);
      if (!fs.existsSync(kept)) {
        await run('cwebp', [...CWEBP, src, '-o', `${kept}.tmp`]);
        fs.renameSync(`${kept}.tmp`, kept);
      }
      fs.copyFileSync(kept, dest);
      sizes.pictures[0] += fs.statSync(src).size;
      sizes.pictures[1] += fs.statSync(dest).size;
    });
  } else if (ext === '.mp3' || ext === '.wav') {
    const stem = path.join(from, 'browser', rel.slice(0, -ext.length));
    const form = ['.flac', '.ogg'].map(e => stem + e).find(f => fs.existsSync(f));
    if (!form) {
      console.error(`web pack: ${rel} has no browser form in ${from}/browser (make the sounds again: cmake --build build --target audio)`);
      failed = true;
      continue;
    }
    fs.copyFileSync(form, dest);
    sizes.sounds[0] += fs.statSync(src).size;
    sizes.sounds[1] += fs.statSync(dest).size;
  } else {
    fs.copyFileSync(src, dest);
    sizes.other[0] += fs.statSync(src).size;
    sizes.other[1] += fs.statSync(dest).size;
  }
}
// As many encoders at a time as there are cores.
const workers = Array.from({ length: os.cpus().length }, async () => {
  for (let job; (job = jobs.shift());) {
    try {
      await job();
    } catch (e) {
      console.error(`web pack: ${e.message}`);
      failed = true;
    }
  }
});
await Promise.all(workers);
if (failed) process.exit(1);
// What is packed, by name and content: rewritten only when it changed.
const all = crypto.createHash('sha256');
for (const rel of walk(out).sort()) all.update(rel).update(fs.readFileSync(path.join(out, rel)));
const stamp = all.digest('hex');
if (fs.readFileSync(`${out}.stamp`, { encoding: 'utf8', flag: 'a+' }) !== stamp) fs.writeFileSync(`${out}.stamp`, stamp);
const mb = n => (n / 1e6).toFixed(2);
console.log(`web pack: pictures ${mb(sizes.pictures[0])} -> ${mb(sizes.pictures[1])} MB (lossless WebP), ` +
            `sounds ${mb(sizes.sounds[0])} -> ${mb(sizes.sounds[1])} MB, the rest ${mb(sizes.other[1])} MB`);
