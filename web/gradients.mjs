// The art as the browser is to read it, made when the site is built: a gradient in the units
// of the shape it fills (the default) is, to nanosvg, a set of fractions of the shape's box in
// the user space (a radial one stays a circle whose radius is a share of the box's diagonal
// over the square root of two, where a browser stretches it into an ellipse over a box that
// is not square, and a slanted linear one is at right angles there). Nanosvg's is the look of
// the art, so every shape so painted gets a copy of its gradient in user space units at its
// own box, which a browser then draws as nanosvg does. The boxes are measured by the browser
// itself (getBBox, headless Chromium), once here rather than in the player's page, where it
// took tens of milliseconds of a slow phone's for each picture.
//
//   node web/gradients.mjs ART_DIR OUT_DIR
//
// OUT_DIR gets every picture of ART_DIR, rewritten where it has such a gradient. Nanosvg
// measures a shape's box as the browser does (its tight bounds in the shape's own space) and
// reads the copies as it reads the gradients they stand for, so the web build's nanosvg
// draws the rewritten art as the desktop draws the art itself. Chromium is LOCKROOM_CHROMIUM,
// else chromium on PATH, as for the tests.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [artDir, outDir] = process.argv.slice(2);
if (!artDir || !outDir) {
  console.error('usage: node web/gradients.mjs ART_DIR OUT_DIR');
  process.exit(2);
}

// Runs in the page: each picture's text, or null when the browser cannot read it as SVG.
function rewriteAll(pictures) {
  const xlink = 'http://www.w3.org/1999/xlink';
  const inUserSpace = (g, box) => {
    // A percentage is a share of the box's width or height (the radius's of its diagonal over
    // the square root of two), a number is in user space already.
    // Its stops stay where they are, shared by reference: the copy holds its attributes.
    const shared = g.id && g.children.length && !g.hasAttribute('href') && !g.hasAttributeNS(xlink, 'href');
    const copy = g.cloneNode(!shared);
    copy.removeAttribute('id');
    if (shared) copy.setAttributeNS(xlink, 'xlink:href', '#' + g.id);
    copy.setAttribute('gradientUnits', 'userSpaceOnUse');
    const diagonal = Math.sqrt(box.width * box.width + box.height * box.height) / Math.SQRT2;
    const at = (name, fallback, origin, length) => {
      const v = g.hasAttribute(name) ? g.getAttribute(name).trim() : fallback;
      let n = parseFloat(v);
      if (isNaN(n)) n = parseFloat(fallback);
      // A thousandth of a user unit is far below a pixel of the art, and fewer digits keep the
      // data package small.
      const value = /%$/.test(v) ? origin + (n / 100) * length : n;
      copy.setAttribute(name, String(Math.round(value * 1000) / 1000));
    };
    if (g.localName === 'linearGradient') {
      at('x1', '0%', box.x, box.width);
      at('y1', '0%', box.y, box.height);
      at('x2', '100%', box.x, box.width);
      at('y2', '0%', box.y, box.height);
    } else {
      at('cx', '50%', box.x, box.width);
      at('cy', '50%', box.y, box.height);
      at('fx', g.getAttribute('cx') || '50%', box.x, box.width);
      at('fy', g.getAttribute('cy') || '50%', box.y, box.height);
      at('r', '50%', 0, diagonal);
    }
    return copy;
  };
  const shapeTags = 'rect, circle, ellipse, path, polygon, polyline, line';
  const rewrite = (text) => {
    const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
    const root = doc.documentElement;
    if (!root || root.localName !== 'svg' || doc.getElementsByTagName('parsererror').length) return null;
    root.setAttributeNS('http://www.w3.org/2000/xmlns/', 'xmlns:xlink', xlink);
    const inBox = new Map();
    for (const g of root.querySelectorAll('linearGradient, radialGradient')) {
      if (g.id && g.getAttribute('gradientUnits') !== 'userSpaceOnUse') inBox.set(g.id, g);
    }
    if (!inBox.size) return '';
    // Shapes measured where the page lays them out.
    const live = document.importNode(root, true);
    document.body.appendChild(live);
    try {
      const idOf = (paint) => {
        const m = /^\s*url\(\s*#([^)\s]+)\s*\)/.exec(paint || '');
        return m && inBox.has(m[1]) ? m[1] : null;
      };
      // A paint given to a group is each of its shapes' own.
      const inherited = (shape, name) => {
        for (let e = shape; e && e !== live; e = e.parentNode) {
          if (e.hasAttribute && e.hasAttribute(name)) return e.getAttribute(name);
        }
        return null;
      };
      const shapesLive = [...live.querySelectorAll(shapeTags)];
      const shapesOut = [...root.querySelectorAll(shapeTags)];
      const defs = doc.createElementNS('http://www.w3.org/2000/svg', 'defs');
      let made = 0;
      shapesLive.forEach((shape, i) => {
        for (const name of ['fill', 'stroke']) {
          const id = idOf(inherited(shape, name));
          if (!id) continue;
          const copy = inUserSpace(inBox.get(id), shape.getBBox());
          copy.id = 'lockroom-nsvg-' + made++;
          defs.appendChild(copy);
          shapesOut[i].setAttribute(name, 'url(#' + copy.id + ')');
        }
      });
      if (!made) return '';
      root.insertBefore(defs, root.firstChild);
    } finally {
      document.body.removeChild(live);
    }
    return new XMLSerializer().serializeToString(doc);
  };
  const out = {};
  for (const [name, text] of Object.entries(pictures)) {
    try {
      out[name] = rewrite(text);
    } catch (e) {
      out[name] = null;
    }
  }
  return out;
}

function chromium() {
  if (process.env.LOCKROOM_CHROMIUM) return process.env.LOCKROOM_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim() || '/usr/bin/chromium';
  } catch {
    return '/usr/bin/chromium';
  }
}

const pictures = {};
const others = [];
for (const name of readdirSync(artDir).sort()) {
  if (name.endsWith('.svg')) pictures[name] = readFileSync(join(artDir, name), 'utf8');
  else others.push(name);
}
// Chromium prints the page as it stands once loaded; the answer is in a script element,
// whose text it prints as it is.
const scratch = mkdtempSync(join(tmpdir(), 'lockroom-gradients-'));
let printed;
try {
  const inJson = (v) => JSON.stringify(v).replaceAll('<', '\\u003c');
  const page = `<!doctype html><html><body><script>
const out = (${rewriteAll.toString()})(${inJson(pictures)});
const answer = document.createElement('script');
answer.type = 'application/json';
answer.id = 'answer';
answer.textContent = JSON.stringify(out).replaceAll('<', '\\\\u003c');
document.head.appendChild(answer);
</script></body></html>`;
  const file = join(scratch, 'gradients.html');
  writeFileSync(file, page);
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${join(scratch, 'profile')}`,
    '--dump-dom', pathToFileURL(file).href];
  // Chromium's sandbox cannot start as root (CI runs as root).
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  try {
    printed = execFileSync(chromium(), args, { encoding: 'utf8', maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'ignore'] });
  } catch (e) {
    console.error(`gradients: Chromium could not read the art (${e.message.split('\n')[0]})`);
    process.exitCode = 1;
  }
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
if (printed === undefined) process.exit(1);
const m = /<script type="application\/json" id="answer">([\s\S]*?)<\/script>/.exec(printed);
if (!m) {
  console.error('gradients: Chromium gave no answer');
  process.exit(1);
}
const rewritten = JSON.parse(m[1]);
rmSync(outDir, { recursive: true, force: true });
mkdirSync(outDir, { recursive: true });
for (const name of others) copyFileSync(join(artDir, name), join(outDir, name));
let copies = 0;
for (const [name, text] of Object.entries(pictures)) {
  if (!(name in rewritten)) {
    console.error(`gradients: Chromium gave no answer for ${name}`);
    process.exit(1);
  }
  // A picture the browser cannot read goes as it is: the game gives it to nanosvg.
  writeFileSync(join(outDir, name), rewritten[name] || text);
  if (rewritten[name]) copies++;
}
console.log(`gradients: ${copies} of ${Object.keys(pictures).length} pictures rewritten for the browser`);
