// The page around the games' module: draws the 80 x 25 colour text screen on a canvas from an
// 8 x 16 code page 437 font, takes keys and typed text, sounds the melodies on the audio
// clock, keeps printer echo and the player's own stories. The module calls the Module.wordgames*
// functions below (console/src/web_platform) and the page calls its exports.
'use strict';

const COLUMNS = 80, ROWS = 25, CELL_W = 8, CELL_H = 16;
const BORDER_X = 32, BORDER_Y = 24;  // the border around the screen, in screen pixels
const WIDTH = COLUMNS * CELL_W + 2 * BORDER_X, HEIGHT = ROWS * CELL_H + 2 * BORDER_Y;
// A colour screen blinks text on and off every 16 frames of 60 Hz, the cursor twice as fast.
const CURSOR_PHASE_MS = 8 * 1000 / 60;
const PALETTE = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
].map((rgb) => [rgb >> 16, (rgb >> 8) & 255, rgb & 255]);
// Code page 437 above 127, for printer echo saved as text.
const CP437_HIGH =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
  'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';
// The console's codes of keys that give no character (console/include/console/key_event.hpp).
const KEY = {
  ArrowUp: 0x100, ArrowDown: 0x101, ArrowLeft: 0x102, ArrowRight: 0x103, Home: 0x104,
  End: 0x105, Insert: 0x106, Delete: 0x107, PageUp: 0x108, PageDown: 0x109,
  Backspace: 0x10a, ShiftTab: 0x10b, Clear: 0x10c, F1: 0x10d, PrintScreen: 0x119,
  Pause: 0x11a, ScrollLock: 0x11b, NumLock: 0x11c, CapsLock: 0x11d,
};
// Ctrl with these gives the control codes 1 to 31.
const CONTROL_KEYS = /^[a-zA-Z[\\\]^_]$/;
const MOD_SHIFT = 1, MOD_ALT = 2, MOD_CTRL = 4;
const STORY_FOLDER = '/home/web_user/.local/share/wordgames/stories';
const STORY_KEY = 'wordgames.story.';
const SOUND_LEAD_S = 0.08;  // tones are scheduled this far ahead of their tick
const VOLUME = 0.08;

const canvas = document.getElementById('screen');
canvas.width = WIDTH;
canvas.height = HEIGHT;
const context = canvas.getContext('2d', { alpha: false });
const image = context.createImageData(WIDTH, HEIGHT);
const typing = document.getElementById('typing');
const status = document.getElementById('status');
const saveButton = document.getElementById('save');

let font = null;            // 256 glyphs of 16 rows, a byte a row
let frame = null;           // the last screen the module handed over
let started = false, ended = false, runtimeReady = false, startWanted = false;
let blinkTimer = null, phase = 0;
let printed = [];
// For the browser tests: how often the module showed a screen and waited for a key, and a
// drawing of the screen in a given blink phase (0-3: text on while below 2, cursor on when even).
const page = {
  presents: 0, keyWaits: 0, lastPresent: 0,
  drawInPhase(wanted) { phase = wanted; draw(); },
  // The melodies into an OfflineAudioContext of this many seconds instead of the speakers;
  // renderTones then gives each sounding stretch's start, end (s) and frequency (Hz, from its
  // interpolated zero crossings).
  recordTones(seconds) { startAudio(new OfflineAudioContext(1, Math.ceil(seconds * 48000), 48000)); },
  async renderTones() {
    const samples = (await audio.startRendering()).getChannelData(0);
    const rate = 48000, notes = [];
    let at = 0;
    while (at < samples.length) {
      while (at < samples.length && Math.abs(samples[at]) < 1e-4) ++at;
      if (at >= samples.length) break;
      const first = at;
      let quiet = 0, last = at;
      for (; at < samples.length && quiet < rate / 1000; ++at) {
        if (Math.abs(samples[at]) < 1e-4) ++quiet; else { quiet = 0; last = at; }
      }
      const crossings = [];
      for (let i = first + 1; i <= last; ++i) {
        if ((samples[i - 1] < 0) !== (samples[i] < 0)) {
          crossings.push(i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]));
        }
      }
      const span = (crossings[crossings.length - 1] - crossings[0]) / rate;
      notes.push({ start: first / rate, end: (last + 1) / rate,
                   frequency: (crossings.length - 1) / 2 / span });
    }
    return notes;
  },
};

// ---- the screen ----

function fit() {
  const ratio = window.devicePixelRatio || 1;
  const stage = document.getElementById('stage');
  const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth * ratio / WIDTH,
                                                stage.clientHeight * ratio / HEIGHT)));
  canvas.style.width = `${WIDTH * scale / ratio}px`;
  canvas.style.height = `${HEIGHT * scale / ratio}px`;
}

function fill(x0, y0, w, h, colour) {
  const [r, g, b] = PALETTE[colour];
  const data = image.data;
  for (let y = y0; y < y0 + h; ++y) {
    for (let x = x0, at = (y * WIDTH + x0) * 4; x < x0 + w; ++x, at += 4) {
      data[at] = r; data[at + 1] = g; data[at + 2] = b; data[at + 3] = 255;
    }
  }
}

function drawCell(row, column, cellWidth, code, foreground, background, cursor) {
  const data = image.data;
  const fg = PALETTE[foreground], bg = PALETTE[background];
  const x0 = BORDER_X + column * cellWidth, y0 = BORDER_Y + row * CELL_H;
  const step = cellWidth / CELL_W;
  for (let y = 0; y < CELL_H; ++y) {
    const bits = (cursor && y >= cursor) ? 0xff : font[code * CELL_H + y];
    let at = ((y0 + y) * WIDTH + x0) * 4;
    for (let x = 0; x < CELL_W; ++x) {
      const [r, g, b] = (bits & (0x80 >> x)) ? fg : bg;
      for (let s = 0; s < step; ++s, at += 4) {
        data[at] = r; data[at + 1] = g; data[at + 2] = b; data[at + 3] = 255;
      }
    }
  }
}

// The cells as a colour screen shows them in this blink phase.
function draw() {
  if (!font) return;
  if (!frame) {
    fill(0, 0, WIDTH, HEIGHT, 0);
    context.putImageData(image, 0, 0);
    return;
  }
  const textOn = (phase & 2) === 0, cursorOn = (phase & 1) === 0;
  fill(0, 0, WIDTH, HEIGHT, frame.border & 15);
  const cellWidth = COLUMNS * CELL_W / frame.width;
  let blinking = false;
  for (let row = 0; row < ROWS; ++row) {
    for (let column = 0; column < frame.width; ++column) {
      const at = (row * COLUMNS + column) * 2;
      const code = frame.cells[at], attribute = frame.cells[at + 1];
      const blink = (attribute & 0x80) !== 0;
      blinking ||= blink;
      const background = (attribute >> 4) & 7;
      const foreground = blink && !textOn ? background : attribute & 15;
      let cursor = 0;
      if (frame.cursorShape !== 0 && row + 1 === frame.cursorRow &&
          column + 1 === frame.cursorColumn && cursorOn) {
        cursor = frame.cursorShape === 1 ? 14 : 8;  // underline, or the lower half
      }
      drawCell(row, column, cellWidth, code, cursor ? attribute & 15 : foreground,
               background, cursor);
    }
  }
  context.putImageData(image, 0, 0);
  // Timers only while something blinks: an idle page waiting for a key costs nothing else.
  const needsTimer = blinking || frame.cursorShape !== 0;
  if (needsTimer && blinkTimer === null) {
    blinkTimer = setInterval(() => { phase = (phase + 1) & 3; draw(); }, CURSOR_PHASE_MS);
  } else if (!needsTimer && blinkTimer !== null) {
    clearInterval(blinkTimer);
    blinkTimer = null;
  }
}

// A line of text in the console font, for the page's own messages before the games start.
function showMessage(lines) {
  const cells = new Uint8Array(COLUMNS * ROWS * 2);
  for (let at = 0; at < cells.length; at += 2) { cells[at] = 32; cells[at + 1] = 7; }
  lines.forEach((text, index) => {
    const row = 11 + index, column = Math.floor((COLUMNS - text.length) / 2);
    for (let i = 0; i < text.length; ++i) {
      cells[(row * COLUMNS + column + i) * 2] = text.charCodeAt(i);
      cells[(row * COLUMNS + column + i) * 2 + 1] = index === 0 ? 15 : 7;
    }
  });
  frame = { width: 80, border: 0, cursorRow: 0, cursorColumn: 0, cursorShape: 0, cells };
  draw();
}

async function loadFont() {
  const response = await fetch('default8x16.psf.gz');
  const stream = response.body.pipeThrough(new DecompressionStream('gzip'));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  if (bytes[0] !== 0x36 || bytes[1] !== 0x04 || bytes[3] !== CELL_H) {
    throw new Error('default8x16.psf.gz is not an 8 x 16 PSF font');
  }
  font = bytes.subarray(4, 4 + 256 * CELL_H);
}

// ---- sound ----

let audio = null, oscillator = null, gain = null, toneBase = 0;

function startAudio(context) {
  if (audio) return;
  audio = context || new AudioContext();
  oscillator = audio.createOscillator();
  oscillator.type = 'square';
  gain = audio.createGain();
  gain.gain.value = 0;
  oscillator.connect(gain).connect(audio.destination);
  oscillator.start();
  if (!context) audio.resume();
}

// The audio clock's time now, from the page's clock, which the module's steady clock follows.
function audioTimeIn(seconds) {
  const stamp = audio.getOutputTimestamp ? audio.getOutputTimestamp() : null;
  if (stamp && stamp.performanceTime > 0) {
    return stamp.contextTime + (performance.now() - stamp.performanceTime) / 1000 + seconds;
  }
  return audio.currentTime + seconds;
}

// ---- keys ----

function send(key, mods, isCharacter) {
  if (!started || ended) return;
  if (partyKeyWatch) partyKeyWatch();
  Module._wordgames_key(key, mods, isCharacter ? 1 : 0);
}

function modifiers(event) {
  return (event.shiftKey ? MOD_SHIFT : 0) | (event.altKey ? MOD_ALT : 0) |
         (event.ctrlKey ? MOD_CTRL : 0);
}

function onKeyDown(event) {
  if (!started || ended) {
    if (event.key !== 'Tab' && !event.metaKey) event.preventDefault();
    if (ended) location.reload(); else start();
    return;
  }
  if (event.isComposing) return;
  const mods = modifiers(event);
  const key = event.key;
  let handled = true;
  if (key === 'Enter') send(13, 0, true);
  else if (key === 'Escape') send(27, 0, true);
  else if (key === 'Tab') send(event.shiftKey ? KEY.ShiftTab : 9, 0, !event.shiftKey);
  else if (/^F([1-9]|1[0-2])$/.test(key)) send(KEY.F1 + Number(key.slice(1)) - 1, mods, false);
  else if (key in KEY) send(KEY[key], mods, false);
  else if (key === 'Cancel') send(KEY.Pause, MOD_CTRL, false);  // Ctrl+Break on a PC keyboard
  else if (event.ctrlKey && !event.altKey && CONTROL_KEYS.test(key)) {
    send(key.toUpperCase().charCodeAt(0) - 64, 0, true);  // Ctrl+C is the break key
  } else if (event.ctrlKey && !event.altKey && (key === '2' || key === '@')) {
    send(0, 0, true);
  } else handled = false;
  // Typed characters come through the text field's input, whatever the keyboard layout.
  if (handled) event.preventDefault();
}

function takeTyped() {
  const text = typing.value;
  typing.value = '';
  for (const character of text) {
    const code = character.codePointAt(0);
    if (code === 10) send(13, 0, true); else send(code, 0, true);
  }
}

// ---- printer echo ----

function printedText() {
  let text = '';
  for (const byte of printed) {
    if (byte === 13) continue;
    text += byte >= 128 ? CP437_HIGH[byte - 128] : String.fromCharCode(byte);
  }
  return text;
}

saveButton.addEventListener('click', () => {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([printedText()], { type: 'text/plain' }));
  link.download = 'printout.txt';
  link.click();
  URL.revokeObjectURL(link.href);
  typing.focus();
});

// ---- stories of one's own ----

function putStory(name, text) {
  const FS = Module.FS;
  FS.mkdirTree(STORY_FOLDER);
  FS.writeFile(`${STORY_FOLDER}/${name}`, text);
}

function restoreStories() {
  for (let i = 0; i < localStorage.length; ++i) {
    const key = localStorage.key(i);
    if (key.startsWith(STORY_KEY)) putStory(key.slice(STORY_KEY.length), localStorage.getItem(key));
  }
}

async function openStories(files) {
  const names = [];
  for (const file of files) {
    if (!/\.(story|quiz)$/.test(file.name) || file.name.includes('/')) continue;
    const text = await file.text();
    try { localStorage.setItem(STORY_KEY + file.name, text); } catch (error) { /* full */ }
    if (runtimeReady) putStory(file.name, text);
    names.push(file.name);
  }
  if (names.length) {
    status.textContent = `Opened ${names.join(', ')}: on the menu's list ` +
                         (started ? 'when it shows again' : 'when you start');
  }
  typing.focus();
}

document.getElementById('story').addEventListener('change', (event) => {
  openStories([...event.target.files]);  // a copy: the list empties with the field
  event.target.value = '';
});
document.body.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dragging');
});
document.body.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.body.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  openStories([...event.dataTransfer.files]);
});

// ---- starting ----

function start() {
  startWanted = true;
  startAudio();  // browsers start sound only from a key or a click
  if (!runtimeReady || started) return;
  started = true;
  status.textContent = '';
  Module.callMain([]);
}

var Module = {
  noInitialRun: true,
  printErr: (text) => console.error(text),
  onRuntimeInitialized() {
    runtimeReady = true;
    moduleIsReady();
    restoreStories();
    if (startWanted) start();
  },
  wordgamesEnded() {
    ended = true;
    status.textContent = 'The games have ended: press a key to start again.';
  },
  wordgamesPresent(bytes) {
    const header = new Int32Array(bytes.buffer, bytes.byteOffset, 6);
    frame = {
      width: header[0], border: header[1], cursorRow: header[2], cursorColumn: header[3],
      cursorShape: header[4], cells: bytes.subarray(24),
    };
    phase = 0;  // the cursor shows at once where it moved to
    draw();
    page.presents += 1;
    page.lastPresent = performance.now();
  },
  wordgamesKeyWait() { page.keyWaits += 1; },
  wordgamesBell() {
    if (!audio) return;
    const bell = audio.createOscillator(), level = audio.createGain();
    bell.type = 'square';
    bell.frequency.value = 800;
    level.gain.value = VOLUME;
    bell.connect(level).connect(audio.destination);
    bell.start();
    bell.stop(audio.currentTime + 0.12);
  },
  wordgamesPrint(bytes, pieceEnded) {
    for (const byte of bytes) printed.push(byte);
    saveButton.classList.toggle('hidden', printed.length === 0);
    if (pieceEnded && printed.length) status.textContent = 'Printer echo ended: save the printout';
  },
  wordgamesToneBegin(secondsToStart) {
    if (audio) toneBase = audioTimeIn(secondsToStart + SOUND_LEAD_S);
  },
  wordgamesTone(seconds, frequency) {
    if (!audio) return;
    const at = Math.max(toneBase + seconds, audio.currentTime);
    if (frequency > 0) oscillator.frequency.setValueAtTime(frequency, at);
    gain.gain.setValueAtTime(frequency > 0 ? VOLUME : 0, at);
  },
  wordgamesToneHalt() {
    if (!audio) return;
    gain.gain.cancelScheduledValues(0);
    oscillator.frequency.cancelScheduledValues(0);
    gain.gain.setValueAtTime(0, audio.currentTime);
  },
  wordgamesPage: page,
};

// ---- playing with phones (party/) ----

// "Play with phones" opens a party: the room screen, then each player's words from their phone
// (party/host.js). The party's modules, its broker client and its cipher load only then.
let partyKeyWatch = null, moduleIsReady;
const moduleReady = new Promise((resolve) => { moduleIsReady = resolve; });

function codePageTable() {
  return Array.from({ length: 256 }, (unused, byte) =>
    byte >= 128 ? CP437_HIGH.codePointAt(byte - 128) : byte);
}

function openParty() {
  import('./party/host.js').then((host) => host.openParty({
    module: () => Module, moduleReady, codePoints: codePageTable(),
    typeKey: (key, mods, isCharacter) => Module._wordgames_key(key, mods, isCharacter ? 1 : 0),
    startGames: start, focusGames: () => typing.focus(),
    watchKeys: (watch) => { partyKeyWatch = watch; },
    say: (text) => { status.textContent = text; },
  }), (error) => { status.textContent = `Playing with phones failed: ${error.message}`; });
}

function joinParty() {
  import('./party/phone.js').then((phone) => phone.startPhone({ codePoints: codePageTable() }),
    (error) => { status.textContent = `Joining failed: ${error.message}`; });
}

document.getElementById('party').addEventListener('click', openParty);
// The big screen's address from tools/play --web --room, and a reload of a party's big screen.
if (/^#host=/.test(location.hash)) {
  sessionStorage.setItem('wordgames.party.host',
                         JSON.stringify({ fragment: `join=${location.hash.slice(6)}` }));
  history.replaceState(null, '', location.pathname + location.search);
}
try {
  if (sessionStorage.getItem('wordgames.party.host') !== null && !/^#join=/.test(location.hash)) {
    openParty();
  }
} catch (error) { /* no storage: no party to take up */ }

typing.addEventListener('keydown', onKeyDown);
typing.addEventListener('input', (event) => { if (!event.isComposing) takeTyped(); });
typing.addEventListener('compositionend', takeTyped);
typing.addEventListener('blur', () => setTimeout(() => {
  if (document.activeElement === document.body) typing.focus();
}, 0));
canvas.addEventListener('pointerdown', (event) => {
  event.preventDefault();
  typing.focus();
  if (!started) start(); else if (ended) location.reload();
});
document.getElementById('full').addEventListener('click', () => {
  document.documentElement.requestFullscreen?.();
  typing.focus();
});
window.addEventListener('resize', fit);
fit();
typing.focus();
loadFont().then(() => {
  if (!started) showMessage(['W O R D   G A M E S', '', 'Press a key to play']);
}, (error) => { status.textContent = `The font did not load: ${error.message}`; });
