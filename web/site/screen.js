// The 25-row text screen on the page's canvas: its cells drawn from the 8 x 16 code page 437
// font in the PC's colours, the border around them, the cursor and blinking text at a colour
// screen's rates. The canvas is sized in device pixels and the screen drawn at a whole number
// of them per font pixel, so every font pixel is the same square of the display's pixels. The
// cursor is drawn over the canvas by cursor.js.
import { cursorPainted, placeCursor, showCursor } from './cursor.js';
import { CURSOR, FRAME, PALETTE, SCREEN } from './tables.js';

const CELL_W = 8, CELL_H = 16;
const BORDER_X = 32, BORDER_Y = 24;  // the border around the screen, in font pixels
// A colour screen blinks text on and off every 16 frames of 60 Hz, the cursor twice as fast.
const CURSOR_PHASE_MS = 8 * 1000 / 60;
// Below this many CSS pixels a column, 80 columns are too small to read.
const SMALLEST_COLUMN_CSS_PX = 6;

const canvas = document.getElementById('screen');
const stage = document.getElementById('stage');
const context = canvas.getContext('2d', { alpha: false });
// The cells at one pixel per font pixel; the canvas shows them scaled by whole device pixels.
const cellsCanvas = document.createElement('canvas');
const cellsContext = cellsCanvas.getContext('2d', { alpha: false });
let cellsImage = null;

let font = null;             // 256 glyphs of 16 rows, a byte a row
let blankGlyphs = null;      // for each code, whether its glyph has no pixel on
let frame = null;            // the screen to show (from the module, or the page's own words)
let phase = 0;               // 0-3: text on while below 2, cursor on when even
let blinkTimer = null;
let blinkingCells = [];      // the cells to draw again when the text blinks
let layout = null;
let observedBox = null;      // the canvas's size in device pixels, as the browser laid it out
let onLayout = () => {};

export function setFont(glyphs) {
  font = glyphs;
  blankGlyphs = new Uint8Array(256);
  for (let code = 0; code < 256; ++code) {
    let bits = 0;
    for (let y = 0; y < CELL_H; ++y) bits |= glyphs[code * CELL_H + y];
    blankGlyphs[code] = bits === 0 ? 1 : 0;
  }
  draw();
}

export function hasFont() { return font !== null; }

// The frame's bytes as the module hands them over.
export function frameFromBytes(bytes) {
  const header = new DataView(bytes.buffer, bytes.byteOffset, FRAME.cells);
  const value = (offset) => header.getInt32(offset, true);
  return {
    width: value(FRAME.width), border: value(FRAME.border),
    cursorRow: value(FRAME.cursorRow), cursorColumn: value(FRAME.cursorColumn),
    cursorShape: value(FRAME.cursorShape), version: value(FRAME.version),
    cells: bytes.subarray(FRAME.cells),
  };
}

export function show(newFrame) {
  const widthChanged = !frame || frame.width !== newFrame.width;
  frame = newFrame;
  if (!held) phase = 0;  // the cursor shows at once where it moved to
  if (widthChanged) fit(); else draw();
}

export function currentFrame() { return frame; }

// Lines of text in the console font, centred, for the page's own words before the games run.
export function showMessage(lines) {
  const cells = new Uint8Array(SCREEN.rows * FRAME.rowBytes);
  for (let at = 0; at < cells.length; at += FRAME.cellBytes) { cells[at] = 32; cells[at + 1] = 7; }
  lines.forEach((text, index) => {
    const row = 11 + index, column = Math.max(0, Math.floor((SCREEN.columns - text.length) / 2));
    for (let i = 0; i < text.length && column + i < SCREEN.columns; ++i) {
      const at = row * FRAME.rowBytes + (column + i) * FRAME.cellBytes;
      cells[at] = text.charCodeAt(i);
      cells[at + 1] = index === 0 ? 15 : 7;
    }
  });
  show({ width: SCREEN.columns, border: 0, cursorRow: 0, cursorColumn: 0,
         cursorShape: CURSOR.hidden, version: 0, cells });
}

// ---- the layout: whole device pixels per font pixel ----

// The largest whole scale at which the screen fits the room; the border gets what is left.
function planLayout(columns, deviceWidth, deviceHeight, ratio) {
  const rowsFit = Math.floor(deviceHeight / (SCREEN.rows * CELL_H));
  const fit = (cellWidth) => Math.min(Math.floor(deviceWidth / (columns * cellWidth)), rowsFit);
  let xScale, yScale;
  if (columns < SCREEN.columns) {
    // A 40-column screen has cells twice as wide as high, unless cells as wide as high show
    // it larger: a phone held upright draws it across its width.
    const doubled = fit(2 * CELL_W), square = fit(CELL_W);
    if (square > doubled) { xScale = yScale = square; } else { yScale = doubled; xScale = 2 * doubled; }
  } else {
    xScale = yScale = fit(CELL_W);
  }
  const fitsWhole = yScale >= 1;
  if (!fitsWhole) { xScale = columns < SCREEN.columns ? 2 : 1; yScale = 1; }
  const screenWidth = columns * CELL_W * xScale, screenHeight = SCREEN.rows * CELL_H * yScale;
  // The border is given up first: only the room the screen leaves, up to its full size.
  const borderX = Math.max(0, Math.min(BORDER_X * yScale, Math.floor((deviceWidth - screenWidth) / 2)));
  const borderY = Math.max(0, Math.min(BORDER_Y * yScale, Math.floor((deviceHeight - screenHeight) / 2)));
  // How wide a column of 80 can be across this window: too narrow is a phone held upright,
  // whatever its height allows.
  const columnCssPx = CELL_W * Math.max(1, Math.floor(deviceWidth / (SCREEN.columns * CELL_W))) / ratio;
  return {
    xScale, yScale, borderX, borderY, fitsWhole, columnCssPx, screenWidth, screenHeight,
    deviceWidth: alignedSize(screenWidth + 2 * borderX, screenWidth, deviceWidth, ratio),
    deviceHeight: alignedSize(screenHeight + 2 * borderY, screenHeight, deviceHeight, ratio),
    tooSmall: deviceWidth < SCREEN.columns * CELL_W || columnCssPx < SMALLEST_COLUMN_CSS_PX,
  };
}

// The stage's room in device pixels, as far as the visual viewport shows it: an on-screen
// keyboard takes its share.
let stageBox = null;  // the stage's size as last laid out, from its ResizeObserver

function stageRoom() {
  const ratio = window.devicePixelRatio || 1;
  const box = stageBox || stage.getBoundingClientRect();
  let height = box.height;
  const viewport = window.visualViewport;
  if (viewport) height = Math.min(height, viewport.height + viewport.offsetTop - box.top);
  return { ratio, width: Math.floor(box.width * ratio),
           height: Math.floor(Math.max(0, height) * ratio), fullHeight: Math.floor(box.height * ratio) };
}

// The bar of controls goes beside the stage where below it would cost the 80-column screen a
// scale and beside it would not (a wide window not quite high enough, a laptop's). Decided by
// the window's size, not the stage's, so that the move does not undo itself; the bar's sizes
// are the page's own (in em of its font).
function placeBar() {
  const page = document.documentElement, style = getComputedStyle(page);
  const em = parseFloat(getComputedStyle(document.body).fontSize);
  const below = parseFloat(style.getPropertyValue('--bar-below')) * em;
  const beside = parseFloat(style.getPropertyValue('--bar-beside')) * em;
  const ratio = window.devicePixelRatio || 1;
  const scale = (width, height) => {
    const plan = planLayout(SCREEN.columns, Math.floor(Math.max(0, width) * ratio),
                            Math.floor(Math.max(0, height) * ratio), ratio);
    return plan.fitsWhole ? plan.yScale : 0;
  };
  const side = scale(page.clientWidth - beside, page.clientHeight) >
               scale(page.clientWidth, page.clientHeight - below);
  if (document.body.classList.contains('beside') === side) return;
  document.body.classList.toggle('beside', side);
  stageBox = null;  // the stage is laid out again for its new place
}

export function fit() {
  placeBar();
  const room = stageRoom();
  const columns = frame ? frame.width : SCREEN.columns;
  // Sized for the whole stage when the keyboard is up but the screen still fits it: the
  // screen keeps its scale and moves up instead of shrinking at each key.
  const usable = room.height >= SCREEN.rows * CELL_H ? room.height : room.fullHeight;
  const planned = planLayout(columns, room.width, usable, room.ratio);
  planned.ratio = room.ratio;
  planned.roomHeight = room.height;
  const shrink = planned.fitsWhole ? 1 : Math.min(room.width / planned.deviceWidth,
                                                  room.fullHeight / planned.deviceHeight);
  const width = `${planned.deviceWidth * shrink / room.ratio}px`;
  const height = `${planned.deviceHeight * shrink / room.ratio}px`;
  const boxKept = canvas.style.width === width && canvas.style.height === height &&
                  layout && layout.ratio === room.ratio;
  layout = planned;
  canvas.style.width = width;
  canvas.style.height = height;
  // Centred at whole CSS pixels that are whole device pixels too: a canvas between two device
  // pixels would be resampled.
  const left = alignedOffset((room.width - planned.deviceWidth * shrink) / 2, room.ratio);
  planned.top = alignedOffset((usable - planned.deviceHeight * shrink) / 2, room.ratio);
  canvas.style.left = `${left / room.ratio}px`;
  canvas.style.top = `${planned.top / room.ratio}px`;
  planned.left = left;
  planned.shrink = shrink;
  if (boxKept && observedBox) setBacking(observedBox.width, observedBox.height);
  else setBacking(planned.deviceWidth, planned.deviceHeight);
  onLayout(layout);
}

// The fewest CSS pixels that are a whole number of device pixels (at ratio 1.25, four CSS
// pixels are five device pixels); 1 where no small number is.
function cssStep(ratio) {
  for (let step = 1; step <= 8; ++step) {
    if (Math.abs(step * ratio - Math.round(step * ratio)) < 1e-6) return step;
  }
  return 1;
}

// An offset of at most `devicePixels` that is a whole number of CSS pixels and of device
// pixels: a canvas placed between two device pixels would be resampled.
function alignedOffset(devicePixels, ratio) {
  const step = cssStep(ratio);
  return Math.round(Math.floor(Math.max(0, devicePixels) / ratio / step) * step * ratio);
}

// A canvas size near `wanted` device pixels whose CSS size is whole too, so that the browser
// shows it at exactly its pixels: more border where it fits the room, less where not (never
// less than the screen).
function alignedSize(wanted, least, room, ratio) {
  const devices = Math.round(cssStep(ratio) * ratio);
  const up = Math.ceil(wanted / devices) * devices, down = Math.floor(wanted / devices) * devices;
  if (up <= room) return up;
  return down >= least ? down : wanted;
}

// The canvas holds exactly as many pixels as the display shows of it; where the browser
// rounds its box to other device pixels, the backing follows and the border takes the rest.
function setBacking(width, height) {
  if (!layout.fitsWhole) { width = layout.deviceWidth; height = layout.deviceHeight; }
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  draw();
}

// Where the screen is taller than the room the viewport leaves (an on-screen keyboard), it
// moves up to keep the cursor's row in view.
function keepCursorInView() {
  let shift = 0;
  if (layout && frame && layout.fitsWhole && layout.top + layout.deviceHeight > layout.roomHeight &&
      frame.cursorRow > 0) {
    const cursorBottom = layout.top + Math.floor((layout.deviceHeight - layout.screenHeight) / 2) +
                         frame.cursorRow * CELL_H * layout.yScale;
    shift = Math.max(0, Math.min(cursorBottom + CELL_H * layout.yScale - layout.roomHeight,
                                 layout.top + layout.deviceHeight - layout.roomHeight));
  }
  const transform = shift ? `translateY(${-shift / layout.ratio}px)` : '';
  if (canvas.style.transform !== transform) canvas.style.transform = transform;
  placeCursorOver(transform);
}

// `callback` hears each layout from now on, and the last one, where the screen was laid out
// before it listened (the first screen is drawn before the rest of the page runs).
export function whenLaidOut(callback) {
  onLayout = callback;
  if (layout) callback(layout);
}

// Where the cells land on the canvas, in its pixels: for the tests and helpers that read it.
export function geometry() {
  if (!layout) return null;
  const { screenWidth, screenHeight } = layout;
  return {
    x: Math.floor((canvas.width - screenWidth) / 2), y: Math.floor((canvas.height - screenHeight) / 2),
    xScale: layout.xScale, yScale: layout.yScale,
    cellWidth: CELL_W * layout.xScale, cellHeight: CELL_H * layout.yScale,
    canvasWidth: canvas.width, canvasHeight: canvas.height,
    tooSmall: layout.tooSmall, fitsWhole: layout.fitsWhole, columnCssPx: layout.columnCssPx,
  };
}

if (typeof ResizeObserver === 'function') {
  new ResizeObserver((entries) => {
    const entry = entries[entries.length - 1];
    const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (!box || !layout) return;
    // The box rounded by the browser differs from the planned size by a pixel at most; one
    // further off is not in device pixels (an emulated pixel ratio reports CSS pixels).
    if (Math.abs(box.inlineSize - layout.deviceWidth) > 1 ||
        Math.abs(box.blockSize - layout.deviceHeight) > 1) return;
    observedBox = { width: box.inlineSize, height: box.blockSize };
    setBacking(observedBox.width, observedBox.height);
  }).observe(canvas, { box: 'device-pixel-content-box' });
  // Its first call comes once the page is laid out, before the first paint: the first fit
  // forces no layout of its own.
  new ResizeObserver((entries) => {
    const box = entries[entries.length - 1].contentRect;
    stageBox = { width: box.width, height: box.height, top: stage.offsetTop };
    fit();
  }).observe(stage);
}
window.visualViewport?.addEventListener('resize', fit);
// A change of pixel ratio (the window moved to another display, the page zoomed).
function watchRatio() {
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
    .addEventListener('change', () => { fit(); watchRatio(); }, { once: true });
}
watchRatio();

// ---- drawing ----

// The palette as the image's 32-bit pixels (red in the lowest byte, as the bytes lie).
const PIXEL = PALETTE.map(([r, g, b]) => (0xff000000 | (b << 16) | (g << 8) | r) >>> 0);
let pixels = null;  // cellsImage's data, a pixel a number

// One cell into the one-to-one image; whether it blinks. A blank cell in the colour the image
// was `cleared` to is there already.
function drawCell(row, column, textOn, cleared) {
  const at = row * FRAME.rowBytes + column * FRAME.cellBytes;
  const code = frame.cells[at], attribute = frame.cells[at + 1];
  const blink = (attribute & 0x80) !== 0;
  const background = PIXEL[(attribute >> 4) & 7];
  if (background === cleared && blankGlyphs[code]) return blink;
  const foreground = PIXEL[blink && !textOn ? (attribute >> 4) & 7 : attribute & 15];
  const stride = cellsImage.width;
  for (let y = 0; y < CELL_H; ++y) {
    const bits = font[code * CELL_H + y];
    let p = (row * CELL_H + y) * stride + column * CELL_W;
    for (let mask = 0x80; mask !== 0; mask >>= 1) pixels[p++] = (bits & mask) ? foreground : background;
  }
  return blink;
}

// The cursor over its cell's lowest rows (underline) or its lower half, in the cell's
// foreground colour, on the canvas's device pixels.
function placeCursorOver(screenShift) {
  const g = geometry();
  if (!font || !frame || !g || frame.cursorShape === CURSOR.hidden || frame.cursorRow < 1 ||
      frame.cursorRow > SCREEN.rows || frame.cursorColumn < 1 || frame.cursorColumn > frame.width) {
    placeCursor(null, false);
    return;
  }
  const row = frame.cursorRow - 1, column = frame.cursorColumn - 1;
  const from = frame.cursorShape === CURSOR.underline ? 14 : 8;
  const attribute = frame.cells[row * FRAME.rowBytes + column * FRAME.cellBytes + 1];
  // The canvas's pixels are device pixels, unless the screen is shrunk to fit: then rounded to
  // whole ones, as the canvas's pixelated scaling shows them.
  const device = (at, canvasPixels) => Math.round(at + canvasPixels * layout.shrink);
  const left = device(layout.left, g.x + column * g.cellWidth);
  const top = device(layout.top, g.y + row * g.cellHeight + from * g.yScale);
  placeCursor({
    stage, left, top, ratio: layout.ratio, shift: screenShift, colour: colourOf(attribute & 15),
    width: device(layout.left, g.x + (column + 1) * g.cellWidth) - left,
    height: device(layout.top, g.y + (row + 1) * g.cellHeight) - top,
  }, (phase & 1) === 0, cursorClock());
}

// Copies a part of the one-to-one image onto the canvas at the layout's scale.
function blit(x, y, width, height) {
  const g = geometry();
  cellsContext.putImageData(cellsImage, 0, 0, x, y, width, height);
  context.imageSmoothingEnabled = false;
  context.drawImage(cellsCanvas, x, y, width, height, g.x + x * g.xScale, g.y + y * g.yScale,
                    width * g.xScale, height * g.yScale);
}

// The whole screen as a colour screen shows it in this blink phase.
export function draw() {
  if (!font || !layout) return;
  context.fillStyle = colourOf(frame ? frame.border & 15 : 0);
  context.fillRect(0, 0, canvas.width, canvas.height);
  if (!frame) {
    keepCursorInView();
    return;
  }
  const columns = frame.width;
  if (!cellsImage || cellsImage.width !== columns * CELL_W) {
    cellsCanvas.width = columns * CELL_W;
    cellsCanvas.height = SCREEN.rows * CELL_H;
    cellsImage = cellsContext.createImageData(cellsCanvas.width, cellsCanvas.height);
    pixels = new Uint32Array(cellsImage.data.buffer);
  }
  const textOn = (phase & 2) === 0;
  blinkingCells = [];
  // Cleared to the first cell's background at once: most cells of a screen are blanks in it.
  const cleared = PIXEL[(frame.cells[1] >> 4) & 7];
  pixels.fill(cleared);
  for (let row = 0; row < SCREEN.rows; ++row) {
    for (let column = 0; column < columns; ++column) {
      if (drawCell(row, column, textOn, cleared)) blinkingCells.push([row, column]);
    }
  }
  blit(0, 0, cellsCanvas.width, cellsCanvas.height);
  keepCursorInView();
  // A timer only while text blinks: an idle page waiting for a key costs nothing else (the
  // cursor alone blinks on its painter's clock).
  const needsTimer = blinkingCells.length > 0;
  if (needsTimer && blinkTimer === null) {
    blinkTimer = setInterval(() => { if (!held) setPhase((phase + 1) & 3); }, CURSOR_PHASE_MS);
  } else if (!needsTimer && blinkTimer !== null) {
    clearInterval(blinkTimer);
    blinkTimer = null;
  }
}

// Where no text blinks and no test holds a phase, the cursor's painter blinks it on its own
// clock, from the phase it is given.
function cursorClock() {
  return !held && blinkingCells.length === 0 ? CURSOR_PHASE_MS : null;
}

// A blink phase shows or hides the cursor, and draws again only the blinking cells when the
// text turns on or off.
function setPhase(wanted) {
  const before = phase;
  phase = wanted;
  showCursor((phase & 1) === 0, cursorClock());
  if (!font || !layout || !frame || !cellsImage || ((before ^ phase) & 2) === 0) return;
  const textOn = (phase & 2) === 0;
  for (const [row, column] of blinkingCells) {
    drawCell(row, column, textOn);
    blit(column * CELL_W, row * CELL_H, CELL_W, CELL_H);
  }
}

// For tests: the screen in a given blink phase, drawn as the blink timer draws it; held there
// (the timer draws nothing) until released with null, so that a screenshot sees that phase
// (once the promise resolves: the cursor is painted then).
let held = false;
export function drawInPhase(wanted) { setPhase(wanted); }
export function holdPhase(wanted) {
  held = wanted !== null;
  if (held) setPhase(wanted);
  else showCursor((phase & 1) === 0, cursorClock());
  return cursorPainted();
}

function colourOf(index) {
  const [r, g, b] = PALETTE[index];
  return `rgb(${r},${g},${b})`;
}

// Takes an 8 x 16 PSF font of 256 glyphs from its file's bytes as index.html's first script
// fetched and unpacked them (while the page's modules loaded).
export async function loadFont(fileBytes) {
  const bytes = await fileBytes;
  if (bytes[0] !== 0x36 || bytes[1] !== 0x04 || bytes[3] !== CELL_H ||
      bytes.length < 4 + 256 * CELL_H) {
    throw new Error('it is not an 8 x 16 PSF font');
  }
  setFont(bytes.subarray(4, 4 + 256 * CELL_H));
}

if (typeof ResizeObserver !== 'function') {
  window.addEventListener('resize', fit);
  fit();
}
