// The web build as a phone meets it: headless Chromium emulating a phone (844 x 390, three
// device pixels to a CSS pixel, touch, a CPU four times slower, "fast 3G" at 180 kB/s and
// 562 ms), the site served as a real host serves it (web/serve.mjs: the brotli files with
// their Content-Encoding, the hashed files kept for good). Prints each figure beside its
// goal; docs/web.md says what each one means.
//
//   node web/bench.mjs [--runs N] [--look MS]     (./dev web-bench builds the site first)
//
// Each run is a new browser with a new profile: a first visit (nothing cached), a short play as the smoke test
// plays it, the player leaving (another tab in front), then a second visit served by the
// service worker. The player taps once a screen
// has stopped moving and been looked at for a while (--look, 2000 ms by default): the game
// uses that time to draw ahead what the next tap may show. Figures are the median of the
// runs, with the worst beside it.
import { readFileSync, readdirSync } from 'node:fs';
import {
  clickAt, phone, points, recordConsole, slowDown, startBrowser, startSite, touchAt,
} from '../tests/web/browser.mjs';

const args = process.argv.slice(2);
function option(name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args[at + 1]) : fallback;
}
const runs = option('--runs', 3);
const lookMs = option('--look', 2000);
if (!Number.isInteger(runs) || runs < 1 || !Number.isInteger(lookMs) || lookMs < 0) {
  console.error('usage: node web/bench.mjs [--runs N] [--look MS]');
  process.exit(2);
}

// What the page itself records: when the game told it that its first frame is shown, every
// turn of the game's main loop (its start, its length and whether it drew), every touch, and
// the tasks that held the page's thread over 50 ms.
function instrument() {
  const bench = (window.lockroomBench = { shownAt: null, turns: [], touches: [], longTasks: [] });
  let draws = 0;
  let turnStart = 0;
  const wrapped = new WeakSet();
  let module;
  // Our page makes window.Module; the game's loader assigns it to itself again.
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set(m) {
      module = m;
      if (!m || wrapped.has(m)) return;
      wrapped.add(m);
      const told = m.lockroom;
      const shown = told.shown;
      told.shown = function (...a) {
        if (bench.shownAt === null) bench.shownAt = performance.now();
        return shown.apply(this, a);
      };
      m.preMainLoop = () => {
        turnStart = performance.now();
        draws = 0;
      };
      m.postMainLoop = () => {
        bench.turns.push({ at: turnStart, ms: performance.now() - turnStart, drew: draws > 0 });
      };
    },
  });
  for (const gl of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    for (const name of ['drawArrays', 'drawElements']) {
      const real = gl && gl.prototype[name];
      if (!real) continue;
      gl.prototype[name] = function (...a) {
        draws++;
        return real.apply(this, a);
      };
    }
  }
  window.addEventListener('touchstart', (e) => bench.touches.push(e.timeStamp), { capture: true });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) bench.longTasks.push({ at: e.startTime, ms: e.duration });
  }).observe({ type: 'longtask', buffered: true });
}

// The bytes that came over the network (as sent: compressed) for requests that ended by a
// given moment of the page's clock.
function countBytes(cdp) {
  const ended = [];
  let wallOffsetMs = null;
  cdp.on('Network.requestWillBeSent', (e) => {
    if (wallOffsetMs === null) wallOffsetMs = e.wallTime * 1000 - e.timestamp * 1000;
  });
  cdp.on('Network.loadingFinished', (e) => ended.push({ at: e.timestamp * 1000, bytes: e.encodedDataLength }));
  return {
    // `wallMs`: a time on the wall clock (the page's timeOrigin plus its performance.now()).
    until(wallMs) {
      if (wallOffsetMs === null) return 0;
      return ended.filter((r) => r.at + wallOffsetMs <= wallMs).reduce((sum, r) => sum + r.bytes, 0);
    },
    all: () => ended.reduce((sum, r) => sum + r.bytes, 0),
  };
}

// The browser's memory: the proportional set size of all its processes, in MB.
function browserMemoryMb(browser) {
  const root = browser.process()?.pid;
  if (!root) return null;
  const children = new Map();
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const ppid = Number(readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(pid));
    } catch {
      // gone
    }
  }
  let kb = 0;
  const walk = (pid) => {
    try {
      const m = /^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
      if (m) kb += Number(m[1]);
    } catch {
      // gone
    }
    for (const c of children.get(pid) || []) walk(c);
  };
  walk(root);
  return kb / 1024;
}

async function openPhonePage(context) {
  const page = await context.newPage();
  const lines = recordConsole(page);
  await page.emulate({ viewport: phone.landscape, userAgent: await context.browser().userAgent() });
  await slowDown(page);
  await page.evaluateOnNewDocument(instrument);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const bytes = countBytes(cdp);
  return { page, lines, bytes };
}

async function waitShown(page, lines) {
  try {
    await page.waitForFunction(() => window.lockroomBench.shownAt !== null, { timeout: 120000, polling: 100 });
  } catch (e) {
    throw new Error(`the title never showed:\n${lines.join('\n')}`);
  }
  return page.evaluate(() => ({ shownAt: window.lockroomBench.shownAt, origin: performance.timeOrigin }));
}

// The player taps once the screen has stopped moving (the game has drawn nothing for 700
// ms: an idle game asks for no frames, and the play's clock draws once a second) and has
// been looked at for --look ms all told.
async function settle(page) {
  const from = Date.now();
  await quiet(page, 700);
  await new Promise((r) => setTimeout(r, Math.max(0, lookMs - (Date.now() - from))));
}

async function quiet(page, quietMs, timeoutMs = 60000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const quiet = await page.evaluate((q) => {
      const drawn = window.lockroomBench.turns.filter((t) => t.drew);
      const last = drawn.length ? drawn[drawn.length - 1].at : 0;
      return performance.now() - last > q;
    }, quietMs);
    if (quiet) return;
    if (Date.now() > deadline) throw new Error('the game never settled');
    await new Promise((r) => setTimeout(r, 200));
  }
}

async function oneRun() {
  const browser = await startBrowser();
  try {
    return await runIn(browser);
  } finally {
    await browser.close();
  }
}

async function runIn(browser) {
  const context = browser.defaultBrowserContext();
  const result = {};

  // The first visit: nothing cached.
  const first = await openPhonePage(context);
  await first.page.goto(site.origin + '/', { waitUntil: 'domcontentloaded' });
  const shown = await waitShown(first.page, first.lines);
  result.titleS = shown.shownAt / 1000;
  result.firstBytes = first.bytes.until(shown.origin + shown.shownAt);
  await settle(first.page);
  result.memoryTitleMb = browserMemoryMb(browser);

  // A short play, as the smoke test plays it: the first touch, then a close-up and a pickup.
  const page = first.page;
  const playFrom = await page.evaluate(() => performance.now());
  await touchAt(page, ...points.play);
  await settle(page);
  const touch = await page.evaluate((from) => {
    const b = window.lockroomBench;
    const at = b.touches.find((t) => t >= from);
    const answer = b.turns.find((t) => t.drew && t.at >= at);
    return answer ? answer.at + answer.ms - at : null;
  }, playFrom);
  result.touchMs = touch;
  await clickAt(page, ...points.enter);
  await settle(page);
  await touchAt(page, ...points.bowlOnTable);
  await settle(page);
  await touchAt(page, ...points.bowlInCloseUp);
  await settle(page);
  await page.keyboard.press('Escape');
  await settle(page);
  await touchAt(page, ...points.dialogContinue);
  await settle(page);
  const play = await page.evaluate((from) => {
    const b = window.lockroomBench;
    const frames = b.turns.filter((t) => t.drew && t.at >= from);
    return {
      frames: frames.length,
      longestMs: Math.max(0, ...frames.map((t) => t.ms)),
      over50: frames.filter((t) => t.ms > 50).length,
      longTasks: b.longTasks.filter((t) => t.at >= from).length,
    };
  }, playFrom);
  Object.assign(result, play);
  result.memoryPlayMb = browserMemoryMb(browser);

  // The service worker has the build once it is active; the second visit is served by it.
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active.state;
  });
  // The player leaves the game (another app in front), and the page keeps its first frame.
  const away = await context.newPage();
  await away.bringToFront();
  await page.waitForFunction(async () => (await (await caches.open('lockroom.first-frame')).keys()).length > 0,
    { timeout: 60000, polling: 200 });
  await away.close();
  await page.close();

  const second = await openPhonePage(context);
  await second.page.goto(site.origin + '/', { waitUntil: 'domcontentloaded' });
  const again = await waitShown(second.page, second.lines);
  result.secondTitleS = again.shownAt / 1000;
  result.secondBytes = second.bytes.until(again.origin + again.shownAt);
  await second.page.close();
  return result;
}

const site = await startSite();
let blankMb;
{
  const browser = await startBrowser();
  await (await browser.newPage()).goto('about:blank');
  blankMb = browserMemoryMb(browser);
  await browser.close();
}
const results = [];
try {
  for (let i = 0; i < runs; i++) {
    results.push(await oneRun());
    process.stderr.write(`web bench: run ${i + 1} of ${runs} done\n`);
  }
} finally {
  site.server.close();
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
// Each figure: its median, the worst run, and whether the worst run met the goal.
const rows = [];
function row(what, values, unit, goal, met, digits = 0) {
  const f = (v) => v.toLocaleString('en', { maximumFractionDigits: digits, minimumFractionDigits: digits });
  const worst = goal.lowerIsBetter === false ? Math.min(...values) : Math.max(...values);
  rows.push([what, `${f(median(values))} ${unit}`, `worst ${f(worst)}`, goal.text, goal.text ? (met(worst) ? 'met' : 'MISSED') : '']);
}
const lower = (limit, text) => ({ text, limit });
row('downloaded for the first title', results.map((r) => r.firstBytes / 1000), 'kB', lower(1000, 'at most 1,000 kB'), (v) => v <= 1000);
row('title after navigation', results.map((r) => r.titleS), 's', lower(6, 'within 6 s'), (v) => v <= 6, 2);
row('title on a second visit', results.map((r) => r.secondTitleS), 's', lower(1, 'within 1 s'), (v) => v <= 1, 2);
row('downloaded for the second title', results.map((r) => r.secondBytes / 1000), 'kB', { text: '' }, () => true, 1);
row('first touch answered after', results.map((r) => r.touchMs), 'ms', lower(100, 'within 100 ms'), (v) => v <= 100);
row('longest frame of the play', results.map((r) => r.longestMs), 'ms', lower(50, 'none over 50 ms'), (v) => v <= 50);
row('frames over 50 ms in the play', results.map((r) => r.over50), `of ${median(results.map((r) => r.frames))}`, { text: '' }, () => true);
row('tasks over 50 ms in the play', results.map((r) => r.longTasks), '', { text: '' }, () => true);
row('browser memory at the title', results.map((r) => r.memoryTitleMb), 'MB', { text: '' }, () => true);
row('browser memory after the play', results.map((r) => r.memoryPlayMb), 'MB', { text: '' }, () => true);

console.log(`Lockroom on an emulated phone: 844 x 390 at 3 device pixels a CSS pixel, touch, CPU 4x slower,`);
console.log(`fast 3G (180 kB/s, 562 ms); ${runs} run(s), each from a new profile; brotli from web/serve.mjs;`);
console.log(`a tap once the screen has stopped moving and been looked at for ${lookMs} ms`);
const widths = [0, 1, 2, 3].map((i) => Math.max(...rows.map((r) => r[i].length)));
for (const r of rows) {
  console.log(`  ${r[0].padEnd(widths[0])}  ${r[1].padStart(widths[1])}  ${r[2].padEnd(widths[2])}  ${r[3].padEnd(widths[3])}  ${r[4]}`.trimEnd());
}
console.log(`  (a blank page: ${blankMb === null ? '?' : Math.round(blankMb)} MB; memory is the proportional set size of all the browser's processes)`);
