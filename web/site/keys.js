// Keys and typed text from the browser to the module: keys that give no character by their
// console codes, characters as they arrive through the hidden text field, whatever the
// keyboard layout, input method or on-screen keyboard.
import { KEY, MOD } from './tables.js';

// The browser's names of keys that give no character.
const NAMED = {
  ArrowUp: KEY.up, ArrowDown: KEY.down, ArrowLeft: KEY.left, ArrowRight: KEY.right,
  Home: KEY.home, End: KEY.end, Insert: KEY.insert, Delete: KEY.delete, PageUp: KEY.pageUp,
  PageDown: KEY.pageDown, Backspace: KEY.backspace, Clear: KEY.keypad5,
  PrintScreen: KEY.printScreen, Pause: KEY.pause, ScrollLock: KEY.scrollLock,
  NumLock: KEY.numLock, CapsLock: KEY.capsLock,
};
// Ctrl with these gives the control codes 1 to 31.
const CONTROL_KEYS = /^[a-zA-Z[\\\]^_]$/;

const typing = document.getElementById('typing');
let sink = null;  // (key, mods, isCharacter) into the module, once it runs
let beforeStart = null;
// A key pressed while only the first screen is there, before the page listens: kept for it.
let keptKey = null;

// `send` takes each key once the games run; until then `callback` hears the first key.
export function connectKeys(send) { sink = send; }
export function disconnectKeys() { sink = null; }
export function onKeyBeforeStart(callback) {
  beforeStart = callback;
  if (keptKey) callback(keptKey);
  keptKey = null;
}

function send(key, mods, isCharacter) {
  if (sink) sink(key, mods, isCharacter);
}

function modifiers(event) {
  return (event.shiftKey ? MOD.shift : 0) | (event.altKey ? MOD.alt : 0) |
         (event.ctrlKey ? MOD.ctrl : 0);
}

function onKeyDown(event) {
  if (!sink) {
    if (event.key !== 'Tab' && !event.metaKey) event.preventDefault();
    if (beforeStart) beforeStart(event); else keptKey ??= event;
    return;
  }
  if (event.isComposing) return;
  const mods = modifiers(event);
  const key = event.key;
  let handled = true;
  if (key === 'Enter') send(13, 0, true);
  else if (key === 'Escape') send(27, 0, true);
  else if (key === 'Tab') send(event.shiftKey ? KEY.shiftTab : 9, 0, !event.shiftKey);
  else if (/^F([1-9]|1[0-2])$/.test(key)) send(KEY.f1 + Number(key.slice(1)) - 1, mods, false);
  else if (key in NAMED) send(NAMED[key], mods, false);
  else if (key === 'Cancel') send(KEY.pause, MOD.ctrl, false);  // Ctrl+Break on a PC keyboard
  else if (event.ctrlKey && !event.altKey && CONTROL_KEYS.test(key)) {
    send(key.toUpperCase().charCodeAt(0) - 64, 0, true);  // Ctrl+C is the break key
  } else if (event.ctrlKey && !event.altKey && (key === '2' || key === '@')) {
    send(0, 0, true);
  } else handled = false;
  // Typed characters come through the text field's input, whatever the keyboard layout.
  if (handled) event.preventDefault();
}

// What was typed into the field since the last look; a screen reader's side may keep the
// edited line there and tell only what is new (useTypedText).
let typedText = () => {
  const text = typing.value;
  typing.value = '';
  return text;
};
export function useTypedText(read) { typedText = read; }

function takeTyped() {
  const text = typedText();
  if (!sink) return;
  for (const character of text) {
    const code = character.codePointAt(0);
    if (code === 10) send(13, 0, true); else send(code, 0, true);
  }
}

export function focusTyping() { typing.focus(); }

typing.addEventListener('keydown', onKeyDown);
// A key pressed before the typing field has its focus (the page still arriving) is taken too.
window.addEventListener('keydown', (event) => {
  if (event.target !== document.body && event.target !== document.documentElement) return;
  typing.focus();
  onKeyDown(event);
});
typing.addEventListener('input', (event) => { if (!event.isComposing) takeTyped(); });
typing.addEventListener('compositionend', takeTyped);
typing.addEventListener('blur', () => setTimeout(() => {
  if (document.activeElement === document.body) typing.focus();
}, 0));
