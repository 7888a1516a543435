// The plain page: the games in plain lines, as `--plain` plays them on a terminal, for a screen
// reader, a braille display, a magnifier or a phone held upright. The printed lines are real
// text in the page's own readable style; each line is typed in a real text field, which the
// page hands to the module when Enter ends it, as a terminal in its own line mode does. The
// melody still sounds. Asked for by ?plain=1, or by the switch on the bar, which is kept.
import { addButton } from './controls.js';
import { keepPlainChoice, plainChosen, takePlainStyle } from './first_screen.js';
import { cp437Text } from './reader.js';

export const active = plainChosen();

const area = document.getElementById('plain');
const lines = document.getElementById('lines');
const begin = document.getElementById('plain-start');
let current = null;  // the line being printed, not yet ended
let field = null;    // the text field of the line the program waits for
let lineWaits = 0;
let bell = () => {};
let startGames = () => {};

const toggle = addButton({
  id: 'plain-switch', label: 'Plain page',
  title: 'The games as plain lines of text, large and reflowing; kept for later visits',
  onClick() {
    keepPlainChoice(!active);
    const address = new URL(location.href);
    address.searchParams.set('plain', active ? '0' : '1');
    location.assign(address);
  },
});
toggle.setAttribute('aria-pressed', String(active));

function ensureCurrent() {
  if (!current) {
    current = document.createElement('p');
    lines.append(current);
  }
  return current;
}

function text(bytes) {
  for (const byte of bytes) {
    if (byte === 13) continue;
    if (byte === 10) {
      ensureCurrent();
      current = null;
    } else if (byte === 7) {
      bell();
    } else if (byte >= 32) {
      ensureCurrent().append(cp437Text([byte]));
    }
  }
}

// The field becomes text of its line, as a terminal shows what was typed.
function closeField(line, label, input) {
  const typed = input.value;
  line.replaceChildren(label.textContent + typed);
  field = null;
  return typed;
}

// The typed line goes to the module, and its line ends.
function hand(line, label, input) {
  const typed = closeField(line, label, input);
  if (line === current) current = null;
  for (const character of typed) Module._wordgames_line_character(character.codePointAt(0));
  Module._wordgames_line_character(10);
}

// The program waits for a line: a text field after what the line printed so far, which is
// its label.
function lineWait() {
  lineWaits += 1;
  if (field) return;  // the field is already there
  const line = ensureCurrent();
  const prompt = line.textContent;
  const label = document.createElement('label');
  label.textContent = prompt;
  const input = document.createElement('input');
  Object.assign(input, { type: 'text', autocomplete: 'off', spellcheck: false });
  input.setAttribute('aria-label', prompt.trim() || 'Type a line and press Enter');
  line.replaceChildren(label, input);
  field = input;
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      hand(line, label, input);
    } else if (event.ctrlKey && (event.key === 'c' || event.key === 'C') &&
               input.selectionStart === input.selectionEnd) {
      // The break, as the terminal's interrupt key, which forgets the line being typed: what
      // the program prints next follows on its line, and the next wait has a field of its own.
      event.preventDefault();
      closeField(line, label, input);
      Module._wordgames_key(3, 0, 1);
    }
  });
  input.focus();
}

// `start` starts the games, `ring` rings the bell; the module's calls for the plain page.
export function setUp({ start, ring }) {
  startGames = start;
  bell = ring;
  if (!active) return {};
  takePlainStyle();
  area.hidden = false;
  // The drawn screen's text field takes no keys here.
  document.getElementById('typing').disabled = true;
  begin.addEventListener('click', () => {
    begin.hidden = true;
    startGames();
  });
  begin.focus();
  return { wordgamesPlainText: text, wordgamesLineWait: lineWait };
}

export function focus() { (field || (begin.hidden ? toggle : begin)).focus(); }

export function ended() {
  if (!active) return;
  begin.textContent = 'Start again';
  begin.hidden = false;
  begin.addEventListener('click', () => location.reload());
  begin.focus();
}

// For the browser tests: the lines as they read (typed lines included), and the line waits.
window.wordgamesPlain = {
  get lineWaits() { return lineWaits; },
  lines() { return [...lines.children].map((line) => line.textContent); },
};
