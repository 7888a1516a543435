// Stories and quizzes of the player's own: opened or dropped on the page, kept in the
// browser's storage, and put where the menu lists them in the module's file system.
import { OWN_FILE_SUFFIXES } from './tables.js';

const FOLDER = '/home/web_user/.local/share/wordgames/stories';
const STORAGE_PREFIX = 'wordgames.story.';

let fileSystem = null;  // the module's, once it runs

function put(name, text) {
  fileSystem.mkdirTree(FOLDER);
  fileSystem.writeFile(`${FOLDER}/${name}`, text);
}

// Every file kept from earlier visits, into the module's file system.
export function restoreOwnFiles(moduleFileSystem) {
  fileSystem = moduleFileSystem;
  for (let i = 0; i < localStorage.length; ++i) {
    const key = localStorage.key(i);
    if (key.startsWith(STORAGE_PREFIX)) put(key.slice(STORAGE_PREFIX.length), localStorage.getItem(key));
  }
}

// The names of the files taken: those of a kind the menu lists only.
export async function openOwnFiles(files) {
  const names = [];
  for (const file of files) {
    if (!OWN_FILE_SUFFIXES.some((suffix) => file.name.endsWith(suffix)) || file.name.includes('/')) continue;
    const text = await file.text();
    try { localStorage.setItem(STORAGE_PREFIX + file.name, text); } catch (error) { /* full */ }
    if (fileSystem) put(file.name, text);
    names.push(file.name);
  }
  return names;
}

// The names of the files kept, in order.
export function ownFileNames() {
  const names = [];
  for (let i = 0; i < localStorage.length; ++i) {
    const key = localStorage.key(i);
    if (key.startsWith(STORAGE_PREFIX)) names.push(key.slice(STORAGE_PREFIX.length));
  }
  return names.sort();
}

// Forgets a file: from the storage, and from the module's file system, so that the menu no
// longer lists it the next time it reads its folders.
export function removeOwnFile(name) {
  localStorage.removeItem(STORAGE_PREFIX + name);
  if (!fileSystem) return;
  try { fileSystem.unlink(`${FOLDER}/${name}`); } catch (error) { /* not there */ }
}

// The menu removed a file of the player's own from the module's file system (Del on its
// entry): the storage forgets it too, so that it does not come back on the next visit.
export function ownFileRemoved(path) {
  const slash = path.lastIndexOf('/');
  if (path.slice(0, slash) === FOLDER) localStorage.removeItem(STORAGE_PREFIX + path.slice(slash + 1));
}
