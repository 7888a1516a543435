// The page's first moments: the title screen drawn with the font as soon as it is here, and
// only then the rest of the page (page.js and what it imports: the bar's controls, the
// reader, the plain page, sound, printer echo, the player's files, the games' module), so that
// none of it holds the title back. keys.js listens from the start: a key pressed meanwhile
// waits for the page. The first screen is of three kinds: the drawn title, the plain page, or a
// phone joining a party (which draws no title). Few modules, each fetched at once: the
// browser's six connections to a host are all the first screen's.
import './keys.js';
import * as screen from './screen.js';

export const TITLE = 'W O R D   G A M E S';
export const PRESS_A_KEY = 'Press a key to play';
export const TITLE_LINES = [TITLE, '', PRESS_A_KEY];

export const joining = /^#join=/.test(location.hash);

// Whether this is the plain page: asked for by ?plain=1 (or ?plain=0), else as the switch on
// the bar last left it, kept in the browser's storage for later visits. Read once, when first
// asked: the storage's first reading waits on the browser, for milliseconds.
const PLAIN_KEY = 'wordgames.plain';
let plainPage = null;

export function plainChosen() {
  if (plainPage !== null) return plainPage;
  const params = new URLSearchParams(location.search);
  if (params.has('plain')) {
    plainPage = params.get('plain') === '1';
  } else {
    try { plainPage = localStorage.getItem(PLAIN_KEY) === '1'; } catch (error) { plainPage = false; }  // no storage
  }
  return plainPage;
}

export function keepPlainChoice(plain) {
  try { localStorage.setItem(PLAIN_KEY, plain ? '1' : '0'); } catch (error) { /* full */ }
}

// The page in the plain page's style, the drawn screen hidden.
export function takePlainStyle() { document.body.classList.add('plain'); }

// The font as index.html's first script fetched it; rejected with what went wrong, which
// the page says.
export const fontLoaded = joining ? null : screen.loadFont(window.wordgamesFont);

function loadPage() {
  import('./page.js').catch((error) => import('./controls.js').then(({ report }) => {
    report('The page did not load:', `${error.message}.`);
  }));
}

// The title is drawn before the plain page's choice is read (from the browser's storage, which
// is slow to answer at first); the plain page hides it before the browser shows it.
function showTitle() {
  screen.showMessage(TITLE_LINES);
  if (plainChosen()) takePlainStyle();
}

// The page comes whatever becomes of the title (a font that did not load, it says so).
if (fontLoaded) fontLoaded.then(showTitle, () => {}).finally(loadPage);
else loadPage();
