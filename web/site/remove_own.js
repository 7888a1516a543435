// Removing a story or quiz of one's own: a button on the bar opens a dialog that lists them,
// each with a button that removes it.
import { addButton, say } from './controls.js';
import { ownFileNames, removeOwnFile } from './own_files.js';

const dialog = document.getElementById('own');
const list = document.getElementById('own-list');
const none = document.getElementById('own-none');

export function offerRemoval({ running, back }) {
  addButton({
    id: 'remove', label: 'Remove a story of my own\u2026',
    title: 'Remove a story or quiz of your own from this browser',
    onClick() {
      list.replaceChildren();
      for (const name of ownFileNames()) {
        const item = document.createElement('li');
        const remove = document.createElement('button');
        remove.type = 'button';
        remove.textContent = `Remove ${name}`;
        remove.addEventListener('click', () => {
          removeOwnFile(name);
          say(`Removed ${name}: off the menu's list ${running() ? 'when it shows again' : 'when you start'}`);
          item.remove();
          none.hidden = list.childElementCount > 0;
          (list.querySelector('button') || document.getElementById('own-close')).focus();
        });
        item.append(remove);
        list.append(item);
      }
      none.hidden = list.childElementCount > 0;
      dialog.showModal();
    },
  }).setAttribute('aria-haspopup', 'dialog');
  document.getElementById('own-close').addEventListener('click', () => dialog.close());
  dialog.addEventListener('close', back);
}
