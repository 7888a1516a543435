// The native console's screens for the browser tests to hold the page against, from the
// reference program (build/bin/web_reference_screens, tests/web/reference_screens.cpp): the
// code point of each byte's glyph, a game's screen at each of its key waits, and a screen's
// rows as text.
import { execFileSync } from 'node:child_process';

export const codePointsOf = (reference) =>
  JSON.parse(execFileSync(reference, ['--code-page'], { encoding: 'utf8' }));

// The screens at the key waits of `game` (a name or a .story file) played on `keys`: the
// program's key notation as a string, or the code page's bytes (given on its standard input).
// A game given fewer keys than it waits for ends with a complaint: with `partial`, the screens
// up to there; without, an error.
export function referenceScreens(reference, game, keys, { partial = false } = {}) {
  const bytes = typeof keys !== 'string';
  let output;
  try {
    output = execFileSync(reference, [game, bytes ? '-' : keys], {
      input: bytes ? Buffer.from(keys) : undefined, encoding: 'latin1', maxBuffer: 1 << 28,
      stdio: [bytes ? 'pipe' : 'ignore', 'pipe', partial ? 'ignore' : 'pipe'],
    });
  } catch (error) {
    if (!partial) throw new Error(`${reference} ${game} did not end as a game ends: ${error.message}`);
    output = error.stdout;
  }
  return output.trim().split('\n').map((line) => {
    const [width, border, cursorRow, cursorColumn, cursorShape, cells] = line.split(' ');
    return {
      width: Number(width), border: Number(border), cursorRow: Number(cursorRow),
      cursorColumn: Number(cursorColumn), cursorShape: Number(cursorShape),
      cells: Buffer.from(cells, 'hex'),
    };
  });
}

// A screen's 25 rows as text, each without its trailing blanks.
export function screenText(screen, codePoints) {
  const rows = [];
  for (let row = 0; row < 25; ++row) {
    let text = '';
    for (let column = 0; column < screen.width; ++column) {
      text += String.fromCodePoint(codePoints[screen.cells[(row * screen.width + column) * 2]]);
    }
    rows.push(text.trimEnd());
  }
  return rows;
}
