// A party's limits, in Debian's chromium with a nats-server the test owns on 127.0.0.1, each
// refusal shown on the phone in words: a member flooding the big screen in a phone's name
// (more than 10 messages a second), a message over 4 KB in its name, a seventeenth player, and
// the big screen leaving; two players of one name told apart on the room screen. Members of the party besides the phone pages are node clients
// speaking the page's protocol (they hold the key, as any member does).
//   node --experimental-websocket tests/web/limits_test.mjs SITE_FOLDER
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { checks, launchChromium, testArguments } from './harness.mjs';
import { openBigScreen, openPhone, serveWithBroker, until, wait } from './party_pages.mjs';

const [site] = testArguments('node --experimental-websocket tests/web/limits_test.mjs SITE_FOLDER', 1);
const protocol = await import(pathToFileURL(path.resolve(site, 'party/protocol.js')));
const { TOLD, MAX_PLAYERS } = await import(pathToFileURL(path.resolve(site, 'party/limits.js')));
const { connect } = await import(pathToFileURL(path.resolve(site, 'lib/nats.js')));

const { check, problem, finish } = checks();

const served = await serveWithBroker(site);
const browser = await launchChromium();
const members = [];
try {
  const { host, join } = await openBigScreen(browser, served.address, problem);
  const party = protocol.partyOfFragment(join.slice(join.indexOf('#')));
  const players = () => host.$$eval('#party-players li', (items) => items.map((item) => item.textContent));
  // A member of the party as a program: it sends what it is given, sealed with the key.
  async function member() {
    const connection = await connect({ servers: served.broker });
    members.push(connection);
    const channel = new protocol.Channel(party);
    const subject = protocol.subjectOf(party);
    return { send: (message) => connection.publish(subject, channel.seal(message)),
      flush: () => connection.flush() };
  }
  const status = (phone) => phone.page.textContent('#phone-status');
  const told = (phone, words) => until(`"${words}" on ${phone.name}'s phone`, async () =>
    (await status(phone)) === words).then(() => true, () => false);

  const ann = await openPhone(browser, join, 'Ann', problem);
  await until('Ann on the room screen', async () => (await players()).includes('Ann'));
  const annId = await until('Ann\'s player', () => ann.page.evaluate(() => window.wordgamesPhone?.player));

  // Forty messages at once in Ann's name: the big screen takes its share and tells her phone.
  const flooder = await member();
  for (let number = 1; number <= 40; ++number) {
    flooder.send({ type: 'word', player: annId, number: 1000 + number, slot: 'none', text: 'x' });
  }
  await flooder.flush();
  check(await told(ann, TOLD.fast), 'more than 10 messages a second from a phone are refused, in words on the phone');

  // A message over 4 KB in Ann's name, once the rate has come back.
  await wait(2500);
  flooder.send({ type: 'hello', player: annId, name: 'Ann'.padEnd(5000, '!') });
  await flooder.flush();
  check(await told(ann, TOLD.long), 'a message over 4 KB is refused, in words on the phone');
  check((await players()).join() === 'Ann', 'neither reached the room screen');

  // The party filled up by members, and a seventeenth player's phone.
  for (let index = 2; index <= MAX_PLAYERS; ++index) {
    const joiner = await member();
    // The second of them takes Ann's name.
    joiner.send({ type: 'hello', player: `${index}`.padStart(24, 'a'),
      name: index === 2 ? 'Ann' : `P${index}` });
    await joiner.flush();
  }
  await until(`${MAX_PLAYERS} players`, async () => (await players()).length === MAX_PLAYERS)
    .catch(() => {});
  const bea = await openPhone(browser, join, 'Bea', problem);
  check(await told(bea, TOLD.full), `a player beyond ${MAX_PLAYERS} is refused, in words on the phone`);
  await wait(1000);
  const listed = await players();
  check(listed.length === MAX_PLAYERS && !listed.includes('Bea'),
    `the room screen lists ${MAX_PLAYERS} players, without the one refused`);
  check(listed[0] === 'Ann' && listed[1] === 'Ann (2)',
    `two players of one name are told apart on the room screen: ${listed.slice(0, 2)}`);

  // The big screen leaves: the phone says the party has ended.
  await host.close({ runBeforeUnload: false });
  check(await until('the party ended on Ann\'s phone', async () =>
    (await status(ann)) === TOLD.ended, 20000).then(() => true, () => false),
    'the big screen left: the phone says the party has ended');
} catch (error) {
  problem(error.stack);
} finally {
  for (const connection of members) await connection.close().catch(() => {});
  await browser.close();
  await served.stop();
}
finish();
