// The browser's site played in Debian's chromium (headless, driven by playwright-core): each
// game started from the menu and played to its end by key presses, and at every key wait what
// the canvas shows, decoded back into glyphs and colours from the font and the PC palette,
// equal cell for cell to the native console's screen for the same keys (the border and
// blinking text included, and the cursor as a screenshot shows it); the menu left by its Quit
// key; a story
// and a quiz of one's own opened and played, and a broken story refused with its position.
//   node play_test.mjs SITE_FOLDER REFERENCE_PROGRAM [GAME...]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { checks, decodePng, launchChromium, serveSite, testArguments } from './harness.mjs';
import { referenceScreens as nativeScreens } from './native_screens.mjs';

const [site, reference, ...only] =
  testArguments('node play_test.mjs SITE_FOLDER REFERENCE_PROGRAM [GAME...]', 2);

// The PC's 16 colours: what the player must see, whatever the page's own table says.
const PALETTE = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
const font = zlib.gunzipSync(fs.readFileSync(path.join(site, 'default8x16.psf.gz')))
  .subarray(4, 4 + 256 * 16);
const glyph = (code) => font.subarray(code * 16, code * 16 + 16);
const glyphKey = (bytes) => Buffer.from(bytes).toString('hex');
const codesOfGlyph = new Map();
for (let code = 0; code < 256; ++code) {
  const key = glyphKey(glyph(code));
  if (!codesOfGlyph.has(key)) codesOfGlyph.set(key, []);
  codesOfGlyph.get(key).push(code);
}
const blankGlyph = (code) => glyph(code).every((b) => b === 0);
const fullGlyph = (code) => glyph(code).every((b) => b === 0xff);

// The games of games.list, in the menu's order, and keys that play each to its end: the quiz's
// answers, and 7 for every word and number a story asks for (a number field takes it, and so
// does a word field).
const entries = (count) => '7\r'.repeat(count);
const QUIZ_KEYS = { gramlet: 'Ann\r2\r3\r4\r1\r\r' };
const GAMES = fs.readFileSync(new URL('../../games.list', import.meta.url), 'utf8')
  .split('\n').filter((line) => line.startsWith('game: ')).map((line) => line.slice(6).trim())
  .map((name, index) => ({ name, choice: String(index + 1), keys: QUIZ_KEYS[name] ?? entries(60) }));
const QUIT = String(GAMES.length + 1);

const { ok, problem: fail, finish } = checks();

// The native console's screens at the key waits of a game played on `keys`.
const referenceScreens = (game, keys) => nativeScreens(reference, game, keys);

// Runs in the page: the canvas's pixels of each cell as palette colours and a glyph mask, drawn
// by the page's own code in the given blink phase; each font pixel must be one colour over
// the square of canvas pixels it covers.
function readCanvas({ width, phase, palette }) {
  Module.wordgamesPage.drawInPhase(phase);
  const g = Module.wordgamesPage.geometry();
  const canvas = document.getElementById('screen');
  const { data, width: canvasWidth, height: canvasHeight } =
    canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  const colourAt = (x, y) => {
    const at = (y * canvasWidth + x) * 4;
    return palette.indexOf((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]);
  };
  const cells = [];
  for (let row = 0; row < 25; ++row) {
    for (let column = 0; column < width; ++column) {
      const x0 = g.x + column * g.cellWidth, y0 = g.y + row * g.cellHeight;
      const pixels = [];
      let even = true;
      for (let y = 0; y < 16; ++y) {
        for (let x = 0; x < 8; ++x) {
          const left = x0 + x * g.xScale, top = y0 + y * g.yScale;
          const colour = colourAt(left, top);
          for (let dy = 0; dy < g.yScale; ++dy) {
            for (let dx = 0; dx < g.xScale; ++dx) even &&= colourAt(left + dx, top + dy) === colour;
          }
          pixels.push(colour);
        }
      }
      cells.push({ pixels, even });
    }
  }
  return { border: colourAt(0, 0), corner: colourAt(canvasWidth - 1, canvasHeight - 1), cells };
}

// A cell's pixels as a glyph and two colours: every code whose glyph the pixels show.
function decodeCell({ pixels, even }) {
  const colours = [...new Set(pixels)];
  if (!even || colours.includes(-1) || colours.length > 2) return { bad: true, colours };
  if (colours.length === 1) return { uniform: colours[0] };
  for (const [fg, bg] of [[colours[0], colours[1]], [colours[1], colours[0]]]) {
    const mask = [];
    for (let y = 0; y < 16; ++y) {
      let bits = 0;
      for (let x = 0; x < 8; ++x) if (pixels[y * 8 + x] === fg) bits |= 0x80 >> x;
      mask.push(bits);
    }
    const codes = codesOfGlyph.get(glyphKey(mask));
    if (codes) return { fg, bg, codes };
  }
  return { bad: true, colours };
}

function describe(decoded) {
  if (decoded.bad) return `pixels of colours ${decoded.colours} that are no glyph`;
  if ('uniform' in decoded) return `a blank cell of colour ${decoded.uniform}`;
  return `glyph ${decoded.codes.map((c) => c.toString(16)).join('/')} in ${decoded.fg} on ${decoded.bg}`;
}

// Whether the player sees the native cell: its glyph in its colours, or only its background
// where it blinks and the blink is off.
function sameCell(decoded, code, attribute, textOn) {
  const fg = attribute & 15, bg = (attribute >> 4) & 7;
  const hidden = (attribute & 0x80) !== 0 && !textOn;
  if (decoded.bad) return false;
  if (hidden || fg === bg || blankGlyph(code)) return decoded.uniform === bg;
  if (fullGlyph(code)) return decoded.uniform === fg;
  return decoded.fg === fg && decoded.bg === bg && decoded.codes.includes(code);
}

async function compareScreen(page, expected, label) {
  const hasBlink = [...Array(25 * expected.width).keys()]
    .some((i) => (expected.cells[i * 2 + 1] & 0x80) !== 0);
  const phases = hasBlink ? [1, 3] : [1];  // text on and cursor off; then text off
  const problems = [];
  for (const phase of phases) {
    const shown = await page.evaluate(readCanvas,
                                      { width: expected.width, phase, palette: PALETTE });
    if (phase === 1 && (shown.border !== (expected.border & 15) ||
                        shown.corner !== (expected.border & 15))) {
      problems.push(`border ${shown.border}, expected ${expected.border & 15}`);
    }
    for (let row = 0; row < 25; ++row) {
      for (let column = 0; column < expected.width; ++column) {
        const i = row * expected.width + column;
        const code = expected.cells[i * 2], attribute = expected.cells[i * 2 + 1];
        const decoded = decodeCell(shown.cells[i]);
        if (!sameCell(decoded, code, attribute, phase === 1)) {
          problems.push(`phase ${phase} row ${row + 1} column ${column + 1}: ${describe(decoded)}, ` +
                        `expected glyph ${code.toString(16)} in colour byte ${attribute.toString(16)}`);
        }
      }
    }
  }
  if (expected.cursorShape !== 0) {
    // The cursor on: the cell's lowest rows (underline) or its lower half (block) in its colour.
    const rows = await cursorRowsShown(page, expected);
    const attribute = expected.cells[((expected.cursorRow - 1) * expected.width +
                                      expected.cursorColumn - 1) * 2 + 1];
    if (!rows.every((colour) => colour === (attribute & 15))) {
      problems.push(`no ${expected.cursorShape === 1 ? 'underline' : 'block'} cursor at ` +
                    `${expected.cursorRow},${expected.cursorColumn}`);
    }
  }
  if (problems.length) fail(`${label}: ${problems.length} differences: ${problems.slice(0, 4).join('; ')}`);
}

// The cursor's cell as the browser shows it with the cursor on (drawn over the canvas, not on
// it): the colours of its font pixels from the cursor's first row (underline 14, block 8).
async function cursorRowsShown(page, expected) {
  const place = await page.evaluate(async () => {
    await Module.wordgamesPage.holdPhase(0);
    const rect = document.getElementById('screen').getBoundingClientRect();
    return { x: rect.x, y: rect.y, ratio: devicePixelRatio, g: Module.wordgamesPage.geometry() };
  });
  const { g, ratio } = place;
  const shot = decodePng(await page.screenshot({
    scale: 'device',
    clip: { x: place.x + (g.x + (expected.cursorColumn - 1) * g.cellWidth) / ratio,
            y: place.y + (g.y + (expected.cursorRow - 1) * g.cellHeight) / ratio,
            width: g.cellWidth / ratio, height: g.cellHeight / ratio },
  }));
  await page.evaluate(() => Module.wordgamesPage.holdPhase(null));
  const rows = [];
  for (let y = expected.cursorShape === 1 ? 14 : 8; y < 16; ++y) {
    for (let x = 0; x < 8; ++x) rows.push(PALETTE.indexOf(shot.rgb(x * g.xScale, y * g.yScale)));
  }
  return rows;
}

// The canvas's text row (code page 437 glyphs read back, the first code of each).
async function screenText(page, width = 80) {
  const shown = await page.evaluate(readCanvas, { width, phase: 1, palette: PALETTE });
  const rows = [];
  for (let row = 0; row < 25; ++row) {
    let text = '';
    for (let column = 0; column < width; ++column) {
      const decoded = decodeCell(shown.cells[row * width + column]);
      text += decoded.codes ? String.fromCharCode(decoded.codes[0]) : ' ';
    }
    rows.push(text);
  }
  return rows;
}

async function keyWaits(page) {
  return page.evaluate(() => Module.wordgamesPage.keyWaits);
}

async function untilKeyWait(page, count, label) {
  try {
    await page.waitForFunction((n) => Module.wordgamesPage.keyWaits >= n, count,
                               { polling: 5, timeout: 10000 });
  } catch (error) {
    throw new Error(`${label}: no key wait ${count} (${await keyWaits(page)} so far)`);
  }
}

async function press(page, key) {
  if (key === '\r') await page.keyboard.press('Enter');
  else await page.keyboard.type(key);
}

async function openMenu(browser, address, files = []) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 700 } });
  page.on('pageerror', (error) => fail(`page error: ${error.message}`));
  await page.goto(address);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.wordgamesPage &&
                             document.getElementById('typing') === document.activeElement);
  if (files.length) await page.setInputFiles('#story', files);
  await page.waitForTimeout(files.length ? 200 : 0);
  await page.keyboard.press('Space');  // the first key starts the games
  await untilKeyWait(page, 1, 'menu');
  return page;
}

async function playGame(browser, address, game) {
  const screens = referenceScreens(game.name, game.keys);
  const page = await openMenu(browser, address);
  const base = await keyWaits(page);
  await press(page, game.choice);
  for (let i = 0; i < screens.length; ++i) {
    await untilKeyWait(page, base + 1 + i, `${game.name} key wait ${i + 1}`);
    await compareScreen(page, screens[i], `${game.name} key wait ${i + 1}`);
    await press(page, game.keys[i]);
  }
  // Its end returns to the menu, in the same flow.
  await untilKeyWait(page, base + screens.length + 1, `${game.name}: back at the menu`);
  const text = await screenText(page);
  if (!text.some((row) => row.includes('W O R D   G A M E S'))) fail(`${game.name}: no menu after its end`);
  ok(`${game.name}: ${screens.length} screens as the native console's`);
  await page.close();
}

async function leaveMenu(browser, address) {
  const page = await openMenu(browser, address);
  await press(page, QUIT);
  await page.waitForFunction(() => /ended/.test(document.getElementById('status').textContent),
                             null, { timeout: 10000 });
  ok('the menu ends by its Quit key and the page says so');
  await page.close();
}

async function ownStories(browser, address) {
  const good = fs.readFileSync(new URL('../../stories/files/summer_camp.story', import.meta.url),
                               'utf8').replace('title: Letter from Camp', 'title: Our Own Letter');
  const broken = 'title: Broken\nask: Give me a noun...\nwords: noun\nstory:\n|A {nouns} here.\n';
  const quiz = fs.readFileSync(new URL('../../stories/files/pronouns_and_prepositions.quiz',
                                       import.meta.url), 'utf8')
                   .replace('title: Pronouns and prepositions', 'title: Our Own Quiz');
  const page = await openMenu(browser, address, [
    { name: 'our_letter.story', mimeType: 'text/plain', buffer: Buffer.from(good) },
    { name: 'broken.story', mimeType: 'text/plain', buffer: Buffer.from(broken) },
    { name: 'our_quiz.quiz', mimeType: 'text/plain', buffer: Buffer.from(quiz) },
  ]);
  let text = await screenText(page);
  // The stories follow the games on the menu, one entry a row, in the order shown.
  const gamesTop = text.findIndex((row) => new RegExp(`^\\s+\\S?\\s*1\\s+${GAMES[0].name}`).test(row));
  const firstStory = gamesTop + GAMES.length + 1;
  const entry = (row) => (row < firstStory ? row - gamesTop : GAMES.length + row - firstStory);
  const ours = text.findIndex((row) => row.includes('Our Own Letter'));
  const brokenRow = text.findIndex((row) => /broken\.story|Broken/.test(row));
  if (gamesTop < 0 || ours < 0 || brokenRow < 0) {
    fail(`own stories not on the menu:\n${text.join('\n')}`);
    await page.close();
    return;
  }
  // Chosen with Down or Up from the highlighted entry (the pointer), as a player does.
  const choose = async (row) => {
    const shown = await screenText(page);
    const pointer = shown.findIndex((line) => line.charCodeAt(2) === 0x10);
    const moves = entry(row) - entry(pointer);
    let waits = await keyWaits(page);
    for (let i = 0; i < Math.abs(moves); ++i) {
      await page.keyboard.press(moves > 0 ? 'ArrowDown' : 'ArrowUp');
      await untilKeyWait(page, ++waits, 'moving on the menu');
    }
    await page.keyboard.press('Enter');
    await untilKeyWait(page, ++waits, 'a story chosen');
  };
  await choose(brokenRow);
  text = await screenText(page);
  if (!text.some((row) => /broken\.story:\d+:\d+: /.test(row))) {
    fail(`a broken story is not refused with FILE:LINE:COLUMN:\n${text.join('\n')}`);
  } else {
    ok('a broken story of ones own is refused with its position');
  }
  // The good one is played to its end and the menu comes back.
  text = await screenText(page);
  await choose(text.findIndex((row) => row.includes('Our Own Letter')));
  // Its first screen, not the menu with a message: the story runs.
  text = await screenText(page);
  const played = !text.some((row) => row.includes('W O R D   G A M E S'));
  let waits = await keyWaits(page);
  for (let i = 0; i < 200; ++i) {
    text = await screenText(page);
    if (text.some((row) => row.includes('W O R D   G A M E S'))) break;
    await press(page, '7\r'[i % 2]);
    await untilKeyWait(page, ++waits, 'our own story');
  }
  if (!played) {
    fail(`a story of ones own did not start:\n${text.join('\n')}`);
  } else if (text.some((row) => row.includes('W O R D   G A M E S'))) {
    ok('a story of ones own is played to its end');
  } else {
    fail('a story of ones own did not end');
  }
  // A quiz of one's own is listed beside the stories (Down scrolls the list to it) and starts
  // with its own first question.
  let onQuiz = false;
  for (let i = 0; i < 20 && !onQuiz; ++i) {
    text = await screenText(page);
    const pointer = text.findIndex((line) => line.charCodeAt(2) === 0x10);
    onQuiz = pointer >= 0 && text[pointer].includes('Our Own Quiz');
    if (!onQuiz) {
      await page.keyboard.press('ArrowDown');
      await untilKeyWait(page, ++waits, 'moving to our quiz');
    }
  }
  if (!onQuiz) {
    fail(`a quiz of ones own is not on the menu:\n${text.join('\n')}`);
  } else {
    await page.keyboard.press('Enter');
    await untilKeyWait(page, ++waits, 'our own quiz');
    text = await screenText(page, 40);  // the quiz asks on a 40-column screen
    if (text.some((row) => row.includes('What is your name?'))) {
      ok('a quiz of ones own is listed and played');
    } else {
      fail(`a quiz of ones own did not start:\n${text.join('\n')}`);
    }
  }
  await page.close();
}

// The quiz's melody for a wrong answer, through the game's own path (PlayTune, the tune
// player, the page's tone generator) into an OfflineAudioContext: each note at the frequency of
// its divisor within 0.1 %, its start and end within 1 ms of its ticks (from the first note's).
const MELODY = 'l8 B-EF2C';
const MELODY_KEYS = 'Ann\r1\r';  // "Fast" is no noun: the melody, then the question again

// The melody's notes as the native tune player times them: start, end (s) and frequency (Hz).
function expectedNotes(text) {
  const events = execFileSync(reference, ['--tones', text], { encoding: 'latin1' })
    .trim().split('\n').map((line) => line.split(' '));
  const tickSeconds = (tick) => (Number(tick) * 2048) / 1193180;
  const expected = [];
  for (let i = 0; i + 1 < events.length; ++i) {
    if (events[i][1] !== '0' && events[i][1] !== 'end') {
      expected.push({ start: tickSeconds(events[i][0]), end: tickSeconds(events[i + 1][0]),
                      frequency: 1193180 / Number(events[i][1]) });
    }
  }
  return expected;
}

async function melody(browser, address) {
  const text = MELODY;
  const expected = expectedNotes(text);
  const page = await browser.newPage();
  page.on('pageerror', (error) => fail(`page error: ${error.message}`));
  await page.goto(address);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.wordgamesPage);
  await page.evaluate(() => Module.wordgamesPage.recordTones(4));
  await page.keyboard.press('Space');
  await untilKeyWait(page, 1, 'menu');
  await press(page, '1');
  let waits = 1;
  for (const key of MELODY_KEYS) {
    await untilKeyWait(page, ++waits, 'gramlet');
    await press(page, key);
  }
  await untilKeyWait(page, ++waits, 'gramlet after the melody');
  // The question comes back while the last note still sounds: its ticks go on meanwhile.
  await page.waitForTimeout(1500);
  const notes = await page.evaluate(() => Module.wordgamesPage.renderTones());
  if (notes.length !== expected.length) {
    fail(`melody: ${notes.length} notes sounded, ${expected.length} expected: ${JSON.stringify(notes)}`);
  } else {
    let worstTime = 0, worstPitch = 0;
    notes.forEach((note, i) => {
      worstPitch = Math.max(worstPitch, Math.abs(note.frequency / expected[i].frequency - 1));
      worstTime = Math.max(worstTime,
                           Math.abs((note.start - notes[0].start) - (expected[i].start - expected[0].start)),
                           Math.abs((note.end - notes[0].start) - (expected[i].end - expected[0].start)));
    });
    if (worstPitch > 0.001 || worstTime > 0.001) {
      fail(`melody: pitch off by ${(worstPitch * 100).toFixed(3)} %, time by ${(worstTime * 1000).toFixed(2)} ms`);
    } else {
      ok(`melody "${text}": ${notes.length} notes, pitch within ${(worstPitch * 100).toFixed(4)} %, ` +
                  `times within ${(worstTime * 1000).toFixed(3)} ms`);
    }
  }
  await page.close();
}

// Runs in the page before its scripts: a spy on the sound's scheduling. Each level or frequency
// set on an audio parameter with its time; each source's stop time; each suspend with the
// context's time then; and at the first suspend a bell rung at once, as if it came while the
// context goes quiet; and 8 s after the second a bell from a page timer, long after any key.
function spyOnSound() {
  const spy = window.soundSpy = { params: [], stops: [], suspends: [] };
  const setValueAtTime = AudioParam.prototype.setValueAtTime;
  AudioParam.prototype.setValueAtTime = function (value, time) {
    spy.params.push({ value, time });
    return setValueAtTime.call(this, value, time);
  };
  const stop = AudioScheduledSourceNode.prototype.stop;
  AudioScheduledSourceNode.prototype.stop = function (time) {
    spy.stops.push(time);
    return stop.call(this, time);
  };
  const suspend = AudioContext.prototype.suspend;
  AudioContext.prototype.suspend = function () {
    spy.suspends.push(this.currentTime);
    const suspended = suspend.call(this);
    if (spy.suspends.length === 1) Module.wordgamesBell();
    if (spy.suspends.length === 2) {
      setTimeout(() => {
        spy.lateBellWithKey = navigator.userActivation.isActive;
        Module.wordgamesBell();
      }, 8000);
    }
    return suspended;
  };
}

// The page's speakers after a quiet spell, in chromium's own autoplay policy (a key starts the
// sound): the context suspended; a bell coming as it suspends resumes it and sounds whole; a
// bell long after the last key (the page was allowed to start sound once) resumes it too; and
// the quiz's melody after a quiet spell is scheduled whole, each note at its time from the
// first within 1 ms, the context running until past its last note.
async function quietSound(address) {
  const expected = expectedNotes(MELODY);
  const browser = await launchChromium();
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => fail(`page error: ${error.message}`));
    await page.addInitScript(spyOnSound);
    await page.goto(address);
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.wordgamesPage);
    await page.keyboard.press('Space');
    await untilKeyWait(page, 1, 'menu');
    const sound = () => page.evaluate(() => {
      const audio = Module.wordgamesPage.audioContext();
      return { state: audio.state, time: audio.currentTime, ...window.soundSpy };
    });
    // Quiet again after the sounds so far, each sounded to its end before the suspend.
    const quietAfter = async (count, what) => {
      try {
        await page.waitForFunction((n) => window.soundSpy.suspends.length >= n &&
                                   Module.wordgamesPage.audioContext().state === 'suspended',
                                   count, { polling: 20, timeout: 6000 });
      } catch {
        throw new Error(`quiet sound: not suspended ${what}: ${JSON.stringify(await sound())}`);
      }
      return sound();
    };
    let heard = await quietAfter(2, 'after the bell that came while it suspended');
    const edgeBell = heard.stops[heard.stops.length - 1];
    if (!(heard.suspends[1] >= edgeBell)) {
      fail(`quiet sound: the bell that came while suspending was cut: it ends at ${edgeBell} s, ` +
           `the context suspended at ${heard.suspends[1]} s`);
    } else {
      ok(`quiet sound: suspended after the quiet spell, and the bell that came meanwhile ` +
         `sounded whole (to ${edgeBell.toFixed(3)} s, suspended at ${heard.suspends[1].toFixed(3)} s)`);
    }
    // A bell with no key for longer than a key's activation lasts; the test's own calls into
    // the page count as a key, so none is made meanwhile.
    await page.waitForTimeout(9000);
    heard = await quietAfter(3, 'after a bell long after the last key');
    const lateBell = heard.stops[heard.stops.length - 1];
    if (!(heard.suspends[2] >= lateBell) || heard.lateBellWithKey !== false) {
      fail(`quiet sound: a bell long after the last key did not sound whole: ${JSON.stringify(heard)}`);
    } else {
      ok(`quiet sound: a bell with no key lately resumed the context and sounded whole`);
    }
    await press(page, '1');
    let waits = 1;
    for (const key of MELODY_KEYS.slice(0, -1)) {
      await untilKeyWait(page, ++waits, 'gramlet');
      await press(page, key);
    }
    await untilKeyWait(page, ++waits, 'gramlet');
    const before = await quietAfter((await sound()).suspends.length, 'before the melody');
    await press(page, MELODY_KEYS[MELODY_KEYS.length - 1]);
    const from = before.params.length, suspended = before.suspends.length;
    heard = await quietAfter(suspended + 1, 'after the melody');
    const set = heard.params.slice(from);
    // Each note: its frequency's time, and the first silence after it.
    const notes = set.flatMap((p, i) => p.value > 1
      ? [{ start: p.time, end: set.slice(i).find((q) => q.value === 0)?.time, frequency: p.value }]
      : []);
    const last = notes[notes.length - 1]?.end;
    const offsets = notes.flatMap((note, i) => [
      Math.abs((note.start - notes[0].start) - (expected[i]?.start - expected[0].start)),
      Math.abs((note.end - notes[0].start) - (expected[i]?.end - expected[0].start))]);
    const pitches = notes.map((note, i) => Math.abs(note.frequency / expected[i]?.frequency - 1));
    if (notes.length !== expected.length || !(Math.max(...offsets) <= 0.001) ||
        !(Math.max(...pitches) <= 0.001) || !(heard.suspends[suspended] >= last)) {
      fail(`quiet sound: the melody after a quiet spell was not scheduled whole: ` +
           `${JSON.stringify(set)}, expected ${JSON.stringify(expected)}, suspended at ${heard.suspends[suspended]}`);
    } else {
      ok(`quiet sound: the melody after a quiet spell resumed the context, ${notes.length} notes ` +
         `within ${(Math.max(...offsets) * 1000).toFixed(3)} ms of their times, ` +
         `the context running past its last note`);
    }
    await page.close();
  } finally {
    await browser.close();
  }
}

const server = await serveSite(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium(['--autoplay-policy=no-user-gesture-required']);
try {
  for (const game of GAMES) {
    if (only.length && !only.includes(game.name)) continue;
    try { await playGame(browser, address, game); } catch (error) { fail(error.message); }
  }
  if (!only.length || only.includes('menu')) {
    try { await leaveMenu(browser, address); } catch (error) { fail(error.message); }
  }
  if (!only.length || only.includes('melody')) {
    try { await melody(browser, address); } catch (error) { fail(error.message); }
  }
  if (!only.length || only.includes('quiet-sound')) {
    try { await quietSound(address); } catch (error) { fail(error.message); }
  }
  if (!only.length || only.includes('stories')) {
    try { await ownStories(browser, address); } catch (error) { fail(error.message); }
  }
} finally {
  await browser.close();
  server.close();
}
finish();
