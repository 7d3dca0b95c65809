// The SCORM 1.2 packages of make web: each zip unpacked, its imsmanifest.xml checked against the
// package's files (every file listed is there, every file there is listed, every launch file is
// a file of its resource, every item names a resource), and the launch page opened in Debian's
// chromium from a folder deep inside a web server, as a learning platform serves it.
//
//   node scorm_test.mjs [build-web folder]     (default ../../build-web)
import { fileURLToPath } from 'node:url';
import { dirname, join, relative, resolve } from 'node:path';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { serve, launch } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const build = resolve(process.argv[2] || join(here, '../../build-web'));
const www = mkdtempSync(join(tmpdir(), 'orvante-scorm-'));
const lessons = readdirSync(join(here, '../../lessons')).filter((n) => n.endsWith('.cfg')).sort();

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} scorm: ${what}`);
  if (!ok) failures++;
  return ok;
}

function filesUnder(dir) {
  const out = [];
  (function walk(d) {
    for (const n of readdirSync(d)) {
      const p = join(d, n);
      if (statSync(p).isDirectory()) walk(p); else out.push(relative(dir, p).split('\\').join('/'));
    }
  })(dir);
  return out.sort();
}
function attr(tag, name) {
  const m = new RegExp(`\\s${name}="([^"]*)"`).exec(tag);
  return m ? m[1].replace(/&amp;/g, '&') : null;
}

// Unpacks the zip into www/<folder> and checks its manifest; the launch address comes back.
function unpackAndCheck(zip, folder, wantLaunch) {
  const dir = join(www, folder);
  mkdirSync(dir, { recursive: true });
  execFileSync('python3', ['-m', 'zipfile', '-e', zip, dir]);
  const name = relative(build, zip);
  const manifestPath = join(dir, 'imsmanifest.xml');
  if (!check(existsSync(manifestPath), `${name}: imsmanifest.xml at the root`)) return null;
  const xml = readFileSync(manifestPath, 'utf-8');
  const files = filesUnder(dir).filter((f) => f !== 'imsmanifest.xml');
  const resources = [...xml.matchAll(/<resource\b[^>]*>([\s\S]*?)<\/resource>/g)].map((m) => ({
    tag: m[0].slice(0, m[0].indexOf('>') + 1),
    files: [...m[1].matchAll(/<file\b[^>]*>/g)].map((f) => attr(f[0], 'href'))
  }));
  const listed = resources.flatMap((r) => r.files);
  const items = [...xml.matchAll(/<item\b[^>]*>/g)].map((m) => attr(m[0], 'identifierref'));
  const ids = resources.map((r) => attr(r.tag, 'identifier'));
  const launches = resources.map((r) => attr(r.tag, 'href'));
  check(/<schema>ADL SCORM<\/schema>\s*<schemaversion>1\.2<\/schemaversion>/.test(xml) &&
    /xmlns="http:\/\/www\.imsproject\.org\/xsd\/imscp_rootv1p1p2"/.test(xml) && /adlcp:scormtype="(sco|asset)"/.test(xml),
  `${name}: a SCORM 1.2 content package`);
  const missing = listed.filter((f) => !files.includes(f)), unlisted = files.filter((f) => !listed.includes(f));
  check(listed.length > 0 && missing.length === 0, `${name}: every file listed is in the package (${listed.length})${missing.length ? ': missing ' + missing.join(', ') : ''}`);
  check(unlisted.length === 0, `${name}: every file of the package is listed${unlisted.length ? ': not ' + unlisted.join(', ') : ''}`);
  check(items.length > 0 && items.every((r) => ids.includes(r)), `${name}: every item names a resource`);
  check(launches.every((h, i) => h && resources[i].files.includes(h.split('?')[0])), `${name}: the launch file is a file of its resource`);
  check(launches[0] === wantLaunch, `${name}: launches ${launches[0]}`);
  check(['index.html', 'orvante.js', 'orvante.wasm', 'vendor/qrcode.js'].every((f) => files.includes(f)), `${name}: the whole page is inside`);
  return `${folder}/${launches[0]}`;
}

async function main() {
  const zips = [[join(build, 'orvante-scorm.zip'), 'index.html', null]]
    .concat(lessons.map((l) => [join(build, 'scorm', `orvante-${l.replace(/\.cfg$/, '')}.zip`), `index.html?${l}`, l]));
  const launches = [];
  for (const [zip, want, lesson] of zips) {
    if (!check(existsSync(zip), `${relative(build, zip)} is written`)) continue;
    const at = unpackAndCheck(zip, `mod/scorm/${launches.length + 1}/content`, want);
    if (at) launches.push([at, lesson]);
  }
  check(launches.length === lessons.length + 1, `one package for the program and one for each of the ${lessons.length} lessons`);

  // The launch pages in the browser: the program, and the lesson of a lesson's package.
  const { server, url } = await serve(www);
  const browser = await launch();
  const page = browser.context.pages()[0] || await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    for (const [at, lesson] of [launches[0], launches.find((l) => l[1] === '05mat2.cfg')].filter(Boolean)) {
      await page.goto(url + at);
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.orvPictures > 0, null, { timeout: 20000 }).catch(() => {});
      await page.waitForTimeout(1500);
      const state = await page.evaluate(() => ({ pictures: Module.orvPictures || 0, w: Module.orvCanvas.width,
        args: Module['arguments'].slice(), ended: Module.orvExitCode }));
      check(state.pictures > 1 && state.w === 640 && state.ended === undefined, `${at}: the program runs`);
      if (lesson) {
        const bytes = await page.evaluate((n) => Array.from(FS.readFile('/orvante/' + n)), lesson);
        check(state.args.includes(lesson) && Buffer.from(bytes).equals(readFileSync(join(here, '../../lessons', lesson))),
          `${at}: the lesson's package opens ${lesson}`);
      }
    }
    const real = errors.filter((m) => !/^ExitStatus/.test(m));
    check(real.length === 0, `no script errors${real.length ? ': ' + real.join('; ') : ''}`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures > 0 ? `${failures} check(s) failed; packages unpacked in ${www}` : 'scorm: passed');
  process.exit(failures > 0 ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
