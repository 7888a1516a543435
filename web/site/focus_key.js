// The key that moves the focus from the game to the bar of controls and back. Neither the line
// editor nor the browser uses F2; Tab and Esc are the editor's, so they cannot leave the game.
export const FOCUS_KEY = 'F2';

const bar = document.getElementById('bar');

// `game` focuses the game (the drawn screen's text field, or the plain page's line).
export function useFocusKey(game) {
  // Before the game's own key handling sees it.
  document.addEventListener('keydown', (event) => {
    if (event.key !== FOCUS_KEY) return;
    event.preventDefault();
    event.stopPropagation();
    if (bar.contains(document.activeElement)) {
      game();
    } else {
      const first = [...bar.querySelectorAll('button, label')].find((control) => !control.hidden);
      first?.focus();
    }
  }, true);
}
