// The page for every pupil, in a real browser (Debian's chromium, headless, real time): the
// picture on a phone, a tablet, laptops and a projector; two tabs that save files; storage that
// is blocked, missing or full; lesson links; the page's buttons and the pointer; the end of the
// program; the keyboard alone (a Tab walk through every control); a screen reader's view (the
// browser's own accessibility tree and the live region with the program's texts); the projector's
// high-contrast choice; the on-screen keys and the text field for a device keyboard.
//
//   node pupil_test.mjs [site folder]     (default ../../build-web/site)
// Prints the figures of the closing note: the picture's size and place in each viewport, and
// the controls the Tab walk reached.
import { fileURLToPath } from 'node:url';
import { dirname, join, resolve } from 'node:path';
import { serve, launch, canvasGeometry, pointerTo, pointerClick } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));

let failures = 0;
let step = 'start';
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${step}: ${what}`);
  if (!ok) failures++;
  return ok;
}
function begin(name) { step = name; }
function figure(text) { console.log(`     ${text}`); }

let base;
const errors = [];
async function open(context, query = '?/0') {
  const page = context.pages().find((p) => p.url() === 'about:blank') || await context.newPage();
  page.on('pageerror', (e) => { if (!/^ExitStatus/.test(e.message)) errors.push(e.message); });
  await page.goto(base + query);
  return page;
}
// The program is up: it has said its first status line (the page's live region).
async function running(page, timeout = 20000) {
  return page.waitForFunction(() => window.Module && Module.orvSaid && Module.orvSaid.some((l) => l[0] === 'status'),
    null, { timeout }).then(() => true, () => false);
}
async function said(page) { return page.evaluate(() => (window.Module && Module.orvSaid) || []); }
// Waits until the live region has said a line of that group matching re; the line, or null.
async function hear(page, group, re, timeout = 8000) {
  const end = Date.now() + timeout;
  for (;;) {
    const line = (await said(page)).find((l) => l[0] === group && re.test(l[1]));
    if (line || Date.now() > end) return line ? line[1] : null;
    await page.waitForTimeout(100);
  }
}
async function exists(page, name) {
  return page.evaluate((n) => { try { FS.stat('/orvante/' + n); return true; } catch (e) { return false; } }, name);
}
// Every file written so far is stored in the browser (or refused); a page without that report
// gets a second.
async function settled(page) {
  await page.evaluate(() => (Module.orvFiles && Module.orvFiles.settled ? Module.orvFiles.settled()
    : new Promise((ok) => setTimeout(ok, 1000))));
}

// ---- the program's pointer, led by harness.mjs
const geometry = canvasGeometry;
const moveTo = (page, x, y) => pointerTo(page, x, y, { pauseMs: 20, settleMs: 100 });
const click = (page, x, y) => pointerClick(page, x, y, { pauseMs: 20, settleMs: 100, afterMs: 250 });
// Leaves experiment mode (a click on the chain), then saves the chain as name through the
// program's menu "Datei / Konfiguration speichern", typing the name on the keyboard.
async function leaveExperiment(page) {
  await page.bringToFront();   // a tab in the background gets few turns
  await click(page, 350, 240);
  await hear(page, 'status', /W E I T E R|WEITER|\+/);
}
async function saveThroughMenu(page, name) {
  await page.bringToFront();
  await click(page, 25, 8);
  await hear(page, 'menu', /Konfiguration speichern|Save config|Enregistrer|Sauvegarder/i);
  await click(page, 100, 93);
  await page.waitForFunction(() => Module.orvTextWanted === true, null, { timeout: 8000 }).catch(() => {});
  for (let i = 0; i < 8; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module.orvTextWanted === false, null, { timeout: 8000 }).catch(() => {});
  await moveTo(page, 600, 450);
  await settled(page);
}
// Pictures the program has presented so far: a nonstop run presents about 60 a second.
async function pictures(page) { return page.evaluate(() => (Module.orvPictureStats || { count: 0 }).count); }
async function runs(page, ms = 600) {
  const a = await pictures(page);
  await page.waitForTimeout(ms);
  return (await pictures(page)) - a > ms / 1000 * 15;
}

// ---- 1 and 7: the picture in every viewport, 4:3, wholly on the screen, the page not scrolled
async function layouts() {
  begin('the picture on phone, tablet, laptop and projector');
  const views = [
    ['phone upright', 390, 844, true], ['phone lying', 844, 390, true], ['iPad upright', 820, 1180, true],
    ['laptop 1024x768', 1024, 768, false], ['laptop 1366x768', 1366, 768, false], ['projector 1920x1080', 1920, 1080, false]
  ];
  for (const [name, w, h, mobile] of views) {
    const browser = await launch({ viewport: { width: w, height: h }, isMobile: mobile, hasTouch: mobile,
      deviceScaleFactor: mobile ? 2 : 1, classicScrollBars: !mobile });
    const page = await open(browser.context);
    await running(page);
    await page.waitForTimeout(300);
    const m = await measure(page);
    figure(`${name} ${w}x${h}: picture ${m.w}x${m.h} at (${m.left}, ${m.top}), visual viewport ${m.vw}x${m.vh} at scale ${m.scale}`);
    checkFits(name, m);
    if (name === 'phone upright') {
      // The menu bar's last title is at the right edge of the picture: on the screen.
      check(m.right <= m.vw, 'the program\'s right edge ("Rechenservice") is on the screen');
      await page.setViewportSize({ width: h, height: w });   // turned
      await page.waitForTimeout(500);
      const t = await measure(page);
      figure(`${name} turned ${h}x${w}: picture ${t.w}x${t.h} at (${t.left}, ${t.top})`);
      checkFits(`${name}, turned`, t);
      await page.setViewportSize({ width: w, height: h });   // and back
      await page.waitForTimeout(500);
      const b = await measure(page);
      checkFits(`${name}, turned back`, b);
      check(Math.abs(b.w - m.w) < 1, `${name}: back upright, the picture as before (${b.w} px)`);
    }
    await browser.close();
  }
}
async function measure(page) {
  return page.evaluate(() => {
    const r = Module.orvCanvas.getBoundingClientRect(), v = window.visualViewport, d = document.documentElement;
    const round = (x) => Math.round(x * 10) / 10;
    return { w: round(r.width), h: round(r.height), left: round(r.left), top: round(r.top), right: r.right, bottom: r.bottom,
      vw: v.width, vh: v.height, scale: v.scale, scrollW: d.scrollWidth, clientW: d.clientWidth,
      scrollH: d.scrollHeight, clientH: d.clientHeight, panelBelow: getComputedStyle(document.getElementById('orv-main')).flexDirection === 'column' };
  });
}
function checkFits(name, m) {
  check(Math.abs(m.w / m.h - 4 / 3) < 0.01, `${name}: 4:3 (${m.w}x${m.h})`);
  check(m.scale === 1, `${name}: the browser did not zoom out (scale ${m.scale})`);
  check(m.left >= 0 && m.top >= 0 && m.right <= m.vw + 0.5 && m.bottom <= m.vh + 0.5,
    `${name}: nothing of the picture off the screen (${m.left}..${Math.round(m.right)} of ${m.vw}, ${m.top}..${Math.round(m.bottom)} of ${m.vh})`);
  check(m.scrollW <= m.clientW, `${name}: no sideways scrolling (${m.scrollW} <= ${m.clientW})`);
  if (!m.panelBelow) check(m.scrollH <= m.clientH, `${name}: no scroll bar beside the page (${m.scrollH} <= ${m.clientH})`);
}

// ---- 2: two tabs never lose each other's files
async function twoTabs() {
  begin('two tabs');
  const browser = await launch({ viewport: { width: 1000, height: 700 } });
  const one = await open(browser.context);
  const two = await open(browser.context);
  await running(one);
  await running(two);
  await leaveExperiment(one);
  await leaveExperiment(two);
  await saveThroughMenu(one, 'TABA');
  check(await exists(one, 'TABA.cfg'), 'tab 1 saved TABA.cfg through the menu');
  check(/Gespeichert: TABA\.cfg/.test(await one.textContent('#orv-status')), 'the panel confirms the save');
  await saveThroughMenu(two, 'TABB');
  await one.bringToFront();
  await one.waitForFunction(() => { try { return !!FS.stat('/orvante/TABB.cfg'); } catch (e) { return false; } }, null, { timeout: 5000 }).catch(() => {});
  check(await exists(one, 'TABB.cfg'), 'tab 1 sees the file tab 2 saved');
  const three = await open(browser.context);
  await running(three);
  check(await exists(three, 'TABA.cfg') && await exists(three, 'TABB.cfg'), 'a third tab has both TABA.cfg and TABB.cfg');
  await one.bringToFront();
  const bytes = await one.evaluate(() => Array.from(FS.readFile('/orvante/TABA.cfg')));
  await one.setInputFiles('#orv-import', { name: 'import1.cfg', mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
  await one.waitForFunction(() => { try { return !!FS.stat('/orvante/import1.cfg'); } catch (e) { return false; } }, null, { timeout: 5000 }).catch(() => {});
  await settled(one);
  await saveThroughMenu(two, 'TABC');
  await three.bringToFront();
  await three.reload();
  await running(three);
  check(await exists(three, 'import1.cfg') && await exists(three, 'TABC.cfg') && await exists(three, 'TABA.cfg'),
    'an import in tab 1, then a save in tab 2: after a reload both are there, and the earlier ones');
  // The export list, open, follows the folder.
  await one.bringToFront();
  await one.click('#orv-export');
  await saveThroughMenu(one, 'TABD');
  await one.waitForTimeout(300);
  const listed = await one.$$eval('#orv-export-list a', (as) => as.map((a) => a.download));
  check(listed.includes('TABD.cfg') && listed.includes('TABC.cfg'), `the open export list shows the new files (${listed.filter((n) => /^TAB/.test(n)).join(', ')})`);
  await browser.close();
}

// ---- 3: storage that fails
async function storage() {
  begin('site data blocked');
  const blockedScript = () => {
    const refuse = { get() { throw new DOMException('The user denied access.', 'SecurityError'); } };
    Object.defineProperty(window, 'indexedDB', refuse);
    Object.defineProperty(window, 'localStorage', refuse);
  };
  let browser = await launch();
  await browser.context.addInitScript(blockedScript);
  let page = await open(browser.context);
  check(await running(page), 'the program starts');
  const lessons = await page.evaluate(() => FS.readdir('/orvante').filter((n) => /^\d\d.*\.cfg$/.test(n)).length);
  check(lessons === 14, `the 14 ready lessons are there (${lessons})`);
  check(/nur für diesen Besuch/.test(await page.textContent('#orv-storage')), `the panel says so: "${await page.textContent('#orv-storage')}"`);
  await page.goto(base + '?02offen.cfg');
  await running(page);
  check(await runs(page), 'a lesson link opens its lesson (the run goes on)');
  check(!(await said(page)).some((l) => /Speicherfehler/.test(l[1])), 'no "Speicherfehler"');
  await browser.close();

  begin('no IndexedDB at all');
  browser = await launch();
  await browser.context.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  page = await open(browser.context);
  check(await running(page), 'the program starts: the picture is not left black');
  check(await page.evaluate(() => Module.orvPictures > 0 && Module.orvFirstPictureMs > 0), 'the picture is shown');
  check(/nur für diesen Besuch/.test(await page.textContent('#orv-storage')), 'the panel says the files are for this visit only');
  await page.evaluate(() => FS.writeFile('/orvante/VISIT.cfg', new Uint8Array(2810)));
  await settled(page);
  check(/nur für diesen Besuch\): VISIT\.cfg/.test(await page.textContent('#orv-status')), `a save says it is for this visit: "${await page.textContent('#orv-status')}"`);
  await browser.close();

  begin('a slow first opening of the database');
  // The first visit (nothing kept for the page yet) starts without waiting for the database;
  // its opening is held back here so that the program runs, and saves, before it is open.
  browser = await launch();
  await browser.context.addInitScript(() => {
    if (sessionStorage.getItem('orvTestOpened')) return;   // the reload below opens at once
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
      const req = open.apply(this, args);
      let handler = null;
      Object.defineProperty(req, 'onsuccess', { get: () => handler, set: (f) => { handler = f; } });
      // Held until the test lets the database open (not a time: a loaded machine starts slowly).
      req.addEventListener('success', (e) => {
        e.stopImmediatePropagation();
        const go = () => { window.orvTestOpened = true; if (handler) handler.call(req, e); };
        if (window.orvTestReleased) go(); else (window.orvTestHeld = window.orvTestHeld || []).push(go);
      });
      return req;
    };
  });
  page = await open(browser.context);
  check(await running(page), 'the program starts while the database is not yet open');
  const early = await page.evaluate(() => FS.readdir('/orvante').filter((n) => /^\d\d.*\.cfg$/.test(n)).length);
  check(early === 14, `the 14 ready lessons are there already (${early})`);
  await page.evaluate(() => FS.writeFile('/orvante/EARLY.cfg', new Uint8Array(2810).fill(11)));
  await page.evaluate(() => { window.orvTestReleased = true; for (const go of window.orvTestHeld || []) go(); });
  await settled(page);
  check(await page.evaluate(() => window.orvTestOpened === true), 'the write is stored once the database is open');
  check(/bleiben in diesem Browser/.test(await page.textContent('#orv-storage')), `the panel says the files stay: "${await page.textContent('#orv-storage')}"`);
  await page.evaluate(() => sessionStorage.setItem('orvTestOpened', '1'));
  await page.reload();
  await running(page);
  check(await exists(page, 'EARLY.cfg'), 'after a reload the file written before the opening is there');
  const kept = await page.evaluate(() => FS.readdir('/orvante').filter((n) => /^\d\d.*\.cfg$/.test(n)).length);
  check(kept === 14, `so are the lessons (${kept})`);
  await browser.close();

  begin('a write the browser refuses');
  // The browser's answer when the site's quota is used up: the transaction aborts with a
  // QuotaExceededError (Chromium's quota override of the DevTools protocol does not reach
  // IndexedDB here, so the refusal is made the way the browser reports it).
  browser = await launch();
  await browser.context.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.orvTestFull) {
        const tx = this.transaction;
        setTimeout(() => {
          Object.defineProperty(tx, 'error', { value: new DOMException('The quota has been exceeded.', 'QuotaExceededError') });
          try { tx.abort(); } catch (e) { /* already over */ }
        }, 0);
      }
      return put.apply(this, args);
    };
  });
  page = await open(browser.context, '?lang=fr&menus=fr&/0');
  await running(page);
  await settled(page);
  await page.evaluate(() => { window.orvTestFull = true; });
  await leaveExperiment(page);
  await saveThroughMenu(page, 'PLEIN');
  const refused = await page.textContent('#orv-status');
  check(/Non enregistré.*PLEIN\.cfg.*plus de place/.test(refused), `the refusal is reported in the page's language: "${refused}"`);
  check(!!(await hear(page, 'page', /Non enregistré/)), 'and read out');
  await page.evaluate(() => { window.orvTestFull = false; });
  await page.reload();
  await running(page);
  check(!(await exists(page, 'PLEIN.cfg')), 'after a reload the refused file is indeed not there (as reported)');

  begin('persistent storage');
  const persisted = await page.evaluate(() => navigator.storage.persisted());
  const note = await page.textContent('#orv-storage');
  check(persisted ? /durablement/.test(note) : /peut effacer/.test(note), `the panel gives the browser's answer (${persisted}): "${note}"`);
  await browser.close();
}

// ---- 4: lesson links keep the menu language; 7: the lessons' numbers
async function lessonLinks() {
  begin('lesson links');
  const browser = await launch();
  const page = await open(browser.context, '?/0');
  await running(page);
  await Promise.all([page.waitForNavigation(), page.selectOption('#orv-lang', 'fr')]);
  await running(page);
  const href = await page.getAttribute('#orv-lessons li:nth-child(2) a', 'href');
  check(/menus=fr/.test(href) && /lang=fr/.test(href), `a lesson's link carries both languages (${href})`);
  await Promise.all([page.waitForNavigation(), page.click('#orv-lessons li:nth-child(2) a')]);
  await running(page);
  check(await page.evaluate(() => ENV.ORVANTE_MENUS === 'fr' && ENV.ORVANTE_LANGUAGE === 'fr'), 'the lesson opens with French menus');
  // "14." fits in front of the lesson: the list's indent is wider than its widest number.
  const fit = await page.evaluate(() => {
    const ol = document.querySelector('#orv-lessons ol');
    const probe = document.createElement('span');
    probe.textContent = '14.\u00a0';
    probe.style.font = getComputedStyle(ol.lastElementChild).font;
    document.body.appendChild(probe);
    const need = probe.getBoundingClientRect().width;
    probe.remove();
    return { need, have: parseFloat(getComputedStyle(ol).paddingLeft) };
  });
  check(fit.have >= fit.need, `lesson numbers 10. to 14. keep both digits (${fit.have.toFixed(1)} px for ${fit.need.toFixed(1)} px)`);
  await browser.close();
}

// ---- 5: the page's buttons never reach the program as pointer movement
async function buttonsAndPointer() {
  begin('the page\'s buttons and a nonstop run');
  const browser = await launch({ viewport: { width: 1200, height: 800 } });
  const page = await open(browser.context, '?02offen.cfg');
  await running(page);
  check(await runs(page), 'the lesson runs nonstop');
  for (const id of ['#orv-panel-toggle', '#orv-fullscreen']) {
    const g = await geometry(page);
    const b = await page.locator(id).boundingBox();
    await page.mouse.move(g.left + 320 * g.sx, g.top + 240 * g.sy);
    await page.waitForTimeout(200);
    await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: 12 });
    await page.mouse.down();
    await page.mouse.up();
    await page.waitForTimeout(400);
    check(await runs(page), `after a click on ${id} with the mouse, the run goes on`);
    if (id === '#orv-fullscreen') {
      await page.keyboard.press('F11');   // back
      await page.waitForTimeout(300);
    } else {
      await page.click('#orv-panel-toggle');
    }
  }
  // Resting in the top rows still opens the menu bar (the run stops).
  await moveTo(page, 300, 120);
  await moveTo(page, 25, 8);
  await page.waitForTimeout(500);
  check(!(await runs(page)), 'a pointer that stays in the menu bar still stops the run');
  await browser.close();
}

// ---- 6: the end and a bad adapter word: visible, plain, in the page's language
async function theEnd() {
  begin('a bad adapter word');
  let browser = await launch({ viewport: { width: 1024, height: 768 } });
  let page = await open(browser.context, '?adapter=xyz&lang=en&/0');
  await page.waitForSelector('#orv-end', { timeout: 20000 }).catch(() => {});
  const end = await page.evaluate(() => {
    const e = document.getElementById('orv-end'), b = document.getElementById('orv-restart');
    if (!e) return null;
    const r = e.getBoundingClientRect(), rb = b.getBoundingClientRect();
    return { text: e.innerText, inside: r.top >= 0 && r.bottom <= innerHeight && rb.bottom <= innerHeight && rb.top >= 0,
      focused: document.activeElement === b, role: e.getAttribute('role') };
  });
  check(end !== null, 'a message over the picture');
  if (end) {
    figure(`the message: ${JSON.stringify(end.text)}`);
    check(/^“adapter=xyz”: ORVANTE knows no such graphics adapter/.test(end.text), 'it begins with the page\'s words, in English');
    check(!/\x1b|\[\d*[HJ]/.test(end.text), 'plain text, no terminal escape codes');
    check(end.inside, 'the message and "Start again" lie inside the window');
    check(end.focused && end.role === 'alert', '"Start again" has the focus; the message is an alert');
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    check(await running(page) && !/adapter/.test(page.url()), `"Start again" starts without the bad word (${page.url().replace(base, '')})`);
  }
  await browser.close();

  begin('the end through the menu');
  browser = await launch({ viewport: { width: 1024, height: 768 } });
  page = await open(browser.context, '?/0');
  await running(page);
  await leaveExperiment(page);
  await click(page, 25, 8);
  await hear(page, 'menu', /E N D E|ENDE/);
  await click(page, 100, 157);
  await click(page, 60, 85);
  await page.waitForSelector('#orv-end', { timeout: 8000 }).catch(() => {});
  const box = await page.evaluate(() => {
    const e = document.getElementById('orv-end');
    if (!e) return null;
    const r = document.getElementById('orv-restart').getBoundingClientRect();
    return { text: e.innerText, bottom: r.bottom, h: innerHeight };
  });
  check(box !== null && /^ORVANTE ist beendet\./.test(box.text) && !/\x1b/.test(box.text), `"ORVANTE ist beendet." in plain text (${box && JSON.stringify(box.text)})`);
  check(box !== null && box.bottom <= box.h, `"Neu starten" within the window (${box && Math.round(box.bottom)} of ${box && box.h})`);
  await browser.close();
}

// ---- 7: the hard copy's number after a reload; full screen where there is none
async function smallOnes() {
  begin('hard copy after a reload');
  let browser = await launch();
  let page = await open(browser.context, '?/0');
  await running(page);
  const names = [];
  for (let i = 0; i < 2; i++) {
    await page.waitForTimeout(500);   // experiment mode drops the keys typed while it starts
    const download = page.waitForEvent('download', { timeout: 10000 }).catch(() => null);
    await page.keyboard.press('F12');
    const file = await download;
    names.push(file && file.suggestedFilename());
    await page.waitForFunction((n) => { try { return !!FS.stat('/orvante/' + n); } catch (e) { return false; } }, names[i], { timeout: 5000 }).catch(() => {});
    await settled(page);
    if (i === 0) { await page.reload(); await running(page); }
  }
  check(names[0] === 'ORV0001.png' && names[1] === 'ORV0002.png', `F12, a reload, F12: ${names.join(', ')}`);
  await browser.close();

  begin('no full screen in this browser');
  browser = await launch();
  await browser.context.addInitScript(() => {
    // As a phone's browser: no full screen for the page, under either name.
    Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false });
    Object.defineProperty(Document.prototype, 'webkitFullscreenEnabled', { get: () => false });
  });
  page = await open(browser.context, '?/0');
  await running(page);
  check(!(await page.isVisible('#orv-fullscreen')), 'the "Vollbild" button is not offered');
  await browser.close();
}

// ---- keyboard only: a Tab walk, the focus visible, Ctrl+M, every control usable
async function keyboard() {
  begin('keyboard only');
  const browser = await launch({ viewport: { width: 1280, height: 900 } });
  const page = await open(browser.context, '?/0');
  await running(page);
  await page.click('header h1');   // the walk starts at the top of the page
  const walk = [];
  const shown = [];
  let trapped = false;
  for (let i = 0; i < 80; i++) {
    await page.keyboard.press('Tab');
    const at = await page.evaluate(() => {
      const e = document.activeElement;
      if (!e || e === document.body) return null;
      const label = e.labels && e.labels[0] ? (e.labels[0].querySelector('span') || e.labels[0]).textContent : '';
      const name = (e.getAttribute('aria-label') || label || e.textContent || e.title).replace(/\s+/g, ' ').trim();
      const ring = e.id === 'orv-import' ? getComputedStyle(e.closest('label')) : getComputedStyle(e);
      return { id: e.id, tag: e.tagName.toLowerCase(), name: name.slice(0, 40), ring: ring.outlineStyle !== 'none' && parseFloat(ring.outlineWidth) >= 2 };
    });
    if (at === null) break;   // out of the page: to the browser's own controls
    if (at.id === 'orv-screen') {
      if (walk.length && walk[walk.length - 1].id === 'orv-screen') { trapped = true; break; }
      walk.push(at);
      await page.keyboard.press('Control+m');   // the documented way out
      const next = await page.evaluate(() => document.activeElement.id);
      walk.push({ id: next, tag: 'input', name: '(Ctrl+M)', ring: true });
      continue;
    }
    walk.push(at);
    if (!at.ring) shown.push(at.id || at.name);
  }
  figure('Tab walk: ' + walk.map((w) => `${w.tag}${w.id ? '#' + w.id : ''} "${w.name}"`).join(' → '));
  check(!trapped, 'Tab leaves the picture with Ctrl+M; nothing traps the focus');
  const ids = walk.map((w) => w.id);
  for (const id of ['orv-fullscreen', 'orv-panel-toggle', 'orv-screen', 'orv-import', 'orv-export', 'orv-lang', 'orv-adapter', 'orv-contrast']) {
    check(ids.includes(id), `#${id} is reached`);
  }
  const keys = walk.filter((w) => /^f\d|^(plus|minus|esc)/i.test(w.name) || /^[+−]|^Esc|^F\d/.test(w.name)).length;
  check(keys >= 9, `the nine on-screen keys are reached (${keys})`);
  check(walk.filter((w) => w.tag === 'a').length >= 14 && walk.filter((w) => w.tag === 'summary').length >= 14,
    'every lesson link and every lesson\'s notes are reached');
  check(shown.length === 0, `every control shows the focus (${shown.join(', ') || 'all'})`);

  // The import opens the file chooser from the keyboard.
  // (The walk ended outside the page: the first key after coming back may be the browser's.)
  let chooser = null;
  for (let i = 0; i < 2 && !chooser; i++) {
    await page.bringToFront();
    await page.focus('#orv-import');
    const waiting = page.waitForEvent('filechooser', { timeout: 3000 }).catch(() => null);
    await page.keyboard.press('Space');
    chooser = await waiting;
  }
  check(!!chooser, '"Konfiguration importieren" opens the file chooser with the space bar');
  // A lesson's notes open with Enter.
  await page.focus('#orv-lessons li:nth-child(3) summary');
  await page.keyboard.press('Enter');
  check(await page.evaluate(() => document.querySelector('#orv-lessons li:nth-child(3) details').open), 'a lesson\'s notes open with Enter');
  // The on-screen "+" from the keyboard: a picture, and the focus stays on the button.
  await page.focus('[data-orv-key="f2"]');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(300);
  check(await page.evaluate(() => document.activeElement.getAttribute('data-orv-key') === 'f2'), 'a key button pressed from the keyboard keeps the focus');
  // Ctrl+M from the page back into the picture.
  await page.keyboard.press('Control+m');
  check(await page.evaluate(() => document.activeElement.id === 'orv-screen'), 'Ctrl+M from the page goes back into the picture');
  await page.keyboard.press('Tab');
  check(await page.evaluate(() => document.activeElement.id === 'orv-screen'), 'in the picture Tab stays the program\'s key');
  check(/Strg\+M/.test(await page.textContent('#orv-keyhint')), 'the panel names Ctrl+M');
  // The select boxes take their arrows and letters.
  await page.focus('#orv-lang');
  await Promise.all([page.waitForNavigation({ timeout: 5000 }).catch(() => null), page.keyboard.press('f')]);
  check(await page.evaluate(() => ENV.ORVANTE_LANGUAGE === 'fr').catch(() => false) || /lang=fr/.test(page.url()),
    `a letter chooses in the language box (${page.url().replace(base, '')})`);
  await running(page);
  await page.focus('#orv-lang');
  await Promise.all([page.waitForNavigation({ timeout: 5000 }).catch(() => null), page.keyboard.press('ArrowUp')]);
  check(/lang=en/.test(page.url()), `an arrow key chooses in the language box (${page.url().replace(base, '')})`);
  await browser.close();
}

// ---- screen readers: the accessibility tree and the live region
function axText(node) {
  return [node.name && node.name.value, node.description && node.description.value].filter(Boolean).join(' | ');
}
async function axTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes;
}
async function screenReader() {
  begin('screen reader');
  const browser = await launch({ viewport: { width: 1100, height: 800 } });
  const page = await open(browser.context, '?/0');
  await running(page);
  let nodes = await axTree(page);
  const canvasNode = nodes.find((n) => n.role && n.role.value === 'application');
  check(!!canvasNode && /ORVANTE/.test(canvasNode.name.value) && /Strg\+M/.test((canvasNode.description || {}).value || ''),
    `the canvas in the accessibility tree: ${canvasNode ? axText(canvasNode) : 'none'}`);
  const live = nodes.find((n) => (n.properties || []).some((p) => p.name === 'live' && p.value.value === 'polite'));
  check(!!live, 'a polite live region is in the tree');
  check(!!(await hear(page, 'status', /LINKE MAUSTASTE: Beendet Experimente/)), 'the status line is said');
  check(!!(await hear(page, 'mode', /^WELLEN$/)), 'the mode title is said (WELLEN, without the blanks between the letters)');
  // F1: the help box, its lines as one text.
  await page.keyboard.press('F1');
  const help = await hear(page, 'help', /F1/);
  check(!!help && help.length > 80, `the F1 help is said (${help && help.slice(0, 60)}…)`);
  await page.keyboard.press('x');
  // The menu: title and help line, then the entry under the pointer and its help line.
  await leaveExperiment(page);
  await click(page, 25, 8);
  const title = await hear(page, 'menu', /^Datei: .+/);
  const entry = await hear(page, 'menu', /^(NEU|Konfiguration laden)\b.*: .+/);
  check(!!title, `the menu title with its help line: "${title}"`);
  check(!!entry, `the entry under the pointer with its help line: "${entry}"`);
  await page.keyboard.press('Escape');
  await moveTo(page, 600, 450);
  // Alt+I: the info strip's values.
  await page.keyboard.press('Alt+i');
  const info = await hear(page, 'info', /t = \d+/);
  check(!!info, `Alt+I reads the info strip: "${info}"`);
  // A message box (a lesson file that is not there).
  await page.goto(base + '?NICHTDA.cfg');
  const message = await hear(page, 'message', /Speicherfehler.*Weiter: Taste/, 20000);
  check(!!message, `a message box is said: "${message}"`);
  // The tree changes when a lesson opens: its status line is in the live region.
  await page.goto(base + '?02offen.cfg');
  await running(page);
  nodes = await axTree(page);
  const texts = nodes.map((n) => (n.name && n.name.value) || '').join('\n');
  check(/S T O P|STOP/.test(texts), 'with a lesson open, the tree holds its status line');
  await browser.close();
}

// ---- the projector's high-contrast choice, the panel's contrast
function luminance([r, g, b]) {
  const f = (c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
  return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
}
async function contrast() {
  begin('high contrast');
  const browser = await launch({ viewport: { width: 1100, height: 800 } });
  const page = await open(browser.context, '?/0');
  await running(page);
  const pairs = await page.evaluate(() => {
    const rgb = (s) => (s.match(/\d+(\.\d+)?/g) || []).map(Number);
    const out = [];
    document.querySelectorAll('#orv-panel *').forEach((el) => {
      if (!Array.from(el.childNodes).some((n) => n.nodeType === 3 && n.textContent.trim())) return;
      if (el.closest('[hidden]') || el.getClientRects().length === 0) return;
      let bg = null;
      for (let e = el; e && !bg; e = e.parentElement) {
        const c = rgb(getComputedStyle(e).backgroundColor);
        if (c.length === 3 || (c.length === 4 && c[3] > 0)) bg = c.slice(0, 3);
      }
      out.push({ text: el.textContent.trim().slice(0, 20), fg: rgb(getComputedStyle(el).color).slice(0, 3), bg: bg || [255, 255, 255] });
    });
    return out;
  });
  let worst = null;
  for (const p of pairs) {
    const a = luminance(p.fg), b = luminance(p.bg);
    const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    if (!worst || ratio < worst.ratio) worst = { ratio, text: p.text };
  }
  check(worst && worst.ratio >= 7, `every text of the panel at least 7:1 (lowest ${worst && worst.ratio.toFixed(2)}, "${worst && worst.text}")`);
  const label = await page.textContent('#orv-contrast-text');
  check(/Projektor/.test(label) && /Kontrast/.test(label), `the choice is named for the projector and high contrast: "${label}"`);
  await Promise.all([page.waitForNavigation(), page.check('#orv-contrast')]);
  await running(page);
  check(await page.evaluate(() => Module['arguments'].includes('/i')), 'ticked, the program starts with /i');
  await page.goto(base + '?/0');
  await running(page);
  check(await page.evaluate(() => Module['arguments'].includes('/i') && document.getElementById('orv-contrast').checked),
    'the next visit keeps the inverted colours');
  const dark = await page.evaluate(() => {
    const c = Module.orvCanvas, d = c.getContext('2d').getImageData(0, 60, c.width, 300).data;
    let black = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0) black++;
    return black / (d.length / 4);
  });
  check(dark > 0.8, `the chain's area is dark on the projector (${(100 * dark).toFixed(0)} % black)`);
  await Promise.all([page.waitForNavigation(), page.uncheck('#orv-contrast')]);
  await running(page);
  check(await page.evaluate(() => !Module['arguments'].includes('/i')), 'unticked, the colours are the usual ones again');
  await browser.close();
}

// ---- a tablet without a keyboard: F2-F5 and F12 on screen, a text field for typing
async function tablet() {
  begin('tablet');
  const browser = await launch({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const page = await open(browser.context, '?/0');
  await running(page);
  for (const k of ['f2', 'f3', 'f4', 'f5', 'f12']) check(await page.isVisible(`[data-orv-key="${k}"]`), `the ${k.toUpperCase()} button is on screen`);
  await page.tap('[data-orv-key="f2"]');
  await page.waitForTimeout(400);
  check(await page.evaluate(() => {
    const c = Module.orvCanvas, d = c.getContext('2d').getImageData(0, 442, c.width, 20).data;
    let grey = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 170 && d[i + 1] === 170 && d[i + 2] === 170) grey++;
    return grey > 5000;
  }), 'F2 on screen lays the info strip over the picture');
  const download = page.waitForEvent('download', { timeout: 10000 }).catch(() => null);
  await page.tap('[data-orv-key="f12"]');
  check(!!(await download), 'F12 on screen makes a hard copy');
  await page.tap('[data-orv-key="f2"]');
  // The file-name dialog: a text field comes up and takes the typing.
  await leaveExperiment(page);
  await click(page, 25, 8);
  await hear(page, 'menu', /Konfiguration speichern|Save config|Enregistrer|Sauvegarder/i);
  await click(page, 100, 93);
  await page.waitForFunction(() => Module.orvTextWanted === true, null, { timeout: 8000 }).catch(() => {});
  check(await page.isVisible('#orv-type'), 'while the program asks for a name, a text field is shown');
  await page.tap('#orv-type');
  for (let i = 0; i < 8; i++) await page.keyboard.press('Backspace');
  await page.keyboard.insertText('TAFEL');   // as a device keyboard types: input events only
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module.orvTextWanted === false, null, { timeout: 8000 }).catch(() => {});
  await settled(page);
  check(await exists(page, 'TAFEL.cfg'), 'the name typed in the field reaches the program: TAFEL.cfg is saved');
  check(!(await page.isVisible('#orv-type')), 'the field goes away when the program has its text');
  await browser.close();
}

async function main() {
  const { server, url } = await serve(site);
  base = url;
  const parts = [layouts, twoTabs, storage, lessonLinks, buttonsAndPointer, theEnd, smallOnes, keyboard, screenReader, contrast, tablet];
  const only = process.env.ORVANTE_PUPIL_ONLY;
  try {
    for (const part of parts) {
      if (only && !only.split(',').includes(part.name)) continue;
      try {
        await part();
      } catch (e) {
        check(false, `${part.name} broke off: ${e.message.split('\n')[0]}`);
      }
    }
    begin('the end');
    check(errors.length === 0, `no script errors on the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  } finally {
    server.close();
  }
  console.log(failures > 0 ? `${failures} check(s) failed` : 'all checks passed');
  process.exit(failures > 0 ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
