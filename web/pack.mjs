// Makes the site from the web build: our page with the code and the data package under
// names that carry a hash of their content, so that a browser may keep them for good and
// a new build is never mixed with an old one; each also gzip- and brotli-compressed for
// servers that send what is already compressed (web/serve.mjs does).
//
//   node web/pack.mjs BUILD_DIR SITE_DIR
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

mkdirSync(siteDir, { recursive: true });
for (const old of readdirSync(siteDir)) {
  rmSync(join(siteDir, old), { force: true });
}

function put(name, bytes) {
  writeFileSync(join(siteDir, name), bytes);
  writeFileSync(join(siteDir, name + '.gz'), gzipSync(bytes, { level: 9 }));
  writeFileSync(join(siteDir, name + '.br'), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}

function hashed(file, ext) {
  const bytes = readFileSync(join(buildDir, file));
  const hash = createHash('sha256').update(bytes).digest('hex').slice(0, 16);
  const name = `lockroom.${hash}.${ext}`;
  put(name, bytes);
  return { name, bytes: bytes.length };
}

const js = hashed('lockroom.js', 'js');
const wasm = hashed('lockroom.wasm', 'wasm');
const data = hashed('lockroom.data', 'data');

const page = readFileSync(join(here, 'index.html'), 'utf8')
  .replaceAll('@LOCKROOM_JS@', js.name)
  .replaceAll('@LOCKROOM_WASM@', wasm.name)
  .replaceAll('@LOCKROOM_WASM_BYTES@', String(wasm.bytes))
  .replaceAll('@LOCKROOM_DATA@', data.name)
  .replaceAll('@LOCKROOM_DATA_BYTES@', String(data.bytes));
if (page.includes('@LOCKROOM_')) {
  console.error('pack: the page names a file that the build does not make');
  process.exit(1);
}
put('index.html', Buffer.from(page));

// The ports' test page and program (tests/web/) sit beside the game under fixed names.
for (const file of ['lockroom-ports-probe.js', 'lockroom-ports-probe.wasm']) {
  try {
    put(file, readFileSync(join(buildDir, file)));
  } catch {
    // not built
  }
}
put('ports-probe.html', readFileSync(join(here, '..', 'tests', 'web', 'ports-probe.html')));
