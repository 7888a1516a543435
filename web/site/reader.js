// The page for a screen reader, beside the drawn screen: the screen's rows as text in the
// accessibility tree, a polite live region that says each printed item once (at the menu only
// the entry in the bar when it moves, and the message about the last choice), the hidden text
// field holding the line being edited and its cursor, labelled with what is asked. What the
// program prints, asks and edits comes from the module (console/src/web_platform/web_reader.cpp),
// never from the canvas.
import { CP437, FRAME, SCREEN } from './tables.js';

const SAID_KEPT = 200;  // announcements kept in the live region, the oldest dropped

const canvas = document.getElementById('screen');
const rows = document.getElementById('rows');
const said = document.getElementById('said');
const typing = document.getElementById('typing');
const message = document.getElementById('message');

// Code page 437 bytes as the characters the screen shows.
export function cp437Text(bytes) {
  let text = '';
  for (const byte of bytes) text += CP437[byte];
  return text;
}

// Box drawing, shades and blocks (0xB0-0xDF): a picture of lines, not text to read.
const isDrawing = (byte) => byte >= 0xb0 && byte <= 0xdf;

// A printed line as said: without drawing characters, control codes and the blanks at its
// ends; empty when nothing of it is worth saying (a bare "?" is the prompt that the text
// field's label says better).
function spoken(bytes) {
  const text = cp437Text(bytes.filter((byte) => !isDrawing(byte) && byte >= 32)).trim();
  return text === '?' ? '' : text;
}

let pending = [];      // bytes printed since the last key wait
let asksOfSlots = new Map();  // a story's slot name -> its group's ask, its place and its count
let readingSlot = null;  // the variable of the line read that starts, until it asks
let question = '';     // the question the next line read answers (the quiz's)
let ask = { text: '', place: 1, count: 1 }, askNumber = false;
let menuTold = null;   // the menu's bar and message, told since the last key wait
let atMenu = false, menuEntry = '', menuMessage = '';
let shownLine = '', shownCursor = 0, editing = false;

function say(text) {
  if (!text) return;
  const item = document.createElement('p');
  item.textContent = text;
  said.append(item);
  while (said.childElementCount > SAID_KEPT) said.firstElementChild.remove();
}

function printed(bytes) {
  for (const byte of bytes) pending.push(byte);
}

// A story's groups of asks, as the module tells them at its start.
function asks(groups) {
  asksOfSlots = new Map();
  for (const group of groups) {
    const text = (group.prompt || group.entryPrompt).replace(/\?\s*$/, '').trim();
    group.slots.forEach((slot, i) => {
      asksOfSlots.set(slot.name, { text, place: i + 1, count: group.slots.length });
    });
  }
}

// What a line input asks, as the module says it: the story's group that the slot read belongs
// to (word 3 of "Give me 10 adjectives..."), else the input's own prompt, else the question
// printed before it (the quiz's).
function asking(promptBytes, number) {
  const ofSlot = readingSlot !== null ? asksOfSlots.get(readingSlot) : undefined;
  ask = ofSlot || { text: spoken(promptBytes) || question, place: 1, count: 1 };
  askNumber = number;
  readingSlot = null;
  question = '';
}

function editingLine(isEditing, lineBytes, cursor) {
  editing = isEditing;
  shownLine = isEditing ? cp437Text(lineBytes) : '';
  shownCursor = isEditing ? cursor : 0;
}

// Told before the menu draws itself: what was printed until then is the last game's, and so
// are its asks.
function menu(entryBytes, text) {
  sayPending();
  asksOfSlots = new Map();
  menuTold = { entry: cp437Text(entryBytes).replace(/\s+/g, ' ').trim(), message: text };
}

// Each line of what was printed since the last key wait, said once.
function sayPending() {
  let line = [];
  for (const byte of pending) {
    if (byte === 10) continue;
    if (byte === 13) { say(spoken(line)); line = []; } else line.push(byte);
  }
  say(spoken(line));
  pending = [];
}

// The screen's rows as text, in reading order, where a screen reader can walk them.
function showRows(frame) {
  if (!frame || !frame.cells) return;
  const texts = [];
  for (let row = 0; row < SCREEN.rows; ++row) {
    const bytes = [];
    for (let column = 0; column < frame.width; ++column) {
      const byte = frame.cells[row * FRAME.rowBytes + column * FRAME.cellBytes];
      bytes.push(isDrawing(byte) ? 32 : byte);
    }
    const text = cp437Text(bytes).trim();
    if (text) texts.push(text);
  }
  texts.forEach((text, i) => {
    const item = rows.children[i] || rows.appendChild(document.createElement('div'));
    item.setAttribute('role', 'listitem');
    if (item.textContent !== text) item.textContent = text;
  });
  while (rows.children.length > texts.length) rows.lastElementChild.remove();
  canvas.setAttribute('aria-label', `The games' screen: ${texts.length ? texts[0] : 'blank'}`);
}

// A screen of the page's own before the games run (the title, the loading bar, a failure):
// its rows, and its words said when they change.
let ownWords = '';
export function ownScreen(frame, words) {
  showRows(frame);
  if (words !== ownWords) say(words);
  ownWords = words;
}

function label() {
  if (editing) {
    // "word 3" where the ask wants several, or has already had some.
    const entry = askNumber ? 'number' : 'word';
    if (ask.count > 1) return `${ask.text || 'Type'}, ${entry} ${ask.place}`;
    return askNumber ? `${ask.text || 'Type'}, a number` : ask.text || 'Type a line and press Enter';
  }
  return atMenu ? `Menu: ${menuEntry}. Press its number, or Up and Down, and Enter`
                : 'Keys for the games';
}

// The program waits for a key with this screen shown.
export function keyWait(frame) {
  if (menuTold) {
    // The menu draws its whole list at every key: only what changed is said.
    pending = [];
    const arriving = !atMenu;
    if (menuTold.message && (arriving || menuTold.message !== menuMessage)) {
      for (const line of menuTold.message.split('\n')) say(line);
    }
    if (arriving || menuTold.entry !== menuEntry) say(menuTold.entry);
    atMenu = true;
    menuEntry = menuTold.entry;
    menuMessage = menuTold.message;
    // Readable in full on the page too, not cut to the menu's bar.
    message.textContent = menuMessage;
    menuTold = null;
  } else {
    atMenu = false;
    menuMessage = '';
    message.textContent = '';
    sayPending();
  }
  showRows(frame);
  typing.value = shownLine;
  typing.setSelectionRange(shownCursor, shownCursor);
  typing.setAttribute('aria-label', label());
}

// The games have ended: what they printed last is said, the rows are the screen they left, and
// the text field, no longer a game's, is labelled with `words`.
export function ended(frame, words) {
  sayPending();
  atMenu = false;
  menuMessage = '';
  message.textContent = '';
  editing = false;
  shownLine = '';
  shownCursor = 0;
  showRows(frame);
  typing.value = '';
  typing.setAttribute('aria-label', words);
}

// What was typed into the text field since the module last set it, which is put back: the
// line shown there is the module's, not the browser's.
export function takeTyped() {
  const now = typing.value;
  let start = 0;
  while (start < now.length && start < shownLine.length && now[start] === shownLine[start]) ++start;
  let end = 0;
  while (end < now.length - start && end < shownLine.length - start &&
         now[now.length - 1 - end] === shownLine[shownLine.length - 1 - end]) ++end;
  const typed = now.slice(start, now.length - end);
  typing.value = shownLine;
  typing.setSelectionRange(shownCursor, shownCursor);
  return typed;
}

// The functions the module calls for the reader.
export const moduleCalls = {
  wordgamesPrinted: printed,
  wordgamesAsking: asking,
  wordgamesAsks: asks,
  wordgamesReading(name) { readingSlot = name; },
  wordgamesQuestion(text) { question = text.trim(); },
  wordgamesEditing: editingLine,
  wordgamesMenu: menu,
  wordgamesRefused() { say('refused'); },
};
