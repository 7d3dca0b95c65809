// What the browser test needs around the page: a static server on 127.0.0.1 (a free port) for
// the built site, and Debian's chromium driven through Playwright's core library.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, extname, join, normalize, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.cfg': 'application/octet-stream', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8'
};

// Serves the files under root and nothing outside it; extra maps a path to a page of its own
// ({ '/blank.html': '<!DOCTYPE html>…' }).
export function serve(root, extra = {}) {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (Object.hasOwn(extra, path)) {
      res.writeHead(200, { 'Content-Type': TYPES[extname(path)] || 'text/html; charset=utf-8', 'Cache-Control': 'no-store' });
      res.end(extra[path]);
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(base, path));
    if (!file.startsWith(base + '/')) { res.writeHead(403).end(); return; }
    // As a server that uses the site's precompressed siblings: FILE.br (or FILE.gz) where the
    // browser accepts it and the sibling is not older than its file (a test may replace a file),
    // so every page test runs on them.
    const accepts = String(req.headers['accept-encoding'] || '');
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store', Vary: 'Accept-Encoding' };
    for (const [ext, coding] of [['.br', 'br'], ['.gz', 'gzip']]) {
      if (!new RegExp(`\\b${coding}\\b`).test(accepts) || !existsSync(file + ext) || !existsSync(file) ||
          statSync(file + ext).mtimeMs < statSync(file).mtimeMs) continue;
      try {
        const body = await readFile(file + ext);
        res.writeHead(200, { ...headers, 'Content-Encoding': coding });
        res.end(body);
        return;
      } catch { /* the file itself, below */ }
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((ok) => {
    server.listen(0, '127.0.0.1', () => ok({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

export function findChromium() {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = join(dir, name);
      if (dir && existsSync(p)) return p;
    }
  }
  return null;
}

// A fresh profile every run, so nothing kept from an earlier run counts. Options go to the
// browser context (a phone's viewport, touch, scripts run before the page's own), and
// classicScrollBars shows scroll bars that take room, as a desktop without overlay bars does.
export async function launch({ classicScrollBars = false, ...contextOptions } = {}) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('chromium is not on PATH (apt-get install chromium)');
  const profile = mkdtempSync(join(tmpdir(), 'orvante-web-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args, viewport: { width: Number(process.env.ORVANTE_WEB_VIEW_W || 1000), height: Number(process.env.ORVANTE_WEB_VIEW_H || 560) },
    ...(classicScrollBars ? { ignoreDefaultArgs: ['--hide-scrollbars'] } : {}), ...contextOptions
  });
  return { context, close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); } };
}

// ---- the program's pointer. The page keeps the difference where the program moved its pointer
// and goes on from there with the real pointer's movements, so the real pointer is led to where
// the program's one reaches the target; when that place would be off the canvas (beside it are
// the page's buttons) the mouse first moves to and fro on the spot, as a hand would.
export async function canvasGeometry(page) {
  return page.evaluate(() => {
    const c = Module.orvCanvas, b = c.getBoundingClientRect();
    return { left: b.left, top: b.top, sx: b.width / c.width, sy: b.height / c.height, w: c.width, h: c.height,
      off: Module.orvPointerOffset(), at: Module.orvPointer || [0, 0] };
  });
}
// pauseMs between tries, settleMs once the program's pointer is there.
export async function pointerTo(page, x, y, { pauseMs = 0, settleMs = 150 } = {}) {
  for (let i = 0; i < 200; i++) {
    const g = await canvasGeometry(page);
    const rx = x + 0.5 - g.off[0], ry = y + 0.5 - g.off[1];
    if (rx < 1 || ry < 1 || rx > g.w - 1 || ry > g.h - 1) {
      const px = g.left + (g.at[0] + 0.5 - g.off[0]) * g.sx, py = g.top + (g.at[1] + 0.5 - g.off[1]) * g.sy;
      await page.mouse.move(px + 32 * g.sx, py);
      await page.mouse.move(px, py);
      continue;
    }
    await page.mouse.move(g.left + rx * g.sx, g.top + ry * g.sy);
    const p = await page.evaluate(() => Module.orvPointer);
    if (p && p[0] === x && p[1] === y) break;
    if (pauseMs) await page.waitForTimeout(pauseMs);
  }
  await page.waitForTimeout(settleMs);
}
// A click of the left button at the program's pixel (x, y); afterMs for the program to answer.
export async function pointerClick(page, x, y, { afterMs = 300, ...move } = {}) {
  await pointerTo(page, x, y, move);
  await page.mouse.down();
  await page.waitForTimeout(60);
  await page.mouse.up();
  await page.waitForTimeout(afterMs);
}
