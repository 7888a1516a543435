// What the browser tests share: their command line, their checks, the site served as any static
// server serves it, Debian's chromium for playwright-core (which downloads no browser), and its
// screenshots read back into pixels.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

// The test's arguments; with fewer than the `needed` first ones, its usage said and exit 2.
export function testArguments(usage, needed) {
  const given = process.argv.slice(2);
  if (given.length < needed || given.slice(0, needed).some((argument) => !argument)) {
    console.error(`usage: ${usage}`);
    process.exit(2);
  }
  return given;
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.gz': 'application/gzip' };

// The type a static server gives a file of this name.
export const contentType = (name) => TYPES[path.extname(name)] || 'application/octet-stream';

// The site in `folder` on 127.0.0.1 at a free port, "/" its index.html; each path of `answers`
// is answered with what its function gives at the time of the request instead: a string as a
// file of that name, anything else as its JSON.
export function serveSite(folder, answers = {}) {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
    if (Object.hasOwn(answers, name)) {
      const answer = answers[name]();
      const text = typeof answer === 'string';
      response.writeHead(200, { 'content-type': text ? contentType(name) : 'application/json' });
      response.end(text ? answer : JSON.stringify(answer));
      return;
    }
    const file = path.join(folder, path.normalize(name));
    fs.readFile(file, (error, body) => {
      if (error) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, { 'content-type': contentType(file) });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Debian's chromium (or $CHROMIUM), headless, with the further switches given: the options of
// playwright's launch and launchPersistentContext.
export const chromiumOptions = (switches = []) => ({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox', ...switches],
});

export function launchChromium(switches = []) {
  return chromium.launch(chromiumOptions(switches));
}

// The test's checks, each said as ok or FAIL; `problem` is a failure in words and `ok` a check
// passed, each where the test has told which it is; `finish` says how many failed and exits
// with it.
export function checks() {
  let failures = 0;
  const check = (ok, what) => {
    console.log(`${ok ? 'ok' : 'FAIL'} ${what}`);
    if (!ok) failures += 1;
  };
  return {
    check,
    problem: (text) => check(false, text),
    ok: (text) => check(true, text),
    finish() {
      console.log(failures ? `${failures} failed` : 'all passed');
      process.exit(failures ? 1 : 0);
    },
  };
}

// A PNG of 8-bit RGB or RGBA, as the browser's screenshots are: [width, height, rgb(x, y)].
export function decodePng(png) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('a screenshot not of 8-bit channels');
      channels = { 2: 3, 6: 4 }[body[9]];
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = value & 255;
    }
  }
  const rgb = (x, y) => {
    const i = y * stride + x * channels;
    return (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
  };
  return { width, height, rgb };
}
