// A party through its faults, in Debian's chromium with a nats-server the test owns on
// 127.0.0.1: the broker killed in the middle of motorad while a phone sends its words, and
// started again on its port; then a phone taken offline for 30 s (playwright's setOffline)
// while its player answers, and back. The story ends with every word given once: the told
// story on each phone is the native console's for the same words in the same order.
//   node tests/web/faults_test.mjs SITE_FOLDER REFERENCE_PROGRAM
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { checks, launchChromium, testArguments } from './harness.mjs';
import { dealerOf, finishStory, giveShown, openPhone, serveWithBroker, startStory, until, wait }
  from './party_pages.mjs';

const [site, reference] =
  testArguments('node tests/web/faults_test.mjs SITE_FOLDER REFERENCE_PROGRAM', 2);

const { check, problem, finish } = checks();

// The native console's told story for these words typed in order, as rows of text.
const codePoints = JSON.parse(execFileSync(reference, ['--code-page'], { encoding: 'utf8' }));
function nativeStory(words) {
  const keys = [];
  for (const word of words) keys.push(...Buffer.from(word, 'latin1'), 13);
  keys.push(13, 13);
  const screens = execFileSync(reference, ['motorad', '-'],
    { input: Buffer.from(keys), encoding: 'latin1', maxBuffer: 1 << 28 }).trim().split('\n');
  // A screen at each key wait: the story's two come after the last word's Enter.
  const told = keys.length - 2;
  return screens.slice(told, told + 2).flatMap((line) => {
    const [width, , , , , cells] = line.split(' ');
    const bytes = Buffer.from(cells, 'hex');
    const rows = [];
    for (let row = 0; row < 25; ++row) {
      let text = '';
      for (let column = 0; column < Number(width); ++column) {
        text += String.fromCodePoint(codePoints[bytes[(row * Number(width) + column) * 2]]);
      }
      rows.push(text.replace(/\s+/g, ' ').trim());
    }
    return rows.filter((row) => row && !/press Enter/i.test(row));
  });
}

const served = await serveWithBroker(site);
const { address } = served;

const browser = await launchChromium();
try {
  const hostContext = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const host = await hostContext.newPage();
  host.on('pageerror', (error) => problem(`big screen: ${error.message}`));
  await host.goto(address);
  await host.waitForFunction(() => typeof Module !== 'undefined' && Module.wordgamesPage);
  await host.click('#party');
  await host.waitForSelector('#party-room:not([hidden])');
  const join = await host.textContent('#party-address');
  const phones = [];
  for (const name of ['Ann', 'Bea', 'Cy']) phones.push(await openPhone(browser, join, name, problem));
  const [ann, bea, cy] = phones;
  const slots = await startStory(host, phones.length, '3');
  const given = new Map();
  const takenWords = async () => Object.keys((await dealerOf(host)).words).length;
  const givenBy = (phone) => [...given].filter(([, entry]) => entry.phone === phone.name);
  const allTaken = async (entries) => {
    const { words } = await dealerOf(host);
    return entries.every(([slot]) => slot in words);
  };

  await giveShown([ann], slots, given);
  await until('Ann\'s words taken', () => allTaken(givenBy(ann)));

  // The broker killed: Cy answers while it is gone; it comes back on its port.
  await served.killBroker();
  const duringOutage = await giveShown([cy], slots, given);
  await wait(2000);
  const lost = await host.textContent('#party-problem');
  check(/broker is out of reach/.test(lost), `the big screen says the broker is gone: "${lost}"`);
  const outage = givenBy(cy);
  check(duringOutage > 0 && !(await allTaken(outage)), `Cy gave ${duringOutage} words with the broker gone`);
  await served.startBroker();
  check(await until('Cy\'s words after the restart', () => allTaken(outage), 30000).catch(() => false),
    'the broker started again: every side reconnects and Cy\'s words are taken');
  check((await host.textContent('#party-problem')) === '', 'the big screen no longer says it is gone');

  // Bea's phone offline for 30 s, its player answering meanwhile.
  await bea.context.setOffline(true);
  const offline = await giveShown([bea], slots, given);
  await wait(30000);
  const beas = givenBy(bea);
  check(offline > 0 && !(await allTaken(beas)),
    `Bea gave ${offline} words offline, none of which reached the big screen`);
  await bea.context.setOffline(false);
  check(await until('Bea\'s words back online', () => allTaken(beas), 30000).catch(() => false),
    'Bea\'s phone back online: its words are taken');

  // The rest, from everyone, to the end of the story.
  await until('every word given', async () => {
    await giveShown(phones, slots, given);
    return (await takenWords()) === slots.length;
  }, 60000);
  const { words } = await dealerOf(host);
  check(slots.every((slot) => String.fromCharCode(...words[slot.name]) === given.get(slot.name).word),
    `the big screen took motorad's ${slots.length} words, each the word given for its ask`);
  const native = nativeStory(slots.map((slot) => given.get(slot.name).word));
  const stories = await finishStory(host, phones);
  phones.forEach((phone, index) => {
    const missing = native.filter((row) => !stories[index].includes(row));
    check(native.length > 5 && missing.length === 0,
      `${phone.name}'s phone shows the native console's told story for these words` +
      (missing.length ? ` (without "${missing[0]}")` : ''));
  });
} catch (error) {
  problem(error.stack);
} finally {
  await browser.close();
  await served.stop();
}
finish();
