// Times the site in headless chromium: the first screen after the page's load, and typed keys
// on the canvas to the screen that shows them (median and worst over a line of keys).
//   node bench/web/page_timing.mjs SITE_FOLDER   (playwright-core from tests/web)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const site = process.argv[2];
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
  fs.readFile(path.join(site, path.normalize(name)), (error, body) => {
    if (error) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { 'content-type': types[path.extname(name)] || 'application/octet-stream' });
    response.end(body);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const firsts = [];
const keys = [];
for (let run = 0; run < 5; ++run) {
  const page = await browser.newPage();
  // The first drawing of the canvas, from the start of the page's navigation.
  await page.addInitScript(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      window.firstDrawn ??= performance.now();
      return put.apply(this, args);
    };
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.firstDrawn !== undefined);
  firsts.push(await page.evaluate(() => window.firstDrawn));
  await page.keyboard.press('Space');
  await page.waitForFunction(() => Module.wordgamesPage.keyWaits >= 1);
  await page.keyboard.type('5');  // woo: its first prompt asks for words
  await page.waitForFunction(() => Module.wordgamesPage.keyWaits >= 2);
  for (const key of 'abcdefghijklmnopqrst') {
    const waits = await page.evaluate(() => Module.wordgamesPage.keyWaits);
    const elapsed = await page.evaluate(async ({ key, waits }) => {
      const typing = document.getElementById('typing');
      const start = performance.now();
      typing.value = key;
      typing.dispatchEvent(new InputEvent('input', { data: key, inputType: 'insertText' }));
      while (Module.wordgamesPage.keyWaits <= waits) await new Promise((r) => setTimeout(r, 0));
      return Module.wordgamesPage.lastPresent - start;
    }, { key, waits });
    keys.push(elapsed);
  }
  await page.close();
}
await browser.close();
server.close();
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`first screen after navigation start: median ${median(firsts).toFixed(1)} ms, ` +
            `worst ${Math.max(...firsts).toFixed(1)} ms (${firsts.length} loads)`);
console.log(`typed key to the screen showing it: median ${median(keys).toFixed(2)} ms, ` +
            `worst ${Math.max(...keys).toFixed(2)} ms (${keys.length} keys)`);
