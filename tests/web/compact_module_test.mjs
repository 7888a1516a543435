// The compacting of the party's npm modules (web/compact_module.mjs), under node, with Debian's
// JavaScript parser:   node tests/web/compact_module_test.mjs
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import test from 'node:test';
import { compactModule } from '../../web/compact_module.mjs';

const acorn = createRequire(import.meta.url)('/usr/share/nodejs/acorn/dist/acorn.js');
const compact = (code) => compactModule(acorn, code, 'case.js');

// Each source, and what it must become: where a line break or a space is the meaning, it stays.
const CASES = [
  ['comments and indentation go', 'let a = 1; // one\n/* two */\n  a += 2;\n', 'let a=1;\na+=2;\n'],
  ['a return before a line break returns nothing', 'function f() {\n  return\n    42;\n}\n',
   'function f(){\nreturn\n42;\n}\n'],
  ['a line break in a comment is one', 'let a = 1, b = 2, c = 3;\na /*\n*/ ++b\n',
   'let a=1,b=2,c=3;\na\n++b\n'],
  ['signs and words stay apart', 'let a = 1, b = 2;\nb = a + +b - -a;\nlet x = typeof a;\n',
   'let a=1,b=2;\nb=a+ +b- -a;\nlet x=typeof a;\n'],
  ['a number before a dot stays a number', 'const s = 1 .toString();\n', 'const s=1 .toString();\n'],
  ['a division before a regular expression', 'const a = 4, g = 2;\nconst r = a / /x/.source.length / g;\n',
   'const a=4,g=2;\nconst r=a/ /x/.source.length/g;\n'],
  ['a template keeps its text', 'const n = 2;\nconst t = `a  ${ n }  // b`;\n', 'const n=2;\nconst t=`a  ${n}  // b`;\n'],
  ['optional chaining and big numbers', 'const o = null;\nconst v = o?.x ?? 10n;\n', 'const o=null;\nconst v=o?.x??10n;\n'],
  ['a licence header stays', '// Copyright (c) Someone\n// MIT licence\n\nexport const a = 1; // mine\n',
   '// Copyright (c) Someone\n// MIT licence\nexport const a=1;\n'],
  ['a kept comment within', 'export const a = 1;\n/*! keep me */\nexport const b = 2;\n',
   'export const a=1; /*! keep me */\nexport const b=2;\n'],
  ['other opening comments go', '/**\n * Does things.\n */\nexport const a = 1;\n', 'export const a=1;\n'],
];

for (const [name, source, expected] of CASES) {
  test(name, () => {
    const out = compact(source);
    assert.equal(out, expected);
    assert.equal(compact(out), out);
  });
}

test('a module that does not parse is refused with its name', () => {
  assert.throws(() => compact('const = 1;'), /^Error: case\.js: Unexpected token/);
});
