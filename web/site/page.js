// The page around the games' module, once the first screen (first_screen.js) has drawn the
// title: the module fetched, started by the first key or click, and the Module.wordgames*
// functions the module calls (console/src/web_platform). Each concern has its module:
// screen.js draws, keys.js types, sound.js sounds, printer.js keeps printer echo,
// own_files.js the player's stories, module_loader.js fetches the module, offline.js keeps the
// site for visits without a network, controls.js holds the bar that helpers add controls to.
import { addButton, addControl, report, say, showProgress } from './controls.js';
import { PRESS_A_KEY, TITLE, TITLE_LINES, fontLoaded, joining } from './first_screen.js';
import { useFocusKey } from './focus_key.js';
import { connectKeys, disconnectKeys, focusTyping, onKeyBeforeStart, useTypedText } from './keys.js';
import { LoadProblem, hashed, loadModule } from './module_loader.js';
import { BUILD } from './site_files.js';
import { keepOffline } from './offline.js';
import { openOwnFiles, ownFileRemoved, restoreOwnFiles } from './own_files.js';
import { hasPrintout, hasUnsavedPrintout, print, savePrintout, whenPrintedChanges } from './printer.js';
import * as plain from './plain.js';
import * as reader from './reader.js';
import { offerRemoval } from './remove_own.js';
import * as screen from './screen.js';
import * as sound from './sound.js';
import { CP437, OWN_FILE_SUFFIXES } from './tables.js';

const canvas = document.getElementById('screen');

let state = 'loading';  // loading, ready (waiting for the first key), running, ended, failed
let startWanted = false;
let loaded = { received: 0, total: 0 };

// For the browser tests and helpers: how often the module showed a screen and waited for a
// key, where the cells are on the canvas, and the screen drawn in a blink phase.
const page = {
  presents: 0, keyWaits: 0, lastPresent: 0,
  drawInPhase: screen.drawInPhase,
  holdPhase: screen.holdPhase,
  build: BUILD,
  geometry: screen.geometry,
  frame: screen.currentFrame,
  state: () => state,
  hasUnsavedPrintout,
  audioContext: sound.audioContext,
  recordTones: sound.recordTones,
  renderTones: sound.renderTones,
};

// ---- the page's own screens ----

function kilobytes(bytes) { return `${Math.round(bytes / 1024)} KB`; }

// A screen of the page's own, drawn and told to a screen reader: its rows, and `words` said
// (once, not at each step of a loading bar).
function showOwnScreen(lines, words) {
  screen.showMessage(lines);
  reader.ownScreen(screen.currentFrame(), words);
}

function showLoading() {
  const { received, total } = loaded;
  const width = 40, done = total ? Math.round(width * received / total) : 0;
  const words = 'Loading the games...';
  showOwnScreen([TITLE, '', words, '', '\xdb'.repeat(done) + '\xb0'.repeat(width - done), '',
                 total ? `${kilobytes(received)} of ${kilobytes(total)}` : ''], words);
}

function showTitle() {
  if (state === 'failed' || !screen.hasFont()) return;
  if (state === 'loading' && startWanted) showLoading();
  else if (state === 'loading' || state === 'ready') showOwnScreen(TITLE_LINES, PRESS_A_KEY);
}

function fail(text) {
  state = 'failed';
  showProgress(null);
  report('The games cannot start here:', `${text}.`);
  const words = 'The games cannot start: see the message above';
  if (screen.hasFont()) showOwnScreen([TITLE, '', words], words);
}

// ---- starting and ending ----

function start() {
  if (state === 'failed') return;
  startWanted = true;
  sound.startAudio();  // browsers start sound only from a key or a click
  if (state === 'loading') { showTitle(); return; }
  if (state !== 'ready') return;
  state = 'running';
  say('');
  connectKeys((key, mods, isCharacter) => {
    if (partyKeyWatch) partyKeyWatch(key, mods, isCharacter);
    Module._wordgames_key(key, mods, isCharacter ? 1 : 0);
  });
  Module.callMain(plain.active ? ['--plain'] : []);
}

// After the menu has ended, a key starts the games again with a fresh page; the browser asks
// first where a printout is not saved.
function again() { location.reload(); }

onKeyBeforeStart(() => { if (state === 'ended') again(); else start(); });
canvas.addEventListener('pointerdown', (event) => {
  event.preventDefault();
  focusTyping();
  if (state === 'ended') again(); else if (state !== 'running') start();
});

window.addEventListener('beforeunload', (event) => {
  if (!hasUnsavedPrintout()) return undefined;
  event.preventDefault();
  event.returnValue = '';  // the browser asks whether to leave with the printout unsaved
  return '';
});

// ---- the controls ----

addButton({
  id: 'full', label: 'Full screen', title: 'Full screen (F11 also works)',
  onClick() {
    if (document.fullscreenElement) document.exitFullscreen?.();
    else document.documentElement.requestFullscreen?.({ navigationUI: 'hide' });
    focusGame();
  },
});

const openInput = document.createElement('input');
Object.assign(openInput, { id: 'story', type: 'file', accept: OWN_FILE_SUFFIXES.join(','), multiple: true, hidden: true });
addButton({
  id: 'open', label: 'Open a story or quiz\u2026',
  title: `Open a ${OWN_FILE_SUFFIXES.join(' or ')} file of your own; it stays in this browser`,
  onClick() { openInput.click(); },
});
addControl(openInput);
offerRemoval({ running: () => state === 'running', back: focusGame });

const saveButton = addButton({
  id: 'save', label: 'Save printout', hidden: true,
  onClick() { savePrintout(); focusGame(); },
});
whenPrintedChanges(() => {
  saveButton.hidden = !hasPrintout();
  saveButton.classList.toggle('unsaved', hasUnsavedPrintout());
});

async function takeOwnFiles(files) {
  const names = await openOwnFiles(files);
  if (names.length) {
    say(`Opened ${names.join(', ')}: on the menu's list ` +
        (state === 'running' ? 'when it shows again' : 'when you start'));
  }
  focusGame();
}
openInput.addEventListener('change', (event) => {
  takeOwnFiles([...event.target.files]);  // a copy: the list empties with the field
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
  takeOwnFiles([...event.dataTransfer.files]);
});

// A window too small for 80 columns (a phone held upright): the plain page, or a turn.
const smallOffer = document.getElementById('small');
screen.whenLaidOut((layout) => {
  const frame = screen.currentFrame();
  smallOffer.hidden = !(layout.tooSmall && (!frame || frame.width === 80));
});

// ---- playing with phones ----

// "Play with phones" opens a party (party/host.js): the room screen, then each player's words
// from their phone; a join address gets the phone's page (party/phone.js) instead of the
// games. Their modules, the broker's client and the cipher load only then.
let partyKeyWatch = null, partyHears = null, moduleIsReady = null;
const moduleReady = new Promise((resolve) => { moduleIsReady = resolve; });
const codePoints = Array.from(CP437, (character) => character.codePointAt(0));
const HOST_KEY = 'wordgames.party.host';

function openParty() {
  import('./party/host.js').then((host) => host.openParty({
    module: () => window.Module, moduleReady, codePoints,
    typeKey: (key, mods, isCharacter) => Module._wordgames_key(key, mods, isCharacter ? 1 : 0),
    startGames: start, focusGames: focusGame, say,
    watchKeys: (watch) => { partyKeyWatch = watch; },
    hearModule: (calls) => { partyHears = calls; },
  }), (error) => report('Playing with phones failed:', `${error.message}.`));
}

if (!joining) {
  addButton({
    id: 'party', label: 'Play with phones', onClick: openParty,
    title: 'Each player gives their words from their own phone',
  });
  // The big screen's address from tools/play --web --room, and a party's big screen reloaded.
  try {
    if (/^#host=[A-Za-z0-9_-]+$/.test(location.hash)) {
      sessionStorage.setItem(HOST_KEY, JSON.stringify({ fragment: `join=${location.hash.slice(6)}` }));
      history.replaceState(null, '', location.pathname + location.search);
    }
    if (sessionStorage.getItem(HOST_KEY) !== null) openParty();
  } catch (error) { /* no storage: no party to take up */ }
}

// ---- what the module calls ----

// What the program prints and asks, told once by the module, is heard by the page's reader (or
// its plain page) and by the party's big screen while one is open.
function heardByParty(calls) {
  const both = {};
  for (const [name, call] of Object.entries(calls)) {
    both[name] = (...args) => {
      call(...args);
      if (partyHears && partyHears[name]) partyHears[name](...args);
    };
  }
  return both;
}

window.Module = {
  noInitialRun: true,
  printErr: (text) => console.error(text),
  onRuntimeInitialized() {
    restoreOwnFiles(Module.FS);
    moduleIsReady();
  },
  onAbort(what) { fail(`the games stopped (${what})`); },
  wordgamesEnded() {
    state = 'ended';
    disconnectKeys();
    const words = hasUnsavedPrintout()
      ? 'The games have ended. Save the printout, or press a key to start again.'
      : 'The games have ended: press a key to start again.';
    say(words);
    reader.ended(screen.currentFrame(), words);
    plain.ended();
  },
  wordgamesPresent(bytes) {
    screen.show(screen.frameFromBytes(bytes));
    page.presents += 1;
    page.lastPresent = performance.now();
  },
  wordgamesKeyWait() {
    page.keyWaits += 1;
    reader.keyWait(screen.currentFrame());
  },
  wordgamesBell: sound.bell,
  wordgamesPrint(bytes, pieceEnded) {
    print(bytes);
    if (pieceEnded && hasPrintout()) say('Printer echo ended: save the printout');
  },
  wordgamesToneBegin: sound.toneBegin,
  wordgamesTone: sound.tone,
  wordgamesToneHalt: sound.toneHalt,
  wordgamesPage: page,
  wordgamesOwnFileRemoved: ownFileRemoved,
  ...heardByParty(reader.moduleCalls),
  ...heardByParty(plain.setUp({ start, ring: sound.bell })),
};
useTypedText(reader.takeTyped);
useFocusKey(focusGame);

// The game's focus: the drawn screen's text field, or the plain page's line.
function focusGame() {
  if (plain.active) plain.focus(); else focusTyping();
}

// The games: the title screen (drawn by the first screen already) with its words told to a
// screen reader, then the module.
function loadGames() {
  const titleShown = fontLoaded.then(showTitle, (error) => {
    report('The font did not load:', `default8x16.psf.gz (${error.message}).`);
  });
  // The module after the title: its script and compiling would hold the title back, as would
  // the layout that focusing the typing field asks for.
  titleShown.then(() => focusGame()).then(() => loadModule(window.Module, (received, total) => {
    loaded = { received, total };
    showProgress(received, total);
    if (startWanted && state === 'loading') showLoading();
  }).then(() => {
    showProgress(null);
    if (state !== 'loading') return;
    state = 'ready';
    if (startWanted) start(); else showTitle();
  }, (error) => {
    fail(error instanceof LoadProblem ? error.message : `the games' module did not load (${error.message})`);
  }));
}

// A phone that joins a party needs neither the games' module nor their offline copy (the
// service worker would fetch every file of the site).
if (joining) {
  import('./party/phone.js').then((phone) => phone.startPhone({ codePoints }),
    (error) => report('Joining failed:', `${error.message}.`));
} else {
  loadGames();
  keepOffline();
}
