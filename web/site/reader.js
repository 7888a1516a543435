// The page for a screen reader, beside the drawn screen: the screen's rows as text in the
// accessibility tree, a polite live region that says each printed item once (at the menu only
// the entry in the bar when it moves, and the message about the last choice), the hidden text
// field holding the line being edited and its cursor, labelled with what is asked. What the
// program prints, asks and edits comes from the module (console/src/web_platform/web_reader.cpp),
// never from the canvas.
'use strict';

// Code page 437 as text: the symbols of the low codes, then page.js's table above 127.
const CP437_LOW = '\u0000☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼';
const SAID_KEPT = 200;  // announcements kept in the live region, the oldest dropped

function cp437Text(bytes) {
  let text = '';
  for (const byte of bytes) {
    if (byte < 32) text += CP437_LOW[byte];
    else if (byte === 127) text += '⌂';
    else if (byte < 128) text += String.fromCharCode(byte);
    else text += CP437_HIGH[byte - 128];
  }
  return text;
}

// Box drawing, shades and blocks (0xB0-0xDF): a picture of lines, not text to read.
const isDrawing = (byte) => byte >= 0xb0 && byte <= 0xdf;

// A printed line as said: without drawing characters and the blanks at its ends; empty when
// nothing of it is worth saying (a bare "?" is the prompt the text field's label says better).
function spoken(bytes) {
  const text = cp437Text(bytes.filter((byte) => !isDrawing(byte) && byte >= 32)).trim();
  return text === '?' ? '' : text;
}

const reader = (() => {
  const canvas = document.getElementById('screen');
  const rows = document.getElementById('rows');
  const said = document.getElementById('said');
  const typing = document.getElementById('typing');
  const message = document.getElementById('message');

  let pending = [];     // bytes printed since the last key wait
  let lastLine = '';    // the last printed line worth saying, for the text field's label
  let partial = [];     // the printed line not yet ended
  let ask = '', askNumber = false, askCount = 0, askEntry = 'word';
  let menuTold = null;  // the menu's bar and message told since the last key wait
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
    for (const byte of bytes) {
      pending.push(byte);
      if (byte === 10) continue;
      if (byte === 13) {
        const line = spoken(partial);
        if (line) lastLine = line;
        partial = [];
      } else {
        partial.push(byte);
      }
    }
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
    for (let row = 0; row < 25; ++row) {
      const bytes = [];
      for (let column = 0; column < frame.width; ++column) bytes.push(frame.cells[(row * 80 + column) * 2]);
      const text = cp437Text(bytes.map((byte) => (isDrawing(byte) ? 32 : byte))).trim();
      if (text) texts.push(text);
    }
    const items = rows.children;
    texts.forEach((text, i) => {
      if (i < items.length) {
        if (items[i].textContent !== text) items[i].textContent = text;
      } else {
        const item = document.createElement('div');
        item.setAttribute('role', 'listitem');
        item.textContent = text;
        rows.append(item);
      }
    });
    while (rows.children.length > texts.length) rows.lastElementChild.remove();
    canvas.setAttribute('aria-label', `The games' screen: ${texts.length ? texts[0] : 'blank'}`);
  }

  function label() {
    if (editing) {
      const counted = askCount > 1 || /\b([2-9]|\d\d+)\b/.test(ask);
      return (ask || 'Type a line') + (counted ? `, ${askEntry} ${askCount}` : '');
    }
    return atMenu ? `Menu: ${menuEntry}. Press its number, or Up and Down, and Enter`
                  : 'Keys for the games';
  }

  return {
    printed,
    asking(promptBytes, number) {
      const prompt = spoken(promptBytes);
      const now = prompt || lastLine;
      askCount = now === ask ? askCount + 1 : 1;
      ask = now;
      askNumber = number;
      askEntry = askNumber ? 'number' : 'word';
    },
    editing(isEditing, lineBytes, cursor) {
      editing = isEditing;
      shownLine = isEditing ? cp437Text(lineBytes) : '';
      shownCursor = isEditing ? cursor : 0;
    },
    menu(entryBytes, message) {
      menuTold = { entry: cp437Text(entryBytes).replace(/\s+/g, ' ').trim(), message };
    },
    refused() { say('refused'); },
    // The program waits for a key with this screen shown.
    keyWait(frame) {
      if (menuTold) {
        // The menu draws its whole list at every key: only what changed is said.
        pending = [];
        const arriving = !atMenu;
        if (menuTold.message && (arriving || menuTold.message !== menuMessage)) {
          for (const line of menuTold.message.split('\n')) say(line);
        }
        if (arriving || menuTold.entry !== menuEntry) say(menuTold.entry);
        // Also readable in full on the page, not cut to the menu's bar.
        message.textContent = menuTold.message;
        atMenu = true;
        menuEntry = menuTold.entry;
        menuMessage = menuTold.message;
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
    },
    // What was typed into the text field since the module last set it, which is put back: the
    // line shown there is the module's, not the browser's.
    takeTyped() {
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
    },
  };
})();

Object.assign(Module, {
  wordgamesPrinted: reader.printed,
  wordgamesAsking: reader.asking,
  wordgamesEditing: reader.editing,
  wordgamesMenu: reader.menu,
  wordgamesRefused: reader.refused,
});
window.wordgamesReader = reader;
