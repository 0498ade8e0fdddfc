// What the browser tests and the bench share: the site built by the web preset, served as
// ./dev web serves it, Debian's Chromium driven headless through puppeteer-core, the phone
// it emulates, and taps at points of the game's 800 x 480 design.
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer, { PredefinedNetworkConditions } from 'puppeteer-core';
import { serveSite } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const buildDir = join(here, '..', '..', 'build', 'web');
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
