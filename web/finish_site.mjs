// The site's last build step: the module put in the site with its build id, and the files that
// name every file of the site by its content's hash.
//   node finish_site.mjs MODULE_FOLDER PAGE_FOLDER SERVICE_WORKER SITE_FOLDER
// - wordgames.wasm gets a custom section "wordgames.build" holding the build id (a hash of the
//   module as linked), which the page checks against its own before it runs the module;
// - site_files.js tells the page the build id and each file's hash and size;
// - index.html gets an import map that names each of the page's modules by its hash;
// - sw.js, the service worker, is that list and web/service_worker.js.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [moduleFolder, pageFolder, workerFile, site] = process.argv.slice(2);
const hash = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 16);
const write = (name, bytes) => {  // whole or not at all: a stopped build leaves no half file
  fs.writeFileSync(path.join(site, `${name}.part`), bytes);
  fs.renameSync(path.join(site, `${name}.part`), path.join(site, name));
};

const wasm = fs.readFileSync(path.join(moduleFolder, 'wordgames.wasm'));
const glue = fs.readFileSync(path.join(moduleFolder, 'wordgames.js'));
const build = hash(Buffer.concat([wasm, glue]));

// A custom section: id 0, its size, the name's size and the name, then the contents.
function leb128(value) {
  const bytes = [];
  do {
    let byte = value & 0x7f;
    value >>>= 7;
    if (value) byte |= 0x80;
    bytes.push(byte);
  } while (value);
  return Buffer.from(bytes);
}
const name = Buffer.from('wordgames.build'), contents = Buffer.from(build);
const body = Buffer.concat([leb128(name.length), name, contents]);
write('wordgames.wasm', Buffer.concat([wasm, Buffer.from([0]), leb128(body.length), body]));
write('wordgames.js', glue);

const generated = new Set(['index.html', 'sw.js', 'site_files.js']);
// Every file of the site, its folders' (the party's modules, the packages they load) included.
const files = fs.readdirSync(site, { recursive: true })
  .filter((file) => !generated.has(file) && !file.endsWith('.part') &&
                    fs.statSync(path.join(site, file)).isFile())
  .map((file) => file.split(path.sep).join('/')).sort();
const entries = {};
for (const file of files) {
  const bytes = fs.readFileSync(path.join(site, file));
  entries[file] = { hash: hash(bytes), size: bytes.length };
}
const list = (object) => Object.entries(object)
  .map(([file, { hash: h, size }]) => `  '${file}': { hash: '${h}', size: ${size} },\n`).join('');

const siteFiles = '// Made by the build: the site\'s build id and each file\'s content hash and size.\n' +
  `export const BUILD = '${build}';\nexport const FILES = Object.freeze({\n${list(entries)}});\n`;
write('site_files.js', siteFiles);
entries['site_files.js'] = { hash: hash(siteFiles), size: Buffer.byteLength(siteFiles) };

// The page's modules by their hashes: a reload never mixes files of two builds from a cache.
const imports = {};
for (const [file, { hash: h }] of Object.entries(entries)) {
  if (/\.m?js$/.test(file) && file !== 'wordgames.js') imports[`./${file}`] = `./${file}?v=${h}`;
}
let page = fs.readFileSync(path.join(pageFolder, 'index.html'), 'utf8');
const marker = "<!-- the build puts the import map of the page's files here -->";
const FIRST = 'first_screen.js';
const entry = `<script type="module" src="${FIRST}">`;
if (!page.includes(marker) || !page.includes(entry)) {
  console.error(`finish_site: index.html has no place for the import map or no ${FIRST}`);
  process.exit(1);
}
// The modules a module imports as it is evaluated (not those it imports later, with import()),
// and theirs: all the page's own, found beside it.
function staticImports(file, found = new Set()) {
  found.add(file);
  const text = fs.readFileSync(path.join(site, file), 'utf8');
  for (const [, name] of text.matchAll(/^import\s[^'"]*['"]\.\/([^'"]+)['"]/gm)) {
    if (!found.has(name)) staticImports(name, found);
  }
  return found;
}
// The font and the first screen's modules fetched at once, not one import after another: the
// title waits for them all. The rest of the page is fetched after the title, as it imports
// it, so as not to hold these back.
const preloads = [`<link rel="preload" href="default8x16.psf.gz?v=${entries['default8x16.psf.gz'].hash}" as="fetch" crossorigin>`]
  .concat([...staticImports(FIRST)].map((name) => `<link rel="modulepreload" href="${imports[`./${name}`]}">`));
page = page.replace(marker, `<script type="importmap">\n${JSON.stringify({ imports }, null, 1)}\n</script>\n` +
                            preloads.join('\n'))
  .replace(entry, `<script type="module" src="${imports[`./${FIRST}`]}">`);
write('index.html', page);
entries['index.html'] = { hash: hash(page), size: Buffer.byteLength(page) };

const worker = fs.readFileSync(workerFile, 'utf8');
write('sw.js', `// Made by the build from web/service_worker.js.\nconst BUILD = '${build}';\n` +
               `const FILES = {\n${list(entries)}};\n${worker}`);
