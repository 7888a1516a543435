// The big screen's side of a party: opened by "Play with phones", it shows the room screen (the
// QR code and the join address, the players by name, "Press Enter to start") over the games'
// screen, deals a story's asks to the phones that joined, checks each word with the console's
// own conversion and types it in at its read, as the keyboard would. A reload of the page
// opens the same party again from the tab's storage and plays on: the story chosen again gets
// back its deal and the words already given.
import { Dealer } from './dealer.js';
import { Allowance, MAX_MESSAGE_BYTES, MAX_PLAYERS, messageBytes } from './limits.js';
import { joinSite, openLink } from './link.js';
import { joinFragment, newParty, partyOfFragment, typedBytes, wordBytes } from './protocol.js';

const STORAGE = 'wordgames.party.host';
const BROADCAST_MS = 4000;  // each phone is told its state again this often, lest one was lost
const PLAYER_ID = /^[0-9a-f]{16,32}$/;
const MAX_NAME = 40;

let party = null;  // the open party: { fragment, dealer, link, hooks, ... }

// Whether this tab has a party to take up again after a reload.
export function hasSavedParty() {
  try { return sessionStorage.getItem(STORAGE) !== null; } catch (error) { return false; }
}

function save() {
  try {
    sessionStorage.setItem(STORAGE, JSON.stringify({
      fragment: party.fragment, dealer: party.dealer.save(),
    }));
  } catch (error) { /* storage full or refused: the party plays on without it */ }
}

// The phones' address: the site where they reach it (party.json's "join" when the big screen
// is at another), with the party in its fragment.
function joinAddress() {
  return `${party.joinSite}#${party.fragment}`;
}

function showJoinAddress() {
  document.getElementById('party-address').textContent = joinAddress();
  drawQrCode(document.getElementById('party-qr'), joinAddress());
}

// ---- the room screen ----

function element(tag, attributes, ...children) {
  const made = document.createElement(tag);
  Object.assign(made, attributes || {});
  made.append(...children);
  return made;
}

async function drawQrCode(target, text) {
  const { default: qrcode } = await import('../lib/qrcode.mjs');
  const code = qrcode(0, 'M');
  code.addData(text);
  code.make();
  const count = code.getModuleCount(), quiet = 4, size = count + 2 * quiet;
  const canvas = element('canvas', { width: size, height: size, className: 'party-qr' });
  canvas.setAttribute('role', 'img');
  canvas.setAttribute('aria-label', 'QR code of the join address');
  const context = canvas.getContext('2d');
  context.fillStyle = '#fff';
  context.fillRect(0, 0, size, size);
  context.fillStyle = '#000';
  for (let row = 0; row < count; ++row) {
    for (let column = 0; column < count; ++column) {
      if (code.isDark(row, column)) context.fillRect(column + quiet, row + quiet, 1, 1);
    }
  }
  target.replaceChildren(canvas);
}

function styleRoomScreen() {
  if (document.getElementById('party-style')) return;
  document.head.append(element('style', { id: 'party-style', textContent: `
    #party-room { position: absolute; inset: 0 0 2.2em 0; z-index: 5; display: flex;
      align-items: center; justify-content: center; background: rgba(0, 0, 0, 0.6); }
    #party-room[hidden] { display: none; }
    #party-room .box { background: #0000aa; color: #aaaaaa; border: 4px double #ffffff;
      font: 18px/1.3 monospace; padding: 1em 2em; max-width: 56em; }
    #party-room h2 { color: #ffffff; font: inherit; text-align: center; margin: 0 0 0.8em; }
    #party-room .join { display: flex; gap: 1.5em; align-items: center; }
    #party-room .party-qr { width: 14em; height: 14em; image-rendering: pixelated; }
    #party-room .address { color: #ffff55; word-break: break-all; font-size: 14px; }
    #party-room ul { margin: 0.4em 0; padding-left: 1.5em; color: #ffffff; }
    #party-room .start { color: #ffffff; text-align: center; margin-top: 1em; }
    #party-room .start button { font: inherit; background: #aaaaaa; color: #000;
      border: 0; padding: 0.1em 1em; }
    #party-room .problem { color: #ff5555; }
    #party-room li .skip { font: inherit; font-size: 14px; margin-left: 1em; background: #aaaaaa;
      color: #000; border: 0; }
  ` }));
}

function buildRoomScreen() {
  styleRoomScreen();
  const players = element('ul', { id: 'party-players' });
  const none = element('p', { id: 'party-none', textContent: 'No one has joined yet.' });
  const qr = element('div', { id: 'party-qr' });
  const address = element('p', { className: 'address', id: 'party-address' });
  const keyboard = element('input', { type: 'checkbox', id: 'party-keyboard' });
  keyboard.addEventListener('change', () => {
    party.dealer.keyboardPlays = keyboard.checked;
    save();
  });
  const startButton = element('button', { type: 'button', id: 'party-start',
    textContent: 'Press Enter to start' });
  startButton.addEventListener('click', startParty);
  const problem = element('p', { className: 'problem', id: 'party-problem' });
  problem.setAttribute('role', 'alert');
  const box = element('div', { className: 'box' },
    element('h2', { textContent: 'P L A Y   W I T H   P H O N E S' }),
    element('div', { className: 'join' }, qr, element('div', {},
      element('p', { textContent: 'Scan the code with each phone, or open this address:' }),
      address)),
    element('p', { textContent: 'Players:' }), none, players,
    element('label', {}, keyboard, ' The keyboard takes a turn too'),
    problem,
    element('p', { className: 'start' }, startButton));
  const room = element('div', { id: 'party-room' }, box);
  room.setAttribute('role', 'dialog');
  room.setAttribute('aria-label', 'Play with phones');
  room.addEventListener('keydown', (event) => {
    if (event.target === keyboard && event.key !== 'Enter') return;
    if (event.target.classList.contains('skip') && event.key === 'Enter') return;  // its click
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      startParty();
    }
  });
  document.body.append(room);
  return room;
}

// The focus after a Skip button went (its player's words all given or skipped): the first
// Skip left, or the start.
function focusNextSkip() {
  (party.room.querySelector('button.skip') || document.getElementById('party-start')).focus();
}

function showPlayers() {
  const list = document.getElementById('party-players');
  if (!list) return;
  // The list is drawn again whenever a word comes: a Skip that had the keyboard's focus keeps
  // it, for its player.
  const focused = list.contains(document.activeElement) ? document.activeElement.dataset.player
    : undefined;
  // Two players of one name are told apart by the order they joined in: "Ann", "Ann (2)".
  const seen = new Map();
  list.replaceChildren(...party.dealer.players.map((player) => {
    const count = (seen.get(player.name) || 0) + 1;
    seen.set(player.name, count);
    const shown = count === 1 ? player.name : `${player.name} (${count})`;
    const item = element('li', {}, shown);
    // A player who stopped answering is skipped: the keyboard gives their words.
    const left = party.dealer.started ? party.dealer.leftOf(player.id) : 0;
    if (left > 0) {
      const skip = element('button', { type: 'button', className: 'skip',
        textContent: `Skip (${left} word${left === 1 ? '' : 's'} to give)` });
      skip.setAttribute('aria-label',
        `Skip ${shown}: the keyboard gives their ${left} word${left === 1 ? '' : 's'}`);
      skip.dataset.player = player.id;
      skip.addEventListener('click', () => skipPlayer(player.id));
      item.append(' ', skip);
    }
    return item;
  }));
  if (focused !== undefined) {
    const again = [...list.querySelectorAll('button.skip')]
      .find((button) => button.dataset.player === focused);
    if (again) again.focus(); else focusNextSkip();
  }
  document.getElementById('party-none').hidden = party.dealer.players.length > 0;
  document.getElementById('party-keyboard').checked = party.dealer.keyboardPlays;
  party.hooks.say(`Playing with ${party.dealer.players.length} phone` +
                  (party.dealer.players.length === 1 ? '' : 's'));
}

// The broker out of reach: said on the room screen and to assistive technology; the story goes
// on with the keyboard, and the phones' words come when it is back.
const BROKER_LOST = 'The broker is out of reach: the phones wait, and the party goes on when it is back.';
function brokerLost(lost) {
  const problem = document.getElementById('party-problem');
  if (lost) {
    problem.textContent = BROKER_LOST;
    party.hooks.say(BROKER_LOST);
  } else if (problem.textContent === BROKER_LOST) {
    problem.textContent = '';
    party.hooks.say('The broker is back: the phones play on.');
  }
}

export function showRoomScreen() {
  if (!party) return;
  party.room.hidden = false;
  showPlayers();  // the words each player has still to give, as they are now
  document.getElementById('party-start').focus();
}

function startParty() {
  party.room.hidden = true;
  party.dealer.started = true;
  save();
  broadcast();
  party.hooks.startGames();
  party.hooks.focusGames();
}

// ---- the phones ----

function tell(id) {
  party.link.send(party.dealer.stateFor(id));
}

function broadcast() {
  for (const player of party.dealer.players) tell(player.id);
}

function changed() {
  save();
  showPlayers();
  broadcast();
}

// A player skipped: their asks come back to the keyboard, and their phone is told.
function skipPlayer(id) {
  if (!party.dealer.skip(id)) return;
  save();
  showPlayers();
  tell(id);
  // The button went with the player's words: the next one, or the start, keeps the focus.
  if (!party.room.contains(document.activeElement)) focusNextSkip();
}

function checkWord(kind, bytes) {
  const module = party.hooks.module();
  const buffer = module._wordgames_party_word();
  module.HEAPU8.set(bytes, buffer);
  const kinds = { text: 0, integer: 1, real: 2 };
  const answer = module._wordgames_party_check(kinds[kind] ?? 0, bytes.length);
  return module.UTF8ToString(answer);
}

// A word's bytes typed in as the keyboard types them, then Enter, after the flow has gone on
// to wait for the read's keys.
function typeWord(bytes) {
  const codePoints = party.codePoints;
  setTimeout(() => {
    for (const byte of bytes) party.hooks.typeKey(codePoints[byte], 0, true);
    party.hooks.typeKey(13, 0, true);
  }, 0);
}

// The keyboard's keys at a read before a reload, typed again as they came.
function typeKeys(keys) {
  setTimeout(() => {
    for (const [key, mods, isCharacter] of keys) party.hooks.typeKey(key, mods, isCharacter);
  }, 0);
}

// A phone refused, and told why (limits.js has the words it shows).
function refuse(player, reason) {
  party.link.send({ type: 'refused', player, reason });
}

// Whether a phone is within its messages a second; over it, it is told once, when it starts.
function withinRate(player) {
  if (party.allowances.size > 4 * MAX_PLAYERS) party.allowances.clear();  // made-up players
  let allowance = party.allowances.get(player);
  if (!allowance) {
    allowance = new Allowance();
    party.allowances.set(player, allowance);
  }
  if (allowance.take(performance.now())) {
    allowance.told = false;
    return true;
  }
  if (!allowance.told) refuse(player, 'fast');
  allowance.told = true;
  return false;
}

function heard(message) {
  const dealer = party.dealer;
  if (typeof message.player !== 'string' || !PLAYER_ID.test(message.player)) return;
  if (message.type !== 'hello' && message.type !== 'word') return;  // the big screen's own kinds
  if (!withinRate(message.player)) return;
  if (messageBytes(message) > MAX_MESSAGE_BYTES) {
    refuse(message.player, 'long');
    return;
  }
  if (message.type === 'hello') {
    const name = typeof message.name === 'string' ?
      message.name.normalize('NFC').replace(/[\u0000-\u001f\u007f-\u009f]/g, '').trim()
        .slice(0, MAX_NAME) : '';
    if (!name) return;
    if (dealer.players.length >= MAX_PLAYERS &&
        !dealer.players.some((player) => player.id === message.player)) {
      refuse(message.player, 'full');
      return;
    }
    dealer.join(message.player, name);
    changed();
  } else if (message.type === 'word') {
    if (!dealer.players.some((player) => player.id === message.player)) return;
    if (typeof message.slot !== 'string' || typeof message.text !== 'string') return;
    const { bytes, refusal } = message.text.length > 4 * 255
      ? { refusal: 'At most 255 characters fit on the line.' }
      : wordBytes(message.text, party.bytesOf);
    const typed = dealer.word(message.player, message.number, message.slot, bytes || null,
                              refusal || '', checkWord);
    if (typed) typeWord(typed);
    if (!party.room.hidden) showPlayers();
    save();
    tell(message.player);
  }
}

// ---- what the module tells ----

// What the module tells the page (console/src/web_platform/web_asks.cpp and its printed text),
// heard beside the page's own reader: the story's asks, the slot of each read, what is printed.
function hearModule(hooks) {
  // Code page 437 bytes with "\r\n" line ends, as the screen shows them.
  const told = (bytes) => {
    if (!party.afterAsks) return;
    for (const byte of bytes) {
      if (byte === 10) party.told += '\n';
      else if (byte !== 13) party.told += String.fromCodePoint(party.codePoints[byte]);
    }
  };
  hooks.hearModule({
    wordgamesAsks(groups) {
      party.dealer.asks(groups);
      party.afterAsks = false;
      party.told = '';
      changed();
    },
    wordgamesReading(slot) {
      const dealer = party.dealer;
      if (slot in dealer.owner) {
        // The told story is what is printed after the last word: not the asks and prompts.
        party.afterAsks = true;
        party.told = '';
        const typed = dealer.read(slot);
        if (typed && typed.word) typeWord(typed.word);
        if (typed && typed.keys) typeKeys(typed.keys);
        return;
      }
      dealer.read(slot);
      if (party.afterAsks && party.told !== dealer.told) {
        dealer.told = party.told;
        changed();
      }
    },
    wordgamesPrinted: told,
    wordgamesPlainText: told,
  });
}

// A key of the keyboard, before it reaches the module: kept with the slot read, for a reload;
// its first at a read of a phone's ask takes the ask back, and the phone is told.
function keyboardKey(key, mods, isCharacter) {
  const dealer = party.dealer;
  const kept = dealer.reading !== null && dealer.owner[dealer.reading] !== undefined;
  const from = dealer.keyboardKey([key, mods, isCharacter]);
  if (from !== null) tell(from);
  if (kept) save();
}

// Opens the party (a new one, or the tab's own after a reload) and shows the room screen.
// hooks: { module() (the module, once loaded), moduleReady (a promise), typeKey(key, mods,
// isCharacter), startGames(), focusGames(), watchKeys(callback), hearModule(calls) (the module's
// calls of the page by name, heard beside the page's own), say(text), codePoints (the code
// point of each byte's glyph) }.
export async function openParty(hooks) {
  if (party) { showRoomScreen(); return; }
  let saved = null;
  try { saved = JSON.parse(sessionStorage.getItem(STORAGE)); } catch (error) { saved = null; }
  const fragment = saved && partyOfFragment(saved.fragment) ? saved.fragment :
    joinFragment(newParty());
  party = {
    fragment, hooks, dealer: new Dealer(saved && saved.dealer), link: null, room: null,
    codePoints: hooks.codePoints, bytesOf: typedBytes(hooks.codePoints),
    afterAsks: false, told: '', joinSite: `${location.origin}${location.pathname}`,
    allowances: new Map(),
  };
  party.dealer.reading = null;
  save();
  party.room = buildRoomScreen();
  showJoinAddress();
  joinSite().then((site) => {
    if (site === party.joinSite) return;
    party.joinSite = site;
    showJoinAddress();
  });
  showPlayers();
  hooks.watchKeys(keyboardKey);
  hearModule(hooks);
  try {
    party.link = await openLink(partyOfFragment(fragment), heard, (status) => {
      if (status === 'disconnect') brokerLost(true);
      if (status === 'reconnect') {
        brokerLost(false);
        broadcast();
      }
    });
  } catch (error) {
    document.getElementById('party-problem').textContent =
      `The phones cannot join: ${error.message || error}`;
    party.link = { send() {}, channel: null, close() {} };
  }
  setInterval(broadcast, BROADCAST_MS);
  broadcast();
  // The big screen leaving ends the party: the phones are told (and, should this message not
  // get out, find it silent). A reload takes the party up again and tells them their asks.
  addEventListener('pagehide', () => party.link.send({ type: 'ended' }));
  if (saved && saved.dealer && saved.dealer.started) {
    party.room.hidden = true;  // a reload plays on: the menu, for the story to be chosen again
    hooks.startGames();
  } else {
    showRoomScreen();
  }
}

// For the browser tests: the slot being read, and what the party dropped, and why.
window.wordgamesHost = {
  reading: () => (party ? party.dealer.reading : null),
  counts: () => (party && party.link && party.link.channel ? { ...party.link.channel.counts } : null),
};
