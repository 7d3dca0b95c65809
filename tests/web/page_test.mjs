// The page in a real browser: Debian's chromium, headless, a fresh profile, the built site from a
// local server. Goes through a lesson as a user would (title screen, experiment mode, a menu, one
// picture with "+", saving a configuration, a reload, loading it again through the dialog and
// through the query string, importing a file, the printer listing) and checks the canvas's pixels
// at each step; then measures how many pictures a second the formula mode shows at 100 steps.
//
//   node page_test.mjs [site folder]     (default ../../build-web/site)
// On failure the canvas is saved as PNG files in the system's temporary folder.
import { fileURLToPath } from 'node:url';
import { dirname, join, resolve } from 'node:path';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { serve, launch, pointerTo, pointerClick } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const shots = mkdtempSync(join(tmpdir(), 'orvante-web-shots-'));

// Colour numbers of the screen; the canvas's pixels are mapped back through the palette.
const C = { black: 0, blue: 1, green: 2, cyan: 3, grey: 7, yellow: 14, white: 15 };

let page;
let step = 'start';
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${step}: ${what}`);
  if (!ok) failures++;
  return ok;
}
function begin(name) { step = name; }

// ---- the canvas as the program's screen: one character a pixel, 'a' + colour number
// ('?' for a colour outside the palette)
async function screen() {
  return page.evaluate(() => {
    const pal = [[0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
      [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85], [255, 85, 255],
      [255, 255, 85], [255, 255, 255]];
    const index = new Map(pal.map((c, i) => [(c[0] << 16) | (c[1] << 8) | c[2], String.fromCharCode(97 + i)]));
    const c = Module.orvCanvas;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const out = new Array(c.width * c.height);
    for (let i = 0; i < out.length; i++) out[i] = index.get((d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2]) || '?';
    return { w: c.width, h: c.height, px: out.join('') };
  });
}
function count(s, x1, y1, x2, y2, colour) {
  const ch = String.fromCharCode(97 + colour);
  let n = 0;
  for (let y = y1; y <= y2; y++) {
    for (let x = x1; x <= x2; x++) if (s.px[y * s.w + x] === ch) n++;
  }
  return n;
}
function area(x1, y1, x2, y2) { return (x2 - x1 + 1) * (y2 - y1 + 1); }
function differing(a, b, x1, y1, x2, y2) {
  let n = 0;
  if (a.w !== b.w || a.h !== b.h) return area(x1, y1, x2, y2);
  for (let y = y1; y <= y2; y++) {
    for (let x = x1; x <= x2; x++) if (a.px[y * a.w + x] !== b.px[y * a.w + x]) n++;
  }
  return n;
}
async function save(name) {
  await page.locator('#orv-screen').screenshot({ path: join(shots, `${name}.png`) });
}

// Polls the canvas until the condition holds; false after the timeout.
async function waitFor(what, cond, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await screen();
    if (cond(s)) return check(true, what);
    if (Date.now() > end) {
      await save(step.replace(/\W+/g, '_'));
      return check(false, what);
    }
    await page.waitForTimeout(100);
  }
}

// ---- input in screen pixels. Where the program moved its pointer, the page goes on from there
// with the real pointer's movements, the difference melting away as the mouse moves. The test
// leads the real pointer to where the program's pointer reaches the target; when that place
// would be off the canvas (beside it are the page's buttons) it first moves the mouse to and
// fro on the spot, as a hand would, until the difference is small enough.
async function geometry() {
  return page.evaluate(() => {
    const c = Module.orvCanvas, b = c.getBoundingClientRect();
    return { left: b.left, top: b.top, sx: b.width / c.width, sy: b.height / c.height, w: c.width, h: c.height,
      off: Module.orvPointerOffset(), at: Module.orvPointer };
  });
}
async function toPage(x, y) {
  const g = await geometry();
  return [g.left + (x + 0.5 - g.off[0]) * g.sx, g.top + (y + 0.5 - g.off[1]) * g.sy];
}
const moveTo = (x, y) => pointerTo(page, x, y);
const click = (x, y) => pointerClick(page, x, y);

// ---- the program's screens
const statusLine = (s) => count(s, 0, 463, 639, 478, C.yellow) > 100;
const modeTitle = (s) => count(s, 200, 20, 410, 20, C.green) > 150 && count(s, 200, 39, 410, 39, C.green) > 150;
const mainScreen = (s) => s.w === 640 && s.h === 480 && statusLine(s) && modeTitle(s) &&
  count(s, 0, 200, 639, 400, C.blue) > 500 && count(s, 0, 60, 639, 440, C.white) > area(0, 60, 639, 440) * 0.9;
const titleScreen = (s) => s.w === 640 && count(s, 100, 410, 285, 490, C.blue) > area(100, 410, 285, 490) * 0.5 && !statusLine(s);
// The chain's part of the screen, the pointer kept out of it.
const CHAIN = [0, 60, 639, 440];

async function startPage(query, { title = true } = {}) {
  await page.goto(`${baseUrl}${query}`);
  if (title) await waitFor('the title screen comes up', titleScreen);
  await waitFor('experiment mode follows: status line, mode title, chain', mainScreen, 20000);
}

async function leaveExperiment(pullTo = 280) {
  // Pull the chain down (or up) a little with the pointer, then leave with the left button.
  await moveTo(350, 240);
  await moveTo(350, pullTo);
  const before = await screen();
  await page.mouse.down();
  await page.waitForTimeout(60);
  await page.mouse.up();
  await page.waitForTimeout(400);
  await moveTo(600, 450);
  await waitFor('the left button leaves experiment mode (the status line changes)', (s) =>
    differing(s, before, 0, 463, 639, 478) > 50 && statusLine(s));
}

async function openFileMenu() {
  await click(25, 8);
  await waitFor('the Datei menu opens under the pointer', (s) =>
    count(s, 4, 20, 230, 165, C.grey) > area(4, 20, 230, 165) * 0.5);
}

// ---- the page in a classroom: the canvas's share of its room on a projector and a phone, full
// screen, the side panel folded, fingers in experiment mode, the on-screen keys, the settings.
const bar = [0, 1, 639, 16];
async function canvasShare() {
  return page.evaluate(() => {
    const r = Module.orvCanvas.getBoundingClientRect(), room = Module.orvRoom();
    return { w: r.width, h: r.height, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
      roomW: room.w, roomH: room.h, vw: window.innerWidth, vh: window.innerHeight, scale: Module.orvScale,
      rendering: getComputedStyle(Module.orvCanvas).imageRendering };
  });
}
// A finger through the browser's touch input (the page sees pointer events of type touch).
let cdp;
async function touch(type, points) {
  const g = await geometry();
  const touchPoints = points.map(([x, y], id) => ({ x: g.left + (x + 0.5) * g.sx, y: g.top + (y + 0.5) * g.sy, id }));
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : touchPoints });
}
const clampAt = (s, x, y) => count(s, x - 6, y - 14, x + 6, y + 14, 13);

async function classroom() {
  begin('the canvas on a projector and a phone');
  for (const [w, h, heightTold] of [[1024, 768, false], [1366, 768, true], [1920, 970, true], [390, 844, false]]) {
    await page.setViewportSize({ width: w, height: h });
    await page.goto(`${baseUrl}?/0`);
    await waitFor(`${w}x${h}: the main screen`, mainScreen, 20000);
    const c = await canvasShare();
    const hs = c.h / c.roomH, ws = c.w / c.roomW;
    console.log(`     ${w}x${h}: canvas ${c.w}x${c.h} at scale ${c.scale.toFixed(3)}, room ${c.roomW}x${c.roomH}: ` +
      `${(100 * ws).toFixed(1)} % of its width, ${(100 * hs).toFixed(1)} % of its height, ` +
      `${(100 * c.w * c.h / (w * h)).toFixed(1)} % of the viewport`);
    check(Math.abs(c.w / c.h - 4 / 3) < 0.01, `${w}x${h}: the picture keeps 4:3`);
    check(Math.max(hs, ws) >= 0.9, `${w}x${h}: the canvas fills its room (at least 90 % of one side)`);
    if (heightTold) check(hs >= 0.9, `${w}x${h}: at least 90 % of the height left for the picture`);
    check(c.left >= 0 && c.top >= 0 && c.right <= c.vw && c.bottom <= c.vh, `${w}x${h}: the canvas lies wholly on the screen`);
    check(c.rendering === 'pixelated' || c.rendering === 'crisp-edges', `${w}x${h}: sharp pixels (${c.rendering})`);
    if (w === 390) check(ws >= 0.9, '390x844: the canvas shrinks to the width of the phone');
    await page.screenshot({ path: join(shots, `page-${w}x${h}.png`) });
    if (w === 1024) {
      await page.click('#orv-panel-toggle');
      const f = await canvasShare();
      check(f.w > c.w && Math.max(f.h / f.roomH, f.w / f.roomW) >= 0.9 &&
        await page.evaluate(() => getComputedStyle(document.getElementById('orv-panel')).display === 'none'),
      `1024x768: the folded panel leaves its room to the canvas (${c.w} -> ${f.w} px wide)`);
      await page.click('#orv-panel-toggle');
      check((await canvasShare()).w === c.w, '1024x768: unfolded again, the canvas is as before');
    }
  }

  begin('full screen');
  await page.setViewportSize({ width: 1366, height: 768 });
  await page.goto(`${baseUrl}?/0`);
  await waitFor('the main screen', mainScreen, 20000);
  const windowed = await canvasShare();
  await page.click('#orv-fullscreen');
  await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'orv-stage', null, { timeout: 5000 }).catch(() => {});
  const full = await canvasShare();
  check(await page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id === 'orv-stage'),
    'the button shows the canvas alone on the whole screen');
  check(full.h >= 0.9 * full.vh && full.h >= windowed.h, `full screen: the canvas ${full.w}x${full.h} on ${full.vw}x${full.vh}`);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 }).catch(() => {});
  check(await page.evaluate(() => !document.fullscreenElement), 'F11 leaves full screen');
  await page.waitForFunction((h) => Math.abs(Module.orvCanvas.getBoundingClientRect().height - h) < 1, windowed.h, { timeout: 5000 }).catch(() => {});
  const back = await canvasShare();
  check(Math.abs(back.h - windowed.h) < 1, `back in the page, the canvas has its size again (${back.w}x${back.h})`);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 }).catch(() => {});
  check(await page.evaluate(() => !!document.fullscreenElement), 'F11 shows full screen');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 }).catch(() => {});
  check(await page.evaluate(() => !document.fullscreenElement), 'and F11 again leaves it');

  begin('fingers in experiment mode');
  await page.setViewportSize({ width: 1000, height: 560 });
  cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.goto(`${baseUrl}?/0`);
  await waitFor('experiment mode', mainScreen, 20000);
  await page.waitForTimeout(500);
  const start = await screen();
  await touch('touchStart', [[350, 240]]);
  await page.waitForTimeout(150);
  for (let y = 246; y <= 320; y += 6) {
    await touch('touchMove', [[350, y]]);
    await page.waitForTimeout(30);
  }
  await touch('touchMove', [[350, 320]]);
  await waitFor('the clamp follows the finger down to row 320', (s) => clampAt(s, 350, 320) > 20);
  const dragged = await screen();
  check(count(dragged, 330, 300, 370, 330, C.blue) > 20 && count(start, 330, 300, 370, 330, C.blue) === 0,
    'the chain is pulled down with it');
  await touch('touchEnd', []);
  await page.waitForTimeout(400);
  let s = await screen();
  check(differing(s, start, 0, 463, 639, 478) === 0, 'lifting the finger after a drag is no click: still in experiment mode');
  await touch('touchStart', [[350, 320]]);
  await waitFor('a long press opens the clamp while the finger stays', (t) => clampAt(t, 350, 320) === 0, 3000);
  await page.waitForTimeout(300);
  await touch('touchEnd', []);
  await waitFor('the finger lifted, the clamp grips again', (t) => clampAt(t, 350, 320) > 20, 3000);
  s = await screen();
  check(differing(s, start, 0, 463, 639, 478) === 0, 'the long press is no left click: still in experiment mode');
  await page.waitForTimeout(300);
  const beforeTap = await screen();
  await touch('touchStart', [[350, 320]]);
  await page.waitForTimeout(60);
  await touch('touchEnd', []);
  await waitFor('a tap is a left click: it ends experiment mode', (t) =>
    differing(t, beforeTap, 0, 463, 639, 478) > 50 && statusLine(t));
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: false });

  begin('on-screen keys');
  await page.waitForTimeout(300);
  const beforePlus = await screen();
  await page.click('[data-orv-key="plus"]');
  await waitFor('the "+" button advances a picture', (t) => differing(t, beforePlus, ...CHAIN) > 20 && mainScreen(t));
  const afterPlus = await screen();
  await page.click('[data-orv-key="f1"]');
  await waitFor('the F1 button opens the help box', (t) => count(t, 60, 120, 580, 360, C.grey) > area(60, 120, 580, 360) * 0.5);
  await save('help-box');
  await page.click('[data-orv-key="esc"]');
  await waitFor('any key (the Esc button) closes it, the picture exactly as before', (t) => differing(t, afterPlus, 0, 0, 639, 479) === 0);

  begin('language and adapter from the side panel');
  const german = await screen();
  await Promise.all([page.waitForNavigation(), page.selectOption('#orv-lang', 'en')]);
  await waitFor('the program starts again in English', mainScreen, 20000);
  check(differing(await screen(), german, ...bar) > 300, 'the menu bar is English');
  check(await page.evaluate(() => ENV.ORVANTE_LANGUAGE === 'en' && ENV.ORVANTE_MENUS === 'en' && document.documentElement.lang === 'en'),
    'messages and menus in English');
  await moveTo(20, 5);
  await click(20, 5);
  await waitFor('the File menu opens', (t) => count(t, 4, 20, 230, 165, C.grey) > area(4, 20, 230, 165) * 0.5);
  await save('menu-en');
  await page.keyboard.press('Escape');
  await page.goto(`${baseUrl}?/0`);
  await waitFor('the next visit', mainScreen, 20000);
  check(await page.evaluate(() => ENV.ORVANTE_MENUS === 'en' && document.getElementById('orv-lang').value === 'en'),
    'the next visit remembers English');
  await Promise.all([page.waitForNavigation(), page.selectOption('#orv-lang', 'fr')]);
  await waitFor('French', mainScreen, 20000);
  await page.keyboard.press('F1');
  await waitFor('the French help box of experiment mode', (t) => count(t, 200, 200, 440, 260, C.grey) > area(200, 200, 440, 260) * 0.5);
  await save('help-fr');
  await page.keyboard.press('x');
  await Promise.all([page.waitForNavigation(), page.selectOption('#orv-adapter', 'ega')]);
  await waitFor('the adapter chosen: an EGA screen', (t) => t.w === 640 && t.h === 350, 20000);
  await page.goto(`${baseUrl}?/0`);
  await waitFor('the next visit keeps EGA', (t) => t.w === 640 && t.h === 350, 20000);
  await Promise.all([page.waitForNavigation(), page.selectOption('#orv-adapter', 'vga')]);
  await Promise.all([page.waitForNavigation(), page.selectOption('#orv-lang', 'de')]);
  await waitFor('back to German on VGA', (t) => mainScreen(t) && differing(t, german, ...bar) === 0, 20000);
}

let baseUrl;
async function main() {
  const { server, url } = await serve(site);
  baseUrl = url;
  const browser = await launch();
  page = browser.context.pages()[0] || await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    begin('first visit');
    await startPage('');
    const firstPicture = await page.evaluate(() => Module.orvFirstPictureMs);
    check(firstPicture > 0 && firstPicture < 10000, `first picture ${Math.round(firstPicture)} ms after opening the page`);
    await leaveExperiment();

    begin('one picture with "+"');
    let before = await screen();
    await page.keyboard.press('+');
    await waitFor('the chain moves on', (s) => differing(s, before, ...CHAIN) > 20 && mainScreen(s));
    const afterStep = await screen();

    begin('menu');
    await openFileMenu();
    begin('save a configuration');
    await click(100, 93);   // "Konfiguration speichern   I"
    await waitFor('the file-name dialog opens', (s) => count(s, 100, 120, 330, 180, C.blue) > 800);
    for (let i = 0; i < 8; i++) await page.keyboard.press('Backspace');
    await page.keyboard.type('WEBCFG');
    const syncs = await page.evaluate(() => Module.orvSyncs || 0);
    await page.keyboard.press('Enter');
    await moveTo(600, 450);
    await waitFor('the screen is back as before the menu', (s) => differing(s, afterStep, ...CHAIN) === 0);
    const saved = await page.evaluate(() => {
      try { return FS.stat('/orvante/WEBCFG.cfg').size; } catch (e) { return -1; }
    });
    check(saved === 2810, `WEBCFG.cfg written in the working folder (${saved} bytes)`);
    await page.waitForFunction((n) => (Module.orvSyncs || 0) > n, syncs, { timeout: 5000 }).catch(() => {});
    check(await page.evaluate((n) => (Module.orvSyncs || 0) > n, syncs), 'the working folder was synced to the browser');

    begin('reload and load through the dialog');
    // The ready lessons would fill the list's first page: removed, they are not offered again.
    await page.evaluate(() => FS.readdir('/orvante').filter((n) => /^\d\d\w*\.cfg$/.test(n))
      .forEach((n) => FS.unlink('/orvante/' + n)));
    await page.waitForFunction((n) => (Module.orvSyncs || 0) > n, await page.evaluate(() => Module.orvSyncs || 0),
      { timeout: 5000 }).catch(() => {});
    await startPage('');
    // Pulled up this time: pulled down as before, one picture more in experiment mode than on
    // the first visit would give the saved chain exactly.
    await leaveExperiment(200);
    const disturbed = await screen();
    check(differing(disturbed, afterStep, ...CHAIN) > 20, 'the new chain differs from the saved one');
    await openFileMenu();
    await click(100, 77);   // "  Konfiguration laden "
    await waitFor('the file list shows the saved configuration', (s) =>
      count(s, 100, 90, 250, 105, C.cyan) > 100 || count(s, 100, 90, 250, 105, C.grey) < area(100, 90, 250, 105));
    await click(150, 98);   // the first row of the list
    await moveTo(600, 450);
    await waitFor('the loaded chain is the saved one, pixel for pixel', (s) => differing(s, afterStep, ...CHAIN) === 0);

    begin('query string');
    await page.goto(`${baseUrl}?WEBCFG.cfg`);
    await waitFor('?WEBCFG.cfg starts without the title screen with the saved chain', (s) =>
      mainScreen(s) && differing(s, afterStep, 0, 125, 639, 440) === 0, 20000);   // the pointer waits at (500, 100)
    await page.goto(`${baseUrl}?Wellen+in+Ketten&lang=en`);
    await waitFor('caption words become the caption screen (three words, two lines)', (s) =>
      count(s, 5, 5, 634, 474, C.white) > area(5, 5, 634, 474) * 0.9 &&
      count(s, 200, 90, 440, 125, C.blue) > 50 && count(s, 200, 170, 440, 205, C.blue) > 30 &&
      count(s, 0, 270, 639, 350, C.blue) === 0);
    check(await page.evaluate(() => document.documentElement.lang === 'en' &&
      document.getElementById('orv-export').textContent === 'Export files'), 'lang=en reaches the page');
    await page.goto(`${baseUrl}?/0+/i&adapter=ega`);
    await waitFor('?/0+/i&adapter=ega: no title, EGA screen, inverted colours', (s) =>
      s.w === 640 && s.h === 350 && count(s, 0, 60, 639, 300, C.black) > area(0, 60, 639, 300) * 0.8, 20000);

    await classroom();

    begin('import and export');
    await page.goto(baseUrl + '?/0');
    await waitFor('the main screen', mainScreen, 20000);
    const bytes = await page.evaluate(() => Array.from(FS.readFile('/orvante/WEBCFG.cfg')));
    await page.setInputFiles('#orv-import', { name: 'lesson 2.cfg', mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
    await page.waitForFunction(() => { try { return FS.stat('/orvante/lesson_2.cfg').size === 2810; } catch (e) { return false; } },
      null, { timeout: 5000 }).catch(() => {});
    check(await page.evaluate(() => { try { return FS.stat('/orvante/lesson_2.cfg').size === 2810; } catch (e) { return false; } }),
      'an imported file lands in the working folder under a safe name');
    await page.click('#orv-export');
    const links = await page.$$eval('#orv-export-list a', (as) => as.map((a) => a.download));
    check(links.includes('WEBCFG.cfg') && links.includes('lesson_2.cfg'), `export lists the files (${links.join(', ')})`);

    begin('info strip and hard copy (F2, F12)');
    await leaveExperiment();
    await moveTo(600, 300);
    await page.keyboard.press('F2');
    await waitFor('F2 lays the info strip over the bottom of the simulation area', (s) =>
      count(s, 0, 442, 639, 461, C.grey) > 5000);
    const shown = await screen();
    const download = page.waitForEvent('download', { timeout: 10000 }).catch(() => null);
    await page.keyboard.press('F12');
    const file = await download;
    check(file !== null && file.suggestedFilename() === 'ORV0001.png', `F12 offers ORV0001.png as a download (${file && file.suggestedFilename()})`);
    if (file) {
      const png = readFileSync(await file.path());
      check(png.subarray(1, 4).toString() === 'PNG' && png.readUInt32BE(16) === 640 && png.readUInt32BE(20) === 480,
        'the download is a 640x480 PNG');
    }
    await page.keyboard.press('F2');
    await waitFor('F2 again: the screen underneath, as it was', (s) =>
      count(s, 0, 442, 639, 461, C.grey) < 100 && differing(s, shown, 0, 18, 639, 440) < 300);

    begin('modes panel, comparison picture and film (F7, F8, Shift+F12)');
    await moveTo(600, 300);
    await page.waitForTimeout(2500);   // the hard copy's notice is gone
    const plain = await screen();
    await page.keyboard.press('F7');
    await waitFor('F7 lays the modes panel over the simulation area', (s) =>
      differing(s, plain, 0, 40, 639, 455) > 500);
    await page.keyboard.press('Shift+F7');
    await waitFor('Shift+F7: the screen as it was', (s) => differing(s, plain, 0, 0, 639, 479) === 0);
    await page.keyboard.press('F8');
    await waitFor('F8 says so on the status line', (s) => differing(s, plain, 0, 462, 639, 479) > 100);
    await page.keyboard.press('Shift+F8');
    await waitFor('Shift+F8: the screen as it was once the notice is gone', (s) =>
      differing(s, plain, 0, 0, 639, 479) === 0, 8000);
    await page.keyboard.press('Shift+F12');
    for (let k = 0; k < 2; k++) {
      await page.waitForTimeout(300);   // keys typed during a picture are dropped
      await page.keyboard.press('+');
    }
    await page.waitForTimeout(2500);   // the film's notice is gone (it is never in the film)
    const last = await screen();
    const film = page.waitForEvent('download', { timeout: 10000 }).catch(() => null);
    await page.keyboard.press('Shift+F12');
    const gif = await film;
    check(gif !== null && gif.suggestedFilename() === 'ORV0001.gif', `Shift+F12 offers ORV0001.gif as a download (${gif && gif.suggestedFilename()})`);
    if (gif) {
      const bytes = readFileSync(await gif.path());
      check(bytes.subarray(0, 6).toString() === 'GIF89a' && bytes.readUInt16LE(6) === 640 && bytes.readUInt16LE(8) === 480,
        'the download is a 640x480 GIF');
      // The browser decodes it: its last frame is the screen as it stood (but for the pointer,
      // which a film leaves out), and the two pictures made frames of their own.
      const decoded = await page.evaluate(async (b64) => {
        const data = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
        const dec = new ImageDecoder({ data, type: 'image/gif' });
        await dec.tracks.ready;
        const frames = dec.tracks.selectedTrack.frameCount;
        const { image } = await dec.decode({ frameIndex: frames - 1 });
        const c = new OffscreenCanvas(image.displayWidth, image.displayHeight);
        const ctx = c.getContext('2d');
        ctx.drawImage(image, 0, 0);
        image.close();
        const pal = [[0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
          [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85], [255, 85, 255],
          [255, 255, 85], [255, 255, 255]];
        const index = new Map(pal.map((p, i) => [(p[0] << 16) | (p[1] << 8) | p[2], String.fromCharCode(97 + i)]));
        const d = ctx.getImageData(0, 0, c.width, c.height).data;
        const out = new Array(c.width * c.height);
        for (let i = 0; i < out.length; i++) out[i] = index.get((d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2]) || '?';
        return { frames, s: { w: c.width, h: c.height, px: out.join('') } };
      }, bytes.toString('base64')).catch((e) => ({ frames: 0, error: String(e) }));
      check(decoded.frames >= 3, `the film has a frame for the start and each picture (${decoded.frames} frames ${decoded.error || ''})`);
      if (decoded.s) {
        const off = differing(decoded.s, last, 0, 0, 639, 479) - differing(decoded.s, last, 595, 295, 625, 325);
        check(off === 0, `the film's last frame is the screen as shown, pixel for pixel but the pointer (${off} differ)`);
      }
    }

    begin('printer');   // experiment mode was left above
    await click(560, 8);     // "  Rechenservice"
    await click(480, 173);   // "     Werte ausdrucken "
    await click(520, 185);   // " Drucker  "
    await page.waitForFunction(() => typeof Module.orvLastListing === 'string', null, { timeout: 5000 }).catch(() => {});
    const listing = await page.evaluate(() => Module.orvLastListing || '');
    const lines = listing.split('\r\n');
    const n = lines.length - 1;   // the chain's links, then the form feed
    check(n === 80 && lines[n] === '\f' && lines.slice(0, n).every((l) => /^ {11} *-?\d+$/.test(l) && l.length === 20) &&
      !listing.includes('\x07'), `the listing of the 80 links reaches the print view (${n} lines)`);
    check(await page.evaluate(() => !!document.getElementById('orv-print')), 'the print view exists');

    begin('formula mode at 100 steps, 128 links, circles');
    await page.keyboard.press('Escape');
    await moveTo(600, 450);
    await click(90, 8);
    await click(100, 29);    // "Kettenlänge  128"
    await click(560, 8);
    await click(480, 125);   // "  Selbst progr. Funktion"
    await click(560, 8);
    await click(480, 61);    // "Rechenschritte zum Folgebild"
    await click(470, 202);   // 100
    await click(560, 8);
    await click(480, 45);    // "      Nonstop - Lauf "
    await page.waitForTimeout(500);
    await waitFor('a nonstop run of 128 links in formula mode', (s) =>
      count(s, 200, 20, 410, 39, C.green) > 300 && count(s, 0, 100, 639, 440, C.blue) > 128 * 8, 5000);
    const p0 = await page.evaluate(() => Object.assign({ at: performance.now() }, Module.orvPictureStats, { maxMs: 0 }));
    await page.evaluate(() => { Module.orvPictureStats.maxMs = 0; });
    await page.waitForTimeout(3000);
    const p1 = await page.evaluate(() => Object.assign({ at: performance.now() }, Module.orvPictureStats));
    const pictures = p1.count - p0.count;
    const rate = pictures * 1000 / (p1.at - p0.at);
    const work = (p1.totalMs - p0.totalMs) / Math.max(1, pictures);
    console.log(`     formula mode, 100 steps, 128 links, circles, nonstop: ${rate.toFixed(1)} pictures a second; ` +
      `work per picture ${work.toFixed(2)} ms on average, ${p1.maxMs.toFixed(2)} ms at most`);
    check(rate > 55, 'the formula mode holds the display rate (60 pictures a second)');
    check(pictures > 0 && p1.totalMs > p0.totalMs, 'each picture is worked out and reported by the program');
    await save('formula-nonstop');

    begin('the end through the menu');
    await page.keyboard.press('Escape');
    await moveTo(600, 450);
    await openFileMenu();
    await click(100, 157);   // "      E  N  D  E  ": the confirmation puts the pointer on "Zurück"
    await click(60, 85);     // "Programm beenden", reached from there
    await page.waitForFunction(() => Module.orvExitCode !== undefined, null, { timeout: 5000 }).catch(() => {});
    check(await page.evaluate(() => Module.orvExitCode === 0 && !!document.getElementById('orv-end')),
      'the program ends with exit code 0 and the page says so');

    const real = errors.filter((m) => !/^ExitStatus/.test(m));   // how the runtime ends a program
    check(real.length === 0, `no script errors on the page${real.length ? ': ' + real.join('; ') : ''}`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures > 0 ? `${failures} check(s) failed; pictures in ${shots}` : `pictures in ${shots}`);
  writeFileSync(join(shots, 'result.txt'), failures ? 'failed\n' : 'passed\n');
  process.exit(failures > 0 ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
