// A party through its faults, in Debian's chromium with a nats-server the test owns on
// 127.0.0.1: the broker killed in the middle of motorad while a phone sends its words, and
// started again on its port; then a phone taken offline (playwright's setOffline), which says
// so, while its player answers, and back. The story ends with every word given once: the told
// story on each phone is the native console's for the same words in the same order.
//   node tests/web/faults_test.mjs SITE_FOLDER REFERENCE_PROGRAM
import { checks, launchChromium, testArguments } from './harness.mjs';
import { codePointsOf, referenceScreens, screenText } from './native_screens.mjs';
import {
  dealerOf, finishStory, giveShown, openBigScreen, openPhone, serveWithBroker, startStory, until,
} from './party_pages.mjs';

const [site, reference] =
  testArguments('node tests/web/faults_test.mjs SITE_FOLDER REFERENCE_PROGRAM', 2);

const { check, problem, finish } = checks();

// The native console's told story for these words typed in order, as rows of text.
const codePoints = codePointsOf(reference);
function nativeStory(words) {
  const keys = [];
  for (const word of words) keys.push(...Buffer.from(word, 'latin1'), 13);
  keys.push(13, 13);
  const screens = referenceScreens(reference, 'motorad', keys);
  // A screen at each key wait: the story's two come after the last word's Enter.
  const told = keys.length - 2;
  return screens.slice(told, told + 2).flatMap((screen) => screenText(screen, codePoints)
    .map((row) => row.replace(/\s+/g, ' ').trim())
    .filter((row) => row && !/press Enter/i.test(row)));
}

const served = await serveWithBroker(site);
const { address } = served;

const browser = await launchChromium();
try {
  const { host, join } = await openBigScreen(browser, address, problem);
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
  const problemShown = () => host.textContent('#party-problem');
  const lost = await until('the big screen noticing', async () =>
    /broker is out of reach/.test(await problemShown()), 30000).then(problemShown, problemShown);
  check(/broker is out of reach/.test(lost), `the big screen says the broker is gone: "${lost}"`);
  const outage = givenBy(cy);
  check(duringOutage > 0 && !(await allTaken(outage)), `Cy gave ${duringOutage} words with the broker gone`);
  await served.startBroker();
  check(await until('Cy\'s words after the restart', () => allTaken(outage), 30000).catch(() => false),
    'the broker started again: every side reconnects and Cy\'s words are taken');
  check((await host.textContent('#party-problem')) === '', 'the big screen no longer says it is gone');

  // Bea's phone offline, its player answering meanwhile.
  await bea.context.setOffline(true);
  const status = () => bea.page.textContent('#phone-status');
  const said = await until('Bea\'s phone saying it is offline', async () =>
    /lost its network/.test(await status())).then(status, status);
  check(/lost its network/.test(said), `Bea's phone says it is offline: "${said}"`);
  const offline = await giveShown([bea], slots, given);
  const beas = givenBy(bea);
  check(offline > 0 && !(await allTaken(beas)),
    `Bea gave ${offline} words offline, none of which reached the big screen`);
  await bea.context.setOffline(false);
  check(await until('Bea\'s words back online', async () => (await allTaken(beas)) &&
    !/lost its network/.test(await status()), 30000).catch(() => false),
    'Bea\'s phone back online: its words are taken, and it says so no more');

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
