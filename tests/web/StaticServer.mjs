// A static file server for the web build, bound to 127.0.0.1: the browser test and scripts/web use
// it. It serves only files inside its folder, with the types a browser needs for WebAssembly and the
// manifest, and never caches (a rebuilt game shows on reload).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
};

export function Serve(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(base, '.' + name);
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end('outside the served folder');
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found: ' + name);
        return;
      }
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      response.end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// `node StaticServer.mjs <folder> <port>`: what scripts/web runs.
if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port] = [process.argv[2], Number(process.argv[3] || 8080)];
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve: ${root || '(no folder)'}: no index.html; build it with scripts/web first`);
    process.exit(2);
  }
  Serve(root, port).then((server) => console.log(`serve: http://127.0.0.1:${server.address().port}/ (${root}); Ctrl-C stops`),
                         (error) => { console.error(`serve: port ${port}: ${error.message}`); process.exit(1); });
}
