// The page's first moments: the title screen drawn with the font as soon as it is here, and
// only then the rest of the page (page.js and what it imports: the bar's controls, the
// reader, the plain page, sound, printer echo, the player's files, the games' module), so that
// none of it holds the title back. keys.js listens from the start: a key pressed meanwhile
// waits for the page. The plain page and a phone joining a party draw no title.
import './keys.js';
import { plainChosen } from './plain_choice.js';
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

if (fontLoaded && !plainChosen) {
  fontLoaded.then(() => screen.showMessage(TITLE_LINES), () => {}).then(loadPage);
} else {
  loadPage();
}
