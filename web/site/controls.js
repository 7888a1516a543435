// The page's bar of controls and its words to the player. Helpers add their controls here:
// addControl puts a button (or any element) on the bar, in the order added.
const bar = document.getElementById('bar');
const status = document.getElementById('status');
const notice = document.getElementById('notice');
const progress = document.getElementById('progress');

export function addControl(element) {
  bar.insertBefore(element, status);
  return element;
}

// A button on the bar; hidden ones wait to be shown with element.hidden = false.
export function addButton({ id, label, title, onClick, hidden = false }) {
  const button = document.createElement('button');
  button.type = 'button';
  if (id) button.id = id;
  button.textContent = label;
  if (title) button.title = title;
  button.hidden = hidden;
  button.addEventListener('click', onClick);
  return addControl(button);
}

// A passing word on the bar.
export function say(text) { status.textContent = text; }

// A problem the player must know of, over the screen, until its cause is gone: no key clears
// it.
export function report(heading, text) {
  const strong = document.createElement('strong');
  strong.textContent = heading;
  notice.replaceChildren(strong, ` ${text}`);
  notice.hidden = false;
}

export function clearReport() {
  notice.hidden = true;
  notice.textContent = '';
}

export function reported() { return !notice.hidden; }

// The module's download: received of total bytes, or null when it is done.
export function showProgress(received, total) {
  if (received === null) { progress.hidden = true; return; }
  progress.hidden = false;
  progress.max = total;
  progress.value = Math.min(received, total);
  progress.title = `The games: ${Math.round(received / 1024)} of ${Math.round(total / 1024)} KB`;
}
