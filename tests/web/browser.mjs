// What the browser tests and the bench share: the site built by the web preset, served as
// ./dev web serves it, Debian's Chromium driven headless through puppeteer-core, the phone
// it emulates, and taps at points of the game's 800 x 480 design.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer, { PredefinedNetworkConditions } from 'puppeteer-core';
import { serveSite } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const buildDir = join(here, '..', '..', 'build', 'web');
export const siteDir = process.env.LOCKROOM_WEB_SITE || join(buildDir, 'site');
// The ports' probe page and program: built beside the site, never deployed with it.
export const probeDir = process.env.LOCKROOM_WEB_PROBE || join(buildDir, 'probe');
export const shotsDir = process.env.LOCKROOM_WEB_SHOTS || join(buildDir, 'shots');

export async function startSite(dir = siteDir) {
  const server = await serveSite(dir, 0);
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

// LOCKROOM_CHROMIUM, else chromium on PATH, else Debian's.
function chromiumPath() {
  if (process.env.LOCKROOM_CHROMIUM) return process.env.LOCKROOM_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim() || '/usr/bin/chromium';
  } catch {
    return '/usr/bin/chromium';
  }
}

// Each browser gets a new, empty profile (puppeteer makes a temporary --user-data-dir and
// removes it when the browser closes).
export async function startBrowser() {
  const args = [
    '--disable-gpu',
    // No GPU here: WebGL through SwiftShader, as on a phone without one it falls back.
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-quic',
    '--no-first-run',
    // Without these Chromium reaches out to Google's services, which this network refuses.
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium's sandbox cannot start as root (CI runs as root).
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
}

// The phone of the issue: 844 x 390 in landscape (390 x 844 in portrait), three device
// pixels to a CSS pixel, a touch screen.
export const phone = {
  landscape: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  portrait: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false },
};

// A phone's slower processor and its network: a CPU four times slower than this machine's,
// and "fast 3G" (180 kB/s down, 562 ms of latency).
export async function slowDown(page) {
  await page.emulateCPUThrottling(4);
  await page.emulateNetworkConditions(PredefinedNetworkConditions['Fast 3G']);
}

// Every message of the page, kept for a failure's explanation.
export function recordConsole(page) {
  const lines = [];
  page.on('console', (m) => lines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e && e.message ? e.message : e}`));
  page.on('response', (r) => {
    if (r.status() >= 400) lines.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  page.on('requestfailed', (r) => lines.push(`no answer: ${r.url()}`));
  return lines;
}

export async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
}

// A point of the design in page coordinates.
export async function designPoint(page, x, y) {
  const box = await canvasBox(page);
  return { x: box.x + (x * box.w) / 800, y: box.y + (y * box.h) / 480 };
}

export async function touchAt(page, x, y) {
  const p = await designPoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

export async function clickAt(page, x, y) {
  const p = await designPoint(page, x, y);
  await page.mouse.click(p.x, p.y);
}

// Points of the design that the plays tap, from the screens as the desktop build draws them.
export const points = {
  play: [400, 404],
  enter: [670, 436],
  bowlOnTable: [125, 235],
  bowlInCloseUp: [400, 200],
  dialogContinue: [294, 297],
  dialogExit: [506, 297],
};

// What the game shows is read from screenshots: the share of pixels of one kind of colour
// in a rectangle [x, y, w, h] of the 800 x 480 design, since those are what a player sees.
// The colours, from docs/art.md's palette:
export const kinds = {
  // Text and buttons' cream (#FFF4DC) and the light wallpaper's text.
  cream: 'r > 225 && g > 205 && b > 165 && r - b < 80',
  // The porcelain of the bowl.
  porcelain: 'r > 205 && g > 200 && b > 180 && Math.abs(r - b) < 45',
  // Brass (#D4AF37 and its shades).
  brass: 'r > 170 && g > 120 && b < 100 && r > g && g > b',
};

// Rectangles of the design, from the screens as the desktop build draws them.
export const rects = {
  titleSign: [200, 50, 400, 90],
  introLock: [550, 100, 80, 120],
  mainBowl: [110, 214, 30, 10], // the lid of the bowl on the side table
};

// What `summary(pixels, extra)` says of the RGBA pixels of each [x, y, w, h] of a PNG (in the
// PNG's own pixels), the PNG decoded in the page `tab`. `summary` goes there as its source
// text, so it may use nothing but its arguments.
export function summariseRegions(tab, png, regions, summary, extra = null) {
  return tab.evaluate(
    async (b64, regions, summarySource, extra) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const summary = new Function('return ' + summarySource)();
      return regions.map(([x, y, w, h]) => summary(g.getImageData(x, y, w, h).data, extra));
    },
    png.toString('base64'), regions, summary.toString(), extra);
}

// The share of pixels of each kind in each design rectangle of a screenshot. The PNG is
// decoded in another tab (`decoder`), so that the game's page is left alone.
async function shares(page, decoder, png, designRects) {
  const box = await canvasBox(page);
  // Screenshots are in device pixels, the rectangles in CSS pixels.
  const scale = await page.evaluate(() => window.devicePixelRatio);
  const regions = designRects.map(([x, y, w, h]) => [
    Math.round(box.x + (x * box.w) / 800) * scale,
    Math.round(box.y + (y * box.h) / 480) * scale,
    Math.max(1, Math.round((w * box.w) / 800)) * scale,
    Math.max(1, Math.round((h * box.h) / 480)) * scale,
  ]);
  return summariseRegions(decoder, png, regions, (d, kinds) => {
    const out = {};
    for (const [k, e] of Object.entries(kinds)) {
      const isKind = new Function('r', 'g', 'b', 'return ' + e);
      let hits = 0;
      for (let i = 0; i < d.length; i += 4) hits += isKind(d[i], d[i + 1], d[i + 2]) ? 1 : 0;
      out[k] = hits / (d.length / 4);
    }
    return out;
  }, kinds);
}

// Waits until every check holds on one screenshot: [rect, kind, '>' or '<', share]. The
// screenshot goes to shotsDir as NAME.png (NAME-failed.png when it never holds); `lines`
// (recordConsole's) explain a failure.
export async function waitForScreen(page, decoder, lines, name, checks, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const png = await page.screenshot();
    const found = await shares(page, decoder, png, checks.map((c) => c[0]));
    const last = checks.map(([rect, kind, op, share], i) => ({ rect, kind, op, share, is: found[i][kind] }));
    if (last.every((c) => (c.op === '>' ? c.is > c.share : c.is < c.share))) {
      writeFileSync(`${shotsDir}/${name}.png`, png);
      return;
    }
    if (Date.now() > deadline) {
      writeFileSync(`${shotsDir}/${name}-failed.png`, png);
      const why = last.map((c) => `${c.kind} in ${c.rect} is ${c.is.toFixed(3)}, wanted ${c.op} ${c.share}`);
      assert.fail(`${name} never showed:\n${why.join('\n')}\npage said:\n${lines.join('\n')}`);
    }
    await new Promise((r) => setTimeout(r, 200));
  }
}
