// The page for a player who cannot see the screen, in Debian's chromium driven by
// playwright-core: a story and the quiz played choosing every key only from what the page's
// accessibility tree (CDP Accessibility.getFullAXTree) and its live region hold, what was said
// held against the native game's plain lines for the same typed lines; the menu, whose
// highlight moving says just the entry it moves to, chosen by number; and the plain page, a
// story and the quiz to their end, its lines equal to the native --plain lines.
//   node reader_test.mjs SITE_FOLDER PROGRAM_FOLDER
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { checks, launchChromium, serveSite, testArguments } from './harness.mjs';

const [site, programs] = testArguments('node reader_test.mjs SITE_FOLDER PROGRAM_FOLDER', 2);
// The screen's characters, from the table the build writes from the console's own.
const { CP437 } = await import(pathToFileURL(path.resolve(site, 'tables.js')));

const { ok, problem: fail, finish } = checks();

// The native game, its standard input the typed lines (13 ends each), its output (the text it
// prints, each typed line after its prompt) as lines of text.
function nativeLines(program, typed) {
  const home = fs.mkdtempSync('/tmp/wordgames-reader-');
  try {
    const bytes = execFileSync(path.join(programs, program), [], {
      input: typed.map((line) => `${line}\r`).join(''),
      env: { ...process.env, WORDGAMES_SOUND: 'off', HOME: home,
             XDG_DATA_HOME: path.join(home, 'data') },
      maxBuffer: 1 << 24,
    });
    let text = '';
    for (const byte of bytes) text += byte < 32 ? String.fromCharCode(byte) : CP437[byte];
    return text.split('\r\n');
  } finally {
    fs.rmSync(home, { recursive: true, force: true });
  }
}

// The native menu played in plain mode on a terminal, each line typed when it is asked for:
// the lines the terminal shows, the typed ones included.
function nativePlainMenuLines(typed) {
  const script = new URL('plain_pty.py', import.meta.url).pathname;
  const home = fs.mkdtempSync('/tmp/wordgames-reader-');
  try {
    return execFileSync('python3', [script, path.join(programs, 'wordgames'), ...typed], {
      encoding: 'utf8', env: { ...process.env, HOME: home, XDG_DATA_HOME: path.join(home, 'data') },
    }).split('\n');
  } finally {
    fs.rmSync(home, { recursive: true, force: true });
  }
}

// Text as a screen reader gets it from the page's elements: blanks collapsed, line ends too.
const told = (lines) => lines.join(' ').replace(/\s+/g, ' ').trim();

// A line as a screen reader says it: no control codes, no box drawing, no blanks at its ends,
// nothing for a bare prompt.
function spoken(line) {
  const text = [...line].filter((c) => c >= ' ' && !/[\u2500-\u259f]/.test(c)).join('').trim();
  return text === '?' ? '' : text;
}

// ---- what assistive technology gets ----

async function accessibility(page) {
  const cdp = await page.context().newCDPSession(page);
  return {
    async tree() {
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      const byId = new Map(nodes.map((node) => [node.nodeId, node]));
      const role = (node) => node.role?.value;
      const name = (node) => node.name?.value ?? '';
      // The text under a node, as a screen reader reads its children.
      const texts = (node) => (node.childIds || []).map((id) => byId.get(id)).filter(Boolean)
        .map((child) => name(child) || texts(child).join(' '));
      const find = (wanted, label) => nodes.find((node) => role(node) === wanted &&
                                                  (label === undefined || name(node) === label));
      const log = find('log', 'What the games say');
      const rows = find('list', "The screen's text");
      const field = nodes.find((node) => role(node) === 'textbox' && !node.ignored);
      const canvas = find('image');
      return {
        said: log ? texts(log) : [],
        rows: rows ? texts(rows) : [],
        label: field ? name(field) : null,
        value: field ? field.value?.value ?? '' : null,
        canvas: canvas ? name(canvas) : null,
        controls: nodes.filter((node) => role(node) === 'button' && !node.ignored).map(name),
        order: nodes.filter((node) => ['button', 'image', 'textbox'].includes(role(node)) && !node.ignored)
          .map(role),
      };
    },
  };
}

async function keyWaits(page) { return page.evaluate(() => Module.wordgamesPage.keyWaits); }

async function untilKeyWait(page, count, label) {
  try {
    await page.waitForFunction((n) => Module.wordgamesPage.keyWaits >= n, count,
                               { polling: 5, timeout: 20000 });
  } catch (error) {
    throw new Error(`${label}: no key wait ${count} (${await keyWaits(page)} so far)`);
  }
}

async function openPage(browser, address) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 700 } });
  page.on('pageerror', (error) => fail(`page error: ${error.message}`));
  await page.goto(address);
  await page.waitForFunction(() => window.Module?.wordgamesPage?.state() === 'ready');
  return page;
}

// A key, then the key wait it leads to.
async function pressAndWait(page, key, label) {
  const waits = await keyWaits(page);
  if (key.length === 1) await page.keyboard.type(key); else await page.keyboard.press(key);
  await untilKeyWait(page, waits + 1, label);
}

async function typeLine(page, text, label) {
  for (const character of text) await pressAndWait(page, character, label);
  await pressAndWait(page, 'Enter', label);
}

// The menu's entry for a game, found among the screen's rows, chosen by its number.
async function chooseFromRows(page, reader, name) {
  const { rows } = await reader.tree();
  const row = rows.find((text) => new RegExp(`\\b${name}\\b`).test(text));
  const number = row && /(\d+)\s+\w/.exec(row.replace(/^\W+/, ''))?.[1];
  if (!number) throw new Error(`no row of the menu names ${name}: ${JSON.stringify(rows)}`);
  await pressAndWait(page, number, `choosing ${name}`);
}

// Plays what the page asks until the menu is back, deciding each line only from the text
// field's label and what the live region said: a word for a word, a number for a number
// (also after "Redo from start"), Enter for "Press Enter", and for a question the options in
// turn until it is answered. Gives the lines typed and what was said at each step.
async function playByEar(page, reader, heard) {
  const typed = [], steps = [];
  let question = '', tried = 0, words = 0;
  for (let step = 0; step < 400; ++step) {
    const tree = await reader.tree();
    const said = tree.said.slice(heard);
    heard = tree.said.length;
    steps.push({ label: tree.label, said });
    if (tree.label.startsWith('Menu:')) return { typed, steps };
    let line;
    if (/press enter/i.test(tree.label)) {
      line = '';
    } else if (/name/i.test(tree.label)) {
      line = 'Ann';
    } else if (/^Which|\?$/.test(tree.label) && said.some((text) => /^\d+\. /.test(text))) {
      // A question with numbered options: the next one, or the first of a new question.
      tried = tree.label === question ? tried + 1 : 1;
      question = tree.label;
      line = String(tried);
    } else if (/number/.test(tree.label) || said.includes('Redo from start')) {
      line = String(100 + words++);
    } else {
      line = `w${words++}`;
    }
    typed.push(line);
    await typeLine(page, line, `answering "${tree.label}"`);
  }
  throw new Error('the game did not come back to the menu');
}

// A story on the screen-reader page: the story it tells in the live region is the native
// story's text for the same words.
async function storyByEar(browser, address) {
  const page = await openPage(browser, address);
  const reader = await accessibility(page);
  await page.keyboard.press('Space');
  await untilKeyWait(page, 1, 'menu');
  const before = (await reader.tree()).said.length;
  await chooseFromRows(page, reader, 'motorad');
  const { typed, steps } = await playByEar(page, reader, before);
  // The story is what is said after the last prompt to press Enter before it, up to the one
  // that ends it.
  const enters = steps.map((s, i) => (/press enter/i.test(s.label || '') ? i : -1)).filter((i) => i >= 0);
  const story = steps.slice(enters[0] + 1, enters[enters.length - 1] + 1).flatMap((s) => s.said);
  const native = nativeLines('motorad', typed).map(spoken).filter(Boolean);
  const begin = native.findIndex((line) => line === steps[enters[0]].label);
  const nativeStory = native.slice(begin + 1);
  if (begin < 0 || told(story) !== told(nativeStory)) {
    fail(`motorad by ear: the told story differs from the native one:\n${story.join('\n')}\n--- native:\n${nativeStory.join('\n')}`);
  } else if (story.length < 15 || !story.some((line) => line.includes('w27'))) {
    fail(`motorad by ear: only ${story.length} lines of story told, or without the words typed`);
  } else {
    ok(`motorad played by ear: ${typed.length} lines typed from the labels, ` +
                `${story.length} lines of story told as the native story`);
  }
  const words = steps.filter((s) => /, word \d+$/.test(s.label || '')).map((s) => s.label);
  if (!words.includes('Give me 10 adjectives..., word 3')) {
    fail(`motorad by ear: no label says the third of ten adjectives: ${JSON.stringify(words.slice(0, 4))}`);
  }
  await page.close();
}

// The native plain lines with each typed line taken off the end of the line it was typed on
// (plain output writes it after its prompt): what was printed, as the page says it.
function withoutTyped(lines, typed) {
  const left = typed.filter((line) => line !== '');
  return lines.map((line) => {
    if (left.length && line.endsWith(left[0])) return line.slice(0, line.length - left.shift().length);
    return line;
  });
}

// The quiz on the screen-reader page: answered by trying the options it reads out; all it
// said is what the native quiz prints for the same lines.
async function quizByEar(browser, address) {
  const page = await openPage(browser, address);
  const reader = await accessibility(page);
  await page.keyboard.press('Space');
  await untilKeyWait(page, 1, 'menu');
  const before = (await reader.tree()).said.length;
  await chooseFromRows(page, reader, 'gramlet');
  const { typed, steps } = await playByEar(page, reader, before);
  const said = steps.slice(0, -1).flatMap((s) => s.said);
  const native = withoutTyped(nativeLines('gramlet', typed), typed).map(spoken).filter(Boolean);
  if (told(said) !== told(native)) {
    fail(`gramlet by ear: what was said differs from the native quiz:\n${said.join('\n')}\n--- native:\n${native.join('\n')}`);
  } else if (!said.some((line) => /right/i.test(line))) {
    fail('gramlet by ear: no right answer was said');
  } else {
    ok(`gramlet played by ear: ${typed.length} lines typed, trying the options read out, ` +
                `${said.length} lines said as the native quiz prints them`);
  }
  await page.close();
}

// The menu: the page's controls come before the screen and are named; moving the highlight
// says just the entry it moves to; a number chooses.
async function menuByEar(browser, address) {
  const page = await openPage(browser, address);
  const reader = await accessibility(page);
  let tree = await reader.tree();
  const order = tree.order.indexOf('image');
  if (order < 0 || tree.order.slice(0, order).filter((role) => role === 'button').length < 4) {
    fail(`the controls are not before the screen in reading order: ${tree.order.join(' ')}`);
  }
  for (const control of ['Open a story or quiz\u2026', 'Remove a story of my own\u2026', 'Full screen', 'Plain page']) {
    if (!tree.controls.includes(control)) fail(`no control named "${control}": ${tree.controls.join(', ')}`);
  }
  // Arriving, before any key: the title's words are said, and stand among the screen's rows.
  if (!tree.said.includes('Press a key to play') || !tree.rows.includes('Press a key to play')) {
    fail(`arriving, the title's words are not told: said ${JSON.stringify(tree.said)}, rows ${JSON.stringify(tree.rows)}`);
  } else {
    ok('arriving, "Press a key to play" is said and among the screen\'s rows');
  }
  await page.keyboard.press('Space');
  await untilKeyWait(page, 1, 'menu');
  tree = await reader.tree();
  if (!tree.rows.some((row) => row.includes('W O R D G A M E S')) ||
      tree.rows.some((row) => /^[\s═║╔╗╚╝]*$/.test(row))) {
    fail(`the screen's rows are not its text without its drawing: ${JSON.stringify(tree.rows)}`);
  }
  if (!/^The games' screen/.test(tree.canvas || '')) fail(`the canvas is no named image: ${tree.canvas}`);
  let heard = tree.said.length;
  const moves = [['ArrowDown', /^2 trekfoot/], ['ArrowDown', /^3 motorad/], ['ArrowUp', /^2 trekfoot/],
                 ['End', /Quit/], ['Home', /^1 gramlet/]];
  for (const [key, entry] of moves) {
    await pressAndWait(page, key, `menu ${key}`);
    tree = await reader.tree();
    const said = tree.said.slice(heard);
    heard = tree.said.length;
    if (said.length !== 1 || !entry.test(said[0])) {
      fail(`menu: ${key} said ${JSON.stringify(said)}, not just the entry ${entry}`);
    }
    if (!tree.label.startsWith('Menu: ') || !entry.test(tree.label.slice(6))) {
      fail(`menu: the text field's label after ${key} is "${tree.label}"`);
    }
  }
  // The key for the controls and back.
  await page.keyboard.press('F2');
  const inBar = await page.evaluate(() => document.getElementById('bar').contains(document.activeElement));
  await page.keyboard.press('F2');
  const inGame = await page.evaluate(() => document.activeElement === document.getElementById('typing'));
  if (!inBar || !inGame) fail(`F2 did not move the focus to the controls (${inBar}) and back (${inGame})`);
  await chooseFromRows(page, reader, 'woo');
  tree = await reader.tree();
  if (!tree.said.slice(heard).some((line) => /Personal Ad/i.test(line))) {
    fail(`menu: choosing woo by its number did not start it: ${JSON.stringify(tree.said.slice(heard))}`);
  } else {
    ok('the menu: each move of the highlight says just its entry, a number chooses, F2 reaches the controls');
  }
  await page.close();
}

// A break is told as it comes, not at the key after it; and once the menu is quit, the screen's
// rows and the text field are no longer the menu's.
async function breakAndQuitByEar(browser, address) {
  const page = await openPage(browser, address);
  const reader = await accessibility(page);
  await pressAndWait(page, 'Space', 'menu');
  await chooseFromRows(page, reader, 'woo');
  const heard = (await reader.tree()).said.length;
  await typeLine(page, 'Bob', 'the name');
  await pressAndWait(page, 'Control+c', 'the break');
  let tree = await reader.tree();
  const said = tree.said.slice(heard);
  if (!said.includes('*Break*') || !said.includes('Hit any key to return to system') ||
      !tree.rows.includes('Hit any key to return to system')) {
    fail(`a break is not told at once: said ${JSON.stringify(said)}, rows ${JSON.stringify(tree.rows)}`);
  }
  await pressAndWait(page, 'x', 'back at the menu');
  await page.keyboard.press('q');
  await page.waitForFunction(() => Module.wordgamesPage.state() === 'ended', null, { timeout: 20000 });
  tree = await reader.tree();
  if (tree.rows.some((row) => /W O R D/.test(row)) || tree.label.startsWith('Menu:')) {
    fail(`after Quit the page still reads as the menu: rows ${JSON.stringify(tree.rows)}, label "${tree.label}"`);
  } else {
    ok('a break is said as it comes; after Quit the rows and the text field leave the menu');
  }
  await page.close();
}

// A story of one's own that does not check: its whole problem is said and stands on the page,
// not cut to the menu's bar as the screen shows it; two of one title are listed with their file
// names; one is removed from the page's list of one's own, another with Del on the menu.
async function ownFilesByEar(browser, address) {
  const broken = 'title: Broken Long\nask: Give me a noun...\nwords: noun\nstory:\n|A {noun} is {gone}.\n';
  const camp = fs.readFileSync(new URL('../../stories/files/summer_camp.story', import.meta.url), 'utf8');
  const folder = fs.mkdtempSync('/tmp/wordgames-reader-');
  fs.writeFileSync(path.join(folder, 'broken_long.story'), broken);
  let problem;
  try {
    execFileSync(path.join(programs, 'wordgames'), ['check', path.join(folder, 'broken_long.story')]);
  } catch (error) {
    problem = `${error.stdout}${error.stderr}`.split('\n')
      .find((line) => line.includes('broken_long.story:'))?.replace(`${folder}/`, '');
  }
  fs.rmSync(folder, { recursive: true, force: true });
  const page = await openPage(browser, address);
  const reader = await accessibility(page);
  await page.setInputFiles('#story', [
    { name: 'broken_long.story', mimeType: 'text/plain', buffer: Buffer.from(broken) },
    { name: 'my_camp.story', mimeType: 'text/plain', buffer: Buffer.from(camp) },
  ]);
  await page.waitForTimeout(200);
  await page.keyboard.press('Space');
  await untilKeyWait(page, 1, 'menu');
  let tree = await reader.tree();
  const alike = tree.rows.filter((row) => /Letter from Camp \((summer_camp|my_camp)\.story\)/.test(row));
  if (alike.length !== 2) fail(`two stories of one title not told apart by file name: ${JSON.stringify(tree.rows)}`);
  // Down until the live region says the broken story's entry, then Enter.
  for (let i = 0; i < 20 && !/Broken Long/.test(tree.label); ++i) {
    await pressAndWait(page, 'ArrowDown', 'moving to the broken story');
    tree = await reader.tree();
  }
  const heard = tree.said.length;
  await pressAndWait(page, 'Enter', 'choosing the broken story');
  tree = await reader.tree();
  const said = tree.said.slice(heard);
  const shown = await page.evaluate(() => document.getElementById('message').textContent);
  if (!problem || problem.length <= 72 || !said.includes(problem) || !shown.includes(problem)) {
    fail(`the refusal is not said and shown in full: ${JSON.stringify(said)} / ${shown} / ${problem}`);
  } else {
    ok(`a refusal of a story of ones own is said and shown whole (${problem.length} characters), two of one title are listed with their file names`);
  }
  // Removed from the page's own list, it is gone from the browser's storage too.
  await page.keyboard.press('F2');
  await page.getByRole('button', { name: 'Remove a story of my own\u2026' }).click();
  await page.getByRole('button', { name: 'Remove my_camp.story' }).click();
  const kept = await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('wordgames.story.')));
  if (kept.includes('wordgames.story.my_camp.story') || !kept.includes('wordgames.story.broken_long.story')) {
    fail(`removing a story of ones own left ${JSON.stringify(kept)}`);
  } else {
    ok('a story of ones own is removed from the page');
  }
  // Del on the menu's entry (still the broken story's), Y to the question: off the menu's list
  // and out of the browser's storage.
  await page.click('#own-close');
  await page.focus('#typing');
  const before = (await reader.tree()).said.length;
  await pressAndWait(page, 'Delete', 'Del on the broken story');
  tree = await reader.tree();
  if (!tree.said.slice(before).includes('Remove broken_long.story for good?')) {
    fail(`Del on a story of ones own asks nothing: ${JSON.stringify(tree.said.slice(before))}`);
  }
  await pressAndWait(page, 'y', 'removing the broken story');
  tree = await reader.tree();
  const left = await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('wordgames.story.')));
  if (!tree.said.includes('Removed broken_long.story from your folder.') ||
      tree.rows.some((row) => /Broken Long/.test(row)) || left.includes('wordgames.story.broken_long.story')) {
    fail(`Del and Y left the story: ${JSON.stringify(tree.rows)} / ${JSON.stringify(left)}`);
  } else {
    ok('a story of ones own is removed with Del on the menu, from its list and the storage');
  }
  await page.close();
}

// The plain page: a game chosen from the menu's numbered list and played to its end, every
// line of the page equal to the native --plain menu's lines for the same typed lines.
async function plainPage(browser, address, choice, lines, label) {
  const page = await browser.newPage({ viewport: { width: 400, height: 800 } });
  page.on('pageerror', (error) => fail(`page error: ${error.message}`));
  await page.goto(`${address}?plain=1`);
  await page.waitForFunction(() => window.Module?.wordgamesPage?.state() === 'ready');
  await page.click('#plain-start');
  const typed = [choice, ...lines, String(12)];  // then Quit
  let waits = 0;
  for (const line of typed) {
    await page.waitForFunction((n) => window.wordgamesPlain.lineWaits > n, waits, { timeout: 20000 });
    waits = await page.evaluate(() => window.wordgamesPlain.lineWaits);
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
  }
  await page.waitForFunction(() => Module.wordgamesPage.state() === 'ended', null, { timeout: 20000 });
  const shown = await page.evaluate(() => window.wordgamesPlain.lines());
  const native = nativePlainMenuLines(typed);
  const trimmed = shown.map((line) => line.replace(/\s+$/, ''));
  const expected = native.map((line) => line.replace(/\s+$/, ''));
  while (expected.length && expected[expected.length - 1] === '') expected.pop();
  while (trimmed.length && trimmed[trimmed.length - 1] === '') trimmed.pop();
  const size = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('lines')).fontSize));
  const overflows = await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth);
  if (JSON.stringify(trimmed) !== JSON.stringify(expected)) {
    const at = trimmed.findIndex((line, i) => line !== expected[i]);
    fail(`plain page ${label}: line ${at + 1} is ${JSON.stringify(trimmed[at])}, native ${JSON.stringify(expected[at])}`);
  } else if (size < 18 || overflows) {
    fail(`plain page ${label}: text of ${size} px, wider than the window: ${overflows}`);
  } else {
    ok(`plain page ${label}: ${shown.length} lines as the native --plain lines, ${size} px text reflowed in 400 px`);
  }
  await page.close();
}

// A break on the plain page forgets the line being typed, as the terminal's interrupt key does:
// "*Break*" follows on its line, and the line after "Hit any key to return to system" is a line
// of its own.
async function plainBreak(browser, address) {
  const page = await browser.newPage({ viewport: { width: 400, height: 800 } });
  page.on('pageerror', (error) => fail(`page error: ${error.message}`));
  await page.goto(`${address}?plain=1`);
  await page.waitForFunction(() => window.Module?.wordgamesPage?.state() === 'ready');
  await page.click('#plain-start');
  const untilLineWait = async (n) => page.waitForFunction(
    (count) => window.wordgamesPlain.lineWaits > count, n, { timeout: 20000 });
  await untilLineWait(0);
  await page.keyboard.type('5');
  await page.keyboard.press('Enter');
  await untilLineWait(1);
  await page.keyboard.type('Bob');
  await page.keyboard.press('Control+c');
  await untilLineWait(2);
  await page.keyboard.press('Enter');
  await untilLineWait(3);
  const shown = await page.evaluate(() => window.wordgamesPlain.lines());
  const at = shown.indexOf('Hit any key to return to system');
  if (at < 1 || shown[at - 1] !== '? Bob*Break*' || !/^1 +gramlet/.test(shown[at + 1] || '')) {
    fail(`plain page, a break: ${JSON.stringify(shown.slice(-16, -10))}`);
  } else {
    ok('plain page: a break forgets the line typed, and the menu comes back on lines of its own');
  }
  await page.close();
}

const server = await serveSite(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium(['--autoplay-policy=no-user-gesture-required']);
try {
  for (const test of [
    () => menuByEar(browser, address),
    () => breakAndQuitByEar(browser, address),
    () => storyByEar(browser, address),
    () => ownFilesByEar(browser, address),
    () => quizByEar(browser, address),
    () => plainPage(browser, address, '3', [...Array(29).keys()].map((i) => String(i + 1)).concat('', ''), 'motorad'),
    () => plainPage(browser, address, '1', ['Ann', '2', '3', '4', '1', ''], 'gramlet'),
    () => plainBreak(browser, address),
  ]) {
    try { await test(); } catch (error) { fail(error.message); }
  }
} finally {
  await browser.close();
  server.close();
}
finish();
