// tools/play --web --room --lan ADDRESS, on this machine's loopback only (127.0.0.2 stands for
// the room's network): the site served there and on 127.0.0.1, the broker's WebSocket there,
// taking the pages of both and no other, party.json naming the broker and the phones' site, the
// join address printed and its QR code drawn on the terminal decoding (zbarimg) to it; then in
// Debian's chromium the big screen at 127.0.0.1 shows that join address, and four phones
// opened at it play motorad to its end, every word taken once and each phone shown the story.
//   node --experimental-websocket tests/web/lan_test.mjs SITE_FOLDER
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { checks, launchChromium, testArguments } from './harness.mjs';
import { Wire, scratchFolder } from './nats_broker.mjs';
import { dealerOf, finishStory, giveShown, holdsWord, openPhone, startStory, until, wordFor }
  from './party_pages.mjs';

const [site] = testArguments('node --experimental-websocket tests/web/lan_test.mjs SITE_FOLDER', 1);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const LAN = '127.0.0.2';

const { check, finish } = checks();

// tools/play refuses what it does not take before it builds anything.
const extra = spawnSync(path.join(root, 'tools/play'), ['--web', '--room', '--lan', LAN, 'more'],
  { encoding: 'utf8' });
check(extra.status === 2 && /Usage:/.test(extra.stderr), 'tools/play refuses a word after --lan ADDRESS');

// What tools/play --web --room --lan runs once the site is built.
const serving = spawn('python3', [path.join(root, 'tools/serve_site.py'), site, '--room', '--lan', LAN],
  { stdio: ['ignore', 'pipe', 'pipe'] });
let printed = '', problems = '';
serving.stdout.on('data', (chunk) => { printed += chunk; });
serving.stderr.on('data', (chunk) => { problems += chunk; });
const stopped = new Promise((resolve) => serving.once('exit', resolve));
const browser = await launchChromium();
try {
  // The QR code's rows: after the join address, up to the row as wide as its first.
  const lines = await until('the join address and its QR code', () => {
    const all = printed.split('\n');
    const at = all.findIndex((line) => line.startsWith('Each phone joins at: '));
    if (at < 0 || all.length < at + 3) return null;
    const rows = all.slice(at + 1).filter((row) => row.length);
    const width = [...rows[0]].length;
    return rows.length > 2 && rows.length * 2 >= width - 1 && /^█+$/.test(rows[rows.length - 1])
      ? all : null;
  }).catch((error) => { throw new Error(`${error.message}\n${printed}\n${problems}`); });
  const bigScreen = /^The big screen \(open it first\): (\S+)$/m.exec(printed)[1];
  const join = /^Each phone joins at: (\S+)$/m.exec(printed)[1];
  const lanSite = /^On this network the site is (\S+) /m.exec(printed)?.[1];
  check(new RegExp(`^http://${LAN.replace(/\./g, '\\.')}:\\d+/#join=[A-Za-z0-9_-]{64}$`).test(join) &&
    join.startsWith(lanSite), `the join address is on ${LAN}, as the site's address printed`);
  check(bigScreen.startsWith('http://127.0.0.1:') &&
    bigScreen.split('#host=')[1] === join.split('#join=')[1],
    'the big screen\'s address is on 127.0.0.1, with the same party');

  // The QR code, read back as an image: each character is two modules high, a full block both
  // light (qrencode's UTF8 draws the light modules), a space both dark.
  const at = lines.findIndex((line) => line.startsWith('Each phone joins at: '));
  const rows = lines.slice(at + 1).filter((row) => row.length).map((row) => [...row]);
  const SCALE = 4;
  const width = rows[0].length, height = rows.length * 2;
  const pixels = Buffer.alloc(width * SCALE * height * SCALE);
  const LIGHT = { '█': [true, true], '▀': [true, false], '▄': [false, true], ' ': [false, false] };
  rows.forEach((row, y) => row.forEach((character, x) => {
    (LIGHT[character] || [true, true]).forEach((light, half) => {
      for (let dy = 0; dy < SCALE; ++dy) {
        const line = ((y * 2 + half) * SCALE + dy) * width * SCALE;
        pixels.fill(light ? 255 : 0, line + x * SCALE, line + (x + 1) * SCALE);
      }
    });
  }));
  const folder = scratchFolder('wordgames-lan-');
  const image = path.join(folder, 'qr.pgm');
  fs.writeFileSync(image, Buffer.concat([
    Buffer.from(`P5\n${width * SCALE} ${height * SCALE}\n255\n`), pixels]));
  const decoded = execFileSync('zbarimg', ['--quiet', '--raw', image],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
  check(decoded === join, `the QR code on the terminal decodes to the join address (${decoded})`);

  // party.json, as the phones' site serves it.
  const config = await (await fetch(new URL('party.json', lanSite))).json();
  check(config.broker && new URL(config.broker).hostname === LAN && config.join === lanSite,
    `party.json names the broker on ${LAN} and the phones' site: ${JSON.stringify(config)}`);
  // The broker takes the pages of the two sites and no other.
  const origins = [[lanSite, true], [bigScreen, true], ['http://elsewhere.test', false]];
  for (const [address, taken] of origins) {
    const origin = new URL(address).origin;
    const wire = await Wire.open(config.broker, origin).catch(() => null);
    check(!!wire === taken, `the broker ${taken ? 'takes' : 'refuses'} a page of ${origin}`);
    if (wire) await wire.close();
  }

  // The big screen at 127.0.0.1 shows the phones' join address, and four phones play at it.
  const hostContext = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const host = await hostContext.newPage();
  host.on('pageerror', (error) => check(false, `big screen: ${error.message}`));
  await host.goto(bigScreen);
  await host.waitForSelector('#party-room:not([hidden])');
  const shown = await until('the room screen\'s join address', async () => {
    const text = await host.textContent('#party-address');
    return text === join ? text : null;
  }).catch(() => host.textContent('#party-address'));
  check(shown === join, 'the big screen at 127.0.0.1 shows the join address on the network');
  const phones = [];
  for (const name of ['Ann', 'Bea', 'Cy', 'Dot']) {
    phones.push(await openPhone(browser, join, name, (text) => check(false, text)));
  }
  const slots = await startStory(host, phones.length, '3');
  const given = new Map();
  await until('every word given from the phones', async () => {
    await giveShown(phones, slots, given);
    return Object.keys((await dealerOf(host)).words).length === slots.length;
  }, 60000);
  const { words } = await dealerOf(host);
  check(slots.every((slot, index) =>
    String.fromCharCode(...words[slot.name]) === wordFor(slot, index)) && given.size === slots.length,
    `motorad's ${slots.length} words came from the phones, each taken once`);
  check(new Set([...given.values()].map((entry) => entry.phone)).size === 4,
    'each of the four phones gave words');
  const stories = await finishStory(host, phones);
  phones.forEach((phone, index) => {
    const mine = [...given.values()].filter((entry) => entry.phone === phone.name);
    const missing = mine.filter((entry) => !holdsWord(stories[index], entry.word));
    check(stories[index].length > 0 && mine.length > 0 && missing.length === 0,
      `${phone.name}'s phone shows the told story with its ${mine.length} words` +
      (missing.length ? ` (without ${missing.map((entry) => entry.word)})` : ''));
  });
} catch (error) {
  check(false, error.stack);
} finally {
  await browser.close();
  serving.kill('SIGTERM');
  await stopped;
}
check(!fs.existsSync(path.join(site, 'party.json')), 'party.json goes when the serving stops');
finish();
