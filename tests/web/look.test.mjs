// The browser draws the art (src/platform/web/svg_raster.js), and it must look as the
// desktop's nanosvg draws it. Where the two read an SVG differently, the title shows it: its
// vignette is a gradient over the whole non-square screen (nanosvg's a circle, a browser's
// own an ellipse, which darkens the top of the wall), and the glow on the floor is one over a
// flat ellipse. The colours below are the means of those places in the desktop's title
// (`./dev shots`, screen_start.png), at the same 800 x 480 pixels.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { recordConsole, startBrowser, startSite, summariseRegions } from './browser.mjs';

let site, browser, page, lines;

before(async () => {
  site = await startSite();
  browser = await startBrowser();
  page = await browser.newPage();
  lines = recordConsole(page);
  // The canvas is then 800 x 480 pixels, the design's own size.
  await page.setViewport({ width: 800, height: 480, deviceScaleFactor: 1 });
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

// The mean colour of each [x, y, w, h] of the canvas's screenshot.
function meanColours(png, boxes) {
  return summariseRegions(page, png, boxes, (d) => {
    const sum = [0, 0, 0];
    for (let i = 0; i < d.length; i += 4) for (let k = 0; k < 3; k++) sum[k] += d[i + k];
    return sum.map((s) => Math.round(s / (d.length / 4)));
  });
}

const places = [
  { what: 'the top of the wall, under the vignette', box: [300, 0, 200, 24], desktop: [199, 178, 137] },
  { what: 'the glow on the floor before the door', box: [250, 343, 300, 14], desktop: [110, 73, 33] },
  { what: 'the wall behind the door, lit by the keyhole', box: [340, 200, 120, 60], desktop: [136, 94, 38] },
  { what: 'the dark corner top left', box: [0, 0, 60, 40], desktop: [45, 40, 32] },
  { what: 'the dark corner bottom right', box: [740, 440, 60, 40], desktop: [20, 12, 5] },
];

test('the title drawn by the browser has the colours of the desktop', async () => {
  await page.goto(site.origin + '/', { waitUntil: 'domcontentloaded' });
  try {
    await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: 60000 });
  } catch {
    assert.fail(`the title never showed:\n${lines.join('\n')}`);
  }
  // The title's first frame is its whole backdrop; the buttons come in over a moment.
  await new Promise((r) => setTimeout(r, 1500));
  const canvas = await page.$('canvas');
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [800, 480], 'the canvas is drawn at the design size');
  const found = await meanColours(await canvas.screenshot(), places.map((p) => p.box));
  const off = places
    .map((p, i) => ({ ...p, is: found[i] }))
    .filter((p) => p.is.some((v, k) => Math.abs(v - p.desktop[k]) > 6))
    .map((p) => `${p.what}: ${p.is.join(',')}, on the desktop ${p.desktop.join(',')}`);
  assert.deepEqual(off, [], 'every place is within 6 of the desktop in each channel');
});
