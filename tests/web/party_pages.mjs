// The party's pages in chromium for the tests that play a story from phones: the site served
// beside a broker the test owns, the big screen opened at its address, phones joining by name,
// and each word shown on a phone given there.
import fs from 'node:fs';
import path from 'node:path';
import { serveSite } from './harness.mjs';
import { freePort, scratchFolder, startBroker } from './nats_broker.mjs';

// The site on 127.0.0.1 with a party.json naming a nats-server on fixed ports, which the test
// may kill and start again; its WebSocket takes pages of the site opened at 127.0.0.1 and at
// each of `otherHosts` (names the browser maps to 127.0.0.1). { address, port, clientPort,
// configuration, broker, killBroker(), startBroker(), stop() }.
export async function serveWithBroker(site, otherHosts = []) {
  const [clientPort, websocketPort] = [await freePort(), await freePort()];
  const server = await serveSite(site,
    { '/party.json': () => ({ broker: `ws://127.0.0.1:${websocketPort}` }) });
  const { port } = server.address();
  const address = `http://127.0.0.1:${port}/`;
  const origins = ['127.0.0.1', ...otherHosts].map((host) => JSON.stringify(`http://${host}:${port}`));
  const configuration = path.join(scratchFolder('wordgames-party-'), 'nats.conf');
  fs.writeFileSync(configuration, `listen: "127.0.0.1:${clientPort}"\nmax_payload: 16384\n` +
    `websocket {\n  listen: "127.0.0.1:${websocketPort}"\n  no_tls: true\n` +
    `  allowed_origins: [${origins.join(', ')}]\n}\n`);
  let broker = await startBroker(configuration);
  return {
    address, port, clientPort, configuration, broker: `ws://127.0.0.1:${websocketPort}`,
    async killBroker() {
      broker.process.kill('SIGKILL');
      await new Promise((resolve) => broker.process.once('exit', resolve));
    },
    async startBroker() { broker = await startBroker(configuration); },
    async stop() {
      await broker.stop();
      server.close();
    },
  };
}
export const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// `test`'s first true value, asked every `every` ms for at most `milliseconds`.
export async function until(label, test, milliseconds = 15000, every = 50) {
  const deadline = Date.now() + milliseconds;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${label}: timed out`);
    await wait(every);
  }
}

// The big screen at `address` with its room screen open: { host (its page), join (the phones'
// address) }.
export async function openBigScreen(browser, address, onError) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const host = await context.newPage();
  host.on('pageerror', (error) => onError(`big screen: ${error.message}`));
  await host.goto(address);
  await host.waitForFunction(() => typeof Module !== 'undefined' && Module.wordgamesPage);
  await host.click('#party');
  await host.waitForSelector('#party-room:not([hidden])');
  return { host, join: await host.textContent('#party-address') };
}

export async function openPhone(browser, address, name, onError) {
  const context = await browser.newContext({ isMobile: true, hasTouch: true,
    viewport: { width: 390, height: 844 } });
  const page = await context.newPage();
  page.on('pageerror', (error) => onError(`phone ${name}: ${error.message}`));
  await page.goto(address);
  await page.fill('#phone-name', name);
  await page.press('#phone-name', 'Enter');
  return { name, page, context };
}

// What the big screen keeps of its party: the dealer's groups, words and the rest.
export const dealerOf = (host) => host.evaluate(() =>
  JSON.parse(sessionStorage.getItem('wordgames.party.host')).dealer);

export const keyWaits = (host) => host.evaluate(() => Module.wordgamesPage.keyWaits);

// The big screen with its players joined: Enter starts the games, and `menuKey` the story.
// Resolves with the story's slots as the big screen was told them.
export async function startStory(host, players, menuKey) {
  await until(`the ${players} players on the room screen`, () => host.evaluate((count) =>
    document.querySelectorAll('#party-players li').length === count, players));
  await host.keyboard.press('Enter');
  await until('the menu', async () => (await keyWaits(host)) >= 1);
  await host.keyboard.type(menuKey);
  const groups = await until('the story\'s asks', async () => (await dealerOf(host)).groups);
  return groups.flatMap((group) => group.slots);
}

// A word for each slot: a number for a number slot, a word no story holds for the others.
export const wordFor = (slot, index) => (slot.kind === 'text' ? `w${index}x` : String(index + 1));

// Gives on each phone in `phones` the words of the asks it shows and that `given` (slot name ->
// { phone, word }) does not hold yet, but for those `kept` names; returns how many it gave.
export async function giveShown(phones, slots, given, kept = new Set()) {
  let count = 0;
  for (const phone of phones) {
    const shown = await phone.page.$$eval('input[data-slot]',
      (fields) => fields.map((field) => field.dataset.slot));
    for (const name of shown) {
      if (given.has(name) || kept.has(name)) continue;
      const index = slots.findIndex((slot) => slot.name === name);
      given.set(name, { phone: phone.name, word: wordFor(slots[index], index) });
      const field = `input[data-slot="${name}"]`;
      await phone.page.fill(field, given.get(name).word);
      await phone.page.press(field, 'Enter');
      count += 1;
    }
  }
  return count;
}

// The story's Enter prompts, each pressed on the keyboard once the big screen reads it: a
// prompt reads into "reply", after the page of the story it closes is told. Then the told
// story's text on each phone, once it is all that the big screen told (on a phone where it
// never comes to be, what that phone shows after 30 s).
export async function finishStory(host, phones, prompts = 2) {
  const flat = (text) => (text || '').replace(/\s+/g, ' ').trim();
  const reading = () => host.evaluate(() => window.wordgamesHost.reading());
  let told = null;
  for (let k = 0; k < prompts; ++k) {
    ({ told } = await until(`the story's prompt ${k + 1}`, async () => {
      if ((await reading()) !== 'reply') return null;
      const now = (await dealerOf(host)).told;
      return now !== told ? { told: now } : null;
    }, 60000));
    await host.keyboard.press('Enter');
  }
  const shown = async (phone) => flat(await phone.page.evaluate(() =>
    document.getElementById('phone-story')?.textContent));
  return Promise.all(phones.map((phone) => until(`${phone.name}'s told story`, async () =>
    (await shown(phone)) === flat(told), 30000).then(() => flat(told), () => shown(phone))));
}

// Whether a told story holds a word as a word of its own.
export const holdsWord = (story, word) =>
  new RegExp(`(^|[^\\w])${word}([^\\w]|$)`).test(story);
