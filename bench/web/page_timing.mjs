// Times the site in headless chromium and prints its figures:
// - the site's size gzipped (every file, the service worker and manifest included);
// - the first screen (the title drawn with the font) after the start of navigation, against a
//   page that only fetches the font and draws with it (median of fresh loads);
// - the first key to the menu drawn, on a first visit and on a visit served by the offline
//   worker with the network gone;
// - typed keys on a prompt to the screen showing them, and to the frame that paints it;
// - the renderer's processor time while idle at a prompt (the cursor blinking) and at the menu.
//   node bench/web/page_timing.mjs SITE_FOLDER   (playwright-core from tests/web)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium, serveSite, testArguments } from '../../tests/web/harness.mjs';

const [site] = testArguments('node bench/web/page_timing.mjs SITE_FOLDER', 1);
const LOADS = 9;

// A page that only fetches the font and draws a line with it: the least a first screen costs.
const FONT_ONLY = `<!doctype html><meta charset="utf-8"><canvas id="c" width="704" height="448"></canvas>
<script type="module">
const response = await fetch('default8x16.psf.gz');
const bytes = new Uint8Array(await new Response(response.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer());
const glyphs = bytes.subarray(4), context = document.getElementById('c').getContext('2d');
const image = context.createImageData(704, 448), text = 'Press a key to play';
for (let i = 0; i < text.length; ++i) for (let y = 0; y < 16; ++y) for (let x = 0; x < 8; ++x) {
  const at = ((200 + y) * 704 + 200 + i * 8 + x) * 4;
  const on = glyphs[text.charCodeAt(i) * 16 + y] & (0x80 >> x);
  image.data[at] = image.data[at + 1] = image.data[at + 2] = on ? 170 : 0; image.data[at + 3] = 255;
}
context.putImageData(image, 0, 0);
window.firstDrawn = performance.now();
</script>`;

const server = await serveSite(site, { '/font-only.html': () => FONT_ONLY });
const address = `http://127.0.0.1:${server.address().port}/`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const worst = (values) => Math.max(...values);

// ---- the site's size ----
let raw = 0, gzipped = 0, count = 0;
for (const file of fs.readdirSync(site, { recursive: true })) {
  const full = path.join(site, file);
  if (!fs.statSync(full).isFile()) continue;
  const bytes = fs.readFileSync(full);
  raw += bytes.length;
  gzipped += file.endsWith('.gz') ? bytes.length : zlib.gzipSync(bytes, { level: 9 }).length;
  count += 1;
}
console.log(`site: ${count} files, ${(raw / 1024).toFixed(0)} KB, ${(gzipped / 1024).toFixed(0)} KB gzipped ` +
            '(goal: within 400 KB)');

// The time of the first drawing on the page's screen, and of each key as the page got it.
function instrument() {
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    if (this.canvas.id === 'screen') window.firstDrawn ??= performance.now();
    return draw.apply(this, args);
  };
  window.keyTimes = [];
  addEventListener('keydown', () => window.keyTimes.push(performance.now()), true);
}

const browser = await launchChromium();

// ---- the first screen, and the first key to the menu on a first visit ----
const firsts = [], fontOnly = [], firstKeys = [];
for (let run = 0; run < LOADS; ++run) {
  for (const which of ['site', 'font']) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(instrument);
    await page.goto(which === 'site' ? address : `${address}font-only.html`);
    await page.waitForFunction(() => window.firstDrawn !== undefined);
    const drawn = await page.evaluate(() => window.firstDrawn);
    if (which === 'font') { fontOnly.push(drawn); await context.close(); continue; }
    firsts.push(drawn);
    // The first key as soon as the title shows: to the menu drawn, the module's download and
    // start included.
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.Module?.wordgamesPage?.keyWaits >= 1, null, { polling: 'raf' });
    firstKeys.push(await page.evaluate(() => Module.wordgamesPage.lastPresent - window.keyTimes[0]));
    await context.close();
  }
}
console.log(`first screen after navigation start: median ${median(firsts).toFixed(1)} ms, worst ` +
            `${worst(firsts).toFixed(1)} ms; a page that only fetches the font and draws: median ` +
            `${median(fontOnly).toFixed(1)} ms (${(median(firsts) / median(fontOnly)).toFixed(2)} x; goal: ` +
            `within 60 ms and 1.5 x) over ${LOADS} loads`);
console.log(`first key to the menu, first visit: median ${median(firstKeys).toFixed(1)} ms, worst ` +
            `${worst(firstKeys).toFixed(1)} ms`);

// ---- the first key to the menu on a visit served by the offline worker ----
const offlineKeys = [];
{
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(instrument);
  await page.goto(address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  for (let run = 0; run < LOADS; ++run) {
    await page.reload();
    await page.waitForFunction(() => window.firstDrawn !== undefined);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.Module?.wordgamesPage?.keyWaits >= 1, null, { polling: 'raf' });
    offlineKeys.push(await page.evaluate(() => Module.wordgamesPage.lastPresent - window.keyTimes[0]));
  }
  await context.close();
}
console.log(`first key to the menu, offline visit from the worker: median ${median(offlineKeys).toFixed(1)} ms, ` +
            `worst ${worst(offlineKeys).toFixed(1)} ms`);

// ---- typed keys to the screen, and to the painted frame ----
const toScreen = [], toFrame = [];
{
  const page = await browser.newPage();
  await page.goto(address);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.Module?.wordgamesPage?.keyWaits >= 1);
  await page.keyboard.type('5');  // woo: its first prompt asks for words
  await page.waitForFunction(() => Module.wordgamesPage.keyWaits >= 2);
  for (const key of 'abcdefghijklmnopqrstuvwxyzabcdefghijklmn') {
    const waits = await page.evaluate(() => Module.wordgamesPage.keyWaits);
    const [screen, frame] = await page.evaluate(async ({ key, waits }) => {
      const typing = document.getElementById('typing');
      const start = performance.now();
      typing.value += key;  // as typing does: a screen reader's side may keep the line there
      typing.dispatchEvent(new InputEvent('input', { data: key, inputType: 'insertText' }));
      while (Module.wordgamesPage.keyWaits <= waits) await new Promise((r) => setTimeout(r, 0));
      const shown = Module.wordgamesPage.lastPresent - start;
      // The frame that paints it: the next animation frame after the screen was drawn.
      const painted = await new Promise((r) => requestAnimationFrame(() => r(performance.now())));
      return [shown, painted - start];
    }, { key, waits });
    toScreen.push(screen);
    toFrame.push(frame);
  }
  await page.close();
}
console.log(`typed key to the screen showing it: median ${median(toScreen).toFixed(2)} ms, worst ` +
            `${worst(toScreen).toFixed(2)} ms; to the frame painting it: median ${median(toFrame).toFixed(2)} ms, ` +
            `worst ${worst(toFrame).toFixed(2)} ms (a frame is 16.7 ms) over ${toScreen.length} keys`);
await browser.close();

// ---- the idle renderer: a prompt against the menu ----
// The processor time (utime + stime of /proc/PID/stat, in clock ticks) of the processes of the
// browser this program started, its descendants: the renderers (--type=renderer), and all of
// them (the browser, its GPU and utility processes too).
function browserTicks(rootPid) {
  const processes = new Map();
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      processes.set(Number(pid), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch (error) { /* gone meanwhile */ }
  }
  const ours = (pid) => {
    for (let at = processes.get(pid)?.parent ?? 0; at > 1; at = processes.get(at)?.parent ?? 0) {
      if (at === rootPid) return true;
    }
    return false;
  };
  let renderer = 0, all = 0;
  for (const [pid, { ticks: used }] of processes) {
    if (!ours(pid)) continue;
    try {
      if (fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) renderer += used;
      all += used;
    } catch (error) { /* gone meanwhile */ }
  }
  return { renderer, all };
}
// A clock tick is 10 ms and an idle renderer uses a few of them a second: long windows, the
// menu and the prompt taken in turns so that a disturbance of the machine falls on both, and
// the median of the runs.
const IDLE_S = 20, IDLE_RUNS = 5;
const idle = { menu: [], prompt: [] }, idleAll = { menu: [], prompt: [] };
for (let run = 0; run < IDLE_RUNS; ++run) {
  for (const where of ['menu', 'prompt']) {
    const alone = await launchChromium();
    const page = await alone.newPage({ viewport: { width: 1366, height: 657 } });
    await page.goto(address);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.Module?.wordgamesPage?.keyWaits >= 1);
    if (where === 'prompt') {
      await page.keyboard.type('5');  // woo: its first prompt asks for words
      await page.waitForFunction(() => Module.wordgamesPage.keyWaits >= 2);
    }
    await page.waitForTimeout(2000);
    const before = browserTicks(process.pid);
    await page.waitForTimeout(IDLE_S * 1000);
    const after = browserTicks(process.pid);
    // clock ticks of 10 ms, as % of a core
    idle[where].push((after.renderer - before.renderer) / IDLE_S);
    idleAll[where].push((after.all - before.all) / IDLE_S);
    await alone.close();
  }
}
const percents = (values) => values.map((value) => value.toFixed(2)).join(' ');
console.log(`idle, all the browser's processes: at a prompt ${median(idleAll.prompt).toFixed(2)} % of a core ` +
            `(${percents(idleAll.prompt)}), at the menu ${median(idleAll.menu).toFixed(2)} % ` +
            `(${percents(idleAll.menu)})`);
console.log(`idle renderer, median of ${IDLE_RUNS} runs of ${IDLE_S} s: at a prompt ` +
            `${median(idle.prompt).toFixed(2)} % of a core (${percents(idle.prompt)}), at the menu ` +
            `${median(idle.menu).toFixed(2)} % (${percents(idle.menu)}) ` +
            `(${(median(idle.prompt) / Math.max(median(idle.menu), 0.01)).toFixed(2)} x; goal: within 1.5 x)`);
server.close();
