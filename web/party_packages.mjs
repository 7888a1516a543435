// Copies into the site's lib/ folder the files of the party's npm packages that the page's
// modules import, and the files those import in turn, without their comments and indentation
// (compact_module.mjs; licence comments stay): a file no module imports is not served. The list
// comes from the imports themselves, so it follows the code.
//   node party_packages.mjs NODE_MODULES PAGE_FOLDER SITE_FOLDER ACORN
// PAGE_FOLDER is web/site (its modules and party/'s); lib/ in SITE_FOLDER is made anew. ACORN is
// the parser's module (Debian's node-acorn, which emscripten's tools use too).
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { compactModule } from './compact_module.mjs';

const [nodeModules, pageFolder, site, acornModule] = process.argv.slice(2);
if (!acornModule) {
  console.error('usage: node party_packages.mjs NODE_MODULES PAGE_FOLDER SITE_FOLDER ACORN');
  process.exit(2);
}
const acorn = createRequire(import.meta.url)(path.resolve(acornModule));

// Where each name under lib/ comes from: a file, or a folder of a package (its files by their
// own names), and the package's licence that goes with it (qrcode-generator's is in its file's
// header).
const SOURCES = [
  { lib: 'nats.js', from: 'nats.ws/esm/nats.js', licence: ['nats.LICENSE', 'nats.ws/LICENSE'] },
  { lib: 'qrcode.mjs', from: 'qrcode-generator/dist/qrcode.mjs' },
  { lib: 'noble-ciphers/', from: '@noble/ciphers/',
    licence: ['noble-ciphers/LICENSE', '@noble/ciphers/LICENSE'] },
];

// The specifiers a module imports (static, re-exported and dynamic with a literal name), its
// comments left out: the packages' comments show imports by their npm names.
function importsOf(file) {
  const code = fs.readFileSync(file, 'utf8').replace(/\/\*[\s\S]*?\*\//g, '')
    .replace(/^\s*\/\/.*$/gm, '');
  const found = [];
  const pattern = /(?:\bfrom\s*|\bimport\s*\(\s*|\bimport\s+)(['"])([^'"\n]+)\1/g;
  for (let match; (match = pattern.exec(code));) found.push(match[2]);
  return found;
}

function fail(message) {
  console.error(`party_packages: ${message}`);
  process.exit(1);
}

const entryOf = (lib) => SOURCES.find(({ lib: name }) =>
  (name.endsWith('/') ? lib.startsWith(name) : lib === name));
function sourceOf(lib) {
  const entry = entryOf(lib);
  return entry ? path.join(nodeModules, entry.from + lib.slice(entry.lib.length)) : null;
}

const libFolder = path.join(site, 'lib');
const wanted = new Set();  // names under lib/
const pending = [];
const visit = (importer, specifier, inLib) => {
  if (!specifier.startsWith('.')) {
    if (inLib) fail(`${importer} imports "${specifier}", which a browser cannot find`);
    return;  // the page's own modules name only files of the site
  }
  const target = path.resolve(path.dirname(importer), specifier);
  const lib = path.relative(libFolder, target).split(path.sep).join('/');
  if (lib.startsWith('..')) return;  // one of the page's own files
  if (!wanted.has(lib)) {
    if (!sourceOf(lib) || !fs.existsSync(sourceOf(lib))) {
      fail(`${importer} imports lib/${lib}, which no package here has`);
    }
    wanted.add(lib);
    pending.push(lib);
  }
};

// The page's modules as they stand in the site: web/site/X is site/X.
for (const folder of ['', 'party']) {
  for (const name of fs.readdirSync(path.join(pageFolder, folder))) {
    if (!/\.m?js$/.test(name)) continue;
    const inSite = path.join(site, folder, name);
    for (const specifier of importsOf(path.join(pageFolder, folder, name))) {
      visit(inSite, specifier, false);
    }
  }
}
while (pending.length) {
  const lib = pending.pop();
  for (const specifier of importsOf(sourceOf(lib))) visit(path.join(libFolder, lib), specifier, true);
}

fs.rmSync(libFolder, { recursive: true, force: true });
for (const lib of wanted) {
  fs.mkdirSync(path.dirname(path.join(libFolder, lib)), { recursive: true });
  const code = fs.readFileSync(sourceOf(lib), 'utf8');
  fs.writeFileSync(path.join(libFolder, lib), compactModule(acorn, code, lib));
}
for (const { licence } of new Set([...wanted].map(entryOf))) {
  if (licence) fs.copyFileSync(path.join(nodeModules, licence[1]), path.join(libFolder, licence[0]));
}
