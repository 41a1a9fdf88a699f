// Serves the browser build's folder with the headers that make the page cross-origin isolated
// (the sound is made on a thread, which needs shared memory). Prints the address, then serves
// until stopped.
//   node web/serve.js FOLDER [--host ADDRESS] [--port N]
// 127.0.0.1 by default: only this machine. --host 0.0.0.0 serves every network this machine is
// on, a phone on the same network among them; that is the user's choice to make.
'use strict';

const http = require('http');
const fs = require('fs');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

function serve(folder, host, port, onListening) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const headers = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'Cache-Control': 'no-cache',
    };
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    const type = kTypes[path.extname(file)];
    if (!file.startsWith(root + path.sep) || !type || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(404, headers);
      response.end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, headers);
        response.end();
        return;
      }
      // A visit after the first asks whether each file changed, and loads only what did.
      headers['Last-Modified'] = stat.mtime.toUTCString();
      const since = Date.parse(request.headers['if-modified-since'] || '');
      if (since >= Math.floor(stat.mtimeMs / 1000) * 1000) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      headers['Content-Type'] = type;
      headers['Content-Length'] = stat.size;
      response.writeHead(200, headers);
      if (request.method === 'HEAD') return response.end();
      fs.createReadStream(file).pipe(response);
    });
  });
  server.listen(port, host, () => onListening(server));
  return server;
}

module.exports = {serve};

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  const folder = args[0];
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('skidra: no browser build in ' + folder);
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  serve(folder, host, Number(option('--port', '8080')), (server) => {
    const shown = host === '0.0.0.0' ? '<this machine\'s address>' : host;
    console.log('skidra: playing at http://' + shown + ':' + server.address().port + '/');
  });
}
