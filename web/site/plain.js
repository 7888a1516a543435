// The plain page: the games in plain lines, as `--plain` plays them on a terminal, for a screen
// reader, a braille display, a magnifier or a phone held upright. The printed lines are real
// text in the page's own readable style; each line is typed in a real text field, which the
// page hands to the module when Enter ends it, as a terminal in its own line mode does. The
// melody still sounds. Asked for by ?plain=1, or by the switch in the controls, which is kept.
'use strict';

const PLAIN_KEY = 'wordgames.plain';

const plainPage = (() => {
  const params = new URLSearchParams(location.search);
  const active = params.has('plain') ? params.get('plain') === '1'
                                     : localStorage.getItem(PLAIN_KEY) === '1';
  const toggle = document.getElementById('plain-switch');
  toggle.setAttribute('aria-pressed', String(active));
  toggle.addEventListener('click', () => {
    const wanted = !active;
    try { localStorage.setItem(PLAIN_KEY, wanted ? '1' : '0'); } catch (error) { /* full */ }
    const address = new URL(location.href);
    address.searchParams.set('plain', wanted ? '1' : '0');
    location.assign(address);
  });

  const area = document.getElementById('plain');
  const lines = document.getElementById('lines');
  const begin = document.getElementById('plain-start');
  let current = null;  // the line being printed, not yet ended
  let field = null;    // the text field of the line the program waits for
  let lineWaits = 0;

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
        Module.wordgamesBell();
      } else if (byte >= 32) {
        ensureCurrent().append(cp437Text([byte]));
      }
    }
  }

  // The program waits for a line: a text field after what the line printed so far, which is
  // its label.
  function lineWait() {
    lineWaits += 1;
    if (field) return;  // a line already typed is still being read
    const line = ensureCurrent();
    const prompt = line.textContent;
    const label = document.createElement('label');
    label.textContent = prompt;
    const input = document.createElement('input');
    input.type = 'text';
    input.autocomplete = 'off';
    input.spellcheck = false;
    input.setAttribute('aria-label', prompt.trim() || 'Type a line and press Enter');
    line.replaceChildren(label, input);
    field = input;
    input.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        hand(line, label, input);
      } else if (event.ctrlKey && (event.key === 'c' || event.key === 'C') &&
                 input.selectionStart === input.selectionEnd) {
        event.preventDefault();  // the break, as the terminal's interrupt key
        Module._wordgames_key(3, 0, 1);
      }
    });
    input.focus();
  }

  // The typed line becomes text of its line, as a terminal shows it, and goes to the module.
  function hand(line, label, input) {
    const typed = input.value;
    line.replaceChildren(label.textContent + typed);
    if (line === current) current = null;
    field = null;
    for (const character of typed) Module._wordgames_line_character(character.codePointAt(0));
    Module._wordgames_line_character(10);
  }

  if (active) {
    document.body.classList.add('plain');
    area.hidden = false;
    begin.addEventListener('click', () => {
      begin.hidden = true;
      Module.wordgamesPage.start();
    });
    Object.assign(Module, { wordgamesPlainText: text, wordgamesLineWait: lineWait });
    // The drawn screen's text field takes no keys here.
    document.getElementById('typing').disabled = true;
    begin.focus();
  }

  return {
    active,
    get lineWaits() { return lineWaits; },
    // The lines as they read, for the tests: the text of each, typed lines included.
    lines() { return [...lines.children].map((line) => line.textContent); },
    focus() { (field || (begin.hidden ? toggle : begin)).focus(); },
    ended() {
      const line = document.createElement('p');
      line.textContent = 'The games have ended.';
      lines.append(line);
      begin.textContent = 'Start again';
      begin.hidden = false;
      begin.onclick = () => location.reload();
      begin.focus();
    },
  };
})();
window.wordgamesPlain = plainPage;
