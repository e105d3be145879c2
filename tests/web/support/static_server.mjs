// A static file server on 127.0.0.1 for the page's tests and benchmark,
// as any static web server would serve build-web/web/. `override` may
// answer a path itself (a test's own data file). With `compress`, it sends
// the .gz copy beside a file, gzip-encoded, to a browser that takes gzip
// (as nginx's gzip_static does); with `revalidate`, it lets the browser
// keep what it sent and answers a question about it with 304 Not Modified
// (as a server gives ETag and Last-Modified), instead of saying no-store.
// It counts what it sends, headers and bodies. `stop()` closes every
// connection at once, as a server that is gone; `serve(folder)` serves
// another folder from then on (a new build put in place).
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.gz': 'application/gzip',
  '.DAT': 'application/octet-stream',
};

async function readOrNull(path) {
  try {
    return await readFile(path);
  } catch {
    return null;
  }
}

export async function startServer(root, { override, compress = false, revalidate = false } = {}) {
  let folder = root;
  const sent = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const relative = normalize(path === '/' ? '/index.html' : path).replace(/^(\.\.[/\\])+/, '');
    let body = override ? await override(relative) : null;
    const headers = { 'Content-Type': kTypes[extname(relative)] || 'application/octet-stream' };
    if (!body && compress && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = await readOrNull(join(folder, `${relative}.gz`));
      if (body) {
        headers['Content-Encoding'] = 'gzip';
        headers.Vary = 'Accept-Encoding';
      }
    }
    body ??= await readOrNull(join(folder, relative));
    if (!body) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    if (revalidate) {
      headers.ETag = `"${createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
      headers['Cache-Control'] = 'no-cache';
    } else {
      headers['Cache-Control'] = 'no-store';
    }
    const unchanged = revalidate && request.headers['if-none-match'] === headers.ETag;
    response.on('finish', () => {
      const headerBytes = Buffer.byteLength(response.getHeaderNames().map((n) => `${n}: ${response.getHeader(n)}\r\n`)
        .join('')) + 20;
      sent.push({ path: relative, status: response.statusCode, bodyBytes: unchanged ? 0 : body.length, headerBytes,
                  encoding: headers['Content-Encoding'] || null });
    });
    if (unchanged) {
      response.writeHead(304, { ETag: headers.ETag, 'Cache-Control': headers['Cache-Control'] });
      response.end();
      return;
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    sent,
    serve: (another) => { folder = another; },
    stop: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
