// The ready lessons in the page: at the first visit (a fresh profile) every lesson is in the
// program's folder, byte for byte as lessons/ holds it; a lesson the user has saved over is
// kept, one removed is not offered again; the side panel lists them in the page's language; and a lesson's link opens it (a
// nonstop run: the chain moves under the stop hint).
//
//   node lessons_test.mjs [site folder]     (default ../../build-web/site)
import { fileURLToPath } from 'node:url';
import { dirname, join, resolve } from 'node:path';
import { readdirSync, readFileSync } from 'node:fs';
import { serve, launch } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const lessonDir = resolve(here, '../../lessons');
const names = readdirSync(lessonDir).filter((n) => n.endsWith('.cfg')).sort();

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} lessons: ${what}`);
  if (!ok) failures++;
  return ok;
}

// Yellow pixels on the status line, and which pixels of the chain's part are not background.
async function canvas(page) {
  return page.evaluate(() => {
    const c = Module.orvCanvas;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let yellow = 0;
    for (let y = 463; y < 479; y++) {
      for (let x = 0; x < c.width; x++) {
        const i = 4 * (y * c.width + x);
        if (d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 85) yellow++;
      }
    }
    let chain = '';
    for (let y = 60; y < 440; y++) {
      for (let x = 0; x < c.width; x++) {
        const i = 4 * (y * c.width + x);
        chain += d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255 ? '0' : '1';
      }
    }
    return { yellow, chain };
  });
}

async function started(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.orvPictures > 0, null, { timeout: 20000 });
}

async function main() {
  const { server, url } = await serve(site);
  const browser = await launch();
  const page = browser.context.pages()[0] || await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    check(names.length >= 10, `${names.length} lessons in lessons/`);
    await page.goto(`${url}?/0`);
    await started(page);
    for (const name of names) {
      const inPage = await page.evaluate((n) => { try { return Array.from(FS.readFile('/orvante/' + n)); } catch (e) { return null; } }, name);
      const want = Array.from(readFileSync(join(lessonDir, name)));
      check(inPage !== null && inPage.length === want.length && inPage.every((b, i) => b === want[i]),
        `${name} is in the program's folder at the first visit`);
    }
    let links = await page.$$eval('#orv-lessons a', (as) => as.map((a) => a.getAttribute('href')));
    check(links.length === names.length && names.every((n) => links.some((h) => h.endsWith(n))),
      `the side panel links every lesson (${links.length})`);
    check(await page.textContent('#orv-lessons h2') === 'Lektionen', 'the panel is German by default');

    // A lesson saved over by the user stays the user's after a reload, one removed stays away.
    await page.evaluate(() => {
      const b = FS.readFile('/orvante/01fest.cfg');
      b[7] = 80;   // ChainLength
      FS.writeFile('/orvante/01fest.cfg', b);
      FS.unlink('/orvante/03zwei.cfg');
      return Module.orvFiles.settled();   // each change stored in the browser
    });
    await page.goto(`${url}?lang=fr&/0`);
    await started(page);
    check(await page.evaluate(() => FS.readFile('/orvante/01fest.cfg')[7]) === 80, 'a lesson saved over is kept');
    check(await page.evaluate(() => { try { FS.stat('/orvante/03zwei.cfg'); return false; } catch (e) { return true; } }),
      'a lesson removed is not offered again');
    check(await page.textContent('#orv-lessons h2') === 'Leçons', 'with lang=fr the panel is French');
    links = await page.$$eval('#orv-lessons a', (as) => as.map((a) => a.getAttribute('href')));
    check(links.every((h) => h.startsWith('?lang=fr&')), 'the links keep the language');

    // The link of a nonstop lesson opens it: the chain runs under the stop hint.
    const link = links.find((h) => h.endsWith('02offen.cfg'));
    await Promise.all([page.waitForNavigation(), page.click(`#orv-lessons a[href="${link}"]`)]);
    check(page.url().endsWith('02offen.cfg'), 'the link opens the page with the lesson');
    await started(page);
    await page.waitForTimeout(500);
    const a = await canvas(page);
    await page.waitForTimeout(500);
    const b = await canvas(page);
    check(a.yellow > 100 && a.chain !== b.chain, 'the lesson runs by itself (stop hint, chain moving)');
    // The link of a removed lesson brings it back.
    await page.goto(`${url}?03zwei.cfg`);
    await started(page);
    check(await page.evaluate(() => { try { return FS.stat('/orvante/03zwei.cfg').size === 2810; } catch (e) { return false; } }),
      'a removed lesson\'s link brings it back');
        const real = errors.filter((m) => !/^ExitStatus/.test(m));
    check(real.length === 0, `no script errors${real.length ? ': ' + real.join('; ') : ''}`);
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(failures > 0 ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
