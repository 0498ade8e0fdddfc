// A short play of the web build in headless Chromium, through our own page: the title, Play
// and Enter, a close-up, the bowl picked up into the bar, then Back (Escape, and the phone's
// back gesture through the page's history) bringing up the exit dialog, and Exit ending it. Taps come by touch
// and by mouse alike, an idle title draws nothing, the music plays, and a hidden tab
// silences the game. What the game shows is read from screenshots: the share of pixels of
// one kind of colour in a rectangle of the 800 x 480 design, since those are what a player
// sees. Screenshots of each step go to build/web/shots/.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import {
  canvasBox, clickAt, recordConsole, shotsDir, rects, startBrowser, startSite, touchAt,
  waitForScreen,
} from './browser.mjs';

let site, browser, page, decoder, lines;

before(async () => {
  site = await startSite();
  browser = await startBrowser();
  // Screenshots are decoded in a tab of their own, so the game's page is left alone. The
  // game's tab is the one in front: a tab behind others gets no frames.
  decoder = await browser.newPage();
  page = await browser.newPage();
  lines = recordConsole(page);
  await page.setViewport({ width: 1000, height: 700, hasTouch: true });
  await page.bringToFront();
  // Counts what the page asks of the browser: display frames and draws.
  await page.evaluateOnNewDocument(() => {
    const calls = (window.lockroomCalls = { frames: 0, draws: 0 });
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => {
      calls.frames++;
      return raf(f);
    };
    const count = (proto, name) => {
      const real = proto && proto[name];
      if (!real) return;
      proto[name] = function (...args) {
        calls.draws++;
        return real.apply(this, args);
      };
    };
    for (const gl of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      count(gl && gl.prototype, 'drawArrays');
      count(gl && gl.prototype, 'drawElements');
    }
    count(window.CanvasRenderingContext2D && CanvasRenderingContext2D.prototype, 'putImageData');
    // And what SDL's audio hands the browser: blocks of samples, and those with sound in.
    const sound = (window.lockroomSound = { blocks: 0, heard: 0 });
    const makeProcessor = AudioContext.prototype.createScriptProcessor;
    const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
    AudioContext.prototype.createScriptProcessor = function (...args) {
      const node = makeProcessor.apply(this, args);
      Object.defineProperty(node, 'onaudioprocess', {
        get: () => handler.get.call(node),
        set: (fill) => handler.set.call(node, (e) => {
          fill(e);
          sound.blocks++;
          if (e.outputBuffer.getChannelData(0).some((v) => Math.abs(v) > 0.01)) sound.heard++;
        }),
      });
      return node;
    };
  });
  mkdirSync(shotsDir, { recursive: true });
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

// Waits until every check holds on one screenshot of the game's page.
const waitFor = (name, checks, timeoutMs) => waitForScreen(page, decoder, lines, name, checks, timeoutMs);

// Waits until the sound of the last half second passes `holds(blocks, heard)`.
async function waitForSound(name, holds, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    const a = await page.evaluate(() => ({ ...window.lockroomSound }));
    await new Promise((r) => setTimeout(r, 500));
    const b = await page.evaluate(() => ({ ...window.lockroomSound }));
    last = { blocks: b.blocks - a.blocks, heard: b.heard - a.heard };
    if (holds(last.blocks, last.heard)) return;
    if (Date.now() > deadline) assert.fail(`${name}: the sound was ${JSON.stringify(last)}`);
  }
}

const touch = (x, y) => touchAt(page, x, y);
const click = (x, y) => clickAt(page, x, y);

// Design rectangles, from the screens as the desktop build draws them (docs/art.md).
const { titleSign, introLock, mainBowl } = rects;
const closeUpBowl = [340, 165, 120, 70];
const firstCell = [234, 414, 32, 14]; // the bowl's lid and rim in the first cell of the bar
const dialogText = [230, 178, 340, 24];

test('the page loads, shows the title on our page, and plays to the exit dialog', async () => {
  await page.goto(site.origin + '/');
  await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: 60000 });
  const look = await page.evaluate(() => ({
    title: document.title,
    ended: !document.getElementById('ended').hidden,
    text: document.body.innerText,
  }));
  assert.equal(look.title, 'Lockroom');
  assert.ok(!look.ended, 'the game did not end');
  assert.doesNotMatch(look.text, /emscripten/i, 'no branding but ours');
  const box = await canvasBox(page);
  assert.ok(Math.abs(box.w / box.h - 800 / 480) < 0.01, `the canvas keeps the game's aspect: ${box.w} x ${box.h}`);
  assert.ok(box.w >= 999 || box.h >= 699, 'and fills the window one way');

  await waitFor('title', [[titleSign, 'cream', '>', 0.08], [introLock, 'brass', '<', 0.1]]);

  // An idle title costs nothing: the loop sleeps between the game's ticks and draws nothing.
  await new Promise((r) => setTimeout(r, 1000));
  const before = await page.evaluate(() => ({ ...window.lockroomCalls }));
  await new Promise((r) => setTimeout(r, 2000));
  const idle = await page.evaluate(() => ({ ...window.lockroomCalls }));
  assert.equal(idle.draws - before.draws, 0, 'nothing is drawn while the title stands still');
  assert.equal(idle.frames - before.frames, 0, 'no display frame is asked for while idle');
  assert.ok(before.draws > 0, 'the counts see the game drawing');
  // The music (Ogg Vorbis through SDL2_mixer's stb_vorbis) plays on the title.
  const sound = await page.evaluate(() => ({ ...window.lockroomSound }));
  assert.ok(sound.blocks > 0, 'SDL opened the audio');
  assert.ok(sound.heard > sound.blocks / 2, `the music is heard: ${sound.heard} of ${sound.blocks} blocks`);

  await touch(400, 404); // Play
  await waitFor('intro', [[introLock, 'brass', '>', 0.25]]);

  await click(670, 436); // Enter
  await waitFor('main', [[mainBowl, 'porcelain', '>', 0.2], [introLock, 'brass', '<', 0.1]]);

  await touch(125, 235); // the bowl on its table opens its close-up
  await waitFor('close-up', [[closeUpBowl, 'porcelain', '>', 0.2], [firstCell, 'porcelain', '<', 0.02]]);

  await click(400, 200); // the bowl itself
  await waitFor('held', [[firstCell, 'porcelain', '>', 0.25], [closeUpBowl, 'porcelain', '<', 0.05]]);

  // Another tab in front: the game's page is hidden, the game loses the focus and its sound
  // stops; in front again, the sound comes back.
  await decoder.bringToFront();
  await waitForSound('hidden', (blocks, heard) => blocks > 0 && heard === 0);
  await page.bringToFront();
  await waitForSound('shown again', (blocks, heard) => heard > 0);

  await page.keyboard.press('Escape');
  await waitFor('exit-dialog', [[dialogText, 'cream', '>', 0.08]]);

  await touch(294, 297); // Continue
  await waitFor('continued', [[dialogText, 'cream', '<', 0.02], [firstCell, 'porcelain', '>', 0.25]]);

  // The phone's back gesture: the browser's history goes back.
  await page.evaluate(() => history.back());
  await waitFor('back-gesture', [[dialogText, 'cream', '>', 0.08]]);
  assert.equal(await page.evaluate(() => location.pathname), '/', 'Back left the page where it was');

  // Exit ends the game as on a phone; the page says so and offers to start again.
  await click(506, 297);
  await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 20000 });

  const errors = lines.filter((l) => l.startsWith('pageerror'));
  assert.deepEqual(errors, [], 'the page threw nothing');
});
