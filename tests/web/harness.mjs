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
