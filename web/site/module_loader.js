// Fetches and starts the games' module: the .wasm read with its bytes counted for a loading
// bar, checked to be of the page's own build (an id the build writes into both), compiled
// while the glue script arrives. Works whether the host compresses the files or not.
import { BUILD, FILES } from './site_files.js';

const BUILD_SECTION = 'wordgames.build';

export class LoadProblem extends Error {}

export function hashed(name) {
  const file = FILES[name];
  return file ? `${name}?v=${file.hash}` : name;
}

async function fetchCounted(name, onProgress) {
  let response;
  try {
    response = await fetch(hashed(name));
  } catch (error) {
    throw new LoadProblem(`${name} could not be fetched (${error.message})`);
  }
  if (!response.ok) throw new LoadProblem(`${name} did not load: ${response.status} ${response.statusText}`.trim());
  // The size as built: a host that compresses sends fewer bytes, and the browser counts them
  // decompressed.
  const total = FILES[name] ? FILES[name].size : Number(response.headers.get('content-length')) || 0;
  const reader = response.body.getReader();
  const pieces = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    pieces.push(value);
    received += value.length;
    onProgress(received, Math.max(total, received));
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const piece of pieces) { bytes.set(piece, at); at += piece.length; }
  return bytes;
}

async function compileChecked(bytes) {
  let compiled;
  try {
    compiled = await WebAssembly.compile(bytes);
  } catch (error) {
    throw new LoadProblem(`wordgames.wasm is not a module this browser can run (${error.message})`);
  }
  const sections = WebAssembly.Module.customSections(compiled, BUILD_SECTION);
  const id = sections.length ? new TextDecoder().decode(sections[0]) : '(none)';
  if (id !== BUILD) {
    throw new LoadProblem(`the games' module is of another build (${id}, the page is ${BUILD}): ` +
                          'the site is being updated; reload the page in a moment');
  }
  return compiled;
}

function loadScript(name) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = hashed(name);
    script.onload = resolve;
    script.onerror = () => reject(new LoadProblem(`${name} did not load`));
    document.body.appendChild(script);
  });
}

// Loads the module into `Module` (emscripten's settings and the page's callbacks); resolves
// when its runtime is ready, rejects with a LoadProblem that says what failed.
export function loadModule(Module, onProgress) {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') {
    return Promise.reject(new LoadProblem('this browser has no WebAssembly, which the games need'));
  }
  return new Promise((resolve, reject) => {
    const compiled = fetchCounted('wordgames.wasm', onProgress).then(compileChecked);
    compiled.catch(reject);
    Module.instantiateWasm = (imports, receive) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module)))
        .catch((error) => reject(error instanceof LoadProblem ? error
          : new LoadProblem(`the games' module did not start (${error.message})`)));
      return {};
    };
    const ready = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = () => { if (ready) ready(); resolve(); };
    const aborted = Module.onAbort;
    Module.onAbort = (what) => {
      reject(new LoadProblem(`the games' module stopped: ${what}`));
      if (aborted) aborted(what);
    };
    loadScript('wordgames.js').catch(reject);
  });
}
