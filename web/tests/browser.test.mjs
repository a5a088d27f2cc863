// The browser build in Debian's headless Chromium, next to the desktop
// build's robot player: the web app is served on 127.0.0.1 as web/serve.mjs
// serves it (compressed), its clock is Playwright's (so the game's frames come
// exactly when the test says), and the game's trace lines arrive on the
// console (?trace).
//   WEB_DIR   the web app (build-web/site: index.html, sw.js, the game's files)
//   DESKTOP   the desktop binary, RESOURCES its resource folder
//   CHROMIUM  the browser (Debian's /usr/bin/chromium)
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { siteHandler } from '../serve.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const WEB_DIR = path.resolve(process.env.WEB_DIR ?? `${ROOT}/build-web/site`);
const DESKTOP = process.env.DESKTOP ?? `${ROOT}/build/pennyworks`;
const RESOURCES = process.env.RESOURCES ?? `${ROOT}/build/resources`;
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
const OUT = fs.mkdtempSync(path.join(os.tmpdir(), 'pw-web-test-'));
const W = 768, H = 1136;  // content units; the page is shown at exactly that size

let server, base, browser;
// What the server sends, as the tests bend it: the folder it serves, and
// files it answers otherwise (a status, or a drip of a few bytes at a time).
const site = { root: WEB_DIR, answers: [] };
let sentBefore = 0;
const sockets = new Set();
// Bytes that went over the network since the server started: headers and
// bodies as sent, compressed.
const sent = () => sentBefore + [...sockets].reduce((n, s) => n + s.bytesWritten, 0);

before(async () => {
  const serve = siteHandler(() => site.root);
  server = http.createServer((req, res) => {
    const answer = site.answers.find(a => a.match.test(req.url));
    if (answer?.status) { res.writeHead(answer.status).end(); return; }
    if (answer?.drip) {  // the file, slowly
      const file = path.join(site.root, new URL(req.url, base).pathname);
      const bytes = fs.readFileSync(file);
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': bytes.length,
                           'Cache-Control': 'no-store' });
      let at = 0;
      const timer = setInterval(() => {
        if (res.destroyed) { clearInterval(timer); return; }
        res.write(bytes.subarray(at, at += answer.drip));
        if (at >= bytes.length) { clearInterval(timer); res.end(); }
      }, 20);
      return;
    }
    if (answer?.hold) return;  // never answered
    serve(req, res);
  });
  server.on('connection', s => {
    sockets.add(s);
    s.on('close', () => { sentBefore += s.bytesWritten; sockets.delete(s); });
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
});

after(async () => {
  await browser?.close();
  server?.closeAllConnections();
  server?.close();
});

// The desktop's robot player on a script; its trace lines and shots.
function desktop(script) {
  const dir = fs.mkdtempSync(path.join(OUT, 'desktop-'));
  fs.writeFileSync(`${dir}/script.txt`, script);
  fs.mkdirSync(`${dir}/docs`);
  const out = execFileSync(DESKTOP, ['--headless', '--script', `${dir}/script.txt`, '--trace', '-',
    '--shots', dir, '--documents', `${dir}/docs`, '--resources', RESOURCES], { encoding: 'utf8' });
  return { trace: out.split('\n').filter(Boolean), dir };
}

// Where the robot's `dump` found a visible object: its centre in content units.
function centre(trace, name) {
  for (const l of trace) {
    const w = l.split(' ');
    if (w[1] === 'tree' && (w[4] === name || w[5] === name) && w[8] === 'true') {
      const [x, y] = w[6].split(',').map(Number);
      return { x, y };
    }
  }
  throw new Error(`the desktop shows nothing named ${name}`);
}

// A fresh browser profile (its own IndexedDB and service worker) unless one
// is given. `before` runs in the page before anything of it (a stand-in for
// what a browser lacks, a display's frame rate).
async function open({ context, touch = false, before, wait = 'scene scene_menu', clock = true } = {}) {
  context ??= await browser.newContext({ viewport: { width: W, height: H }, hasTouch: touch });
  const page = await context.newPage();
  // a paused clock: no frame runs but those the test asks for
  if (clock) {
    await page.clock.install({ time: 0 });
    await page.clock.pauseAt(1000);
  }
  if (before) await page.addInitScript(before);
  const game = { context, page, touch, trace: [], stamps: [], console: [], warnings: [], problems: [] };
  page.on('console', m => {
    const t = m.text();
    if (m.type() === 'error') game.console.push(t);
    else if (m.type() === 'warning') game.warnings.push(t);
    else if (/^\d+ \w+/.test(t)) {
      game.trace.push(t.replace(/^\d+ /, ''));
      game.stamps.push(Number(t.split(' ')[0]));  // the game's time of each line, in ms
    }
  });
  page.on('pageerror', e => game.problems.push(String(e)));
  await page.goto(`${base}/?trace`);
  if (wait) await until(game, wait, 60000);
  return game;
}

async function until(game, line, timeout = 10000) {
  for (const t0 = Date.now(); !game.trace.includes(line); await new Promise(r => setTimeout(r, 20)))
    if (Date.now() - t0 > timeout) throw new Error(`no "${line}" in the trace:\n${game.trace.join('\n')}`);
}

// Game time moves only here: the browser's animation frames, at 16 ms each.
const play = (game, ms) => game.page.clock.runFor(ms);

async function tap(game, { x, y }) {
  const box = await game.page.locator('canvas').boundingBox();
  const px = box.x + x * box.width / W, py = box.y + y * box.height / H;
  if (game.touch) await game.page.touchscreen.tap(px, py);
  else await game.page.mouse.click(px, py);
}

// Compares two PNGs, decoded by the browser. The two renderers (the desktop's
// software one for shots, WebGL here) place a scaled picture's edge up to a
// pixel or two apart, so each pixel is held against the nearest colour within
// two pixels of it in the other picture, both ways. Writes where they differ.
async function compare(pngA, pngB, diffPath) {
  const page = await browser.newPage();
  try {
    const r = await page.evaluate(async ([a, b]) => {
      const load = async src => {
        const img = new Image();
        img.src = `data:image/png;base64,${src}`;
        await img.decode();
        const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
        c.drawImage(img, 0, 0);
        return c.getImageData(0, 0, img.width, img.height);
      };
      const A = await load(a), B = await load(b);
      if (A.width !== B.width || A.height !== B.height) return { size: [A.width, A.height, B.width, B.height] };
      const w = A.width, h = A.height;
      const near = (P, Q, x, y) => {
        const i = (y * w + x) * 4;
        let best = 255;
        for (let dy = -2; dy <= 2; ++dy)
          for (let dx = -2; dx <= 2; ++dx) {
            const X = Math.min(w - 1, Math.max(0, x + dx)), Y = Math.min(h - 1, Math.max(0, y + dy));
            const j = (Y * w + X) * 4;
            best = Math.min(best, Math.max(Math.abs(P[i] - Q[j]), Math.abs(P[i + 1] - Q[j + 1]),
                                           Math.abs(P[i + 2] - Q[j + 2])));
          }
        return best;
      };
      const diff = new OffscreenCanvas(w, h), dc = diff.getContext('2d');
      const D = dc.createImageData(w, h);
      let sum = 0, far = 0;
      for (let y = 0; y < h; ++y)
        for (let x = 0; x < w; ++x) {
          const d = Math.max(near(A.data, B.data, x, y), near(B.data, A.data, x, y)), i = (y * w + x) * 4;
          sum += d;
          if (d > 48) ++far;
          D.data[i] = 255;  // red where far off, pink where a little
          D.data[i + 1] = D.data[i + 2] = d > 48 ? 0 : 255 - Math.min(128, d * 4);
          D.data[i + 3] = 255;
        }
      dc.putImageData(D, 0, 0);
      const bytes = new Uint8Array(await (await diff.convertToBlob()).arrayBuffer());
      let s = '';
      for (const b of bytes) s += String.fromCharCode(b);
      return { mean: sum / (w * h), far: far / (w * h), diff: btoa(s) };
    }, [fs.readFileSync(pngA).toString('base64'), fs.readFileSync(pngB).toString('base64')]);
    assert.equal(r.size, undefined, `sizes differ: ${r.size}`);
    fs.writeFileSync(diffPath, Buffer.from(r.diff, 'base64'));
    return r;
  } finally { await page.close(); }
}

// The same picture. The edges of scaled pictures still differ a little (the
// software renderer samples them otherwise than WebGL): about 1 of 255 on
// average and 0.3% of the pixels far off on the menu; the title floated
// on by half a second is 10 and 7%.
function assertSame(r, what) {
  const text = `${what}: mean difference ${r.mean.toFixed(2)} of 255, ${(r.far * 100).toFixed(2)}% of pixels far off`;
  console.log(`# ${text} (${OUT})`);
  assert.ok(r.mean < 2.5 && r.far < 0.015, text);
}

// What the game printed on the console, as the desktop prints it on the same start.
const startConsole = desktop('wait 100\n').trace.filter(l => / console /.test(l))
  .map(l => l.replace(/^\d+ console /, ''));

describe('start', () => {
  test('the game starts on the main menu, as on the desktop', async () => {
    const g = await open();
    try {
      await play(g, 500);
      assert.ok(g.trace.includes('sound assets/sound/music.mp3 ch=10 loops=-1'), 'the menu music starts');
      assert.deepEqual(g.problems, []);
      // the game's notes (the ad networks not started) are no errors
      assert.deepEqual(g.console, [], 'nothing on the console is an error');
      assert.deepEqual(g.warnings.filter(w => !/ScriptProcessorNode/.test(w)), startConsole,
        'the console says what the desktop says');
      // the record of a first launch is in the browser's own storage
      const record = await saved(g.page);
      assert.equal(record.user_balance, 2000);
    } finally { await g.context.close(); }
  });

  test('the menu after 2 s looks as the desktop draws it', async () => {
    const ref = desktop('wait 2000\nshot menu.png\nwait 500\nshot later.png\n');
    const g = await open();
    try {
      await play(g, 2000);
      const shot = `${OUT}/browser-menu.png`;
      await g.page.locator('canvas').screenshot({ path: shot });
      const same = await compare(`${ref.dir}/menu.png`, shot, `${OUT}/menu-diff.png`);
      const later = await compare(`${ref.dir}/later.png`, shot, `${OUT}/menu-later-diff.png`);
      assertSame(same, 'menu at 2 s');
      // and the comparison sees the title float on in half a second
      assert.throws(() => assertSame(later, 'menu at 2 s against 2.5 s'));
    } finally { await g.context.close(); }
  });
});

// The child's record as IndexedDB holds it (not the page's memory).
async function saved(page, name = 'userShopData.json') {
  const text = await page.evaluate(name => new Promise((resolve, reject) => {
    const req = indexedDB.open('/documents');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const get = req.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(`/documents/${name}`);
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => reject(get.error);
    };
  }), name);
  assert.ok(text, `${name} is not in IndexedDB`);
  return JSON.parse(text);
}

// Loudest sample the page's audio has put out since the last call.
async function watchAudio(page) {
  await page.evaluate(() => {
    const node = Module.SDL2.audio.scriptProcessorNode;
    const fill = node.onaudioprocess;
    window.audioPeak = 0;
    node.onaudioprocess = e => {
      fill(e);
      for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
        for (const v of e.outputBuffer.getChannelData(c)) window.audioPeak = Math.max(window.audioPeak, Math.abs(v));
    };
  });
}

describe('sound', () => {
  for (const touch of [false, true]) {
    test(`is silent until the first ${touch ? 'touch' : 'click'}, then plays`, async () => {
      const g = await open({ touch });
      g.touch = touch;
      try {
        await play(g, 500);
        assert.equal(await g.page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
        await watchAudio(g.page);
        await g.page.waitForTimeout(300);
        assert.equal(await g.page.evaluate(() => window.audioPeak), 0, 'nothing is heard before the tap');
        // a tap on empty grass: only the browser learns that the child is there
        await tap(g, { x: 60, y: 860 });
        await play(g, 100);
        await g.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
        await g.page.waitForFunction(() => window.audioPeak > 0.02, null, { timeout: 5000 });
        assert.deepEqual(g.problems, []);
      } finally { await g.context.close(); }
    });
  }
});

describe('saving', () => {
  test('a reload keeps the record the first launch wrote', async () => {
    const context = await browser.newContext({ viewport: { width: W, height: H } });
    try {
      const first = await open({ context });
      const record = await saved(first.page);
      await first.page.close();
      const again = await open({ context });
      await play(again, 300);
      assert.ok(!again.trace.some(l => l.startsWith('save ')), 'the second start finds the record and keeps it');
      assert.deepEqual(await saved(again.page), record);
    } finally { await context.close(); }
  });
});

// The objects each of the robot's `dump`s saw.
function dumps(trace) {
  const out = [];
  for (const l of trace) {
    if (/^\d+ tree 0 /.test(l)) out.push([]);
    if (/^\d+ tree /.test(l)) out.at(-1).push(l);
  }
  return out;
}

async function drag(game, from, to, ms) {
  const box = await game.page.locator('canvas').boundingBox();
  const at = p => [box.x + p.x * box.width / W, box.y + p.y * box.height / H];
  await game.page.mouse.move(...at(from));
  await game.page.mouse.down();
  const steps = Math.ceil(ms / 33);
  for (let i = 1; i <= steps; ++i) {
    await game.page.mouse.move(...at({ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps }));
    await play(game, 33);
  }
  await game.page.mouse.up();
}

describe('bank', () => {
  test('money taken from the card machine is still there after a reload', async () => {
    // where the desktop shows each button at each step of the way
    const script = ['wait 200', 'dump', 'tap @button_play', 'wait 600', 'dump', 'tap @button_atm', 'wait 2500',
      'dump', 'tap @button_cc', 'wait 1300', 'dump', 'shot card.png', 'drag @card 500 600 200', 'wait 700', 'dump',
      'tap @amount_1000', 'expect save user_balance 1000', ''].join('\n');
    const { trace, dir } = desktop(script);
    const seen = dumps(trace);
    const context = await browser.newContext({ viewport: { width: W, height: H } });
    try {
      const g = await open({ context });
      await play(g, 200);
      await tap(g, centre(seen[0], 'button_play'));
      await play(g, 600);
      await tap(g, centre(seen[1], 'button_atm'));
      await play(g, 2500);
      assert.ok(g.trace.includes('scene scene_levelselect'), 'the bank hub');
      await tap(g, centre(seen[2], 'button_cc'));
      await play(g, 1300);
      assert.ok(g.trace.includes('scene scene_creditCard'), 'the card machine');
      const shot = `${OUT}/browser-card.png`;
      await g.page.locator('canvas').screenshot({ path: shot });
      assertSame(await compare(`${dir}/card.png`, shot, `${OUT}/card-diff.png`), 'card machine');
      await drag(g, centre(seen[3], 'card'), { x: 500, y: 600 }, 200);
      await play(g, 700);
      assert.ok(g.trace.includes('bus card_sound'), 'the card is swiped');
      const writes = await g.page.evaluate(() => Module.pwSaved ?? 0);
      await tap(g, centre(seen[4], 'amount_1000'));
      await play(g, 100);
      await g.page.waitForFunction(n => (Module.pwSaved ?? 0) > n, writes, { timeout: 5000 });
      const record = await saved(g.page);
      assert.equal(record.user_balance, 1000);
      assert.equal(record.user_cash, 1000);
      await g.page.close();

      const again = await open({ context });
      await play(again, 300);
      assert.ok(!again.trace.some(l => l.startsWith('save ')), 'the record is found, not made anew');
      assert.deepEqual(await saved(again.page), record);
      assert.deepEqual([...g.problems, ...again.problems], []);
    } finally { await context.close(); }
  });
  test('the ATM pays out after the PIN, and the money is still there after a reload', async () => {
    const script = ['wait 200', 'dump', 'tap @button_play', 'wait 600', 'dump', 'tap @button_atm', 'wait 2500',
      'dump', 'tap @atm_hit', 'wait 2900', 'dump', 'drag @card 600 900 300', 'wait 450', 'dump',
      'tap @4', 'tap @8', 'tap @2', 'tap @6', 'tap @enter', 'dump', 'tap @withdrawtext', 'dump',
      'tap @amount_500', 'expect save user_balance 1500', ''].join('\n');
    const { trace } = desktop(script);
    const seen = dumps(trace);
    const context = await browser.newContext({ viewport: { width: W, height: H } });
    try {
      const g = await open({ context });
      await play(g, 200);
      await tap(g, centre(seen[0], 'button_play'));
      await play(g, 600);
      await tap(g, centre(seen[1], 'button_atm'));
      await play(g, 2500);
      await tap(g, centre(seen[2], 'atm_hit'));
      await play(g, 2900);
      assert.ok(g.trace.includes('scene scene_atm'), 'the ATM');
      await drag(g, centre(seen[3], 'card'), { x: 600, y: 900 }, 300);
      await play(g, 450);
      assert.ok(g.trace.includes('bus card_sound'), 'the card is in');
      for (const key of ['4', '8', '2', '6', 'enter']) {
        await tap(g, centre(seen[4], key));
        await play(g, 33);
      }
      await tap(g, centre(seen[5], 'withdrawtext'));
      await play(g, 33);
      const writes = await g.page.evaluate(() => Module.pwSaved ?? 0);
      await tap(g, centre(seen[6], 'amount_500'));
      await play(g, 100);
      await g.page.waitForFunction(n => (Module.pwSaved ?? 0) > n, writes, { timeout: 5000 });
      const record = await saved(g.page);
      assert.equal(record.user_balance, 1500);
      assert.equal(record.user_cash, 500);
      await g.page.close();

      const again = await open({ context });
      await play(again, 300);
      assert.deepEqual(await saved(again.page), record);
      assert.deepEqual([...g.problems, ...again.problems], []);
    } finally { await context.close(); }
  });
});

// ---- the web app -----------------------------------------------------------

// What the service worker keeps: the files its version lists.
const swFiles = root => JSON.parse(fs.readFileSync(`${root}/sw.js`, 'utf8').match(/const FILES = (\[[^\]]*\]);/)[1]);

// Until the worker's cache holds every file of the game (the first visit's
// downloads are kept as they arrive).
async function kept(page, files = swFiles(site.root)) {
  for (const t0 = Date.now(); ; await new Promise(r => setTimeout(r, 100))) {
    const have = await page.evaluate(async () => {
      const out = [];
      for (const k of await caches.keys())
        for (const r of await (await caches.open(k)).keys()) out.push(new URL(r.url).pathname.slice(1));
      return out;
    });
    if (files.every(f => have.includes(f))) return;
    if (Date.now() - t0 > 20000) throw new Error(`the worker keeps ${have} of ${files}`);
  }
}

const mb = n => n < 1e5 ? `${(n / 1e3).toFixed(1)} kB` : `${(n / 1e6).toFixed(2)} MB`;

describe('web app', () => {
  test('the first visit sends at most 12 MB until the menu shows, the next at most 0.5 MB', async () => {
    const context = await browser.newContext({ viewport: { width: W, height: H } });
    try {
      let from = sent();
      const first = await open({ context });
      const firstBytes = sent() - from;
      await kept(first.page);
      await first.page.close();
      from = sent();
      const again = await open({ context });
      await play(again, 500);
      const againBytes = sent() - from;
      console.log(`# sent: first visit ${mb(firstBytes)} until the menu, the next ${mb(againBytes)}`);
      assert.ok(firstBytes > 5e6, `the first visit sent only ${mb(firstBytes)}: the game was not downloaded`);
      assert.ok(firstBytes <= 12e6, `the first visit sent ${mb(firstBytes)}`);
      assert.ok(againBytes <= 0.5e6, `the second visit sent ${mb(againBytes)}`);
      assert.deepEqual([...first.problems, ...again.problems, ...first.console, ...again.console], []);
    } finally { await context.close(); }
  });

  test('after one visit it starts with no network and plays every mode', async () => {
    // Where the desktop shows what a child taps to reach each mode, and in it.
    const modes = [
      { button: 'button_phone', scene: 'scene_phoneSelect', then: 'phone1', reached: 'scene scene_phoneplay' },
      { button: 'button_atm', scene: 'scene_levelselect', then: 'button_cc', reached: 'scene scene_creditCard' },
      { button: 'button_claw', scene: 'clawPrizeScene', then: 'claw_drop', reached: 'bus button_sound' },
      { button: 'button_vending', scene: 'selectMachineScene', at: { x: 384, y: 568 }, reached: 'console CHOSE MACHINE : 1' },
    ];
    const context = await browser.newContext({ viewport: { width: W, height: H } });
    try {
      const first = await open({ context });
      await kept(first.page);
      await first.page.close();
      await context.setOffline(true);
      for (const m of modes) {
        const seen = dumps(desktop(['wait 200', 'dump', 'tap @button_play', 'wait 600', 'dump', `tap @${m.button}`,
          'wait 2500', 'dump', ''].join('\n')).trace);
        const g = await open({ context });
        try {
          await play(g, 200);
          await tap(g, centre(seen[0], 'button_play'));
          await play(g, 600);
          await tap(g, centre(seen[1], m.button));
          await play(g, 2500);
          assert.ok(g.trace.includes(`scene ${m.scene}`), `offline: ${m.scene}`);
          await tap(g, m.at ?? centre(seen[2], m.then));
          await play(g, 2000);
          assert.ok(g.trace.includes(m.reached), `offline, in ${m.scene}: ${m.reached}`);
          assert.ok(g.trace.some(l => l.startsWith('sound ')), 'sounds play');
          assert.deepEqual([...g.problems, ...g.console], []);
          assert.deepEqual(g.warnings.filter(w => /missing|broken|cannot|not a PNG/.test(w)), [],
            'every picture and sound is there');
        } finally { await g.page.close(); }
      }
    } finally { await context.close(); }
  });

  test('a tablet can add it to its home screen: manifest, icons, worker', async () => {
    const g = await open();
    try {
      const got = await g.page.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]').href;
        const manifest = await (await fetch(link)).json();
        // an icon's size, and whether its corner is see-through
        const look = async src => {
          const img = new Image();
          img.src = new URL(src, link).href;
          await img.decode();
          const c = new OffscreenCanvas(img.naturalWidth, img.naturalHeight).getContext('2d');
          c.drawImage(img, 0, 0);
          return { size: `${img.naturalWidth}x${img.naturalHeight}`, corner: c.getImageData(0, 0, 1, 1).data[3] };
        };
        const meta = name => document.querySelector(`meta[name="${name}"]`)?.content;
        const reg = await navigator.serviceWorker.getRegistration();
        return {
          manifest, icons: await Promise.all(manifest.icons.map(i => look(i.src))),
          apple: await look(document.querySelector('link[rel=apple-touch-icon]').href),
          capable: meta('apple-mobile-web-app-capable'), title: meta('apple-mobile-web-app-title'),
          theme: meta('theme-color'), viewport: meta('viewport'),
          worker: reg?.active?.scriptURL, controlled: !!navigator.serviceWorker.controller,
        };
      });
      const m = got.manifest;
      assert.equal(m.name, 'Pennyworks');
      assert.ok(m.short_name && m.short_name.length <= 12, 'a short name fits under the icon');
      assert.equal(new URL(m.start_url, `${base}/`).href, `${base}/`);
      assert.ok(['standalone', 'fullscreen'].includes(m.display));
      assert.equal(m.orientation, 'portrait');
      assert.equal(m.theme_color, '#3B2A4A', 'the ink');
      assert.equal(m.background_color, '#6EC6FF', 'the sky');
      assert.equal(got.theme, m.theme_color);
      const icon = (size, purpose) => m.icons.findIndex(i => i.sizes === size && (i.purpose ?? 'any').split(' ').includes(purpose));
      for (const [size, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
        const i = icon(size, purpose);
        assert.ok(i >= 0, `a ${purpose} icon of ${size}`);
        assert.equal(got.icons[i].size, size, `the ${purpose} ${size} icon is that size`);
      }
      assert.equal(got.icons[icon('512x512', 'maskable')].corner, 255, 'the maskable icon reaches its corners');
      assert.deepEqual(got.apple, { size: '180x180', corner: 255 }, 'the iOS icon: 180 px, not see-through');
      assert.equal(got.capable, 'yes');
      assert.equal(got.title, 'Pennyworks');
      assert.match(got.viewport, /user-scalable=no/);
      assert.equal(got.worker, `${base}/sw.js`);
      assert.ok(got.controlled, 'the worker answers the page');
      await kept(g.page);
    } finally { await g.context.close(); }
  });

  test('a new version waits for the next start, fetching only what changed', async () => {
    const dir = fs.mkdtempSync(path.join(OUT, 'update-'));
    const a = `${dir}/a`, b = `${dir}/b`;
    fs.cpSync(WEB_DIR, a, { recursive: true });
    fs.cpSync(WEB_DIR, b, { recursive: true });
    // The new version: another page and worker, the same game files.
    for (const f of ['index.html', 'sw.js'])
      for (const ext of ['.br', '.gz']) fs.rmSync(`${b}/${f}${ext}`, { force: true });
    fs.writeFileSync(`${b}/index.html`, fs.readFileSync(`${b}/index.html`, 'utf8')
      .replace('<title>', '<meta name="version" content="new"><title>'));
    fs.writeFileSync(`${b}/sw.js`, fs.readFileSync(`${b}/sw.js`, 'utf8').replace(/const VERSION = "(\w+)"/, 'const VERSION = "$1new"'));
    const version = page => page.evaluate(() => document.querySelector('meta[name=version]')?.content ?? 'old');
    const context = await browser.newContext({ viewport: { width: W, height: H } });
    site.root = a;
    try {
      const playing = await open({ context });
      await kept(playing.page);
      site.root = b;
      const from = sent();
      const second = await open({ context });
      // the browser finds the new worker and installs it beside the old one
      for (const t0 = Date.now(); !(await second.page.evaluate(async () =>
        !!(await navigator.serviceWorker.getRegistration()).waiting)); await new Promise(r => setTimeout(r, 100)))
        if (Date.now() - t0 > 20000) throw new Error('no new worker is waiting');
      const fetched = sent() - from;
      console.log(`# a new version: ${mb(fetched)} fetched`);
      assert.ok(fetched < 0.5e6, `the unchanged files are not fetched again (${mb(fetched)})`);
      assert.equal(await version(second.page), 'old', 'while the game is open, a new start is the old version');
      await play(playing, 1000);
      assert.deepEqual(playing.problems, []);
      await playing.page.close();
      await second.page.close();
      await new Promise(r => setTimeout(r, 500));
      const next = await open({ context });
      assert.equal(await version(next.page), 'new', 'the next start is the new version');
      await kept(next.page, swFiles(b));
      assert.deepEqual(next.problems, []);
    } finally {
      site.root = WEB_DIR;
      await context.close();
    }
  });
});

describe('loading', () => {
  test('a progress bar fills while the game downloads', async () => {
    site.answers = [{ match: /\.data$/, drip: 256 * 1024 }];
    try {
      const g = await open({ wait: null });
      const seen = new Set();
      const bar = g.page.locator('#bar');
      for (const t0 = Date.now(); !g.trace.includes('scene scene_menu'); await new Promise(r => setTimeout(r, 50))) {
        if (await bar.isVisible()) seen.add(Number(await bar.getAttribute('aria-valuenow')));
        if (Date.now() - t0 > 60000) throw new Error('the game did not start');
      }
      const between = [...seen].filter(v => v > 0 && v < 100);
      assert.ok(between.length >= 3, `the bar moves on: ${[...seen].sort((x, y) => x - y)}`);
      assert.ok(!(await g.page.locator('#loading').isVisible()), 'and goes once the game shows');
      await g.context.close();
    } finally { site.answers = []; }
  });

  // What goes wrong, and what the page must then say within 10 s.
  const cases = [
    { what: 'a file the server does not have', answers: [{ match: /\.data$/, status: 404 }], says: /could not be downloaded/ },
    { what: 'a download that stops', answers: [{ match: /\.data$/, hold: true }], clock: false, says: /download has stopped/ },
    { what: 'no WebAssembly', before: () => { delete window.WebAssembly; }, says: /WebAssembly/ },
    { what: 'no WebGL', says: /WebGL/, before: () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
      };
    } },
    { what: 'no storage', before: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); }, says: /storage/ },
  ];
  for (const c of cases) {
    test(`${c.what}: the page says what to try`, async () => {
      site.answers = c.answers ?? [];
      const t0 = Date.now();
      const g = await open({ wait: null, before: c.before, clock: c.clock ?? true });
      try {
        await g.page.locator('#problem').waitFor({ state: 'visible', timeout: 12000 });
        const took = Date.now() - t0;
        const text = await g.page.locator('#problem').innerText();
        console.log(`# ${c.what}: "${text.replace(/\s+/g, ' ')}" after ${took} ms`);
        assert.match(text, c.says);
        assert.match(text, /Try again|try again|Update|update|Turn on|Leave/);
        assert.ok(took <= 10000, `said within 10 s (${took} ms)`);
      } finally {
        site.answers = [];
        await g.context.close();
      }
    });
  }
});

describe('the page on a tablet', () => {
  test('fills the screen, ink bars beside the game, and keeps the browser\'s gestures away', async () => {
    const context = await browser.newContext({ viewport: { width: 1024, height: 700 }, hasTouch: true, isMobile: true });
    try {
      const g = await open({ context });
      await play(g, 500);
      const shot = await g.page.screenshot();
      const px = await pixels(shot, [[8, 350], [1015, 350], [512, 350]]);
      const ink = [0x3b, 0x2a, 0x4a];
      for (const p of px.slice(0, 2)) assert.ok(p.every((v, i) => Math.abs(v - ink[i]) <= 3), `a bar is ink: ${p}`);
      assert.ok(!px[2].every((v, i) => Math.abs(v - ink[i]) <= 3), 'the game in the middle');
      const got = await g.page.evaluate(() => {
        const css = getComputedStyle(document.body), canvas = getComputedStyle(document.querySelector('canvas'));
        const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        document.querySelector('canvas').dispatchEvent(menu);
        return { touch: [css.touchAction, canvas.touchAction], overscroll: css.overscrollBehaviorY,
                 select: css.userSelect || css.webkitUserSelect, menu: menu.defaultPrevented,
                 scale: visualViewport.scale, fills: [innerWidth, innerHeight, document.querySelector('canvas').clientWidth,
                 document.querySelector('canvas').clientHeight] };
      });
      assert.deepEqual(got.touch, ['none', 'none'], 'no panning or zooming by touch');
      assert.equal(got.overscroll, 'none', 'no pull to refresh');
      assert.equal(got.select, 'none', 'no text selection');
      assert.ok(got.menu, 'no long-press menu');
      assert.deepEqual(got.fills.slice(2), got.fills.slice(0, 2), 'the game\'s canvas is the whole screen');
      // a double tap on the game does not zoom
      const box = await g.page.locator('canvas').boundingBox();
      await g.page.touchscreen.tap(box.x + 100, box.y + 600);
      await g.page.touchscreen.tap(box.x + 100, box.y + 600);
      await play(g, 300);
      assert.equal(await g.page.evaluate(() => visualViewport.scale), 1);
      assert.deepEqual(g.problems, []);
    } finally { await context.close(); }
  });
});

// Colours at points of a PNG, as the browser decodes it.
async function pixels(png, points) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async ([src, points]) => {
      const img = new Image();
      img.src = `data:image/png;base64,${src}`;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
      c.drawImage(img, 0, 0);
      return points.map(([x, y]) => [...c.getImageData(x, y, 1, 1).data.slice(0, 3)]);
    }, [png.toString('base64'), points]);
  } finally { await page.close(); }
}

// ---- time ----------------------------------------------------------------

// The game's clock against the wall's, at a display's frame rate: the page's
// animation frames come every 1000 / rate ms of the (paused, stepped) clock.
// Two taps on the music toggle 3 s of wall time apart; the trace stamps each
// with the game's time.
// The game steps by the time elapsed: 30 logic steps a second whatever the
// display's rate, so a 20 Hz display neither runs it slow nor a 120 Hz one fast.
describe('time', () => {
  for (const rate of [20, 60, 120]) {
    test(`keeps pace with the wall at ${rate} frames a second`, async () => {
      const g = await open({ before: `(() => {
        const period = 1000 / ${rate};
        window.requestAnimationFrame = cb => setTimeout(() => cb(performance.now()), period);
      })()` });
      try {
        await play(g, 1000);
        const seen = dumps(desktop('wait 1000\ndump\n').trace);
        const toggle = centre(seen[0], 'toggle_music');
        // the game's time when each tap is seen, 3 s of wall time apart
        const at = [];
        for (const wall of [3000, 200]) {
          const from = g.trace.length;
          await tap(g, toggle);
          await play(g, wall);
          const i = g.trace.findIndex((l, k) => k >= from && l.startsWith('volume ch=10'));
          assert.ok(i >= 0, 'the music toggle answers');
          at.push(g.stamps[i]);
        }
        const game = at[1] - at[0];
        console.log(`# at ${rate} frames a second: ${game} ms of game time in 3000 ms`);
        assert.ok(Math.abs(game - 3000) <= 300, `${game} ms of game time in 3000 ms of wall time`);
      } finally { await g.context.close(); }
    });
  }
});

// ---- two fingers --------------------------------------------------------

// Fingers on the screen as a tablet reports them: each call says where every
// finger now down is (Chromium's touch events, one per finger that changed).
async function fingers(game) {
  const cdp = await game.context.newCDPSession(game.page);
  const box = await game.page.locator('canvas').boundingBox();
  let was = 0;
  return async (down, ms = 33) => {
    const points = Object.entries(down).map(([id, p]) => ({ id: Number(id), x: box.x + p.x * box.width / W,
                                                             y: box.y + p.y * box.height / H }));
    // Chromium sends a touch event for each finger that came, moved or went
    const type = !points.length ? 'touchEnd' : was ? 'touchMove' : 'touchStart';
    was = points.length;
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await play(game, ms);
  };
}

describe('two fingers', () => {
  test('the claw steers with one finger while the other presses its button', async () => {
    const seen = dumps(desktop(['wait 200', 'dump', 'tap @button_play', 'wait 600', 'dump', 'tap @button_claw',
      'wait 800', 'dump', ''].join('\n')).trace);
    const g = await open({ touch: true });
    try {
      await play(g, 200);
      await tap(g, centre(seen[0], 'button_play'));
      await play(g, 600);
      await tap(g, centre(seen[1], 'button_claw'));
      await play(g, 800);
      assert.ok(g.trace.includes('scene clawPrizeScene'));
      const stick = centre(seen[2], 'claw_stick_area'), drop = centre(seen[2], 'claw_drop');
      const touch = await fingers(g);
      await touch({ 1: stick });
      for (let i = 1; i <= 8; ++i) await touch({ 1: { x: stick.x + 10 * i, y: stick.y } });  // steering right
      assert.ok(g.trace.some(l => l.startsWith('sound assets/sound/machine.wav')), 'the claw moves');
      const from = g.trace.length;
      await touch({ 1: { x: stick.x + 80, y: stick.y }, 2: drop });  // the other hand on the button
      await touch({ 1: { x: stick.x + 80, y: stick.y } });
      await touch({ 1: { x: stick.x + 90, y: stick.y } }, 1300);
      assert.ok(g.trace.slice(from).includes('console OPEN'), `the claw drops while steered:\n${g.trace.slice(from).join('\n')}`);
      await touch({});
      assert.deepEqual(g.problems, []);
    } finally { await g.context.close(); }
  });

  test('the card is dragged to the machine while another finger rests on the screen', async () => {
    const script = ['wait 200', 'dump', 'tap @button_play', 'wait 600', 'dump', 'tap @button_atm', 'wait 2500',
      'dump', 'tap @button_cc', 'wait 1300', 'dump', ''].join('\n');
    const seen = dumps(desktop(script).trace);
    const g = await open({ touch: true });
    try {
      await play(g, 200);
      await tap(g, centre(seen[0], 'button_play'));
      await play(g, 600);
      await tap(g, centre(seen[1], 'button_atm'));
      await play(g, 2500);
      await tap(g, centre(seen[2], 'button_cc'));
      await play(g, 1300);
      assert.ok(g.trace.includes('scene scene_creditCard'), 'the card machine');
      const card = centre(seen[3], 'card'), to = { x: 500, y: 600 };
      const touch = await fingers(g);
      await touch({ 1: { x: 60, y: 1080 } });  // a palm on the floor
      await touch({ 1: { x: 60, y: 1080 }, 2: card });
      for (let i = 1; i <= 6; ++i)
        await touch({ 1: { x: 60, y: 1080 }, 2: { x: card.x + (to.x - card.x) * i / 6, y: card.y + (to.y - card.y) * i / 6 } });
      await touch({ 1: { x: 60, y: 1080 } }, 700);
      assert.ok(g.trace.includes('bus card_sound'), 'the card is swiped');
      await touch({});
      assert.deepEqual(g.problems, []);
    } finally { await g.context.close(); }
  });
});
