// Serves the site that web/pack.mjs made, on 127.0.0.1 only, as a real host should: what
// is already compressed goes out compressed, the hashed code and data are kept by the
// browser for good, and the page is asked for again each time (it names the hashes).
//
//   node web/serve.mjs SITE_DIR [PORT]     (PORT 0 takes a free one; the address is printed)
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// The files are read once; a request can only name one of them, never a path.
export function loadSite(siteDir) {
  const files = new Map();
  for (const name of readdirSync(siteDir)) {
    if (name.endsWith('.gz') || name.endsWith('.br')) continue;
    const ext = name.slice(name.lastIndexOf('.'));
    if (!types[ext]) continue;
    const read = (suffix) => {
      try {
        return readFileSync(join(siteDir, name + suffix));
      } catch {
        return null;
      }
    };
    const body = read('');
    files.set('/' + name, {
      type: types[ext],
      body,
      gzip: read('.gz'),
      brotli: read('.br'),
      etag: '"' + createHash('sha256').update(body).digest('hex').slice(0, 24) + '"',
      immutable: /\.[0-9a-f]{16}\./.test(name),
    });
  }
  if (files.has('/index.html')) files.set('/', files.get('/index.html'));
  return files;
}

export function serveSite(siteDir, port = 0) {
  const files = loadSite(siteDir);
  const server = createServer((req, res) => {
    const path = new URL(req.url, 'http://localhost').pathname;
    const file = files.get(path);
    if ((req.method !== 'GET' && req.method !== 'HEAD') || !file) {
      res.writeHead(file ? 405 : 404, { 'Content-Type': 'text/plain' });
      res.end(file ? 'method not allowed\n' : 'not found\n');
      return;
    }
    const headers = {
      'Content-Type': file.type,
      'Cache-Control': file.immutable ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: file.etag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (req.headers['if-none-match'] === file.etag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    const accepts = String(req.headers['accept-encoding'] || '');
    let body = file.body;
    if (file.brotli && /\bbr\b/.test(accepts)) {
      body = file.brotli;
      headers['Content-Encoding'] = 'br';
    } else if (file.gzip && /\bgzip\b/.test(accepts)) {
      body = file.gzip;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [siteDir, port] = process.argv.slice(2);
  if (!siteDir) {
    console.error('usage: node web/serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const server = await serveSite(siteDir, Number(port || 0));
  console.log(`Lockroom is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C ends)`);
}
