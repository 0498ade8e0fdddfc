// Makes the deployable site from the web build: our page, its manifest and icons (drawn
// from assets/icon/lockroom.svg), the service worker that keeps the build for offline play,
// the fonts' licence, and the code, the data package and the sounds' package under names that
// carry a hash of their content, so that a browser may keep them for good and a new build is
// never mixed with an old one. Each file is also gzip- and brotli-compressed, for hosts that send what
// is already compressed (web/serve.mjs does). Nothing else goes in: the tests' pages are
// built beside the site, not into it.
//
//   node web/pack.mjs BUILD_DIR SITE_DIR
//
// The icons are rasterised by rsvg-convert (LOCKROOM_RSVG_CONVERT names another).
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [buildDir, siteDir] = process.argv.slice(2);
if (!buildDir || !siteDir) {
  console.error('usage: node web/pack.mjs BUILD_DIR SITE_DIR');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..');
const rsvg = process.env.LOCKROOM_RSVG_CONVERT || 'rsvg-convert';

function fail(message) {
  console.error('pack: ' + message);
  process.exit(1);
}

mkdirSync(siteDir, { recursive: true });
for (const old of readdirSync(siteDir)) {
  rmSync(join(siteDir, old), { force: true, recursive: true });
}

// Every file of the site, by name, for the service worker's list and the build's name.
const site = new Map();
// Pictures that are compressed already are not compressed again.
const compressedAlready = /\.png$/;

function put(name, bytes) {
  site.set(name, bytes);
  writeFileSync(join(siteDir, name), bytes);
  if (compressedAlready.test(name)) return;
  writeFileSync(join(siteDir, name + '.gz'), gzipSync(bytes, { level: 9 }));
  writeFileSync(join(siteDir, name + '.br'), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);

function hashed(file, ext) {
  const bytes = readFileSync(join(buildDir, file));
  const name = `lockroom.${hashOf(bytes)}.${ext}`;
  put(name, bytes);
  return { name, bytes: bytes.length };
}

const js = hashed('lockroom.js', 'js');
const wasm = hashed('lockroom.wasm', 'wasm');
const data = hashed('lockroom.data', 'data');

// The sounds: the title needs none, so they are not in the data package but in one file of
// their own, each after the other, fetched by the page once the title is shown. The page
// has their names and sizes.
const soundsDir = join(buildDir, 'data', 'sounds');
const soundFiles = readdirSync(soundsDir).filter((n) => n.endsWith('.ogg')).sort()
  .map((n) => ({ name: n, bytes: readFileSync(join(soundsDir, n)) }));
if (soundFiles.length === 0) fail(`${soundsDir} holds no sounds`);
const soundsBytes = Buffer.concat(soundFiles.map((f) => f.bytes));
const sounds = `lockroom-sounds.${hashOf(soundsBytes)}.data`;
put(sounds, soundsBytes);

// The icons: the app's own art at the sizes phones ask for (Android's launcher densities
// and splash screen), and a full-bleed variant for launchers that cut icons to their own
// shape ("maskable", the art inside the middle 80 %) and for Apple's home screen, which
// fills what is transparent with black.
const iconSvg = readFileSync(join(root, 'assets', 'icon', 'lockroom.svg'), 'utf8');
const rootTag = /<svg\b[^>]*>/.exec(iconSvg);
if (!rootTag || !/viewBox="0 0 512 512"/.test(rootTag[0])) fail('assets/icon/lockroom.svg is not a 512 x 512 picture');
const fullBleedSvg = `<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <defs>
    <linearGradient id="bleed-wall" x1="0%" y1="0%" x2="100%" y2="100%"><stop offset="0" stop-color="#F1E3C3"/><stop offset="0.6" stop-color="#E9D8B4"/><stop offset="1" stop-color="#D8C08E"/></linearGradient>
    <linearGradient id="bleed-floor" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#6B4423"/><stop offset="1" stop-color="#4A2E16"/></linearGradient>
  </defs>
  <!-- The icon's own tile and its floor (its first rect and path) give way to these, which
       run to the edges. -->
  <style>.icon > rect:first-of-type, .icon > path:first-of-type { fill: none; stroke: none; }</style>
  <rect width="512" height="512" fill="url(#bleed-wall)"/>
  <rect y="371" width="512" height="141" fill="url(#bleed-floor)"/>
  ${iconSvg.slice(rootTag.index).replace(rootTag[0], '<svg class="icon" x="51.2" y="51.2" width="409.6" height="409.6" viewBox="0 0 512 512">')}
</svg>
`;
function png(svg, size) {
  return execFileSync(rsvg, ['--width', String(size), '--height', String(size), '--format', 'png'], {
    input: svg,
    maxBuffer: 16 << 20,
  });
}
const manifestText = readFileSync(join(here, 'manifest.webmanifest'), 'utf8');
const manifest = JSON.parse(manifestText);
put('icon.svg', Buffer.from(iconSvg));
for (const icon of manifest.icons) {
  if (icon.src === 'icon.svg') continue;
  const m = /^(\d+)x\1$/.exec(icon.sizes);
  if (!m) fail(`the manifest's icon ${icon.src} is not square`);
  put(icon.src, png(icon.purpose === 'maskable' ? fullBleedSvg : iconSvg, Number(m[1])));
}
put('apple-touch-icon.png', png(fullBleedSvg, 180));
put('manifest.webmanifest', Buffer.from(manifestText));

// The fonts' licence goes wherever the fonts go: inside the data package beside them (the
// build's data folder, cmake/web.cmake), and here.
put('LICENSE-DejaVu.txt', readFileSync(join(buildDir, 'data', 'fonts', 'LICENSE-DejaVu.txt')));

const page = readFileSync(join(here, 'index.html'), 'utf8')
  .replaceAll('@LOCKROOM_JS@', js.name)
  .replaceAll('@LOCKROOM_WASM@', wasm.name)
  .replaceAll('@LOCKROOM_WASM_BYTES@', String(wasm.bytes))
  .replaceAll('@LOCKROOM_DATA@', data.name)
  .replaceAll('@LOCKROOM_DATA_BYTES@', String(data.bytes))
  .replaceAll('@LOCKROOM_SOUNDS@', sounds)
  .replaceAll('@LOCKROOM_SOUND_FILES@', JSON.stringify(soundFiles.map((f) => [f.name, f.bytes.length])));
if (page.includes('@LOCKROOM_')) fail('the page names a file that the build does not make');
for (const [, href] of page.matchAll(/<link rel="(?:icon|apple-touch-icon|manifest)" href="([^"]+)"/g)) {
  if (!site.has(href)) fail(`the page links ${href}, which the site does not hold`);
}
put('index.html', Buffer.from(page));

// The service worker: the build is named after everything it holds, so any change to the
// site is a new build. The page is cached under the site's own address, "./".
const names = [...site.keys()].sort();
const build = createHash('sha256');
for (const name of names) build.update(name).update('\0').update(site.get(name)).update('\0');
const precached = ['./', ...names.filter((n) => n !== 'index.html')];
const worker = readFileSync(join(here, 'sw.js'), 'utf8')
  .replaceAll('@LOCKROOM_BUILD@', build.digest('hex').slice(0, 16))
  .replaceAll('@LOCKROOM_FILES@', JSON.stringify(precached));
if (worker.includes('@LOCKROOM_')) fail('the service worker names something that the build does not make');
put('sw.js', Buffer.from(worker));
