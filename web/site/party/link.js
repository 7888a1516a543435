// A party member's line to the broker: the broker's address from party.json beside the site,
// the NATS client over WebSocket, and the party's channel sealing and opening every message.
import { Channel, MAX_SEALED_BYTES, subjectOf } from './protocol.js';

// party.json: { "broker": "ws://HOST:PORT" }, written by tools/play --web --room (or by
// whoever serves the site beside a broker); with --lan also "join": the site's address on the
// room's network, where the phones open it, which a big screen at 127.0.0.1 cannot know.
let config = null;
function partyConfig() {
  if (!config) {
    config = fetch('party.json', { cache: 'no-store' }).then((response) => {
      if (!response.ok) throw new Error('this site has no broker for playing with phones (party.json)');
      return response.json();
    });
    config.catch(() => { config = null; });  // asked again at the next party
  }
  return config;
}

export async function brokerAddress() {
  const { broker } = await partyConfig();
  if (typeof broker !== 'string' || !/^wss?:\/\//.test(broker)) {
    throw new Error('party.json names no broker ("broker": "ws://...")');
  }
  return broker;
}

// The address the phones join at, before its fragment: party.json's "join", or this page's.
export async function joinSite() {
  const { join } = await partyConfig().catch(() => ({}));
  return typeof join === 'string' && /^https?:\/\/[^#]*$/.test(join) ? join :
    `${location.origin}${location.pathname}`;
}

// Connects and listens; `heard(message)` gets every message of the other members that opens.
// Returns { send(message), channel, close() }.
export async function openLink(party, heard, onStatus) {
  const [{ connect }, broker] = await Promise.all([import('../lib/nats.js'), brokerAddress()]);
  const connection = await connect({
    servers: broker, reconnect: true, maxReconnectAttempts: -1, reconnectTimeWait: 1000,
    waitOnFirstConnect: true,
  });
  const channel = new Channel(party);
  const subject = subjectOf(party);
  const subscription = connection.subscribe(subject, { max: undefined });
  (async () => {
    for await (const message of subscription) {
      if (message.data.length > MAX_SEALED_BYTES) { channel.counts.malformed += 1; continue; }
      const opened = channel.open(message.data);
      if (opened) {
        try { heard(opened); } catch (error) { console.error(error); }
      }
    }
  })();
  (async () => {
    for await (const status of connection.status()) {
      if (onStatus) onStatus(String(status.type));
    }
  })();
  return {
    channel,
    send(message) {
      try { connection.publish(subject, channel.seal(message)); } catch (error) {
        if (onStatus) onStatus('disconnect');
      }
    },
    close() { return connection.close(); },
  };
}
