// The README's broker configurations (web/broker/) run by Debian's nats-server on 127.0.0.1,
// with a self-signed certificate made here: the hosted broker takes a page of the site's origin
// over TLS and refuses the rest (another origin, plain WebSocket, a subject outside the
// parties', a message over the payload limit, a connection over the limit); the cluster of
// three passes a story's messages between a big screen and phones on different brokers.
//   node tests/web/broker_test.mjs SITE_FOLDER
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { checks, testArguments } from './harness.mjs';
import { Wire, freePort, scratchFolder, selfSignedCertificate, startBroker } from './nats_broker.mjs';

const [site] = testArguments('node tests/web/broker_test.mjs SITE_FOLDER', 1);
const here = path.dirname(fileURLToPath(import.meta.url));
const brokerFolder = path.resolve(here, '../../web/broker');

// The clients trust the test's certificate only through node's start-up setting: the test runs
// itself again with it, and with the browser's WebSocket.
if (!process.env.BROKER_TEST_FOLDER) {
  const folder = scratchFolder('wordgames-broker-');
  selfSignedCertificate(folder);
  const run = spawnSync(process.execPath, ['--experimental-websocket', '--no-warnings',
    fileURLToPath(import.meta.url), site], { stdio: 'inherit',
    env: { ...process.env, BROKER_TEST_FOLDER: folder,
      NODE_EXTRA_CA_CERTS: path.join(folder, 'broker.crt') } });
  process.exit(run.status === null ? 1 : run.status);
}

const folder = process.env.BROKER_TEST_FOLDER;
const certificate = { cert: path.join(folder, 'broker.crt'), key: path.join(folder, 'broker.key') };
const ORIGIN = 'https://games.test';
const protocol = await import(pathToFileURL(path.resolve(site, 'party/protocol.js')));
const { connect } = await import(pathToFileURL(path.resolve(site, 'lib/nats.js')));

const { check, finish } = checks();
async function refused(promise) {
  try { await promise; return false; } catch (error) { return true; }
}

async function hostedEnvironment() {
  return {
    PARTY_CLIENT_LISTEN: `127.0.0.1:${await freePort()}`,
    PARTY_LISTEN: `127.0.0.1:${await freePort()}`,
    PARTY_CERT: certificate.cert, PARTY_KEY: certificate.key,
    PARTY_ORIGIN: ORIGIN, PARTY_PASSWORD: 'operator-only',
  };
}

const brokers = [];
async function withBrokers(body) {
  try { await body(); } finally { await Promise.all(brokers.splice(0).map((b) => b.stop())); }
}

const partySubject = () => protocol.subjectOf(protocol.newParty());

// ---- the hosted broker ----
await withBrokers(async () => {
  const environment = await hostedEnvironment();
  brokers.push(await startBroker(path.join(brokerFolder, 'party.conf'), environment));
  const wss = `wss://${environment.PARTY_LISTEN}`;

  check(await refused(Wire.open(wss, 'https://elsewhere.test')), 'a page of another origin is refused');
  check(await refused(Wire.open(`ws://${environment.PARTY_LISTEN}`, ORIGIN)),
    'a WebSocket without TLS is refused');

  // Two members of one party: what one publishes on the party's subject the other hears, up to
  // the payload limit.
  const subject = partySubject();
  const listener = await Wire.open(wss, ORIGIN);
  await listener.hello();
  listener.send(`SUB ${subject} 1\r\nPING\r\n`);
  await listener.expect(/PONG\r\n/);
  const speaker = await Wire.open(wss, ORIGIN);
  await speaker.hello();
  const largest = 'x'.repeat(16384);
  const heard = listener.expect(new RegExp(`MSG ${subject} 1 16384\r\n${largest}\r\n`));
  speaker.send(`PUB ${subject} 16384\r\n${largest}\r\nPING\r\n`);
  await speaker.expect(/PONG\r\n/);
  check(await heard.then(() => true, () => false), 'a member hears another member\'s largest message');

  // Refused, each on a connection of its own: the broker closes some after its answer.
  const outside = [
    ['a publish outside the parties\' prefix', 'PUB games.other 2\r\nhi\r\n',
      /-ERR 'Permissions Violation for Publish to "games.other"'/],
    ['a publish below a party\'s subject', `PUB ${subject}.deeper 2\r\nhi\r\n`,
      /-ERR 'Permissions Violation for Publish to "[^"]*\.deeper"'/],
    ['a publish to the JetStream API (nothing is stored)', 'PUB $JS.API.INFO 0\r\n\r\n',
      /-ERR 'Permissions Violation for Publish to "\$JS\.API\.INFO"'/],
    ['a subscription to everything', 'SUB > 7\r\n',
      /-ERR 'Permissions Violation for Subscription to ">"'/],
    ['a subscription outside the parties\' prefix', 'SUB games.* 7\r\n',
      /-ERR 'Permissions Violation for Subscription to "games\.\*"'/],
    ['a message over the payload limit', `PUB ${subject} 16385\r\n${largest}y\r\n`,
      /-ERR 'Maximum Payload Violation'/],
  ];
  for (const [what, command, answer] of outside) {
    const wire = await Wire.open(wss, ORIGIN);
    await wire.hello();
    wire.send(command);
    check(await wire.expect(answer).then(() => true, (error) => { console.log(error.message); return false; }),
      `${what} is refused`);
    await wire.close();
  }
  // The listener heard nothing more than the one message (nothing refused went through).
  listener.send('PING\r\n');
  await listener.expect(/PONG\r\n/);
  check((listener.text.match(/MSG /g) || []).length === 1, 'nothing refused reached the party');
  await listener.close();
  await speaker.close();
});

// ---- the connection limit: party.conf with a lower max_connections after it ----
await withBrokers(async () => {
  const environment = await hostedEnvironment();
  const limited = path.join(folder, 'limited');
  fs.mkdirSync(limited, { recursive: true });
  fs.symlinkSync(path.join(brokerFolder, 'party.conf'), path.join(limited, 'party.conf'));
  fs.writeFileSync(path.join(limited, 'limited.conf'), 'include party.conf\nmax_connections: 3\n');
  brokers.push(await startBroker(path.join(limited, 'limited.conf'), environment));
  const wss = `wss://${environment.PARTY_LISTEN}`;
  const members = [];
  for (let index = 0; index < 3; ++index) {
    const wire = await Wire.open(wss, ORIGIN);
    await wire.hello();
    members.push(wire);
  }
  const extra = await Wire.open(wss, ORIGIN).catch(() => null);
  const answer = extra ? await extra.expect(/-ERR 'maximum connections exceeded'/).then(
    () => true, () => false) : false;
  check(answer, 'a connection over the limit is refused with the broker\'s answer');
  for (const wire of members) await wire.close();
});

// ---- the cluster of three: a story's messages between brokers ----
await withBrokers(async () => {
  const routePorts = [await freePort(), await freePort(), await freePort()];
  const routes = Object.fromEntries(routePorts.map((port, index) =>
    [`PARTY_ROUTE_${index + 1}`, `nats-route://127.0.0.1:${port}`]));
  const environments = [];
  for (let index = 0; index < 3; ++index) {
    environments.push({
      ...(await hostedEnvironment()), ...routes,
      PARTY_SERVER_NAME: `party-${index + 1}`,
      PARTY_ROUTE_LISTEN: `127.0.0.1:${routePorts[index]}`,
      PARTY_ROUTE_CERT: certificate.cert, PARTY_ROUTE_KEY: certificate.key,
      PARTY_ROUTE_CA: certificate.cert,
    });
  }
  const started = environments.map((environment) =>
    startBroker(path.join(brokerFolder, 'cluster.conf'), environment, { routes: 2 }));
  brokers.push(...(await Promise.allSettled(started)).filter((result) => {
    if (result.status === 'rejected') console.log(result.reason.message);
    return result.status === 'fulfilled';
  }).map((result) => result.value));
  check(brokers.length === 3, 'three brokers start and each routes to the other two');
  if (brokers.length !== 3) return;

  const party = protocol.newParty();
  const subject = protocol.subjectOf(party);
  const connections = [];
  async function member(index) {
    const connection = await connect({ servers: `wss://${environments[index].PARTY_LISTEN}`,
      noRandomize: true, ignoreClusterUpdates: true });
    connections.push(connection);
    const channel = new protocol.Channel(party);
    const inbox = [];
    let wake = null;
    (async () => {
      for await (const message of connection.subscribe(subject)) {
        const opened = channel.open(message.data);
        if (opened) { inbox.push(opened); if (wake) wake(); }
      }
    })();
    await connection.flush();
    return {
      server: connection.info.server_name,
      send: (message) => connection.publish(subject, channel.seal(message)),
      async next(test, milliseconds = 5000) {
        const deadline = Date.now() + milliseconds;
        for (;;) {
          const at = inbox.findIndex(test);
          if (at >= 0) return inbox.splice(at, 1)[0];
          if (Date.now() > deadline) throw new Error('no such message came');
          await new Promise((resolve) => { wake = resolve; setTimeout(resolve, 100); });
        }
      },
    };
  }
  const host = await member(0);
  const phones = [await member(1), await member(2)];
  check(new Set([host.server, ...phones.map((phone) => phone.server)]).size === 3,
    'the big screen and the two phones are on three different brokers');

  // The story's exchange as the party speaks it: each phone says hello until the host answers
  // with its asks, then sends each word, numbered, until the host acknowledges that number.
  const asks = { ana: ['noun_1', 'colour_1', 'number_1'], ben: ['noun_2', 'activity_1'] };
  const given = [];
  const hostDone = (async () => {
    const taken = {};
    while (given.length < 5) {
      const message = await host.next(() => true, 10000);
      if (message.type === 'hello') {
        host.send({ type: 'state', player: message.player, phase: 'asking',
          asks: asks[message.player].map((slot) => ({ slot })), taken: taken[message.player] || 0 });
      } else if (message.type === 'word') {
        if (message.number > (taken[message.player] || 0)) {
          taken[message.player] = message.number;
          given.push(`${message.slot}=${message.text}`);
        }
        host.send({ type: 'state', player: message.player, phase: 'asking', asks: [],
          taken: taken[message.player] });
      }
    }
  })();
  const ofPlayer = (player) => (message) => message.type === 'state' && message.player === player;
  async function untilAnswered(phone, message, answered) {
    for (;;) {
      phone.send(message);
      try { return await phone.next(answered, 300); } catch (error) { /* sent again */ }
    }
  }
  await Promise.all(Object.entries(asks).map(async ([player, slots], index) => {
    const phone = phones[index];
    const state = await untilAnswered(phone, { type: 'hello', player, name: player },
      ofPlayer(player));
    let number = 0;
    for (const { slot } of state.asks) {
      number += 1;
      const sent = number;
      await untilAnswered(phone, { type: 'word', player, number: sent, slot, text: `${slot}!` },
        (message) => ofPlayer(player)(message) && message.taken >= sent);
    }
  }));
  await hostDone;
  const expected = Object.values(asks).flat().map((slot) => `${slot}=${slot}!`).sort();
  check(JSON.stringify([...given].sort()) === JSON.stringify(expected),
    'every word of the story crossed the cluster and was taken once');
  for (const connection of connections) await connection.close();
});

finish();
