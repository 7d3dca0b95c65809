// The page without a network, in Debian's chromium: after one visit the service worker holds
// the whole site, and with the network cut a reload shows the program, a lesson opens and a
// link is made; the web app manifest is valid, names the icon and the page is installable; a
// new release is announced in the side panel, starts on request and leaves one cache behind.
//
//   node offline_test.mjs [site folder]     (default ../../build-web/site)
import { fileURLToPath } from 'node:url';
import { dirname, join, resolve } from 'node:path';
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { serve, launch } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const built = resolve(process.argv[2] || join(here, '../../build-web/site'));
// A copy, so the test can put a new release in its place.
const site = join(mkdtempSync(join(tmpdir(), 'orvante-offline-')), 'site');
cpSync(built, site, { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} offline: ${what}`);
  if (!ok) failures++;
  return ok;
}

async function started(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.orvPictures > 0, null, { timeout: 20000 });
}
// The chain's part of the canvas as a string, to see it move.
async function chain(page) {
  return page.evaluate(() => {
    const c = Module.orvCanvas;
    const d = c.getContext('2d').getImageData(0, 60, c.width, 380).data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255 ? '0' : '1';
    return s;
  });
}
// What the service worker keeps: the cache of this release, its files and their bytes.
async function cached(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const mine = names.filter((n) => n.startsWith('orvante-'));
    if (mine.length === 0) return { names, files: [], bytes: 0 };
    const cache = await caches.open(mine[0]);
    const keys = await cache.keys();
    let bytes = 0;
    for (const k of keys) bytes += (await (await cache.match(k)).arrayBuffer()).byteLength;
    return { names: mine, files: keys.map((k) => new URL(k.url).pathname), bytes };
  });
}

async function main() {
  const { server, url } = await serve(site);
  const browser = await launch();
  const page = browser.context.pages()[0] || await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    // ---- the first visit
    await page.goto(`${url}?/0`);
    await started(page);
    await page.waitForFunction(() => Module.orvOffline && Module.orvOffline.state === 'ready' && navigator.serviceWorker.controller,
      null, { timeout: 20000 }).catch(() => {});
    check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'after the first visit the service worker looks after the page');
    const sw = readFileSync(join(site, 'sw.js'), 'utf-8');
    const listed = JSON.parse(/const FILES = (\[.*\]);/.exec(sw)[1]);
    const kept = await cached(page);
    check(['./', 'index.html', 'orvante.js', 'orvante.wasm', 'orvante.css', 'orvante.svg', 'manifest.webmanifest',
      'vendor/pako.min.js', 'vendor/qrcode.js'].every((f) => listed.includes(f)) && kept.files.length === listed.length,
    `the cache holds every file of the site (${kept.files.length} files, ${kept.bytes} bytes: the size of the cached site)`);

    // ---- the manifest: valid, naming the icon; the page installable
    const cdp = await page.context().newCDPSession(page);
    const m = await cdp.send('Page.getAppManifest');
    const manifest = JSON.parse(m.data || '{}');
    check(m.errors.length === 0 && m.url.endsWith('/manifest.webmanifest'), `the manifest is valid (${m.errors.map((e) => e.message).join('; ')})`);
    check(Array.isArray(manifest.icons) && manifest.icons.some((i) => i.src === 'orvante.svg' && i.type === 'image/svg+xml'),
      'the manifest names the icon');
    check(manifest.display === 'standalone' && manifest.name === 'ORVANTE' && manifest.start_url === './index.html',
      'its own window, its name, the page as start');
    const icon = await page.evaluate(async (src) => (await fetch(src)).headers.get('content-type'), manifest.icons[0].src);
    check(/svg/.test(icon || ''), `the icon is there (${icon})`);
    const inst = await cdp.send('Page.getInstallabilityErrors').catch((e) => ({ installabilityErrors: [{ errorId: e.message }] }));
    check(inst.installabilityErrors.length === 0,
      `the browser can install the page as an app${inst.installabilityErrors.map((e) => ' ' + e.errorId).join('')}`);

    // ---- the network cut: the program, a lesson, a link
    await browser.context.setOffline(true);
    await page.reload();
    await started(page);
    await page.waitForTimeout(500);
    check(await page.evaluate(() => typeof pako === 'object' && typeof qrcode === 'function' && Module.orvCanvas.width === 640),
      'offline, a reload shows the program with its libraries');
    const lesson = await page.$$eval('#orv-lessons a', (as) => as.map((a) => a.getAttribute('href')).find((h) => h.endsWith('02offen.cfg')));
    await Promise.all([page.waitForNavigation(), page.click(`#orv-lessons a[href="${lesson}"]`)]);
    await started(page);
    await page.waitForTimeout(800);
    const a = await chain(page);
    await page.waitForTimeout(600);
    const b = await chain(page);
    check(page.url().endsWith('02offen.cfg') && a !== b, 'offline, a lesson opens from the side panel and runs');
    await page.click('#orv-share-button');
    const link = await page.inputValue('#orv-share-link');
    check(/#cfg=[A-Za-z0-9_-]+$/.test(link), 'offline, a link to the experiment is made');
    await browser.context.setOffline(false);

    // ---- a new release: the panel says it is ready; on request it starts; one cache remains
    const before = kept.names[0];
    writeFileSync(join(site, 'sw.js'), sw.replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = 'next$1'"));
    await page.goto(`${url}?/0`);
    await started(page);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update())).catch(() => {});
    await page.waitForSelector('#orv-update-start', { state: 'visible', timeout: 20000 }).catch(() => {});
    check(await page.evaluate(() => {
      const n = document.getElementById('orv-update');
      return !!n && n.textContent.includes('Eine neue Version von ORVANTE ist bereit.');
    }), 'the side panel says that a new version is ready');
    await Promise.all([page.waitForNavigation({ timeout: 20000 }).catch(() => {}), page.click('#orv-update-start')]);
    await started(page);
    await page.waitForFunction(async () => (await caches.keys()).some((n) => n.startsWith('orvante-next')), null, { timeout: 10000 }).catch(() => {});
    await page.waitForTimeout(500);
    const after = await cached(page);
    check(after.names.length === 1 && after.names[0] !== before && after.names[0].startsWith('orvante-next') &&
      await page.evaluate(() => !document.getElementById('orv-update')),
    `the new version runs, the old cache is gone (${after.names.join(', ')})`);

    const real = errors.filter((msg) => !/^ExitStatus/.test(msg));
    check(real.length === 0, `no script errors${real.length ? ': ' + real.join('; ') : ''}`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures > 0 ? `${failures} check(s) failed` : 'offline: passed');
  process.exit(failures > 0 ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
