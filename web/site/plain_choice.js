// Whether this is the plain page: asked for by ?plain=1 (or ?plain=0), else as the switch on
// the bar last left it, kept in the browser's storage for later visits.
const STORAGE_KEY = 'wordgames.plain';

function kept() {
  try { return localStorage.getItem(STORAGE_KEY); } catch (error) { return null; }  // no storage
}

const params = new URLSearchParams(location.search);
export const plainChosen = params.has('plain') ? params.get('plain') === '1' : kept() === '1';

export function keepPlainChoice(plain) {
  try { localStorage.setItem(STORAGE_KEY, plain ? '1' : '0'); } catch (error) { /* full */ }
}
