// The web build as an app on a phone (844 x 390 at three device pixels, touch): Chromium
// finds it installable, it starts and plays with the network cut after one visit, upright it
// asks to turn the phone while the game goes on behind, and a new deploy replaces the build
// that the service worker keeps. Each test has a server of its own; "the network cut" is
// that server closed.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  buildDir, clickAt, designPoint, phone, points, rects, recordConsole, shotsDir, siteDir, startBrowser, startSite,
  touchAt, waitForScreen,
} from './browser.mjs';
import { serveSite } from '../../web/serve.mjs';

let browser, decoder;
const cleanups = [];

before(async () => {
  browser = await startBrowser();
  decoder = await browser.newPage();
  mkdirSync(shotsDir, { recursive: true });
});

after(async () => {
  for (const undo of cleanups.reverse()) await undo();
  await browser?.close();
});

// A server that goes away with the test run however the test ends.
async function serve(dir, port = 0) {
  const server = await serveSite(dir, port);
  cleanups.push(() => cut(server));
  return { server, origin: `http://127.0.0.1:${server.address().port}`, port: server.address().port };
}

// The network cut: nothing answers on the site's address any more.
function cut(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(() => resolve()));
}

// Pages of the browser's own profile (its other contexts are incognito, where nothing can be
// installed); each test's server has an origin of its own, and so storage of its own.
async function phonePage(orientation = 'landscape') {
  const page = await browser.newPage();
  cleanups.push(() => page.close());
  const lines = recordConsole(page);
  await page.emulate({ viewport: phone[orientation], userAgent: await browser.userAgent() });
  const screen = (name, checks) => waitForScreen(page, decoder, lines, name, checks, 60000);
  return { page, lines, screen };
}

const titleShown = [[rects.titleSign, 'cream', '>', 0.08], [rects.introLock, 'brass', '<', 0.1]];
const introShown = [[rects.introLock, 'brass', '>', 0.25]];

// Once the service worker is active it holds the whole build (it installs all or nothing),
// in a cache of the build's name (the page keeps its first frame in another).
async function keptForOffline(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return { script: registration.active.scriptURL, caches: (await caches.keys()).filter((k) => k.startsWith('lockroom-')) };
  });
}

// The width and height a PNG says it has.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG', 'a PNG');
  return { w: bytes.readUInt32BE(16), h: bytes.readUInt32BE(20) };
}

test('the manifest is valid and Chromium finds the page installable, with icons of the sizes it names', async () => {
  const site = await serve(siteDir);
  const { page, screen } = await phonePage();
  await page.goto(site.origin + '/');
  await screen('app-title', titleShown);
  await keptForOffline(page);

  const cdp = await page.createCDPSession();
  const got = await cdp.send('Page.getAppManifest');
  assert.deepEqual(got.errors, [], 'the manifest parses without errors');
  const manifest = JSON.parse(got.data);
  assert.equal(manifest.name, 'Lockroom');
  assert.equal(manifest.short_name, 'Lockroom');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  // The room's palette (docs/art.md): the outline and the dark wood of the buttons.
  assert.equal(manifest.theme_color, '#3b2412');
  assert.equal(manifest.background_color, '#5e3a1a');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'Chromium can install the page as an app');

  const icons = [...manifest.icons];
  const linked = await page.evaluate(() =>
    [...document.querySelectorAll('link[rel~="icon"], link[rel="apple-touch-icon"]')].map((l) => ({
      src: l.getAttribute('href'),
      sizes: l.getAttribute('sizes') || (l.rel === 'apple-touch-icon' ? '180x180' : 'any'),
    })));
  assert.ok(linked.some((l) => l.src === 'apple-touch-icon.png'), 'the page names an apple-touch-icon');
  for (const icon of [...icons, ...linked]) {
    const answer = await fetch(new URL(icon.src, site.origin + '/'));
    assert.equal(answer.status, 200, `${icon.src} is served`);
    const bytes = Buffer.from(await answer.arrayBuffer());
    if (icon.sizes === 'any') {
      assert.match(bytes.toString('utf8'), /<svg\b/, `${icon.src} is the SVG`);
      continue;
    }
    const [w, h] = icon.sizes.split('x').map(Number);
    assert.deepEqual(pngSize(bytes), { w, h }, `${icon.src} is ${icon.sizes}`);
  }
  for (const size of [48, 72, 96, 144, 192, 512]) {
    assert.ok(icons.some((i) => i.sizes === `${size}x${size}` && i.purpose === 'any'), `an icon of ${size} px`);
  }
  assert.ok(icons.some((i) => i.purpose === 'maskable' && i.sizes === '512x512'), 'a maskable icon of 512 px');
});

test('after one visit, a reload with the network cut shows the title and a tap plays', async () => {
  const site = await serve(siteDir);
  const { page, lines, screen } = await phonePage();
  await page.goto(site.origin + '/');
  await screen('offline-first-visit', titleShown);
  const kept = await keptForOffline(page);
  assert.equal(kept.caches.length, 1, `one build is kept: ${kept.caches}`);

  await cut(site.server);
  lines.length = 0;
  await page.reload();
  await screen('offline-title', titleShown);
  assert.equal(await page.evaluate(() => document.getElementById('ended').hidden), true, 'the game did not end');
  await touchAt(page, ...points.play);
  await screen('offline-intro', introShown);
  await clickAt(page, ...points.enter);
  await screen('offline-main', [[rects.mainBowl, 'porcelain', '>', 0.2]]);
  const errors = lines.filter((l) => l.startsWith('pageerror'));
  assert.deepEqual(errors, [], 'the page threw nothing');
  // The sounds come after the title, from the kept build too.
  assert.deepEqual(lines.filter((l) => /no sounds|sound bg/.test(l)), [], 'the sounds were there');
});

test('a second visit shows the title from the first frame the first one kept, drawing none of its art', async () => {
  const site = await serve(siteDir);
  const { page, lines, screen } = await phonePage();
  await page.goto(site.origin + '/');
  await screen('kept-first-visit', titleShown);
  // The player leaves (another tab in front), and the page keeps its first frame.
  await decoder.bringToFront();
  await page.waitForFunction(async () => (await (await caches.open('lockroom.first-frame')).keys()).length === 1,
    { timeout: 60000, polling: 250 });
  const key = await page.evaluate(async () => (await (await caches.open('lockroom.first-frame')).keys())[0].url);
  const page2 = await page.evaluate(() => document.documentElement.outerHTML);
  for (const hashed of page2.match(/lockroom\.[0-9a-f]{16}\.(?:wasm|data)/g)) {
    assert.ok(key.includes(hashed), `kept for this build: ${key} names ${hashed}`);
  }

  // The browser draws the art through a 2D canvas (svg_raster.js): a title drawn from what
  // was kept asks it for none of the title's pictures.
  await page.evaluateOnNewDocument(() => {
    window.lockroomArtDrawn = 0;
    const real = CanvasRenderingContext2D.prototype.drawImage;
    CanvasRenderingContext2D.prototype.drawImage = function (...a) {
      if (document.getElementById('loading') && !document.getElementById('loading').hidden) window.lockroomArtDrawn++;
      return real.apply(this, a);
    };
  });
  await page.bringToFront();
  lines.length = 0;
  await page.reload();
  await screen('kept-second-visit', titleShown);
  assert.equal(await page.evaluate(() => window.lockroomArtDrawn), 0, 'no picture was drawn before the title');
  await touchAt(page, ...points.play);
  await screen('kept-intro', introShown);
  assert.deepEqual(lines.filter((l) => /first frame|pageerror/.test(l)), [], 'nothing went wrong');

  // A damaged entry (a file named twice) is dropped whole: the start draws its own first frame.
  await page.evaluate(async (url) => {
    const name = new TextEncoder().encode('texts');
    const file = new Uint8Array(6 + name.length + 1);
    new DataView(file.buffer).setUint16(0, name.length, true);
    new DataView(file.buffer).setUint32(2, 1, true);
    file.set(name, 6);
    await (await caches.open('lockroom.first-frame')).put(url, new Response(new Blob([file, file])));
  }, key);
  lines.length = 0;
  await page.reload();
  await screen('kept-damaged', titleShown);
  assert.ok(await page.evaluate(() => window.lockroomArtDrawn) > 0, 'the title was drawn anew');
  assert.ok(lines.some((l) => /first frame kept cannot be read/.test(l)), `the page said so:\n${lines.join('\n')}`);
});

test('sounds that do not come leave the game playing, silent', async () => {
  const site = await serve(siteDir);
  const { page, lines, screen } = await phonePage();
  await page.setRequestInterception(true);
  page.on('request', (r) => (/lockroom-sounds\./.test(r.url()) ? r.abort() : r.continue()));
  await page.goto(site.origin + '/');
  await screen('no-sounds-title', titleShown);
  await page.waitForFunction(() => performance.getEntriesByType('resource').some((e) => /lockroom-sounds\./.test(e.name)),
    { timeout: 60000, polling: 100 });
  await touchAt(page, ...points.play);
  await screen('no-sounds-intro', introShown);
  assert.ok(lines.some((l) => /no sounds/.test(l)), `the page said the sounds did not come:\n${lines.join('\n')}`);
  assert.equal(await page.evaluate(() => document.getElementById('ended').hidden), true, 'the game did not end');
});

test('upright, the page asks to turn the phone over the game, which goes on behind it', async () => {
  const site = await serve(siteDir);
  const { page, screen } = await phonePage();
  await page.goto(site.origin + '/');
  await screen('turn-title', titleShown);
  await touchAt(page, ...points.play);
  await screen('turn-intro', introShown);

  await page.emulate({ viewport: phone.portrait, userAgent: await browser.userAgent() });
  const upright = await page.evaluate(() => {
    const turn = document.getElementById('turn');
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    const top = document.elementFromPoint(canvas.left + canvas.width / 2, canvas.top + canvas.height / 2);
    const picture = turn.querySelector('svg').getBoundingClientRect();
    return {
      shown: getComputedStyle(turn).display !== 'none',
      overCanvas: turn.contains(top),
      picture: picture.width * picture.height,
      text: turn.innerText,
    };
  });
  assert.ok(upright.shown, 'the turn picture is shown upright');
  assert.ok(upright.overCanvas, 'and lies over the game');
  assert.ok(upright.picture > 100 * 60, `its picture is there to see: ${upright.picture} px²`);
  assert.match(upright.text, /turn your phone/i);
  writeFileSync(join(shotsDir, 'turn-upright.png'), await page.screenshot());
  // A tap on the picture does not reach the game behind it: Enter is not pressed.
  const enter = await designPoint(page, ...points.enter);
  await page.touchscreen.tap(enter.x, enter.y);

  await page.emulate({ viewport: phone.landscape, userAgent: await browser.userAgent() });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'none',
    'on its side, the picture goes');
  await screen('turn-back', introShown); // where it was
  await clickAt(page, ...points.enter);
  await screen('turn-main', [[rects.mainBowl, 'porcelain', '>', 0.2]]);
});

// Another build of the same game: the loader script changed by a comment, so its hash, the
// page that names it and the service worker's build are new.
function packAnotherBuild() {
  const dir = mkdtempSync(join(tmpdir(), 'lockroom-deploy-'));
  cleanups.push(() => rmSync(dir, { recursive: true, force: true }));
  mkdirSync(join(dir, 'build', 'data', 'fonts'), { recursive: true });
  mkdirSync(join(dir, 'build', 'data', 'sounds'), { recursive: true });
  const sounds = readdirSync(join(buildDir, 'data', 'sounds')).map((n) => join('data', 'sounds', n));
  for (const file of ['lockroom.wasm', 'lockroom.data', join('data', 'fonts', 'LICENSE-DejaVu.txt'), ...sounds]) {
    copyFileSync(join(buildDir, file), join(dir, 'build', file));
  }
  writeFileSync(join(dir, 'build', 'lockroom.js'),
    readFileSync(join(buildDir, 'lockroom.js'), 'utf8') + '\n// the next deploy\n');
  execFileSync(process.execPath, [join(buildDir, '..', '..', 'web', 'pack.mjs'), join(dir, 'build'), join(dir, 'site')]);
  return join(dir, 'site');
}

function buildOf(site) {
  const worker = readFileSync(join(site, 'sw.js'), 'utf8');
  const page = readFileSync(join(site, 'index.html'), 'utf8');
  return {
    cache: 'lockroom-' + /const build = '([0-9a-f]+)'/.exec(worker)[1],
    loader: /<script>[\s\S]*script\.src = '([^']+)'/.exec(page)[1],
  };
}

test('a new deploy replaces the cached build, which then plays offline', async () => {
  const nextSite = packAnotherBuild();
  const first = buildOf(siteDir);
  const next = buildOf(nextSite);
  assert.notEqual(first.cache, next.cache, 'the two deploys are two builds');

  const old = await serve(siteDir);
  const { page, screen } = await phonePage();
  await page.goto(old.origin + '/');
  await screen('deploy-first', titleShown);
  assert.deepEqual((await keptForOffline(page)).caches, [first.cache]);

  // The deploy: the same address now serves the next build.
  await cut(old.server);
  const deployed = await serve(nextSite, old.port);
  // Opening the page starts the service worker's update: the next build is fetched and
  // kept, and the first one dropped.
  await page.reload();
  await page.waitForFunction(
    (want) => caches.keys().then((all) => {
      const k = all.filter((name) => name.startsWith('lockroom-'));
      return k.length === 1 && k[0] === want;
    }), { timeout: 60000, polling: 250 },
    next.cache);
  await page.reload();
  await screen('deploy-next', titleShown);
  const loader = await page.evaluate(() => [...document.scripts].map((s) => s.getAttribute('src')).filter(Boolean));
  assert.deepEqual(loader, [next.loader], 'the page is the next build');

  await cut(deployed.server);
  await page.reload();
  await screen('deploy-next-offline', titleShown);
  await touchAt(page, ...points.play);
  await screen('deploy-next-intro', introShown);
});
