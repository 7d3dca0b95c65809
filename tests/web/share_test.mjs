// "Link teilen" in real browsers: a link made in one browser opens the same experiment in a
// fresh one, picture and value listing as the desktop program shows them for the same file; the
// page's link is orvante-batch --link's, byte for byte; its QR code reads back as the link; a
// same-named file with other contents is never replaced without asking; a damaged or foreign
// fragment gets the program's "Falsche Konfigurationsdatei!" and then the title screen.
//
//   node share_test.mjs SITE NATIVE_BUILD     (the page's folder, the folder of orvante and
//                                              orvante-batch built natively)
import { fileURLToPath } from 'node:url';
import { dirname, join, resolve } from 'node:path';
import { mkdtempSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { deflateRawSync, inflateRawSync, inflateSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { serve, launch, pointerTo, pointerClick } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const native = resolve(process.argv[3] || join(here, '../../build'));
const work = mkdtempSync(join(tmpdir(), 'orvante-share-'));

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} share: ${what}`);
  if (!ok) failures++;
  return ok;
}

const PALETTE = [[0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
  [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85], [255, 85, 255],
  [255, 255, 85], [255, 255, 255]];

// ---- a QR code read back by Debian's zbarimg (an independent reader, and one that reads every
// version: the npm reader jsqr fails on every version-23 code, 109 modules a side)
function readQr({ w, h, data }) {
  const gray = Buffer.alloc(w * h);
  for (let i = 0; i < w * h; ++i) gray[i] = data[4 * i];
  const file = join(work, 'qr.pgm');
  writeFileSync(file, Buffer.concat([Buffer.from(`P5\n${w} ${h}\n255\n`, 'latin1'), gray]));
  try {
    return execFileSync('zbarimg', ['-q', '--raw', file], { encoding: 'utf8', timeout: 30000, stdio: ['ignore', 'pipe', 'ignore'] }).replace(/\n$/, '');
  } catch (e) {
    return null;
  }
}

// ---- the desktop program: the headless backend, its screenshots (palette or 8-bit RGB PNG) read back
function readPng(path) {
  const data = readFileSync(path);
  let pos = 8, w = 0, h = 0, type = 0, depth = 8, plte = null;
  const idat = [];
  while (pos < data.length) {
    const len = data.readUInt32BE(pos), kind = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') { w = body.readUInt32BE(0); h = body.readUInt32BE(4); depth = body[8]; type = body[9]; }
    if (kind === 'PLTE') plte = Buffer.from(body);
    if (kind === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const indexed = type === 3;
  const bpp = indexed ? 1 : type === 6 ? 4 : 3, stride = indexed ? Math.ceil(w * depth / 8) : w * bpp;
  const raw = inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(w * h * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = f === 1 ? a : f === 2 ? b : f === 3 ? (a + b) >> 1 : f === 4 ? (pa <= pb && pa <= pc ? a : pb <= pc ? b : c) : 0;
      line[i] = (line[i] + pred) & 255;
    }
    for (let x = 0; x < w; x++) {
      if (!indexed) { line.copy(out, (y * w + x) * 3, x * bpp, x * bpp + 3); continue; }
      // the leftmost pixel in the highest bits of its byte
      const per = 8 / depth, k = (line[Math.floor(x / per)] >> (8 - depth * (x % per + 1))) & ((1 << depth) - 1);
      plte.copy(out, (y * w + x) * 3, 3 * k, 3 * k + 3);
    }
    prev = line;
  }
  return { w, h, rgb: out };
}

function desktop(name, cfgBytes, scriptText) {
  const dir = join(work, name);
  execFileSync('mkdir', ['-p', dir]);
  writeFileSync(join(dir, 'shared.cfg'), cfgBytes);
  writeFileSync(join(dir, 'script.txt'), scriptText.replaceAll('OUT/', dir + '/'));
  execFileSync(join(native, 'orvante'), ['shared.cfg'], {
    cwd: dir, timeout: 60000, stdio: ['ignore', 'ignore', 'pipe'],
    env: { ...process.env, ORVANTE_BACKEND: 'headless', ORVANTE_SCRIPT: join(dir, 'script.txt') }
  });
  return dir;
}

// ---- the page
async function canvasRgb(page) {
  const s = await page.evaluate(() => {
    const c = Module.orvCanvas;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let bin = '';
    for (let i = 0; i < d.length; i += 0x8000) bin += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return { w: c.width, h: c.height, rgba: btoa(bin), pointer: Module.orvPointer || null };
  });
  const rgba = Buffer.from(s.rgba, 'base64'), rgb = Buffer.alloc(s.w * s.h * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4) { rgb[j++] = rgba[i]; rgb[j++] = rgba[i + 1]; rgb[j++] = rgba[i + 2]; }
  return { w: s.w, h: s.h, rgb, pointer: s.pointer };
}
// Pixels that differ, the program's pointer (drawn on the canvas, never into the picture) left out.
function differing(shown, ref) {
  if (shown.w !== ref.w || shown.h !== ref.h) return shown.w * shown.h;
  const [px, py] = shown.pointer || [-100, -100];
  let n = 0;
  for (let y = 0; y < ref.h; y++) {
    for (let x = 0; x < ref.w; x++) {
      if (x >= px - 2 && x <= px + 16 && y >= py - 2 && y <= py + 24) continue;
      const i = 3 * (y * ref.w + x);
      if (shown.rgb[i] !== ref.rgb[i] || shown.rgb[i + 1] !== ref.rgb[i + 1] || shown.rgb[i + 2] !== ref.rgb[i + 2]) n++;
    }
  }
  return n;
}
function colourCount(s, x1, y1, x2, y2, colour) {
  const [r, g, b] = PALETTE[colour];
  let n = 0;
  for (let y = y1; y <= y2; y++) {
    for (let x = x1; x <= x2; x++) {
      const i = 3 * (y * s.w + x);
      if (s.rgb[i] === r && s.rgb[i + 1] === g && s.rgb[i + 2] === b) n++;
    }
  }
  return n;
}
async function waitCanvas(page, cond, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let s;
  do {
    s = await canvasRgb(page);
    if (cond(s)) return s;
    await page.waitForTimeout(150);
  } while (Date.now() < end);
  return null;
}
async function started(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.orvPictures > 0, null, { timeout: 20000 });
}

// Input in the program's pixels (harness.mjs leads the real pointer).
const moveTo = (page, x, y) => pointerTo(page, x, y);
const click = (page, x, y) => pointerClick(page, x, y);
// "Rechenservice", "Werte ausdrucken", "Datei", the default name: Test.dat.
const VALUE_FILE_CLICKS = [[562, 5], [450, 172], [507, 168]];
const VALUE_FILE_SCRIPT = 'move 562 5\nwait 200\nclick 562 5\nwait 300\nclick 450 172\nwait 300\nclick 507 168\nwait 300\nkey return\nwait 300\n';

async function linkFrom(page, variant) {
  await page.click('#orv-share-button');
  await page.selectOption('#orv-share-variant', String(variant));
  return page.inputValue('#orv-share-link');
}
function recordOf(link) {
  const m = /#cfg=([A-Za-z0-9_-]+)$/.exec(link);
  return m ? inflateRawSync(Buffer.from(m[1], 'base64url')) : Buffer.alloc(0);
}
function batchLink(bytes, base, extra = []) {
  const file = join(work, 'batch.cfg');
  writeFileSync(file, bytes);
  return execFileSync(join(native, 'orvante-batch'), [file, '--link', base, ...extra], { encoding: 'utf-8' }).trim();
}

async function main() {
  if (!existsSync(join(native, 'orvante')) || !existsSync(join(native, 'orvante-batch'))) {
    throw new Error(`the desktop program is needed beside the page: no orvante in ${native} (make build)`);
  }
  const { server, url } = await serve(site);
  const base = url + 'index.html';
  const teacher = await launch();
  const pupil = await launch();
  const errors = [];
  try {
    // ---- the teacher: a lesson run for a while, stopped at some picture, shared as with "I"
    const t = teacher.context.pages()[0] || await teacher.context.newPage();
    t.on('pageerror', (e) => errors.push(e.message));
    await t.goto(`${base}?05mat2.cfg`);
    await started(t);
    await t.waitForTimeout(1500);
    await t.keyboard.press('x');   // stops the nonstop run wherever it is
    await t.waitForTimeout(500);
    const link = await linkFrom(t, 1);
    const record = recordOf(link);
    check(link.startsWith(base + '#cfg=') && record.length === 2810 && record[0] === 11 && record[47] === 0 && record[49] === 0,
      `the link carries a record saved as with "I" (${link.length} characters)`);
    const lesson = readFileSync(join(here, '../../lessons/05mat2.cfg'));
    check(!record.subarray(2099, 2099 + 532).equals(lesson.subarray(2099, 2099 + 532)), 'the shared chain is the one run on, not the lesson\'s start');
    check(link === batchLink(record, base), 'orvante-batch --link gives the same link for the same record');
    const link3 = await linkFrom(t, 3);
    check(recordOf(link3)[49] === 1 && recordOf(link3)[47] === 0, 'variant III sets the nonstop flag');
    const link2 = await linkFrom(t, 2);
    check(recordOf(link2)[47] === 1 && recordOf(link2)[48] === 1, 'variant II sets the experiment flags');
    await t.selectOption('#orv-share-variant', '1');

    // The QR code reads back as the link.
    await t.click('#orv-share-qr');
    const qr = await t.evaluate(() => {
      const c = document.getElementById('orv-share-qrcode');
      return { w: c.width, h: c.height, data: Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data) };
    });
    const decoded = readQr(qr);
    check(decoded === link, `the QR code (${await t.evaluate(() => Module.orvQrModules)} modules a side) reads as the link`);
    await t.click('#orv-share-close');
    await t.click('#orv-share-copy');
    await t.waitForFunction(() => document.getElementById('orv-share-status').textContent !== '', null, { timeout: 5000 }).catch(() => {});
    check(await t.textContent('#orv-share-status') === 'Link kopiert.', `"Kopieren" copies the link (${await t.textContent('#orv-share-status')})`);

    // ---- the desktop program with the same file: the picture, "+", the picture, the values
    const ref = desktop('desktop', record, `wait 1000\nshot OUT/start.png\ntype +\nwait 600\nshot OUT/plus.png\n${VALUE_FILE_SCRIPT}quit\n`);
    const refStart = readPng(join(ref, 'start.png')), refPlus = readPng(join(ref, 'plus.png'));
    const refValues = readFileSync(join(ref, 'Test.dat'), 'latin1');

    // ---- the pupil: a fresh browser opens the link
    const p = pupil.context.pages()[0] || await pupil.context.newPage();
    p.on('pageerror', (e) => errors.push(e.message));
    await p.goto(link);
    await started(p);
    let shown = await waitCanvas(p, (s) => differing(s, refStart) === 0);
    check(shown !== null, 'the fresh browser shows the experiment as the desktop program opening the file does');
    const opened = await p.evaluate(() => Module.orvShareOpened());
    const name = opened && opened.name;
    check(/^L[0-9A-F]{7}\.cfg$/.test(name || '') && (await p.textContent('#orv-status')).includes(name),
      `the panel names the copy in the program's folder (${name})`);
    const kept = await p.evaluate((n) => Array.from(FS.readFile('/orvante/' + n)), name);
    check(Buffer.from(kept).equals(record), 'the copy holds the record byte for byte');
    await p.mouse.move(5, 5);   // the mouse over the page, away from the canvas
    await p.keyboard.press('+');
    shown = await waitCanvas(p, (s) => differing(s, refPlus) === 0);
    check(shown !== null, 'after "+" the picture is the desktop program\'s after "+"');
    for (const [x, y] of VALUE_FILE_CLICKS) await click(p, x, y);
    await p.keyboard.press('Enter');
    await p.waitForFunction(() => { try { return FS.stat('/orvante/Test.dat').size > 0; } catch (e) { return false; } },
      null, { timeout: 10000 }).catch(() => {});
    const values = await p.evaluate(() => { try { return new TextDecoder('latin1').decode(FS.readFile('/orvante/Test.dat')); } catch (e) { return ''; } });
    check(values.length > 0 && values === refValues, `the value listing is the desktop program's (${values.length} bytes)`);

    // ---- the same link again: the same name, nothing asked, nothing new
    await p.goto('about:blank');
    await p.goto(link);
    await started(p);
    check((await p.evaluate(() => Module.orvShareOpened())).name === name, 'opened again, the link finds its copy under the same name');

    // ---- a same-named file with other contents: asked; the other name chosen keeps both
    // (each change stored in the browser before the page is left)
    await p.evaluate((n) => {
      const b = FS.readFile('/orvante/' + n);
      b[7] = 64;
      FS.writeFile('/orvante/' + n, b);
      return Module.orvFiles.settled();
    }, name);
    await p.goto('about:blank');
    await p.goto(link);
    await p.waitForSelector('#orv-share-question', { state: 'visible', timeout: 15000 }).catch(() => {});
    const question = await p.evaluate(() => { const q = document.getElementById('orv-share-question'); return q ? q.textContent : ''; });
    check(question.includes(name) && await p.evaluate(() => !Module.orvPictures), `the page asks before it starts (${question})`);
    await p.click('#orv-share-rename');
    await started(p);
    const other = (await p.evaluate(() => Module.orvShareOpened())).name;
    check(other !== name && /^L[0-9A-F]{6}[1-9A-Z]\.cfg$/.test(other), `the link opens under another name (${other})`);
    const both = await p.evaluate(([a, b]) => [FS.readFile('/orvante/' + a)[7], Array.from(FS.readFile('/orvante/' + b))], [name, other]);
    check(both[0] === 64 && Buffer.from(both[1]).equals(record), 'the user\'s file is kept, the link\'s record is in the other');
    shown = await waitCanvas(p, (s) => differing(s, refStart) === 0);
    check(shown !== null, 'and the experiment is the link\'s');
    // Replacing, when chosen, replaces.
    await p.evaluate((n) => { FS.unlink('/orvante/' + n); return Module.orvFiles.settled(); }, other);
    await p.goto('about:blank');
    await p.goto(link);
    await p.waitForSelector('#orv-share-replace', { state: 'visible', timeout: 15000 }).catch(() => {});
    await p.click('#orv-share-replace');
    await started(p);
    check(Buffer.from(await p.evaluate((n) => Array.from(FS.readFile('/orvante/' + n)), name)).equals(record),
      '"Ersetzen" replaces the file with the link\'s record');

    // ---- a ready lesson's link from orvante-batch, with the settings words, in English
    const lessonLink = batchLink(readFileSync(join(here, '../../lessons/12rand.cfg')), base, ['--lang', 'en', '--menus', 'en']);
    await p.goto(lessonLink);
    await started(p);
    check(await p.evaluate(() => ENV.ORVANTE_LANGUAGE === 'en' && document.getElementById('orv-share-button').textContent === 'Share link'),
      'the settings words of a batch link reach the program and the panel');
    const lessonName = (await p.evaluate(() => Module.orvShareOpened())).name;
    check(Buffer.from(await p.evaluate((n) => Array.from(FS.readFile('/orvante/' + n)), lessonName))
      .equals(readFileSync(join(here, '../../lessons/12rand.cfg'))), `the lesson's link keeps the lesson as ${lessonName}`);

    // ---- damaged and foreign fragments: the program's message, then the title screen
    const packed = (bytes) => base + '#cfg=' + deflateRawSync(bytes, { level: 9 }).toString('base64url');
    for (const [what, address] of [['a cut link', link.slice(0, base.length + 30)],
      ['a link with a character that base64url has not', link.slice(0, -3) + '.' + link.slice(-2)],
      ['a foreign fragment', base + '#chapter-2'],
      ['a link to another kind of file', packed(Buffer.alloc(2810, 7))],
      ['a link to a record one byte short', packed(record.subarray(0, 2809))]]) {
      await p.goto('about:blank');
      await p.goto(address);
      await started(p);
      const box = await waitCanvas(p, (s) => colourCount(s, 100, 100, 400, 140, 15) > 500 && colourCount(s, 110, 110, 350, 130, 0) > 100, 10000);
      check(box !== null && await p.evaluate(() => ENV.ORVANTE_LINK_FAULT === '1'), `${what}: the program's message box`);
      check((await p.textContent('#orv-status')) === 'Der Link enthält keine Konfiguration.', `${what}: the panel says so`);
      await p.waitForTimeout(500);   // the box waits for a key once it is drawn
      await p.keyboard.press('x');
      const title = await waitCanvas(p, (s) => s.w === 640 && colourCount(s, 100, 380, 270, 450, 1) > 171 * 71 * 0.5, 10000);
      check(title !== null, `${what}: then the title screen`);
    }
    // The box is the one the program shows for a wrong file named on its command line.
    const wrong = Buffer.from(record);
    wrong[0] = 12;
    const wrongRef = desktop('wrong', wrong, 'wait 1000\nshot OUT/box.png\nquit\n');
    await p.goto('about:blank');
    await p.goto(base + '#cfg=AAAA');
    await started(p);
    shown = await waitCanvas(p, (s) => differing(s, readPng(join(wrongRef, 'box.png'))) === 0, 10000);
    check(shown !== null, 'the box is the program\'s own for a wrong file, pixel for pixel');

    const real = errors.filter((m) => !/^ExitStatus/.test(m));
    check(real.length === 0, `no script errors${real.length ? ': ' + real.join('; ') : ''}`);
  } finally {
    await teacher.close();
    await pupil.close();
    server.close();
  }
  console.log(failures > 0 ? `${failures} check(s) failed; files in ${work}` : 'share: passed');
  process.exit(failures > 0 ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
