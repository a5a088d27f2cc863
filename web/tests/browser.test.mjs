// The browser build in Debian's headless Chromium, next to the desktop
// build's robot player: the page is served on 127.0.0.1, its clock is
// Playwright's (so the game's frames come exactly when the test says), and
// the game's trace lines arrive on the console (?trace).
//   WEB_DIR   the browser build (pennyworks.html, .js, .wasm, .data)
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

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const WEB_DIR = path.resolve(process.env.WEB_DIR ?? `${ROOT}/build-web/game`);
const DESKTOP = process.env.DESKTOP ?? `${ROOT}/build/pennyworks`;
const RESOURCES = process.env.RESOURCES ?? `${ROOT}/build/resources`;
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
const OUT = fs.mkdtempSync(path.join(os.tmpdir(), 'pw-web-test-'));
const W = 768, H = 1136;  // content units; the page is shown at exactly that size
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

let server, base, browser;

before(async () => {
  server = http.createServer((req, res) => {
    const file = path.join(WEB_DIR, path.normalize(decodeURIComponent(req.url.split('?')[0])));
    if (!file.startsWith(WEB_DIR + path.sep) || !fs.existsSync(file)) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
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

// A fresh browser profile (its own IndexedDB) unless one is given.
async function open({ context, touch = false } = {}) {
  context ??= await browser.newContext({ viewport: { width: W, height: H }, hasTouch: touch });
  const page = await context.newPage();
  // a paused clock: no frame runs but those the test asks for
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  const game = { context, page, trace: [], console: [], problems: [] };
  page.on('console', m => {
    const t = m.text();
    if (m.type() === 'error') game.console.push(t);
    else if (/^\d+ \w+/.test(t)) game.trace.push(t.replace(/^\d+ /, ''));
  });
  page.on('pageerror', e => game.problems.push(String(e)));
  await page.goto(`${base}/pennyworks.html?trace`);
  await until(game, 'scene scene_menu', 60000);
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
      assert.deepEqual(g.console, startConsole, 'the console says what the desktop says');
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
