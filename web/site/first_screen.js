// The page's first moments: the title screen drawn with the font as soon as it is here, and
// only then the rest of the page (page.js and what it imports: the bar's controls, the
// reader, the plain page, sound, printer echo, the player's files, the games' module), so that
// none of it holds the title back. keys.js listens from the start: a key pressed meanwhile
// waits for the page. A phone joining a party draws no title.
import './keys.js';
import { plainChosen, takePlainStyle } from './plain_choice.js';
import * as screen from './screen.js';

export const TITLE = 'W O R D   G A M E S';
export const PRESS_A_KEY = 'Press a key to play';
export const TITLE_LINES = [TITLE, '', PRESS_A_KEY];

export const joining = /^#join=/.test(location.hash);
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

if (fontLoaded) fontLoaded.then(showTitle, () => {}).then(loadPage);
else loadPage();
