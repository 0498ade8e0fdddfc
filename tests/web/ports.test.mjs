// The browser's HTTP port (src/platform/web/fetch_http.cpp) against a local server of
// another origin than the page's, as the game's servers are: answered, refused, an error
// status, too large (announced and not), too slow, not allowed by CORS, a picture, and
// loads dropped with their port; and the browser port opening addresses in new tabs.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';
import { deflateSync } from 'node:zlib';
import { probeDir, recordConsole, startBrowser, startSite } from './browser.mjs';

const kBytes = 1000;
const kTimeMs = 1500;

// A small PNG made here, so that the test needs no picture file.
function png(width, height) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'ascii');
    data.copy(out, 8);
    out.writeUInt32BE(crc(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = 2; // RGB
  const rows = Buffer.alloc(height * (1 + width * 3));
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) rows[y * (1 + width * 3) + 1 + x * 3] = 200; // red
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

let site, api, browser, apiOrigin, refusedOrigin;
const pending = new Set();

before(async () => {
  site = await startSite(probeDir);
  api = createServer((req, res) => {
    const cors = { 'Access-Control-Allow-Origin': site.origin };
    const path = new URL(req.url, 'http://x').pathname;
    switch (path) {
      case '/hello':
        res.writeHead(200, { ...cors, 'Content-Type': 'text/plain' });
        res.end('hello');
        return;
      case '/missing':
        res.writeHead(404, { ...cors, 'Content-Type': 'text/plain' });
        res.end('no such thing');
        return;
      case '/announced-big':
        res.writeHead(200, { ...cors, 'Content-Length': kBytes + 1 });
        res.end('x'.repeat(kBytes + 1));
        return;
      case '/streamed-big': {
        // No length given: the size shows only as the answer arrives.
        res.writeHead(200, { ...cors, 'Content-Type': 'text/plain' });
        let sent = 0;
        const more = setInterval(() => {
          if (sent > 20 * kBytes || res.destroyed) {
            clearInterval(more);
            res.end();
            return;
          }
          res.write('y'.repeat(kBytes / 2));
          sent += kBytes / 2;
        }, 20);
        pending.add(more);
        return;
      }
      case '/slow': {
        res.writeHead(200, { ...cors, 'Content-Type': 'text/plain' });
        res.write('s');
        const late = setTimeout(() => res.end('low'), 3 * kTimeMs);
        pending.add(late);
        return;
      }
      case '/no-cors':
        res.writeHead(200, { 'Content-Type': 'text/plain' });
        res.end('not for that page');
        return;
      case '/picture.png':
        res.writeHead(200, { ...cors, 'Content-Type': 'image/png' });
        res.end(png(3, 2));
        return;
      case '/not-a-picture.png':
        res.writeHead(200, { ...cors, 'Content-Type': 'image/png' });
        res.end('this is text');
        return;
      default:
        res.writeHead(500, cors);
        res.end();
    }
  });
  await new Promise((resolve) => api.listen(0, '127.0.0.1', resolve));
  apiOrigin = `http://127.0.0.1:${api.address().port}`;
  // A port that was free a moment ago: nothing answers there.
  const closed = createServer();
  await new Promise((resolve) => closed.listen(0, '127.0.0.1', resolve));
  refusedOrigin = `http://127.0.0.1:${closed.address().port}`;
  await new Promise((resolve) => closed.close(resolve));
  browser = await startBrowser();
});

after(async () => {
  for (const t of pending) clearTimeout(t);
  await browser?.close();
  site?.server.close();
  api?.closeAllConnections?.();
  api?.close();
});

// `whileRunning` may act on the probe's page before its results are awaited.
async function probe(loads, whileRunning = async () => {}) {
  const page = await browser.newPage();
  const lines = recordConsole(page);
  const args = [String(kBytes), String(kTimeMs), ...loads];
  await page.goto(`${site.origin}/ports-probe.html?args=${encodeURIComponent(JSON.stringify(args))}`);
  await whileRunning(page);
  try {
    await page.waitForFunction('window.probeResults !== null', { timeout: 20000, polling: 100 });
  } catch (e) {
    throw new Error(`the probe did not finish:\n${lines.join('\n')}`);
  }
  const results = await page.evaluate('window.probeResults');
  await page.close();
  return new Map(results.map((r) => [r.index, r]));
}

test('every load ends in exactly one result, delivered in poll, with the desktop limits', async () => {
  const cases = [
    { load: `text:${apiOrigin}/hello`, ok: true, status: 200, bytes: 5 },
    { load: `text:${apiOrigin}/missing`, ok: false, status: 404, error: /^HTTP 404$/ },
    { load: `text:${refusedOrigin}/hello`, ok: false, status: 0, error: /refused/ },
    { load: `text:${apiOrigin}/announced-big`, ok: false, error: /larger than 1000 bytes/ },
    { load: `text:${apiOrigin}/streamed-big`, ok: false, error: /larger than 1000 bytes/ },
    { load: `text:${apiOrigin}/slow`, ok: false, error: /no answer within 1500 ms/ },
    { load: `text:${apiOrigin}/no-cors`, ok: false, status: 0, error: /not allowed/ },
    { load: 'text:ftp://127.0.0.1/file', ok: false, error: /only http and https/ },
    { load: `image:${apiOrigin}/picture.png`, ok: true, width: 3, height: 2 },
    { load: `image:${apiOrigin}/not-a-picture.png`, ok: false },
    { load: `image:${apiOrigin}/missing`, ok: false, error: /^HTTP 404$/ },
  ];
  const started = Date.now();
  const results = await probe(cases.map((c) => c.load));
  assert.equal(results.size, cases.length, 'one result per load');
  cases.forEach((c, i) => {
    const r = results.get(i);
    const what = `${c.load} gave ${JSON.stringify(r)}`;
    assert.ok(r.inPoll, `${what}: a result arrives only in poll()`);
    assert.equal(r.ok, c.ok, what);
    if (c.status !== undefined) assert.equal(r.status, c.status, what);
    if (c.bytes !== undefined) assert.equal(r.bytes, c.bytes, what);
    if (c.error) assert.match(r.error, c.error, what);
    if (!c.ok) assert.notEqual(r.error, '', `${what}: a failure says why`);
    if (c.width !== undefined) assert.deepEqual([r.width, r.height], [c.width, c.height], what);
  });
  assert.ok(Date.now() - started < 3 * kTimeMs + 10000, 'the slow answer was cut at the time limit');
});

test('loads dropped with their port call nothing back, and the port goes on', async () => {
  const results = await probe([
    `dropped:${apiOrigin}/slow`,
    `dropped:${apiOrigin}/streamed-big`,
    `text:${apiOrigin}/slow`,
  ]);
  assert.deepEqual([...results.keys()], [2], 'only the load of the live port answered');
  assert.match(results.get(2).error, /no answer within/);
});

test('the browser port opens web addresses in a new tab that cannot reach the game', async () => {
  const opened = [];
  const onTarget = async (target) => {
    if (target.type() !== 'page') return;
    const tab = await target.page();
    await tab.waitForFunction(() => document.readyState === 'complete', { timeout: 10000 }).catch(() => {});
    opened.push({ url: target.url(), opener: await tab.evaluate(() => window.opener !== null) });
  };
  browser.on('targetcreated', onTarget);
  const probePage = `${site.origin}/ports-probe.html`;
  try {
    const loads = [`open:${apiOrigin}/hello`, 'open:javascript:alert(1)', 'open:file:///etc/passwd'];
    const results = await probe(loads, async (page) => {
      const deadline = Date.now() + 10000;
      while (!opened.some((o) => o.url === `${apiOrigin}/hello`) && Date.now() < deadline) {
        await new Promise((r) => setTimeout(r, 100));
      }
      // The new tab came to the front; the probe's page gets on only in front again.
      await page.bringToFront();
    });
    assert.deepEqual([0, 1, 2].map((i) => results.get(i).ok), [true, false, false], 'only http and https are opened');
  } finally {
    browser.off('targetcreated', onTarget);
  }
  const tabs = opened.filter((o) => !o.url.startsWith(probePage));
  assert.deepEqual(tabs, [{ url: `${apiOrigin}/hello`, opener: false }], 'one new tab, with no opener');
});
