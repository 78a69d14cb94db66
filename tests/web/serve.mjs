// SPDX-License-Identifier: MIT
// The browser build's folder on a free port of 127.0.0.1, for the browser
// test and bench/web.mjs; with `scripts` given, that folder's files under
// /e2e/ too (the end-to-end scripts the page plays).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};

export function serve(folder, scripts = null) {
  const dir = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const wanted = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const fromScripts = scripts && wanted.startsWith('/e2e/') && !wanted.includes('..');
    const file = fromScripts ? path.join(scripts, wanted.slice(5)) : path.join(dir, wanted);
    const name = file.endsWith('/') ? path.join(file, 'index.html') : file;
    const inside = name.startsWith(dir) || (fromScripts && name.startsWith(scripts));
    if (!inside || !fs.existsSync(name)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream'});
    fs.createReadStream(name).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}
