// A player who does not answer, skipped by the host, in Debian's chromium with a nats-server
// the test owns on 127.0.0.1: Ann answers from her phone, Bo never does; the story comes to one
// of Bo's asks and waits; the host opens the room screen again, which shows Bo with the words
// left to give, and skips him: his asks come back to the keyboard (his phone is told), the
// focus moves on to Ann's Skip and stays there while her words come, the keyboard types Bo's
// words at their reads, and the story ends with every word given once.
//   node tests/web/skip_test.mjs SITE_FOLDER
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { checks, launchChromium, testArguments } from './harness.mjs';
import {
  dealerOf, finishStory, giveShown, holdsWord, openBigScreen, openPhone, serveWithBroker,
  startStory, until, wait, wordFor,
} from './party_pages.mjs';

const [site] = testArguments('node tests/web/skip_test.mjs SITE_FOLDER', 1);
await import(pathToFileURL(path.resolve(site, 'party/protocol.js')));

const { check, problem, finish } = checks();

const served = await serveWithBroker(site);
const browser = await launchChromium();
try {
  const { host, join } = await openBigScreen(browser, served.address, problem);
  const ann = await openPhone(browser, join, 'Ann', problem);
  const bo = await openPhone(browser, join, 'Bo', problem);
  const slots = await startStory(host, 2, '3');
  const boId = await until('Bo\'s player', () => bo.page.evaluate(() => window.wordgamesPhone?.player));
  const annId = await until('Ann\'s player', () => ann.page.evaluate(() => window.wordgamesPhone?.player));
  const reading = () => host.evaluate(() => window.wordgamesHost.reading());
  const given = new Map();  // slot name -> { phone, word }
  // Ann's last two asks in the story, kept back to be given with the room screen open.
  const annOwns = (await dealerOf(host)).owner;
  const kept = slots.map((slot) => slot.name).filter((name) => annOwns[name] === annId).slice(-2);

  // Ann answers the rest of what she is dealt; the story comes to one of Bo's asks and waits.
  const waitingAt = await until('the story waiting for Bo', async () => {
    await giveShown([ann], slots, given, new Set(kept));
    const now = await reading();
    return now && (await dealerOf(host)).owner[now] === boId && now;
  }, 60000);
  const boLeft = Object.entries((await dealerOf(host)).owner)
    .filter(([, owner]) => owner === boId).map(([slot]) => slot);
  await wait(500);
  check(await reading() === waitingAt, `the story waits at Bo's ${waitingAt}`);

  // The room screen again: Bo with the words he has still to give, and his Skip.
  await host.click('#party');
  await host.waitForSelector('#party-room:not([hidden])');
  const boItem = await host.$$eval('#party-players li', (items) =>
    items.map((item) => item.textContent).find((text) => text.startsWith('Bo')));
  check(boItem === `Bo Skip (${boLeft.length} word${boLeft.length === 1 ? '' : 's'} to give)`,
    `the room screen shows the words Bo has still to give: "${boItem}"`);
  await host.click('#party-players li:nth-child(2) button.skip');
  const after = await dealerOf(host);
  const stillBo = Object.values(after.owner).filter((owner) => owner === boId).length;
  check(stillBo === 0 && boLeft.every((slot) => after.owner[slot] === ''),
    `skipped, Bo's ${boLeft.length} asks are the keyboard's`);
  check(await until('Bo\'s phone without asks', async () =>
    (await bo.page.$$('input[data-slot]')).length === 0).then(() => true, () => false),
    'Bo\'s phone is told: it shows no asks');
  // The button went with Bo's words; the focus stays on the room screen, at Ann's Skip, also
  // when a word of hers comes and the list is drawn again.
  const focused = () => host.evaluate(() => document.activeElement?.closest('#party-players li')
    ?.firstChild.textContent ?? document.activeElement?.id);
  const atSkip = await focused();
  check(atSkip === 'Ann', `the focus stays on the room screen, at the next Skip (${atSkip})`);
  await giveShown([ann], slots, given, new Set(kept.slice(1)));
  await until('Ann\'s word taken with the room screen open', async () =>
    kept[0] in (await dealerOf(host)).words);
  const afterWord = await focused();
  check(afterWord === 'Ann',
    `a word of Ann's taken with the room screen open: the focus stays at her Skip (${afterWord})`);
  await host.keyboard.press('Escape');
  await host.waitForSelector('#party-room[hidden]', { state: 'attached' });

  // The keyboard types Bo's words at their reads; Ann goes on with hers.
  const deadline = Date.now() + 60000;
  while (given.size < slots.length && Date.now() < deadline) {
    await giveShown([ann], slots, given);
    const now = await reading();
    const index = slots.findIndex((slot) => slot.name === now);
    if (index >= 0 && !given.has(now) && (await dealerOf(host)).owner[now] === '') {
      given.set(now, { phone: 'keyboard', word: wordFor(slots[index], index) });
      await host.keyboard.type(given.get(now).word);
      await host.keyboard.press('Enter');
      await until(`the keyboard's ${now} taken`, async () => (await reading()) !== now);
    }
    await wait(50);
  }
  const [annStory, boStory] = await finishStory(host, [ann, bo]);
  const final = await dealerOf(host);
  const missing = [...given.values()].filter(({ word }) =>
    !holdsWord(annStory, word) || !holdsWord(boStory, word));
  const annWords = [...given].filter(([, { phone }]) => phone === 'Ann');
  const annTaken = annWords.every(([slot, { word }]) =>
    Buffer.from(final.words[slot] || []).toString('latin1') === word);
  const keyboardWords = [...given.values()].filter(({ phone }) => phone === 'keyboard').length;
  check(given.size === slots.length && missing.length === 0 && annTaken &&
        keyboardWords === boLeft.length,
    `the story ends with every word given once (${annWords.length} from Ann, ${keyboardWords} ` +
    `from the keyboard for Bo), told on both phones${missing.length ? `; missing ${missing.map((m) => m.word)}` : ''}`);
} catch (error) {
  problem(error.stack);
} finally {
  await browser.close();
  await served.stop();
}
finish();
