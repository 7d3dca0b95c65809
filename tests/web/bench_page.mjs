// The page's own costs in Debian's headless chromium: a benchmark that prints figures, never a
// test (nothing here fails on a time).
//
//   node bench_page.mjs [site folder] [rounds]     (default ../../build-web/site, 5 rounds)
//
// - the wasm's size, raw and as the site's precompressed .br and .gz siblings;
// - the first picture, cold (a fresh browser profile each time): ORVANTE's title screen against a
//   page that only fills a canvas, interleaved, unthrottled and at 4x CPU throttling; medians;
// - the worst picture (formula mode, 100 steps, 128 links, circles, nonstop): the main thread's
//   busy time per presented picture (Chromium's TaskDuration), the program's work per picture
//   as the program measures it between two pictures, the page's own time (the difference), and
//   the browser turns (yields and sleeps) per picture;
// - idle: the main thread's busy share in experiment mode with the chain at rest and on the main
//   screen.
import { fileURLToPath } from 'node:url';
import { dirname, join, resolve } from 'node:path';
import { existsSync, statSync } from 'node:fs';
import { serve, launch, pointerTo, pointerClick } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const rounds = Number(process.argv[3] || 5);

const BLANK = '<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title></head><body>' +
  '<canvas id="c" width="640" height="480"></canvas><script>' +
  'var x = document.getElementById("c").getContext("2d", { alpha: false });' +
  'x.fillStyle = "#0000aa"; x.fillRect(0, 0, 640, 480); window.blankMs = performance.now();' +
  '</script></body></html>';

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (x, d = 2) => x.toFixed(d);

async function openPage(url, throttle) {
  const browser = await launch();
  const page = browser.context.pages()[0] || await browser.context.newPage();
  const cdp = await browser.context.newCDPSession(page);
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await cdp.send('Performance.enable');
  await page.goto(url);
  return { browser, page, cdp };
}

async function firstPicture(url, throttle, expr) {
  const { browser, page } = await openPage(url, throttle);
  try {
    await page.waitForFunction(expr, null, { timeout: 60000 });
    return await page.evaluate(expr);
  } finally {
    await browser.close();
  }
}

async function metrics(cdp) {
  const m = await cdp.send('Performance.getMetrics');
  const out = {};
  for (const e of m.metrics) out[e.name] = e.value;
  return out;
}

// Busy share of the main thread and the program's counters over ms milliseconds.
async function sample(page, cdp, ms) {
  const state = () => page.evaluate(() => ({ at: performance.now(), pictures: Module.orvPictures || 0,
    stats: Object.assign({ count: 0, totalMs: 0 }, Module.orvPictureStats), turns: Object.assign({}, Module.orvTurns) }));
  const m0 = await metrics(cdp), s0 = await state();
  await page.waitForTimeout(ms);
  const m1 = await metrics(cdp), s1 = await state();
  const wall = s1.at - s0.at;
  return {
    busy: (m1.TaskDuration - m0.TaskDuration) * 1000, script: (m1.ScriptDuration - m0.ScriptDuration) * 1000, wall,
    presented: s1.pictures - s0.pictures, pictures: s1.stats.count - s0.stats.count, work: s1.stats.totalMs - s0.stats.totalMs,
    yields: s1.turns.yields - s0.turns.yields, sleeps: s1.turns.sleeps - s0.turns.sleeps + ((s1.turns.frames || 0) - (s0.turns.frames || 0))
  };
}

// ---- the program's pointer, led by harness.mjs
const moveTo = (page, x, y) => pointerTo(page, x, y);
const click = (page, x, y) => pointerClick(page, x, y);

async function main() {
  const { server, url } = await serve(site, { '/bench-blank.html': BLANK });
  try {
    const wasm = join(site, 'orvante.wasm');
    const size = (f) => (existsSync(f) ? `${(statSync(f).size / 1000).toFixed(1)} kB` : 'none');
    console.log(`orvante.wasm: ${size(wasm)} raw, ${size(wasm + '.br')} .br, ${size(wasm + '.gz')} .gz; ` +
      `orvante.js: ${size(join(site, 'orvante.js'))} raw, ${size(join(site, 'orvante.js.br'))} .br`);

    for (const throttle of [1, 4]) {
      const blank = [], orv = [];
      for (let r = 0; r < rounds; r++) {
        blank.push(await firstPicture(`${url}bench-blank.html`, throttle, () => window.blankMs));
        orv.push(await firstPicture(url, throttle, () => Module.orvFirstPictureMs));
      }
      const b = median(blank), o = median(orv);
      console.log(`first picture, cold, CPU x${throttle}: ORVANTE ${fmt(o, 0)} ms, blank canvas ${fmt(b, 0)} ms ` +
        `(medians of ${rounds}), ${fmt(o / b, 1)}x`);
    }

    const { browser, page, cdp } = await openPage(`${url}?/0`, 1);
    try {
      await page.waitForFunction(() => Module.orvFirstPictureMs !== undefined, null, { timeout: 60000 });
      await page.waitForTimeout(3000);   // the start sequence ends in experiment mode
      let s = await sample(page, cdp, 5000);
      console.log(`idle, experiment mode, chain at rest: main thread ${fmt(100 * s.busy / s.wall, 1)} % busy ` +
        `(${fmt(s.presented * 1000 / s.wall, 1)} presents and ${fmt((s.yields + s.sleeps) * 1000 / s.wall, 0)} turns a second)`);

      // The left button alone leaves experiment mode: the main screen, the pointer on the chain.
      await click(page, 350, 300);
      await page.waitForTimeout(2000);
      s = await sample(page, cdp, 5000);
      console.log(`idle, main screen: main thread ${fmt(100 * s.busy / s.wall, 1)} % busy ` +
        `(${fmt(s.presented * 1000 / s.wall, 1)} presents and ${fmt((s.yields + s.sleeps) * 1000 / s.wall, 0)} turns a second)`);

      // Formula mode, 128 links, 100 steps a picture, a nonstop run (the menus as page_test.mjs uses them).
      await moveTo(page, 600, 450);
      await click(page, 90, 8);
      await click(page, 100, 29);    // "Kettenlänge  128"
      await click(page, 560, 8);
      await click(page, 480, 125);   // "  Selbst progr. Funktion"
      await click(page, 560, 8);
      await click(page, 480, 61);    // "Rechenschritte zum Folgebild"
      await click(page, 470, 202);   // 100
      await click(page, 560, 8);
      await click(page, 480, 45);    // "      Nonstop - Lauf "
      await moveTo(page, 600, 450);
      await page.waitForTimeout(2000);
      const runs = [];
      for (let r = 0; r < rounds; r++) runs.push(await sample(page, cdp, 2000));
      const per = (f) => median(runs.map((x) => f(x)));
      const busy = per((x) => x.busy / x.pictures), work = per((x) => x.work / x.pictures);
      console.log(`worst picture (formula, 100 steps, 128 links, nonstop): ${fmt(per((x) => x.pictures * 1000 / x.wall), 1)} ` +
        `pictures a second; main thread ${fmt(busy)} ms a picture, of it the program's work ${fmt(work)} ms, ` +
        `the page's own ${fmt(busy - work)} ms; ${fmt(per((x) => (x.yields + x.sleeps) / x.pictures), 2)} turns a picture ` +
        `(medians of ${rounds} rounds of 2 s)`);
    } finally {
      await browser.close();
    }
  } finally {
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
