// What the browser tests share: the site built by the web preset, served as ./dev web
// serves it, and Debian's Chromium driven headless through puppeteer-core.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serveSite } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.LOCKROOM_WEB_SITE || join(here, '..', '..', 'build', 'web', 'site');
export const shotsDir = process.env.LOCKROOM_WEB_SHOTS || join(here, '..', '..', 'build', 'web', 'shots');

export async function startSite() {
  const server = await serveSite(siteDir, 0);
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

export async function startBrowser() {
  return puppeteer.launch({
    executablePath: process.env.LOCKROOM_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      // CI runs as root, where Chromium's sandbox cannot start.
      '--no-sandbox',
      // No GPU here: WebGL through SwiftShader, as on a phone without one it falls back.
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required',
      '--no-first-run',
      '--disable-background-networking',
    ],
  });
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
