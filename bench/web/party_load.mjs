// Many parties on one broker: 200 parties of a big screen and 5 phones each, as node clients
// speaking the page's protocol (the site's party/protocol.js and its NATS client over
// WebSocket) against one local nats-server. Each phone sends a word a second; the big screen
// opens it and acknowledges it by its number, as the party does. Prints a word's time from the
// phone's send to the phone holding the big screen's acknowledgement, opened (median, p99),
// beside a plain NATS round trip (publish, echoed by another client, heard back: no sealing)
// measured in the same processes during the same load, and the broker's processor time and
// memory at that load. Meanwhile one real big screen in headless chromium plays motorad with
// five node phones through the same broker: each word from the WebSocket message that brings it
// to the screen presented with it, and to the canvas's next frame.
//   node --experimental-websocket bench/web/party_load.mjs SITE_FOLDER [PARTIES] [SECONDS]
//   (playwright-core from tests/web)
import { execFileSync, fork } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchChromium, serveSite } from '../../tests/web/harness.mjs';
import { freePort, scratchFolder, startBroker } from '../../tests/web/nats_broker.mjs';

const PHONES = 5;
const WORDS_PER_SECOND = 1;   // of each phone
const ECHOES_PER_SECOND = 20; // plain round trips of each process
const WARM_UP_SECONDS = 5;
const CLOCK_TICKS = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

if (process.env.PARTY_LOAD_WORKER) {
  await worker(JSON.parse(process.env.PARTY_LOAD_WORKER));
} else {
  await main();
}

function percentile(sorted, fraction) {
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

// The process's user and system time so far, from its clock ticks.
function processorSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / CLOCK_TICKS;
}

function memoryOf(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  const field = (name) => Number(new RegExp(`${name}:\\s+(\\d+) kB`).exec(status)[1]) / 1024;
  return { rss: field('VmRSS'), peak: field('VmHWM') };
}

async function main() {
  const site = process.argv[2];
  if (!site || typeof WebSocket === 'undefined') {
    console.error('usage: node --experimental-websocket bench/web/party_load.mjs SITE_FOLDER ' +
                  '[PARTIES] [SECONDS]');
    process.exit(2);
  }
  const parties = Number(process.argv[3] || 200);
  const seconds = Number(process.argv[4] || 30);
  const folder = scratchFolder('wordgames-party-load-');
  const websocket = await freePort();
  // The broker as tools/play --web --room runs it (WebSocket without TLS, on 127.0.0.1), with
  // room for every connection of the load.
  const configuration = path.join(folder, 'nats.conf');
  fs.writeFileSync(configuration, `listen: "127.0.0.1:${await freePort()}"
max_connections: 10000
max_payload: 16384
websocket {
  listen: "127.0.0.1:${websocket}"
  no_tls: true
}
`);
  const broker = await startBroker(configuration);
  const pid = broker.process.pid;
  // The clients' processes: as many as the cores left beside the broker's, each with its share
  // of the parties and a pair of plain clients echoing.
  const processes = Math.max(1, Math.min(parties, os.availableParallelism() - 3));
  const workers = [];
  for (let index = 0; index < processes; ++index) {
    const share = Math.floor(parties / processes) + (index < parties % processes ? 1 : 0);
    workers.push(fork(fileURLToPath(import.meta.url), [], {
      execArgv: ['--experimental-websocket', '--no-warnings'],
      env: { ...process.env, PARTY_LOAD_WORKER: JSON.stringify({
        site: path.resolve(site), broker: `ws://127.0.0.1:${websocket}`, parties: share,
        warmUp: WARM_UP_SECONDS, seconds, index }) },
    }));
  }
  const message = (child, type) => new Promise((resolve, reject) => {
    const heard = (value) => { if (value.type === type) { child.off('message', heard); resolve(value); } };
    child.on('message', heard);
    child.once('exit', (code) => reject(new Error(`a client process stopped (exit code ${code})`)));
  });
  await Promise.all(workers.map((child) => message(child, 'connected')));
  const connected = memoryOf(pid);
  workers.forEach((child) => child.send({ type: 'go' }));
  await new Promise((resolve) => setTimeout(resolve, WARM_UP_SECONDS * 1000));
  const cpuBefore = processorSeconds(pid);
  const wallBefore = performance.now();
  const bigScreen = hostPageUnderLoad(site, `ws://127.0.0.1:${websocket}`, seconds);
  const results = await Promise.all(workers.map((child) => message(child, 'done')));
  const cpu = (processorSeconds(pid) - cpuBefore) / ((performance.now() - wallBefore) / 1000);
  const memory = memoryOf(pid);
  const page = await bigScreen;
  await broker.stop();

  const words = results.flatMap((result) => result.words).sort((a, b) => a - b);
  const echoes = results.flatMap((result) => result.echoes).sort((a, b) => a - b);
  const sent = results.reduce((sum, result) => sum + result.sent, 0);
  const lost = results.reduce((sum, result) => sum + result.unanswered, 0);
  const dropped = results.reduce((sum, result) => sum + result.dropped, 0);
  const fixed = (value) => value.toFixed(2);
  console.log(`${parties} parties of ${PHONES} phones and a big screen: ${parties * (PHONES + 1)} ` +
    `connections through ${processes} client processes; ${seconds} s measured after ${WARM_UP_SECONDS} s`);
  console.log(`words sent ${sent} (${fixed(sent / seconds)} a second), acknowledged ${words.length}, ` +
    `unanswered at the end ${lost}, messages dropped by the protocol ${dropped}`);
  console.log(`word to its acknowledgement, opened: median ${fixed(percentile(words, 0.5))} ms, ` +
    `p99 ${fixed(percentile(words, 0.99))} ms, most ${fixed(words[words.length - 1])} ms`);
  console.log(`plain NATS round trip (${echoes.length}): median ${fixed(percentile(echoes, 0.5))} ms, ` +
    `p99 ${fixed(percentile(echoes, 0.99))} ms`);
  console.log(`the big screen in chromium under that load (${page.toScreen.length} words): from the ` +
    `message to the screen presented median ${fixed(percentile(page.toScreen, 0.5))} ms, p99 ` +
    `${fixed(percentile(page.toScreen, 0.99))} ms; to the canvas's frame median ` +
    `${fixed(percentile(page.toFrame, 0.5))} ms, p99 ${fixed(percentile(page.toFrame, 0.99))} ms`);
  console.log(`broker: ${fixed(cpu * 100)} % of a core, ${fixed(memory.rss)} MB resident ` +
    `(${fixed(connected.rss)} MB with every client connected and idle, peak ${fixed(memory.peak)} MB)`);
}

// One real big screen, played by node phones for `seconds`: at each read of a phone's ask, the
// phone it was dealt to sends its word, and the page times the WebSocket message that brings it
// (every message's arrival is noted; the first after the send) to the screen presented at the
// next key wait and to the next animation frame. { toScreen, toFrame } sorted, in ms.
async function hostPageUnderLoad(site, broker, seconds) {
  const protocol = await import(pathToFileURL(path.resolve(site, 'party/protocol.js')));
  const { connect } = await import(pathToFileURL(path.resolve(site, 'lib/nats.js')));
  const server = await serveSite(site, { '/party.json': () => ({ broker }) });
  const browser = await launchChromium();
  const toScreen = [], toFrame = [];
  const end = performance.now() + seconds * 1000;
  try {
    // A story a party: a story met again in one party keeps its words and asks for none.
    while (performance.now() < end) await playOneStory();
  } finally {
    await browser.close();
    server.close();
  }

  async function playOneStory() {
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
    const page = await context.newPage();
    const connections = [];
    await page.addInitScript(() => {
      window.benchArrivals = [];
      const Native = window.WebSocket;
      window.WebSocket = class extends Native {
        constructor(...args) {
          super(...args);
          this.addEventListener('message', () => window.benchArrivals.push(performance.now()));
        }
      };
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.wordgamesPage);
    await page.click('#party');
    await page.waitForSelector('#party-room:not([hidden])');
    const join = await page.textContent('#party-address');
    const party = protocol.partyOfFragment(join.slice(join.indexOf('#')));
    const phones = new Map();
    for (let index = 0; index < PHONES; ++index) {
      const connection = await connect({ servers: broker });
      connections.push(connection);
      const channel = new protocol.Channel(party);
      const player = `${index + 1}`.padStart(24, 'b');
      const send = (message) => connection.publish(protocol.subjectOf(party), channel.seal(message));
      phones.set(player, { send, number: 0 });
    }
    const dealer = () => page.evaluate(() =>
      JSON.parse(sessionStorage.getItem('wordgames.party.host')).dealer);
    const keyWaits = () => page.evaluate(() => Module.wordgamesPage.keyWaits);
    const waitFor = async (test) => { while (!(await test())) await new Promise((r) => setTimeout(r, 5)); };
    // Each phone says hello until the room screen lists them all, as a phone does: the big
    // screen's subscription may reach the broker after the first hello.
    await waitFor(async () => {
      let index = 0;
      for (const [player, { send }] of phones) send({ type: 'hello', player, name: `Phone ${++index}` });
      return page.waitForFunction((count) => document.querySelectorAll('#party-players li').length ===
        count, PHONES, { timeout: 1000 }).then(() => true, () => false);
    });
    await page.keyboard.press('Enter');
    await waitFor(async () => (await keyWaits()) >= 1);
    await page.keyboard.type('3');  // motorad, from the menu
    await waitFor(async () => (await dealer()).groups);
    const { groups, owner } = await dealer();
    const slots = groups.flatMap((group) => group.slots);
    for (const slot of slots) {
      await waitFor(async () => (await page.evaluate(() => window.wordgamesHost.reading())) === slot.name);
      const waits = await keyWaits();
      const mark = await page.evaluate(() => performance.now());
      const phone = phones.get(owner[slot.name]);
      phone.number += 1;
      phone.send({ type: 'word', player: owner[slot.name], number: phone.number, slot: slot.name,
        text: slot.kind === 'text' ? 'gold' : '7' });
      const [screen, frame] = await page.evaluate(async ({ waits, mark }) => {
        while (Module.wordgamesPage.keyWaits <= waits) await new Promise((r) => setTimeout(r, 0));
        const painted = await new Promise((r) => requestAnimationFrame(() => r(performance.now())));
        const arrived = window.benchArrivals.find((at) => at >= mark);
        return [Module.wordgamesPage.lastPresent - arrived, painted - arrived];
      }, { waits, mark });
      toScreen.push(screen);
      toFrame.push(frame);
    }
    for (const connection of connections) await connection.close().catch(() => {});
    await context.close();
  }
  return { toScreen: toScreen.sort((a, b) => a - b), toFrame: toFrame.sort((a, b) => a - b) };
}

// One client process: its parties (a big screen and its phones, each a connection of its own)
// and one plain pair.
async function worker({ site, broker, parties, warmUp, seconds, index }) {
  const protocol = await import(pathToFileURL(path.join(site, 'party/protocol.js')));
  const { connect } = await import(pathToFileURL(path.join(site, 'lib/nats.js')));
  const connections = [];
  async function member(party, heard) {
    const connection = await connect({ servers: broker, maxReconnectAttempts: 0 });
    connections.push(connection);
    const channel = new protocol.Channel(party);
    const subject = protocol.subjectOf(party);
    (async () => {
      for await (const message of connection.subscribe(subject)) {
        const opened = channel.open(message.data);
        if (opened) heard(opened);
      }
    })();
    return { channel, send: (message) => connection.publish(subject, channel.seal(message)) };
  }

  const measuring = { from: Infinity, to: Infinity };
  const words = [];
  let sent = 0, unanswered = 0;
  const phones = [];
  for (let partyIndex = 0; partyIndex < parties; ++partyIndex) {
    const party = protocol.newParty();
    const taken = {};
    // The big screen: takes each player's words once by their numbers and tells that phone
    // what it still has to answer, as the dealer's state does.
    const host = await member(party, (message) => {
      if (message.type !== 'word') return;
      if (message.number > (taken[message.player] || 0)) taken[message.player] = message.number;
      host.send({ type: 'state', player: message.player, phase: 'asking', taken: taken[message.player],
        told: '', asks: [{ prompt: 'Now the name of a PLACE in town.', entryPrompt: '? ',
          slots: [{ name: `place_${message.number + 1}`, kind: 'text', refusal: '' }] }] });
    });
    for (let phoneIndex = 0; phoneIndex < PHONES; ++phoneIndex) {
      const player = `p${index}-${partyIndex}-${phoneIndex}`;
      const pending = new Map();  // number -> when it was sent
      const phone = await member(party, (message) => {
        if (message.type !== 'state' || message.player !== player) return;
        for (const [number, at] of pending) {
          if (number > message.taken) continue;
          pending.delete(number);
          if (at >= measuring.from && at < measuring.to) words.push(performance.now() - at);
        }
      });
      phones.push({ player, phone, pending, number: 0 });
    }
  }
  // The plain pair: one echoes on its subject what the other publishes, unsealed.
  const plainSubject = `bench.plain.${index}`;
  const echoer = await connect({ servers: broker });
  const asker = await connect({ servers: broker });
  connections.push(echoer, asker);
  (async () => {
    for await (const message of echoer.subscribe(`${plainSubject}.ask`)) {
      echoer.publish(`${plainSubject}.echo`, message.data);
    }
  })();
  const echoes = [];
  const asked = new Map();
  (async () => {
    for await (const message of asker.subscribe(`${plainSubject}.echo`)) {
      const number = new DataView(message.data.buffer, message.data.byteOffset).getUint32(0);
      const at = asked.get(number);
      asked.delete(number);
      if (at >= measuring.from && at < measuring.to) echoes.push(performance.now() - at);
    }
  })();
  await Promise.all(connections.map((connection) => connection.flush()));
  process.send({ type: 'connected' });
  await new Promise((resolve) => process.once('message', resolve));

  const start = performance.now();
  measuring.from = start + warmUp * 1000;
  measuring.to = measuring.from + seconds * 1000;
  const timers = [];
  // Each phone's words spread over the second, so the load is even.
  for (const entry of phones) {
    const send = () => {
      entry.number += 1;
      const at = performance.now();
      if (at >= measuring.from && at < measuring.to) sent += 1;
      entry.pending.set(entry.number, at);
      entry.phone.send({ type: 'word', player: entry.player, number: entry.number,
        slot: `place_${entry.number}`, text: 'the bus station' });
    };
    timers.push(setTimeout(() => timers.push(setInterval(send, 1000 / WORDS_PER_SECOND)),
      Math.random() * 1000 / WORDS_PER_SECOND));
  }
  let echoNumber = 0;
  timers.push(setInterval(() => {
    echoNumber += 1;
    const data = new Uint8Array(64);
    new DataView(data.buffer).setUint32(0, echoNumber);
    asked.set(echoNumber, performance.now());
    asker.publish(`${plainSubject}.ask`, data);
  }, 1000 / ECHOES_PER_SECOND));
  await new Promise((resolve) => setTimeout(resolve, (warmUp + seconds) * 1000));
  timers.forEach((timer) => clearInterval(timer));
  await new Promise((resolve) => setTimeout(resolve, 1000));  // the last answers
  for (const entry of phones) {
    for (const at of entry.pending.values()) if (at >= measuring.from && at < measuring.to) unanswered += 1;
  }
  const dropped = phones.reduce((sum, entry) => {
    const counts = entry.phone.channel.counts;
    return sum + counts.forged + counts.replayed + counts.malformed;
  }, 0);
  process.send({ type: 'done', words, echoes, sent, unanswered, dropped });
  await Promise.all(connections.map((connection) => connection.close().catch(() => {})));
  process.exit(0);
}
