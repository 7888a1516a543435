// The site on every screen and every host, in Debian's chromium (headless, playwright-core):
// - screenshots (what the browser shows, at the context's pixel ratio) decoded back into cells,
//   equal to the native console's screen, at phone, tablet, laptop and desktop sizes, every
//   font pixel the same whole square of device pixels, the bar of controls beside the stage
//   where below it would draw the screen smaller, each control in the window and clickable;
//   a phone held upright keeps the screen
//   inside the window and offers the plain page; a viewport shrunk at a prompt (an on-screen
//   keyboard's place) keeps the cursor's cell in view;
// - hosts that compress every file, or send the font's .gz as it is, play; a slow module shows
//   a loading bar counting the bytes received; file://, a module
//   or font that does not load, or a module of another build say so, and a key does not clear it;
// - offline: loaded once, the network gone, the page reloads and a game plays to its end; a new
//   build served is taken at the next reload; the browser finds the site installable;
// - leaving with a printout not saved asks first.
//   node site_test.mjs SITE_FOLDER REFERENCE_PROGRAM [SECTION...]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';
import { checks, chromiumOptions, contentType, decodePng, launchChromium, testArguments } from './harness.mjs';
import { referenceScreens as nativeScreens } from './native_screens.mjs';

const [site, reference, ...only] =
  testArguments('node site_test.mjs SITE_FOLDER REFERENCE_PROGRAM [SECTION...]', 2);
const wanted = (section) => !only.length || only.includes(section);

// The PC's 16 colours: what the player must see, whatever the page's own table says.
const PALETTE = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
const font = zlib.gunzipSync(fs.readFileSync(path.join(site, 'default8x16.psf.gz')))
  .subarray(4, 4 + 256 * 16);

// The menu's Quit key: the digit after the games of games.list.
const QUIT = String(fs.readFileSync(new URL('../../games.list', import.meta.url), 'utf8')
  .split('\n').filter((line) => line.startsWith('game: ')).length + 1);

const { ok, problem: fail, finish } = checks();

// ---- what the browser shows ----

// Where the page says it drew the cells, in the screenshot's device pixels.
async function placement(page) {
  return page.evaluate(() => {
    const rect = document.getElementById('screen').getBoundingClientRect();
    return { rect: { x: rect.x, y: rect.y, width: rect.width, height: rect.height },
             geometry: Module.wordgamesPage.geometry(), ratio: devicePixelRatio,
             viewport: { width: innerWidth, height: innerHeight,
                         visualHeight: visualViewport ? visualViewport.height : innerHeight },
             scrollWidth: document.documentElement.scrollWidth,
             frame: Module.wordgamesPage.frame() };
  });
}

// The screenshot's cells: each font pixel one palette colour over its whole square, then the
// glyph those pixels draw.
function cellsOfScreenshot(shot, place, width) {
  const g = place.geometry;
  const left = Math.round(place.rect.x * place.ratio) + g.x;
  const top = Math.round(place.rect.y * place.ratio) + g.y;
  const cells = [];
  for (let row = 0; row < 25; ++row) {
    for (let column = 0; column < width; ++column) {
      const x0 = left + column * g.cellWidth, y0 = top + row * g.cellHeight;
      const pixels = [];
      let even = true;
      for (let y = 0; y < 16; ++y) {
        for (let x = 0; x < 8; ++x) {
          const px = x0 + x * g.xScale, py = y0 + y * g.yScale;
          const colour = shot.rgb(px, py);
          for (let dy = 0; dy < g.yScale && even; ++dy) {
            for (let dx = 0; dx < g.xScale; ++dx) even &&= shot.rgb(px + dx, py + dy) === colour;
          }
          pixels.push(PALETTE.indexOf(colour));
        }
      }
      cells.push({ pixels, even });
    }
  }
  return cells;
}

// Whether the pixels show the native cell: its glyph in its colours (text on, cursor off).
function sameCell({ pixels, even }, code, attribute) {
  if (!even || pixels.includes(-1)) return false;
  const fg = attribute & 15, bg = (attribute >> 4) & 7;
  for (let y = 0; y < 16; ++y) {
    for (let x = 0; x < 8; ++x) {
      const on = fg !== bg && (font[code * 16 + y] & (0x80 >> x)) !== 0;
      if (pixels[y * 8 + x] !== (on ? fg : bg)) return false;
    }
  }
  return true;
}

// The native console's screens at the key waits of a game played on `keys` (the program ends
// with a complaint when the game waits for more keys than given: the screens are all there).
const referenceScreens = (game, keys) => nativeScreens(reference, game, keys, { partial: true });

// Where the cursor shows (the blink's phase 0 held), its cell's rows from the cursor's first
// (underline 14, lower half 8) in the cell's colour, the rows above as the glyph; every other
// cell as with the cursor off.
function cursorProblems(cursorCells, cells, expected) {
  const at = (expected.cursorRow - 1) * expected.width + expected.cursorColumn - 1;
  const first = expected.cursorShape === 1 ? 14 : 8;
  const { pixels, even } = cursorCells[at];
  const code = expected.cells[at * 2], attribute = expected.cells[at * 2 + 1];
  const fg = attribute & 15, bg = (attribute >> 4) & 7;
  const problems = [];
  let shown = even;
  for (let y = 0; y < 16; ++y) {
    for (let x = 0; x < 8; ++x) {
      const on = y >= first || (fg !== bg && (font[code * 16 + y] & (0x80 >> x)) !== 0);
      shown &&= pixels[y * 8 + x] === (on ? fg : bg);
    }
  }
  if (!shown) problems.push(`no ${first === 14 ? 'underline' : 'lower half'} cursor at ${expected.cursorRow},${expected.cursorColumn}`);
  const elsewhere = cursorCells.findIndex((cell, i) => i !== at &&
    (cell.even !== cells[i].even || cell.pixels.some((colour, j) => colour !== cells[i].pixels[j])));
  if (elsewhere >= 0) problems.push(`the cursor changes row ${Math.floor(elsewhere / expected.width) + 1} column ${elsewhere % expected.width + 1}`);
  return problems;
}

async function screenshotMatches(page, expected, label) {
  await page.evaluate(() => Module.wordgamesPage.holdPhase(1));  // text on, cursor off
  const place = await placement(page);
  const shot = decodePng(await page.screenshot({ scale: 'device' }));
  let cursorShot = null;
  if (expected.cursorShape !== 0) {
    await page.evaluate(() => Module.wordgamesPage.holdPhase(0));  // text and cursor on
    cursorShot = decodePng(await page.screenshot({ scale: 'device' }));
  }
  await page.evaluate(() => Module.wordgamesPage.holdPhase(null));
  const cells = cellsOfScreenshot(shot, place, expected.width);
  const problems = [];
  for (let i = 0; i < 25 * expected.width; ++i) {
    if (!sameCell(cells[i], expected.cells[i * 2], expected.cells[i * 2 + 1])) {
      problems.push(`row ${Math.floor(i / expected.width) + 1} column ${i % expected.width + 1}`);
    }
  }
  if (cursorShot) problems.push(...cursorProblems(cellsOfScreenshot(cursorShot, place, expected.width), cells, expected));
  const g = place.geometry;
  const border = shot.rgb(Math.round(place.rect.x * place.ratio), Math.round(place.rect.y * place.ratio));
  if (g.x > 0 && PALETTE.indexOf(border) !== (expected.border & 15)) problems.push(`border ${border.toString(16)}`);
  if (problems.length) fail(`${label}: ${problems.length} cells differ from the native screen (${problems.slice(0, 4).join('; ')})`);
  return { place, shot, same: problems.length === 0 };
}

// ---- hosts ----

// A static host: `folder()` names what it serves now; `compress` sends every file with
// Content-Encoding: gzip (the font's .gz as its own bytes, as such hosts do) and the module
// as application/octet-stream; `refuse` answers 404 for names it matches.
function serve({ folder, compress = false, refuse = null, slowModule = false }) {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname.replace(/\/$/, '/index.html');
    const file = path.join(folder(), path.normalize(name));
    if (refuse && refuse.test(name)) { response.writeHead(404); response.end(); return; }
    fs.readFile(file, (error, body) => {
      if (error) { response.writeHead(404); response.end(); return; }
      const headers = { 'content-type': contentType(file) };
      if (compress) {
        headers['content-encoding'] = 'gzip';
        if (file.endsWith('.wasm')) headers['content-type'] = 'application/octet-stream';
        if (!file.endsWith('.gz')) body = zlib.gzipSync(body);
      }
      response.writeHead(200, headers);
      if (slowModule && file.endsWith('.wasm')) {
        // A slow network: the module in pieces of 64 KB every 40 ms.
        let at = 0;
        const next = () => {
          if (at >= body.length) { response.end(); return; }
          response.write(body.subarray(at, at + 65536));
          at += 65536;
          setTimeout(next, 40);
        };
        next();
        return;
      }
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    server, address: `http://127.0.0.1:${server.address().port}/`,
  })));
}

async function untilKeyWait(page, count, label) {
  try {
    await page.waitForFunction((n) => Module.wordgamesPage.keyWaits >= n, count,
                               { polling: 5, timeout: 15000 });
  } catch (error) {
    throw new Error(`${label}: no key wait ${count}`);
  }
}

async function startGames(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.wordgamesPage &&
                             Module.wordgamesPage.state() !== 'loading', null, { timeout: 15000 });
  await page.keyboard.press('Space');
  await untilKeyWait(page, 1, 'menu');
}

// woo played to its end from the menu: 60 entries of 7, then the menu again.
async function playWoo(page, label) {
  let waits = await page.evaluate(() => Module.wordgamesPage.keyWaits);
  await page.keyboard.type('5');
  await untilKeyWait(page, ++waits, `${label}: woo`);
  for (let i = 0; i < 200; ++i) {
    const onMenu = await page.evaluate(() => {
      const frame = Module.wordgamesPage.frame();
      return Array.from(frame.cells.subarray(0, 25 * 160)).map((b, i) => (i % 2 ? '' : String.fromCharCode(b))).join('').includes('W O R D   G A M E S');
    });
    if (onMenu && i > 0) return true;
    if (i % 2) await page.keyboard.press('Enter'); else await page.keyboard.type('7');
    await untilKeyWait(page, ++waits, `${label}: woo entry`);
  }
  return false;
}

// ---- the sections ----

// Each window's scale of the 80-column screen (device pixels a font pixel) and where the bar
// of controls goes: beside the stage where below it would draw the screen smaller.
const SIZES = [
  { width: 844, height: 390, ratio: 3, name: 'a phone on its side', scale: 2, bar: 'below' },
  { width: 768, height: 1024, ratio: 2, name: 'a tablet', scale: 2, bar: 'below' },
  { width: 1366, height: 657, ratio: 1.25, name: 'a laptop', scale: 2, bar: 'beside' },
  { width: 1920, height: 1080, ratio: 1, name: 'a desktop', scale: 2, bar: 'below' },
];

// Where the bar is, and whether each of its controls, scrolled to on the bar where it does not
// all show, is inside the window and takes a click there (a trial click: the browser's own
// checks that the control would get it, nothing done).
async function barProblems(page, size) {
  const { bar, stage } = await page.evaluate(() => {
    const box = (id) => {
      const rect = document.getElementById(id).getBoundingClientRect();
      return { left: rect.left, right: rect.right, top: rect.top, bottom: rect.bottom };
    };
    return { bar: box('bar'), stage: box('stage') };
  });
  const problems = [];
  const place = bar.top >= stage.bottom - 0.5 ? 'below' :
    bar.left >= stage.right - 0.5 && bar.top < stage.bottom ? 'beside' : 'elsewhere';
  if (place !== size.bar) problems.push(`the bar is ${place} the stage, not ${size.bar}`);
  const controls = page.locator('#bar button:visible, #bar label:visible');
  const count = await controls.count();
  if (!count) problems.push('no control on the bar');
  for (let i = 0; i < count; ++i) {
    const control = controls.nth(i);
    const name = await control.textContent();
    await control.scrollIntoViewIfNeeded({ timeout: 2000 }).catch(() => {});
    const rect = await control.boundingBox();
    if (!rect || rect.x < 0 || rect.y < 0 || rect.x + rect.width > size.width + 0.01 ||
        rect.y + rect.height > size.height + 0.01) {
      problems.push(`"${name}" is not inside the window`);
    } else {
      await control.click({ trial: true, timeout: 2000 })
        .catch(() => problems.push(`"${name}" does not take a click`));
    }
  }
  return problems;
}

// The whole scales that fit a room of device pixels: 80 columns square, 40 columns twice as
// wide as high unless square cells are larger.
function bestScales(width, height, columns) {
  const rows = Math.floor(height / 400);
  if (columns === 80) {
    const scale = Math.min(Math.floor(width / 640), rows);
    return [scale, scale];
  }
  const doubled = Math.min(Math.floor(width / 640), rows), square = Math.min(Math.floor(width / 320), rows);
  return square > doubled ? [square, square] : [2 * doubled, doubled];
}

async function everyScreen(browser, address) {
  const keys = '7\r'.repeat(60);
  const screens = referenceScreens('woo', keys);
  const wide = screens.findIndex((screen) => screen.width === 80);
  for (const size of SIZES) {
    const context = await browser.newContext({
      viewport: { width: size.width, height: size.height }, deviceScaleFactor: size.ratio,
      isMobile: size.ratio > 1.5, hasTouch: size.ratio > 1.5,
    });
    const page = await context.newPage();
    page.on('pageerror', (error) => fail(`page error: ${error.message}`));
    const label = `${size.width} x ${size.height} at ratio ${size.ratio} (${size.name})`;
    const check = async (expected, what) => {
      const { place, same } = await screenshotMatches(page, expected, `${label}, ${what}`);
      const room = await page.evaluate(() => {
        const box = document.getElementById('stage').getBoundingClientRect();
        return { width: Math.floor(box.width * devicePixelRatio), height: Math.floor(box.height * devicePixelRatio) };
      });
      const [xBest, yBest] = bestScales(room.width, room.height, expected.width);
      const g = place.geometry;
      const inside = place.rect.x >= 0 && place.rect.y >= 0 &&
                     place.rect.x + place.rect.width <= size.width + 0.01 &&
                     place.rect.y + place.rect.height <= size.height + 0.01 &&
                     place.scrollWidth <= size.width;
      if (g.xScale !== xBest || g.yScale !== yBest) {
        fail(`${label}, ${what}: font pixels of ${g.xScale} x ${g.yScale} device pixels, ${xBest} x ${yBest} fit`);
      } else if (!inside) {
        fail(`${label}, ${what}: the screen is not inside the window (${JSON.stringify(place.rect)})`);
      } else if (same) {
        ok(`${label}, ${what}: the screenshot shows the native screen, font pixels of ${xBest} x ${yBest} device pixels`);
      }
    };
    try {
      await startGames(page, address);
      await page.keyboard.type('5');
      await untilKeyWait(page, 2, `${label}: woo`);
      await check(screens[0], '40 columns');
      if (size.ratio === 3) {
        // The on-screen keyboard takes most of the height: the cursor's cell stays in view.
        await page.setViewportSize({ width: size.width, height: 120 });
        await page.waitForTimeout(300);
        const shrunk = await placement(page);
        const f = shrunk.frame, sg = shrunk.geometry;
        const cellTop = shrunk.rect.y + (sg.y + (f.cursorRow - 1) * sg.cellHeight) / shrunk.ratio;
        const cellBottom = cellTop + sg.cellHeight / shrunk.ratio;
        const cellLeft = shrunk.rect.x + (sg.x + (f.cursorColumn - 1) * sg.cellWidth) / shrunk.ratio;
        const visible = cellTop >= 0 && cellBottom <= shrunk.viewport.visualHeight &&
                        cellLeft >= 0 && cellLeft + sg.cellWidth / shrunk.ratio <= size.width;
        if (!visible) fail(`${label}, viewport 120 high: the cursor's cell at ${cellTop}-${cellBottom} is out of view`);
        else ok(`${label}, viewport 120 CSS px high: the cursor's cell (row ${f.cursorRow}) stays in view`);
        // The cursor goes where its cell went: turning it on changes only pixels of that cell's
        // lower part, to the cell's colour.
        await page.evaluate(() => Module.wordgamesPage.holdPhase(1));
        const off = decodePng(await page.screenshot({ scale: 'device' }));
        await page.evaluate(() => Module.wordgamesPage.holdPhase(0));
        const on = decodePng(await page.screenshot({ scale: 'device' }));
        await page.evaluate(() => Module.wordgamesPage.holdPhase(null));
        const across = shrunk.rect.width * shrunk.ratio / sg.canvasWidth;
        const down = shrunk.rect.height * shrunk.ratio / sg.canvasHeight;
        const colour = PALETTE[screens[0].cells[((f.cursorRow - 1) * f.width + f.cursorColumn - 1) * 2 + 1] & 15];
        const x0 = shrunk.rect.x * shrunk.ratio + (sg.x + (f.cursorColumn - 1) * sg.cellWidth) * across;
        const y0 = shrunk.rect.y * shrunk.ratio + (sg.y + (f.cursorRow - 0.5) * sg.cellHeight) * down;
        const [x1, y1] = [x0 + sg.cellWidth * across, y0 + sg.cellHeight / 2 * down];
        let changed = 0, astray = 0;
        for (let y = 0; y < on.height; ++y) {
          for (let x = 0; x < on.width; ++x) {
            if (on.rgb(x, y) === off.rgb(x, y)) continue;
            changed += 1;
            if (x < x0 - 1 || x > x1 + 1 || y < y0 - 1 || y > y1 + 1 || on.rgb(x, y) !== colour) astray += 1;
          }
        }
        if (!changed || astray) fail(`${label}, viewport 120 high: the cursor changes ${changed} pixels, ${astray} of them off its cell or colour`);
        else ok(`${label}, viewport 120 CSS px high: the cursor shows on its cell`);
        await page.setViewportSize({ width: size.width, height: size.height });
        await page.waitForTimeout(300);
      }
      for (let i = 0; i < wide; ++i) {
        if (keys[i] === '\r') await page.keyboard.press('Enter'); else await page.keyboard.type(keys[i]);
        await untilKeyWait(page, 3 + i, `${label}: woo key ${i + 1}`);
      }
      await check(screens[wide], '80 columns');
      const scale = (await placement(page)).geometry.yScale;
      const problems = await barProblems(page, size);
      if (scale !== size.scale) problems.unshift(`80 columns at ${scale} device pixels a font pixel, not ${size.scale}`);
      if (problems.length) fail(`${label}: ${problems.join('; ')}`);
      else ok(`${label}: 80 columns at ${scale} device pixels a font pixel, the bar ${size.bar} the stage, each of its controls inside the window and clickable`);
    } catch (error) { fail(`${label}: ${error.message}`); }
    await context.close();
  }
  // A phone held upright: the screen inside the window, and the plain page offered.
  for (const ratio of [1, 3]) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 },
                                               deviceScaleFactor: ratio, isMobile: ratio > 1, hasTouch: ratio > 1 });
    const page = await context.newPage();
    const label = `390 x 844 at ratio ${ratio} (a phone held upright)`;
    try {
      await startGames(page, address);
      const place = await placement(page);
      const inside = place.rect.x >= 0 && place.rect.x + place.rect.width <= 390.01 &&
                     place.rect.y >= 0 && place.rect.y + place.rect.height <= 844.01 &&
                     place.scrollWidth <= 390;
      const offer = await page.evaluate(() => {
        const small = document.getElementById('small');
        const link = small.querySelector('a[href]');
        return !small.hidden && small.getBoundingClientRect().height > 0 && link ?
          new URL(link.href).searchParams.get('plain') : null;
      });
      if (!inside) fail(`${label}: the screen is not inside the window (${JSON.stringify(place.rect)}, page ${place.scrollWidth} wide)`);
      else if (offer !== '1') fail(`${label}: the plain page is not offered`);
      else ok(`${label}: the screen inside the window and the plain page offered`);
    } catch (error) { fail(`${label}: ${error.message}`); }
    await context.close();
  }
}

async function noticeOf(page) {
  return page.evaluate(() => {
    const notice = document.getElementById('notice');
    return notice.hidden ? '' : notice.textContent;
  });
}

async function hosts(browser) {
  // Every file compressed on the way, the font's .gz included: the games play.
  for (const compress of [true, false]) {
    const { server, address } = await serve({ folder: () => site, compress });
    const page = await browser.newPage();
    const label = compress ? 'a host sending every file with Content-Encoding: gzip'
                           : 'a host sending the font\'s .gz as it is';
    try {
      await startGames(page, address);
      if (!(await playWoo(page, label))) fail(`${label}: woo did not end`);
      else if (await noticeOf(page)) fail(`${label}: a message: ${await noticeOf(page)}`);
      else ok(`${label}: woo played to its end`);
    } catch (error) { fail(`${label}: ${error.message}`); }
    await page.close();
    server.close();
  }
  // A slow module: a key pressed meanwhile shows the loading bar with the bytes received.
  {
    const { server, address } = await serve({ folder: () => site, slowModule: true });
    const page = await browser.newPage();
    try {
      await page.goto(address);
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.wordgamesPage &&
                                 Module.wordgamesPage.frame());
      await page.keyboard.press('Space');
      const seen = [];
      for (let i = 0; i < 100 && !(await page.evaluate(() => Module.wordgamesPage.keyWaits)); ++i) {
        seen.push(await page.evaluate(() => {
          const frame = Module.wordgamesPage.frame();
          let text = '';
          for (let i = 0; i < frame.cells.length; i += 2) text += String.fromCharCode(frame.cells[i]);
          const match = /(\d+) KB of (\d+) KB/.exec(text);
          return match && text.includes('Loading the games') ? Number(match[1]) : null;
        }));
        await page.waitForTimeout(50);
      }
      const counts = seen.filter((value) => value !== null);
      const rising = counts.length >= 3 && counts[counts.length - 1] > counts[0];
      await untilKeyWait(page, 1, 'after the slow module');
      if (!rising) fail(`a slow module: no loading bar counting up (${JSON.stringify(seen)})`);
      else ok(`a slow module: the loading bar counts ${counts[0]} to ${counts[counts.length - 1]} KB, then the menu`);
    } catch (error) { fail(`a slow module: ${error.message}`); }
    await page.close();
    server.close();
  }
  // Opened as a file.
  {
    const page = await browser.newPage();
    await page.goto(`file://${path.resolve(site)}/index.html`);
    await page.waitForTimeout(300);
    const text = await noticeOf(page);
    if (/open it through a web server/i.test(text) && /python3 -m http\.server/.test(text)) {
      ok('file:// says to open it through a web server');
    } else fail(`file:// says: "${text}"`);
    await page.close();
  }
  // A module, a glue script or a font that does not load: said, and a key does not clear it.
  for (const [refuse, what] of [[/wordgames\.wasm/, /wordgames\.wasm/], [/wordgames\.js$/, /wordgames\.js/],
                                [/psf\.gz/, /font/]]) {
    const { server, address } = await serve({ folder: () => site, refuse });
    const page = await browser.newPage();
    await page.goto(address);
    try {
      await page.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: 10000 });
      await page.keyboard.press('Space');
      await page.keyboard.press('Enter');
      await page.waitForTimeout(300);
      const text = await noticeOf(page);
      if (what.test(text)) ok(`a refused ${refuse.source.replace(/\\/g, '')} is said and stays after keys: "${text}"`);
      else fail(`a refused ${refuse.source}: the message is "${text}"`);
    } catch (error) { fail(`a refused ${refuse.source}: no message (${error.message})`); }
    await page.close();
    server.close();
  }
  // No WebAssembly in the browser.
  {
    const { server, address } = await serve({ folder: () => site });
    const page = await browser.newPage();
    await page.addInitScript(() => { delete globalThis.WebAssembly; });
    await page.goto(address);
    await page.waitForTimeout(500);
    await page.keyboard.press('Space');
    const text = await noticeOf(page);
    if (/WebAssembly/.test(text)) ok(`a browser without WebAssembly is told so: "${text}"`);
    else fail(`without WebAssembly the message is "${text}"`);
    await page.close();
    server.close();
  }
}

// The first drawing on the screen's canvas, caught as the page makes it (each pixel as its
// palette index, -1 for any other colour), decoded back into cells: the whole title screen in
// the font, as the page goes on showing it, at a fractional pixel ratio and at 1.
async function firstDrawing(browser, address) {
  for (const size of [SIZES[2], SIZES[3]]) {
    const label = `the first drawing at ${size.width} x ${size.height}, ratio ${size.ratio}`;
    const context = await browser.newContext({ viewport: { width: size.width, height: size.height },
                                               deviceScaleFactor: size.ratio });
    const page = await context.newPage();
    await page.addInitScript((palette) => {
      const draw = CanvasRenderingContext2D.prototype.drawImage;
      CanvasRenderingContext2D.prototype.drawImage = function (...args) {
        const result = draw.apply(this, args);
        if (this.canvas.id === 'screen' && !window.firstDrawing) {
          const { width, height } = this.canvas;
          const data = this.getImageData(0, 0, width, height).data;
          let indices = '';
          for (let at = 0; at < data.length; at += 4) {
            indices += String.fromCharCode(palette.indexOf((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]) + 1);
          }
          window.firstDrawing = { width, height, indices: btoa(indices) };
        }
        return result;
      };
    }, PALETTE);
    try {
      await page.goto(address);
      await page.waitForFunction(() => window.Module?.wordgamesPage?.state() === 'ready', null, { timeout: 15000 });
      const { drawing, frame, geometry } = await page.evaluate(() => ({
        drawing: window.firstDrawing, geometry: Module.wordgamesPage.geometry(),
        frame: { ...Module.wordgamesPage.frame(), cells: Array.from(Module.wordgamesPage.frame().cells) },
      }));
      const indices = Buffer.from(drawing.indices, 'base64');
      const shot = { rgb: (x, y) => (x < drawing.width && y < drawing.height ? PALETTE[indices[y * drawing.width + x] - 1] ?? -1 : -1) };
      const g = { ...geometry, x: Math.floor((drawing.width - 640 * geometry.xScale) / 2),
                  y: Math.floor((drawing.height - 400 * geometry.yScale) / 2) };
      const cells = cellsOfScreenshot(shot, { rect: { x: 0, y: 0 }, ratio: 1, geometry: g }, 80);
      const differ = cells.filter((cell, i) => !sameCell(cell, frame.cells[i * 2], frame.cells[i * 2 + 1])).length;
      const text = String.fromCharCode(...frame.cells.filter((byte, i) => i % 2 === 0));
      if (frame.width !== 80 || !text.includes('W O R D   G A M E S') || !text.includes('Press a key to play')) {
        fail(`${label}: the page's screen is no title: ${text.replace(/ +/g, ' ')}`);
      } else if (differ) {
        fail(`${label}: ${differ} cells of the first drawing differ from the title the page shows`);
      } else {
        ok(`${label}: the whole title screen in the font, as the page shows it`);
      }
    } catch (error) { fail(`${label}: ${error.message}`); }
    await context.close();
  }
  // A key pressed on the title while the rest of the page is still on its way (page.js held
  // back): kept, and the games start once the page is there.
  const page = await browser.newPage();
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route(/\/page\.js/, async (route) => { await held; await route.continue(); });
  await page.addInitScript(() => {
    const draw = CanvasRenderingContext2D.prototype.drawImage;
    CanvasRenderingContext2D.prototype.drawImage = function (...args) {
      if (this.canvas.id === 'screen') window.titleDrawn = true;
      return draw.apply(this, args);
    };
  });
  try {
    await page.goto(address);
    await page.waitForFunction(() => window.titleDrawn && window.Module === undefined, null, { timeout: 15000 });
    await page.keyboard.press('Space');
    release();
    await page.waitForFunction(() => window.Module?.wordgamesPage?.keyWaits >= 1, null, { timeout: 15000 });
    ok('a key pressed on the title before the rest of the page came starts the games');
  } catch (error) { fail(`a key pressed on the title before the rest of the page came: ${error.message}`); }
  release();
  await page.close();
}

// A copy of the site as another build: its module's glue changed, so its build id, and the
// files that name the others made anew by the site's own last step.
function anotherBuild(folder) {
  const moduleCopy = fs.mkdtempSync(path.join(os.tmpdir(), 'module-'));
  const moduleFolder = path.join(path.resolve(site), '..', 'module');
  fs.copyFileSync(path.join(moduleFolder, 'wordgames.wasm'), path.join(moduleCopy, 'wordgames.wasm'));
  fs.writeFileSync(path.join(moduleCopy, 'wordgames.js'),
                   `${fs.readFileSync(path.join(moduleFolder, 'wordgames.js'), 'utf8')}\n// another build\n`);
  fs.cpSync(site, folder, { recursive: true });
  const sources = new URL('../../web/', import.meta.url).pathname;
  execFileSync(process.execPath, [path.join(sources, 'finish_site.mjs'), moduleCopy,
                                  path.join(sources, 'site'), path.join(sources, 'service_worker.js'), folder]);
  fs.rmSync(moduleCopy, { recursive: true });
  return fs.readFileSync(path.join(folder, 'site_files.js'), 'utf8').match(/BUILD = '(\w+)'/)[1];
}

async function offline(browser) {
  const first = fs.mkdtempSync(path.join(os.tmpdir(), 'site-a-'));
  const second = fs.mkdtempSync(path.join(os.tmpdir(), 'site-b-'));
  fs.cpSync(site, first, { recursive: true });
  const secondBuild = anotherBuild(second);
  let current = first;
  const { server, address } = await serve({ folder: () => current });
  const context = await browser.newContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => fail(`page error: ${error.message}`));
  try {
    await page.goto(address);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The party's files are kept only once a party opens: the first visit fetches none of them.
    const partyKept = (tab) => tab.evaluate(async () =>
      (await (await caches.open('wordgames-files')).keys()).map((request) =>
        new URL(request.url).pathname).filter((name) => /\/(lib|party)\//.test(name)));
    const keptBefore = await partyKept(page);
    if (keptBefore.length) fail(`offline: the worker fetched ${keptBefore.join(', ')} before a party`);
    else ok('offline: the worker fetches none of the party\'s files before a party opens');
    const firstBuild = await page.evaluate(() => Module.wordgamesPage.build);
    await context.setOffline(true);
    await page.reload();
    await startGames(page, address);
    if (!(await playWoo(page, 'offline'))) fail('offline: woo did not end');
    else ok('offline: reloaded without a network, woo played to its end');
    await context.setOffline(false);
    // A party opened in another tab: its modules and packages are kept from then on.
    const partyTab = await context.newPage();
    await partyTab.goto(address);
    await partyTab.click('#party');
    let keptAfter = [];
    for (let tries = 0; tries < 100 && !keptAfter.length; ++tries) {
      const kept = await partyKept(partyTab);
      if (['/party/host.js', '/lib/nats.js', '/lib/qrcode.mjs']
        .every((name) => kept.some((url) => url.endsWith(name)))) keptAfter = kept;
      else await new Promise((resolve) => setTimeout(resolve, 100));
    }
    if (!keptAfter.length) fail(`offline: a party opened, its files are not kept: ${await partyKept(partyTab)}`);
    else ok(`offline: a party opened, the worker keeps its ${keptAfter.length} files`);
    await partyTab.close();
    // A new build on the host: the next reload runs it, module and page alike.
    current = second;
    await page.reload();
    await page.waitForFunction(() => (window.Module?.wordgamesPage?.state() ?? 'loading') !== 'loading', null, { timeout: 15000 });
    const taken = await page.evaluate(() => [Module.wordgamesPage.build, Module.wordgamesPage.state()]);
    if (taken[0] !== secondBuild || taken[1] !== 'ready') {
      fail(`a new build: the reload runs ${taken[0]} (${taken[1]}), the host has ${secondBuild}, the first was ${firstBuild}`);
    } else {
      await page.keyboard.press('Space');
      await untilKeyWait(page, 1, 'the new build');
      ok(`a new build (${firstBuild} then ${secondBuild}) is taken at the next reload`);
    }
    // The module of one build under the page of another: refused, and said.
    fs.copyFileSync(path.join(first, 'wordgames.wasm'), path.join(second, 'wordgames.wasm'));
    const mixed = await browser.newPage();
    await serveMixed(mixed, address);
    await mixed.close();
  } catch (error) { fail(`offline: ${error.message}`); }
  await context.close();
  server.close();
  fs.rmSync(first, { recursive: true });
  fs.rmSync(second, { recursive: true });
}

async function serveMixed(page, address) {
  await page.goto(address);
  try {
    await page.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: 10000 });
    const text = await noticeOf(page);
    if (/another build/.test(text)) ok(`a module of another build is refused: "${text}"`);
    else fail(`a module of another build: "${text}"`);
  } catch (error) { fail('a module of another build was run'); }
}

async function installable() {
  const { server, address } = await serve({ folder: () => site });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'profile-'));
  const context = await chromium.launchPersistentContext(profile, chromiumOptions());
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(address);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    const icon = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=icon]').href)).status);
    if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
    else if (icon !== 200) fail(`the favicon answers ${icon}`);
    else ok('installable (no installability errors) with a favicon');
  } catch (error) { fail(`installable: ${error.message}`); }
  await context.close();
  fs.rmSync(profile, { recursive: true });
  server.close();
}

async function leaving(browser, address) {
  const page = await browser.newPage();
  try {
    await startGames(page, address);
    // Printer echo on, a story's first screen printed, then Quit: leaving asks.
    await page.keyboard.press('Control+F12');
    await playWoo(page, 'printing');
    const unsaved = await page.evaluate(() => Module.wordgamesPage.hasUnsavedPrintout());
    if (!unsaved) { fail('leaving: nothing was printed to leave unsaved'); return; }
    // Closing the tab runs the same handler (headless chromium shows no dialog for a closing
    // tab, so the handler's answer is read: the event cancelled is the browser's question).
    const closeAsks = await page.evaluate(() => !window.dispatchEvent(new Event('beforeunload', { cancelable: true })));
    if (!closeAsks) fail('closing the tab with a printout unsaved does not ask');
    else ok('closing the tab asks before an unsaved printout is lost');
    await page.keyboard.type(QUIT);
    await page.waitForFunction(() => Module.wordgamesPage.state() === 'ended');
    const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
      resolve(dialog.type());
      await dialog.dismiss();
    }));
    await page.keyboard.press('Space');  // after Quit a key starts again: not before asking
    const type = await Promise.race([asked, new Promise((resolve) => setTimeout(() => resolve('none'), 3000))]);
    const still = await page.evaluate(() => Module.wordgamesPage.state()).catch(() => 'gone');
    if (type !== 'beforeunload' || still !== 'ended') fail(`leaving after Quit with a printout: ${type}, the page ${still}`);
    else ok('a key after Quit asks before an unsaved printout is lost, and staying keeps it');
    // Saved, a key starts the games again at once, without asking.
    await page.evaluate(() => document.getElementById('save').click());
    let askedAgain = false;
    page.once('dialog', async (dialog) => { askedAgain = true; await dialog.accept(); });
    const reloaded = page.waitForEvent('load', { timeout: 5000 });
    await page.keyboard.press('Space');
    await reloaded;
    if (askedAgain) fail('leaving with the printout saved still asks');
    else ok('with the printout saved, a key after Quit starts again without asking');
  } catch (error) { fail(`leaving: ${error.message}`); }
  await page.close();
}

const browser = await launchChromium(['--autoplay-policy=no-user-gesture-required']);
const { server, address } = await serve({ folder: () => site });
try {
  if (wanted('screens')) await everyScreen(browser, address);
  if (wanted('first')) await firstDrawing(browser, address);
  if (wanted('hosts')) await hosts(browser);
  if (wanted('offline')) await offline(browser);
  if (wanted('install')) await installable();
  if (wanted('leaving')) await leaving(browser, address);
} finally {
  await browser.close();
  server.close();
}
finish();
