// Playing with phones, in Debian's chromium (headless, driven by playwright-core) through a
// nats-server that the test starts on 127.0.0.1: the big screen's page and four phones
// (isMobile, one opened as http://party.test/, a page without a secure context) play motorad
// and a story of one's own to their ends with every word from the phones; the big screen's
// canvas at each read and at its end is the native console's for the same words in the same
// order, and each phone shows the told story. A number given as "twelve" is refused on the
// phone with the console's answer; the keyboard takes an ask back; a phone and the big screen
// reloaded in the middle; forged, replayed and malformed messages and words no typist could
// type reach nothing; and a client that hears everything on the broker hears no word in clear.
//   node party_test.mjs SITE_FOLDER REFERENCE_PROGRAM
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import { checks, launchChromium, testArguments } from './harness.mjs';
import { codePointsOf, referenceScreens as nativeScreens, screenText as nativeText }
  from './native_screens.mjs';
import { scratchFolder } from './nats_broker.mjs';
import { serveWithBroker, until as untilAsked, wait } from './party_pages.mjs';

const [site, reference] = testArguments('node party_test.mjs SITE_FOLDER REFERENCE_PROGRAM', 2);
const protocol = await import(pathToFileURL(path.resolve(site, 'party/protocol.js')).href);

const { ok, problem: fail, finish } = checks();

// ---- the native console's screens, and the canvas read back ----

const PALETTE = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
const font = zlib.gunzipSync(fs.readFileSync(path.join(site, 'default8x16.psf.gz')))
  .subarray(4, 4 + 256 * 16);
const codePoints = codePointsOf(reference);
const bytesOf = protocol.typedBytes(codePoints);

// The native console's screen at each key wait of `game` (a name or a .story file) typed on
// the code page bytes of `keys`.
const referenceScreens = (game, keys) => nativeScreens(reference, game, keys);

// Runs in the page: the canvas's cells, where the page says it drew them, as the indexes of
// their pixels' palette colours.
function canvasCells({ width, palette }) {
  Module.wordgamesPage.drawInPhase(1);  // blinking text on, the cursor off
  const g = Module.wordgamesPage.geometry();
  const canvas = document.getElementById('screen');
  const { data, width: canvasWidth } =
    canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  const cells = [];
  for (let row = 0; row < 25; ++row) {
    for (let column = 0; column < width; ++column) {
      const x0 = g.x + column * g.cellWidth, y0 = g.y + row * g.cellHeight;
      const pixels = [];
      for (let y = 0; y < 16; ++y) {
        for (let x = 0; x < 8; ++x) {
          const at = ((y0 + y * g.yScale) * canvasWidth + x0 + x * g.xScale) * 4;
          pixels.push(palette.indexOf((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]));
        }
      }
      cells.push(pixels);
    }
  }
  return cells;
}

// The differences between the canvas and a native screen: each cell must show its glyph in
// its colours (a blank or a full glyph as one colour).
async function screenProblems(page, expected) {
  const shown = await page.evaluate(canvasCells, { width: expected.width, palette: PALETTE });
  const problems = [];
  for (let i = 0; i < 25 * expected.width; ++i) {
    const code = expected.cells[i * 2], attribute = expected.cells[i * 2 + 1];
    const fg = attribute & 15, bg = (attribute >> 4) & 7;
    const want = [];
    for (let y = 0; y < 16; ++y) {
      for (let x = 0; x < 8; ++x) want.push(font[code * 16 + y] & (0x80 >> x) ? fg : bg);
    }
    if (shown[i].some((colour, at) => colour !== want[at])) {
      problems.push(`row ${Math.floor(i / expected.width) + 1} column ${i % expected.width + 1}`);
    }
  }
  return problems;
}

// The text rows of a native screen, for reading what it shows.
const screenText = (screen) => nativeText(screen, codePoints);

// ---- a listener on the broker ----

// A plain NATS client on the broker's client port that hears every subject (">") and can
// publish: what anyone on the broker could see and send.
function listenToEverything(port) {
  const heard = [];
  const socket = net.connect(port, '127.0.0.1');
  let buffer = Buffer.alloc(0);
  socket.on('data', (data) => {
    buffer = Buffer.concat([buffer, data]);
    for (;;) {
      const end = buffer.indexOf('\r\n');
      if (end < 0) return;
      const line = buffer.subarray(0, end).toString('latin1');
      if (line.startsWith('MSG ')) {
        const parts = line.split(' ');
        const size = Number(parts[parts.length - 1]);
        if (buffer.length < end + 2 + size + 2) return;
        heard.push({ subject: parts[1], data: Buffer.from(buffer.subarray(end + 2, end + 2 + size)) });
        buffer = buffer.subarray(end + 2 + size + 2);
        continue;
      }
      if (line === 'PING') socket.write('PONG\r\n');
      buffer = buffer.subarray(end + 2);
    }
  });
  socket.write('CONNECT {"verbose":false,"pedantic":false}\r\nSUB > 1\r\n');
  return {
    heard,
    publish(subject, bytes) {
      socket.write(Buffer.concat([Buffer.from(`PUB ${subject} ${bytes.length}\r\n`),
        Buffer.from(bytes), Buffer.from('\r\n')]));
    },
    close() { socket.end(); },
  };
}

// ---- the pages ----

// This test waits for many quick steps: each is asked after every 20 ms, for at most 10 s.
const until = (label, check) => untilAsked(label, check, 10000, 20);

async function openHost(browser, address, files = []) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await context.newPage();
  page.on('pageerror', (error) => fail(`big screen: page error: ${error.message}`));
  await page.goto(address);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.wordgamesPage);
  if (files.length) {
    await page.setInputFiles('#story', files);
    await wait(200);
  }
  return { context, page };
}

const keyWaits = (page) => page.evaluate(() => Module.wordgamesPage.keyWaits);

async function openPhone(browser, address, name, index) {
  const context = await browser.newContext({
    isMobile: true, hasTouch: true, deviceScaleFactor: 3, viewport: { width: 390, height: 844 },
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => fail(`phone ${name}: page error: ${error.message}`));
  await page.goto(address);
  await page.fill('#phone-name', name);
  await page.press('#phone-name', 'Enter');
  await page.waitForFunction(() => window.wordgamesPhone !== undefined);
  return { context, page, name, index };
}

// The slots a phone shows now, each with its field's kind.
const phoneSlots = (phone) => phone.page.evaluate(() =>
  [...document.querySelectorAll('input[data-slot]')].map((field) => field.dataset.slot));

async function give(phone, slot, word) {
  const field = `input[data-slot="${slot}"]`;
  await phone.page.fill(field, word);
  await phone.page.press(field, 'Enter');
}

// Words for every slot, as players might give them: letters of the code page beyond ASCII too.
const TEXTS = ['Zoë', 'crème brûlée', 'Ünal', 'señor', 'blue', 'ice', 'gold', '"salt, pepper"',
  'Ça va', 'naïve', 'tart', 'sun', 'moon', 'rain', 'ruby', 'kale', 'ox', 'élan', 'pâté', 'fig'];
function wordFor(slot, index) {
  if (slot.kind === 'integer') return String((index * 37) % 500 + 1);
  const text = TEXTS[index % TEXTS.length];
  // A quoted word takes nothing after its closing quote.
  return index < TEXTS.length ? text : `${text.replace(/"/g, '')}${index}`.replace(',', '');
}
const codePage = (word) => Array.from(protocol.wordBytes(word, bytesOf).bytes);

// The story's groups as the big screen was told them, once the story started.
const toldGroups = (host) => host.page.evaluate(() =>
  JSON.parse(sessionStorage.getItem('wordgames.party.host')).dealer.groups);
const hostReading = (host) => host.page.evaluate(() =>
  window.wordgamesHost ? window.wordgamesHost.reading() : null);

// ---- the plays ----

async function motorad(browser, address, phoneAddresses, listener) {
  const host = await openHost(browser, address);
  const loaded = (page) => page.evaluate(() =>
    performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname));
  await until('the module', async () => (await loaded(host.page)).includes('/wordgames.wasm'));
  const before = (await loaded(host.page)).filter((name) => /\/(lib|party)\//.test(name));
  if (before.length) fail(`the page loaded ${before.join(', ')} before a party opened`);
  await host.page.click('#party');
  await host.page.waitForSelector('#party-room:not([hidden])');
  const join = await host.page.textContent('#party-address');
  if (!/#join=[A-Za-z0-9_-]{64}$/.test(join)) fail(`the room screen shows no join address: ${join}`);
  const fragment = join.slice(join.indexOf('#'));
  const names = ['Ann', 'Bea', 'Cy', 'Dot'];
  const phones = [];
  for (let i = 0; i < names.length; ++i) {
    phones.push(await openPhone(browser, phoneAddresses[i] + fragment, names[i], i));
  }
  const phoneLoaded = await loaded(phones[1].page);
  const games = phoneLoaded.filter((name) => /wordgames\.(wasm|js)$|sw\.js$/.test(name));
  if (games.length || !phoneLoaded.includes('/lib/nats.js')) {
    fail(`a phone loaded ${games.join(', ') || 'no broker client'}`);
  } else {
    ok('the broker\'s client and the cipher load only with a party; a phone loads no games');
  }
  await until('the players on the room screen', () => host.page.evaluate((count) =>
    document.querySelectorAll('#party-players li').length === count, names.length));
  const shownNames = await host.page.$$eval('#party-players li', (items) => items.map((item) => item.textContent));
  if (shownNames.join() !== names.join()) fail(`the room screen lists ${shownNames}`);
  else ok('the room screen lists the four players by name');
  const qr = await host.page.$('#party-qr canvas');
  if (!qr) fail('the room screen has no QR code');

  // Enter on the room screen starts the games; the menu is the native menu.
  await host.page.keyboard.press('Enter');
  await until('the menu', async () => (await keyWaits(host.page)) >= 1);
  let waits = await keyWaits(host.page);
  await host.page.keyboard.type('3');
  const groups = await until('the story told its groups', () => toldGroups(host));
  const slots = groups.flatMap((group) => group.slots);
  const words = slots.map((slot, index) => wordFor(slot, index));
  // The keyboard takes the sixth ask back and types the word itself.
  const takenBack = 5;
  const keys = [];
  for (const word of words) keys.push(...codePage(word), 13);
  keys.push(13, 13);  // the story's Enter prompts
  if (process.env.PARTY_DEBUG) console.log(JSON.stringify(slots), JSON.stringify(words));
  const screens = referenceScreens("motorad", keys);
  // The native key wait at the start of each read: after the Enter of the word before.
  const readStarts = [0];
  let at = 0;
  for (const word of words) { at += codePage(word).length + 1; readStarts.push(at); }
  const dealtTo = new Map();
  for (const phone of phones) {
    for (const slot of await until(`${phone.name}'s asks`, async () => {
      const shown = await phoneSlots(phone);
      return shown.length ? shown : null;
    })) dealtTo.set(slot, phone);
  }
  if (dealtTo.size !== slots.length) fail(`${dealtTo.size} of ${slots.length} asks were dealt`);
  let screensAsNative = 0, refused = false;
  for (let i = 0; i < slots.length; ++i) {
    const slot = slots[i].name;
    await until(`the read of ${slot}`, async () => (await hostReading(host)) === slot &&
                                                  (await keyWaits(host.page)) > waits);
    waits = await keyWaits(host.page);
    const problems = await screenProblems(host.page, screens[readStarts[i]]);
    if (problems.length) fail(`motorad at the read of ${slot}: ${problems.slice(0, 3).join('; ')}`);
    else screensAsNative += 1;
    const phone = dealtTo.get(slot);
    if (i === takenBack) {
      const word = words[i];
      await host.page.keyboard.type(word);
      await until(`${phone.name} loses ${slot}`, async () => !(await phoneSlots(phone)).includes(slot));
      await host.page.keyboard.press('Enter');
      ok(`the keyboard's first key at ${slot} takes the ask back from ${phone.name}'s phone`);
      continue;
    }
    if (slots[i].kind === 'integer' && !refused) {
      refused = true;
      await give(phone, slot, 'twelve');
      const refusal = `#phone-slot-${slot}-refusal`;
      await until('the refusal of "twelve"', async () =>
        /Redo from start/.test(await phone.page.textContent(refusal)));
      if (!(await phoneSlots(phone)).includes(slot)) fail('the refused number is not asked again');
      else ok(`"twelve" for ${slot} is refused on ${phone.name}'s phone with "Redo from start" and asked again`);
      if ((await hostReading(host)) !== slot) fail('the refused word reached the game');
    }
    await give(phone, slot, words[i]);
  }
  // The story: its Enter prompts on the keyboard, then each phone shows the told story.
  for (let k = 0; k < 2; ++k) {
    await until('the story\'s prompt', async () => (await keyWaits(host.page)) > waits);
    waits = await keyWaits(host.page);
    const index = readStarts[slots.length] + k;
    const problems = await screenProblems(host.page, screens[index]);
    if (problems.length) fail(`motorad's story screen ${k + 1}: ${problems.slice(0, 3).join('; ')}`);
    else screensAsNative += 1;
    if (k === 1) {
      const told = screenText(screens[index]).filter((row) => row.trim() && !/Press Enter/.test(row));
      let toldAlone = true;
      for (const phone of phones) {
        const shown = await until(`${phone.name}'s told story`, () =>
          phone.page.evaluate(() => document.getElementById('phone-story')?.textContent));
        const flat = (text) => text.replace(/\s+/g, ' ').trim();
        const missing = told.filter((row) => !flat(shown).includes(flat(row)));
        if (missing.length) fail(`${phone.name}'s phone lacks: ${missing.slice(0, 2).join(' | ')}`);
        // The story alone: not the asks and prompts printed before it.
        if (/Give me|\?\s*\?/.test(shown)) fail(`${phone.name}'s phone shows the asks before the story`);
        toldAlone &&= !missing.length && !/Give me|\?\s*\?/.test(shown);
      }
      if (toldAlone) ok('each phone shows the told story, and only the story');
    }
    await host.page.keyboard.press('Enter');
  }
  if (screensAsNative === slots.length + 2) {
    ok(`motorad with ${slots.length} words from four phones: the big screen is the native console's at every read and at its story`);
  }
  // Nothing on the broker in clear.
  const clear = Buffer.concat(listener.heard.map((message) => message.data));
  // Only words of six bytes or more: sealed bytes are random, and a three-byte word such as a
  // number turns up in some hundred kilobytes of them by chance now and then.
  const inClear = (word, encoding) => {
    const bytes = Buffer.from(word, encoding);
    return bytes.length >= 6 && clear.includes(bytes);
  };
  const leaked = [...words, ...names, 'twelve'].filter((word) =>
    inClear(word, 'utf8') || inClear(word, 'latin1'));
  if (listener.heard.length < slots.length) fail(`the listener heard only ${listener.heard.length} messages`);
  else if (leaked.length) fail(`the broker carried in clear: ${leaked.join(', ')}`);
  else ok(`a client hearing everything on the broker (${listener.heard.length} messages) hears no word or name in clear`);
  return { host, phones, fragment };
}

// The canvas's rows as text: each cell's glyph read back from its pixels (the first code of
// that glyph), for finding an entry on the menu.
const codesOfGlyph = new Map();
for (let code = 255; code >= 0; --code) {
  codesOfGlyph.set(Buffer.from(font.subarray(code * 16, code * 16 + 16)).toString('hex'), code);
}
async function canvasText(page, width = 80) {
  const shown = await page.evaluate(canvasCells, { width, palette: PALETTE });
  const rows = [];
  for (let row = 0; row < 25; ++row) {
    let text = '';
    for (let column = 0; column < width; ++column) {
      const pixels = shown[row * width + column];
      const colours = [...new Set(pixels)];
      let code = 32;
      for (const fg of colours) {
        const mask = Buffer.alloc(16);
        pixels.forEach((colour, at) => { if (colour === fg) mask[at >> 3] |= 0x80 >> (at & 7); });
        const found = codesOfGlyph.get(mask.toString('hex'));
        if (found !== undefined && colours.length === 2) code = found;
      }
      text += String.fromCodePoint(codePoints[code]);
    }
    rows.push(text);
  }
  return rows;
}

// Chooses the menu's entry that shows `title`, with Down as a player does.
async function chooseOnMenu(page, title) {
  for (let i = 0; i < 30; ++i) {
    const text = await canvasText(page);
    const pointer = text.findIndex((row) => row.includes('\u25ba'));
    if (pointer >= 0 && text[pointer].includes(title)) {
      await page.keyboard.press('Enter');
      return;
    }
    const before = await keyWaits(page);
    await page.keyboard.press('ArrowDown');
    await until('the menu moving on', async () => (await keyWaits(page)) > before);
  }
  throw new Error(`no entry "${title}" on the menu`);
}

// A member of the party that is no page: it knows the key, as anyone with the join address
// does, and sends what no phone would.
function member(party, listener, name) {
  const channel = new protocol.Channel(party);
  const player = 'a'.repeat(8) + Buffer.from(name).toString('hex').padEnd(16, '0').slice(0, 16);
  let number = 0;
  const subject = protocol.subjectOf(party);
  const send = (message) => listener.publish(subject, channel.seal(message));
  return {
    player, channel,
    hello() { send({ type: 'hello', player, name }); },
    word(slot, text) { number += 1; send({ type: 'word', player, number, slot, text }); },
    sealed(plain) { listener.publish(subject, channel.sealPlain(plain)); },
  };
}

// The big screen's latest state for a player, as the broker carried it.
function lastState(listener, party, player) {
  const channel = new protocol.Channel(party);
  let found = null;
  for (const message of listener.heard) {
    if (message.subject !== protocol.subjectOf(party)) continue;
    const opened = channel.open(Uint8Array.from(message.data));
    if (opened && opened.type === 'state' && opened.player === player) found = opened;
  }
  return found;
}

const OWN_STORY = 'title: Our Night\ncolors: yellow on blue\n' +
  'ask: Give me a word...\nword: thing\nask: Give me a number...\nnumber: count\n' +
  'ask: And two more words...\nwords: first second\nask: Give me a place...\nword: place\n' +
  'ask: Give me a food...\nword: food\nstory:\n' +
  '|{thing} {count} {first} {second} {place} {food}.\n';

async function ownStoryWithReloads(browser, address, insecure, listener) {
  const file = path.join(scratchFolder('party-story-'), 'our_night.story');
  fs.writeFileSync(file, OWN_STORY);
  const host = await openHost(browser, address,
    [{ name: 'our_night.story', mimeType: 'text/plain', buffer: Buffer.from(OWN_STORY) }]);
  await host.page.click('#party');
  await host.page.waitForSelector('#party-room:not([hidden])');
  const join = await host.page.textContent('#party-address');
  const fragment = join.slice(join.indexOf('#'));
  const party = protocol.partyOfFragment(fragment);
  const eve = await openPhone(browser, insecure + fragment, 'Eve', 0);
  const fay = await openPhone(browser, address + fragment, 'Fay', 1);
  await until('two players', () => host.page.evaluate(() =>
    document.querySelectorAll('#party-players li').length === 2));
  await host.page.keyboard.press('Enter');
  await until('the menu', async () => (await keyWaits(host.page)) >= 1);
  await chooseOnMenu(host.page, 'Our Night');
  const words = { thing: 'Ünal', count: '42', first: 'crème', second: 'brûlée', place: 'Çannes',
    food: 'pâté' };
  const order = ['thing', 'count', 'first', 'second', 'place', 'food'];
  const keys = [];
  for (const slot of order) keys.push(...codePage(words[slot]), 13);
  keys.push(13, 13);
  const screens = referenceScreens(file, keys);
  await until('the read of thing', async () => (await hostReading(host)) === 'thing');
  await wait(300);  // the read's screen shown

  // A late member (the key in hand) gets an ask no one began, and sends what no typist types.
  const mal = member(party, listener, 'Mal');
  mal.hello();
  const malAsk = await until('the late member\'s ask', () => {
    const state = lastState(listener, party, mal.player);
    return state && state.asks.length ? state.asks[0].slots[0].name : null;
  });
  const hostile = ['a\u0003b', 'a\u0000b', 'line\rbreak', '\u001b[2J', 'x'.repeat(300), '€uro',
    '\u0007', 'tab\there'];
  for (const text of hostile) mal.word(malAsk, text);
  mal.sealed(Uint8Array.of(0xc3, 0x28, 0xff));  // invalid UTF-8, sealed with the key
  const stranger = member({ id: party.id, key: protocol.newParty().key }, listener, 'Sly');
  stranger.word('thing', 'forged');
  // A message of Eve's phone heard again.
  const evePlayer = await eve.page.evaluate(() => window.wordgamesPhone.player);
  const opener = new protocol.Channel(party);
  const replayed = listener.heard.find((message) => {
    if (message.subject !== protocol.subjectOf(party)) return false;
    const opened = opener.open(Uint8Array.from(message.data));
    return opened && opened.type === 'hello' && opened.player === evePlayer;
  });
  listener.publish(protocol.subjectOf(party), replayed.data);
  const counts = await until('the drops counted', async () => {
    const shown = await host.page.evaluate(() => window.wordgamesHost.counts());
    return shown && shown.forged >= 1 && shown.replayed >= 1 && shown.malformed >= 1 ? shown : null;
  });
  await until('the refusals told', () => {
    const state = lastState(listener, party, mal.player);
    return state && state.taken === hostile.length;
  });
  const state = lastState(listener, party, mal.player);
  if (!state.asks[0].slots[0].refusal) fail('the hostile words were not refused');
  const untouched = await screenProblems(host.page, screens[0]);
  if ((await hostReading(host)) !== 'thing' || untouched.length) {
    fail(`a hostile message reached the game: ${untouched.slice(0, 3).join('; ')}`);
  } else {
    ok(`forged (${counts.forged}), replayed (${counts.replayed}) and malformed (${counts.malformed}) ` +
       'messages dropped and counted; a break key, control codes, 300 characters and a euro sign ' +
       'refused; the game untouched');
  }
  // The late member gives its word properly.
  mal.word(malAsk, words[malAsk]);

  const slotsOf = async (phone) => (await phoneSlots(phone));
  const owner = async (slot) => {
    if (slot === malAsk) return null;
    if ((await slotsOf(eve)).includes(slot)) return eve;
    if ((await slotsOf(fay)).includes(slot)) return fay;
    return undefined;
  };
  let reloadedPhone = false, reloadedHost = false;
  for (const slot of order) {
    await until(`the read of ${slot}`, async () => (await hostReading(host)) === slot ||
      (slot === malAsk));
    if (slot === malAsk) continue;
    const phone = await until(`the phone asked for ${slot}`, async () => (await owner(slot)) || null);
    if (slot === 'first') {
      // The keyboard takes this one back, with an edit: after the reload below, its keys are
      // typed again as they came.
      await host.page.keyboard.type('crèmx');
      await host.page.keyboard.press('Backspace');
      await host.page.keyboard.type('e');
      await until(`${phone.name} loses first`, async () => !(await phoneSlots(phone)).includes('first'));
      await host.page.keyboard.press('Enter');
      continue;
    }
    await give(phone, slot, words[slot]);
    if (!reloadedPhone && phone === fay) {
      // Reloaded at once after sending: the word is sent again from the phone's storage.
      reloadedPhone = true;
      await fay.page.reload();
      await fay.page.waitForFunction(() => window.wordgamesPhone !== undefined);
    }
    if (slot === 'second' && !reloadedHost) {
      reloadedHost = true;
      await until('second taken', async () => (await hostReading(host)) !== 'second');
      await host.page.reload();
      await host.page.waitForFunction(() => typeof Module !== 'undefined' && Module.wordgamesPage &&
                                            window.wordgamesHost);
      await until('the menu after the reload', async () => (await keyWaits(host.page)) >= 1);
      await chooseOnMenu(host.page, 'Our Night');
    }
  }
  // The story's two Enter prompts; its screen is the native console's for the same words.
  const last = screens.length - 1;
  let waits = null;
  for (const index of [last - 1, last]) {
    // The flow runs on to its key wait before the page hears anything: at 'reply', the
    // prompt's screen is shown.
    await until('the story\'s prompt', async () => (await hostReading(host)) === 'reply' &&
                                                  (waits === null || (await keyWaits(host.page)) > waits));
    waits = await keyWaits(host.page);
    const problems = await screenProblems(host.page, screens[index]);
    if (problems.length) fail(`our own story's screen ${index}: ${problems.slice(0, 3).join('; ')}`);
    if (index === last) {
      const told = `${words.thing} ${words.count} ${words.first} ${words.second} ${words.place} ${words.food}.`;
      for (const phone of [eve, fay]) {
        const shown = await until(`${phone.name}'s told story`, () =>
          phone.page.evaluate(() => document.getElementById('phone-story')?.textContent));
        if (!shown.includes(told.replace(' 42 ', '  42  '))) fail(`${phone.name} shows: ${shown}`);
      }
      ok('a story of ones own with a phone and the big screen reloaded in the middle (a word of ' +
         'the keyboard\'s among those typed again) ends with every word given once, its screens ' +
         'the native console\'s, the told story on each phone');
    }
    await host.page.keyboard.press('Enter');
    await wait(100);
  }
}

const served = await serveWithBroker(site, ['party.test']);
const { address } = served;
const listener = listenToEverything(served.clientPort);
const browser = await launchChromium([`--host-resolver-rules=MAP party.test 127.0.0.1`]);
const insecure = `http://party.test:${served.port}/`;
try {
  try {
    await motorad(browser, address, [insecure, address, address, address], listener);
  } catch (error) { fail(error.stack); }
  try {
    await ownStoryWithReloads(browser, address, insecure, listener);
  } catch (error) { fail(error.stack); }
} finally {
  await browser.close();
  listener.close();
  await served.stop();
}
finish();
