// Whether this is the plain page: asked for by ?plain=1 (or ?plain=0), else as the switch on
// the bar last left it, kept in the browser's storage for later visits. Read once, when first
// asked: the storage's first reading waits on the browser, for milliseconds.
const STORAGE_KEY = 'wordgames.plain';
let chosen = null;

export function plainChosen() {
  if (chosen !== null) return chosen;
  const params = new URLSearchParams(location.search);
  if (params.has('plain')) {
    chosen = params.get('plain') === '1';
  } else {
    try { chosen = localStorage.getItem(STORAGE_KEY) === '1'; } catch (error) { chosen = false; }  // no storage
  }
  return chosen;
}

export function keepPlainChoice(plain) {
  try { localStorage.setItem(STORAGE_KEY, plain ? '1' : '0'); } catch (error) { /* full */ }
}

// The page in the plain page's style, the drawn screen hidden.
export function takePlainStyle() { document.body.classList.add('plain'); }
