// A published ES module made smaller for the site: its comments and indentation left out, each
// token as it was. A line break stays wherever the source had one between two tokens (in a
// comment too), so that semicolon insertion reads the module as before; two tokens stay apart
// only where joining them would make other tokens. Licence comments are kept: the file's
// opening comments when they name a copyright or licence, and any /*! ... */, @license or
// @preserve comment. The result is parsed again and must give the same syntax tree, or it
// fails.
//   compactModule(acorn, code, name) -> code
const LINE_BREAK = /[\n\r\u2028\u2029]/;
const ONLY_SPACE_AND_COMMENTS = /^(?:\s|\/\*[\s\S]*?\*\/|\/\/[^\n\r\u2028\u2029]*)*$/;
const WORD_CHARACTER = /[\w$\\\u0080-\uffff]/;
const OPERATOR_CHARACTER = /[+\-\/.<>!=*%&|^~?:]/;

function read(acorn, code, name) {
  const tokens = [];
  const comments = [];
  let tree;
  try {
    tree = acorn.parse(code, {
      ecmaVersion: 'latest', sourceType: 'module', onToken: tokens,
      onComment: (block, text, start, end) => comments.push({ block, start, end }),
    });
  } catch (error) {
    throw new Error(`${name}: ${error.message}`);
  }
  tokens.pop();  // the end of the file
  return { tokens, comments, tree };
}

// The tree without the places of its nodes in the text.
const shape = (tree) => JSON.stringify(tree, (key, value) =>
  (key === 'start' || key === 'end' ? undefined : typeof value === 'bigint' ? `${value}n` : value));

// Whether two tokens written side by side would be read as others ("a b", "+ +", "1 .x").
function needsSpace(before, after) {
  const a = before[before.length - 1];
  const b = after[0];
  return (WORD_CHARACTER.test(a) && WORD_CHARACTER.test(b)) ||
         (OPERATOR_CHARACTER.test(a) && OPERATOR_CHARACTER.test(b)) ||
         (/\d/.test(a) && b === '.');
}

export function compactModule(acorn, code, name) {
  const { tokens, comments, tree } = read(acorn, code, name);
  const firstToken = tokens.length ? tokens[0].start : code.length;
  const header = comments.filter(({ end }) => end <= firstToken);
  const headerKept = header.some(({ start, end }) => /copyright|licen[cs]e/i.test(code.slice(start, end)));
  const kept = comments.filter(({ block, start, end }) =>
    (headerKept && end <= firstToken) ||
    (block && /^\/\*!|@license|@preserve/.test(code.slice(start, end))));

  let out = '';
  let last = 0;
  let previous = '';
  let next = 0;  // the next kept comment
  for (const token of tokens) {
    const gap = code.slice(last, token.start);
    if (!ONLY_SPACE_AND_COMMENTS.test(gap)) throw new Error(`${name}: unread text at ${last}`);
    const text = code.slice(token.start, token.end);
    let between = '';
    for (; next < kept.length && kept[next].end <= token.start; next += 1) {
      const { block, start, end } = kept[next];
      if ((out || between) && !between.endsWith('\n')) between += ' ';
      between += code.slice(start, end) + (block ? '' : '\n');  // a line comment ends its line
    }
    if (!between.endsWith('\n')) {
      if (LINE_BREAK.test(gap)) between += out || between ? '\n' : '';
      else if (between) between += ' ';
      else if (gap && needsSpace(previous, text)) between = ' ';
    }
    out += between + text;
    if (text) previous = text;
    last = token.end;
  }
  out += '\n';

  if (shape(read(acorn, out, name).tree) !== shape(tree)) throw new Error(`${name}: compacted, it reads otherwise`);
  return out;
}
