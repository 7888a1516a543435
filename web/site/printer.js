// Printer echo: the bytes the games print, kept as text to save. A printout not yet saved is
// what the page asks about before it is left.
import { CP437 } from './tables.js';

let printed = [];
let savedLength = 0;
let changed = () => {};

export function whenPrintedChanges(callback) { changed = callback; }

export function print(bytes) {
  for (const byte of bytes) printed.push(byte);
  changed();
}

export function hasPrintout() { return printed.length > 0; }
export function hasUnsavedPrintout() { return printed.length > savedLength; }

// The printout as text: code page 437 above 127, carriage returns dropped.
export function printedText() {
  let text = '';
  for (const byte of printed) {
    if (byte === 13) continue;
    text += byte >= 128 ? CP437[byte] : String.fromCharCode(byte);
  }
  return text;
}

export function savePrintout() {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([printedText()], { type: 'text/plain' }));
  link.download = 'printout.txt';
  link.click();
  URL.revokeObjectURL(link.href);
  savedLength = printed.length;
  changed();
}
