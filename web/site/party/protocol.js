// The messages of a party: the big screen (the host) and the players' phones speak through a
// message broker that only carries them. A party is a random subject and a random key, both
// handed over in the join address's fragment, which browsers never send to a server; every
// message is sealed with the key (XChaCha20-Poly1305, bound to the subject), so the broker and
// anyone else on it see neither the words nor the names, and cannot forge or replay one that
// a member takes. A member of the party can still speak in another member's name: the key is
// shared, which is accepted for a game played in one room.
//
// Pure: no page, no broker. The page modules (host.js, phone.js) wire it to both.
import { xchacha20poly1305 } from '../lib/noble-ciphers/chacha.js';
import { randomBytes } from '../lib/noble-ciphers/utils.js';

const ID_BYTES = 16;  // the subject's 128 random bits
const KEY_BYTES = 32;
const NONCE_BYTES = 24;
const SESSION_BYTES = 8;
// A sealed message is at most this long: a word of 255 characters, its name and its frame.
export const MAX_SEALED_BYTES = 16384;
// A word is one line of the console's line editor.
export const MAX_WORD = 255;
const SUBJECT_PREFIX = 'wordgames.party.';

// ---- the party's address ----

function toBase64Url(bytes) {
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(byte);
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) return null;
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

function hex(bytes) {
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// A new party: its subject's id and its key, from the browser's random source.
export function newParty() {
  return { id: randomBytes(ID_BYTES), key: randomBytes(KEY_BYTES) };
}

// The fragment of the join address, without its '#'.
export function joinFragment(party) {
  const both = new Uint8Array(ID_BYTES + KEY_BYTES);
  both.set(party.id, 0);
  both.set(party.key, ID_BYTES);
  return `join=${toBase64Url(both)}`;
}

// The party of a location's fragment ('#join=...' or 'join=...'), or null.
export function partyOfFragment(fragment) {
  const match = /^#?join=([A-Za-z0-9_-]+)$/.exec(fragment || '');
  if (!match) return null;
  let both;
  try { both = fromBase64Url(match[1]); } catch (error) { return null; }
  if (!both || both.length !== ID_BYTES + KEY_BYTES) return null;
  return { id: both.slice(0, ID_BYTES), key: both.slice(ID_BYTES) };
}

// The broker's subject of the party: the only thing of it that the broker learns.
export function subjectOf(party) {
  return SUBJECT_PREFIX + hex(party.id);
}

// ---- sealing and opening ----

// One member's end of the party: seals what it sends, opens what it hears. Each sealed message
// carries this end's session (random for each page load) and a number that grows by one, so
// that a message heard a second time, or older than one already taken from that session, is
// dropped. `counts` says how many were dropped, and why.
export class Channel {
  constructor(party) {
    this.key = party.key;
    this.subject = new TextEncoder().encode(subjectOf(party));
    this.session = hex(randomBytes(SESSION_BYTES));
    this.sent = 0;
    this.heard = new Map();  // session -> the highest number taken from it
    this.counts = { forged: 0, replayed: 0, malformed: 0 };
  }

  seal(message) {
    this.sent += 1;
    return this.sealPlain(new TextEncoder().encode(
      JSON.stringify({ session: this.session, number: this.sent, message })));
  }

  // Any bytes sealed with the key, as seal frames them: for the tests of what opening refuses.
  sealPlain(plain) {
    const nonce = randomBytes(NONCE_BYTES);
    const sealed = xchacha20poly1305(this.key, nonce, this.subject).encrypt(plain);
    const out = new Uint8Array(NONCE_BYTES + sealed.length);
    out.set(nonce, 0);
    out.set(sealed, NONCE_BYTES);
    return out;
  }

  // The message inside, or null when it is dropped. Messages this end sealed itself are
  // dropped too, without being counted: the broker hands a member its own.
  open(bytes) {
    if (!(bytes instanceof Uint8Array) || bytes.length > MAX_SEALED_BYTES ||
        bytes.length < NONCE_BYTES + 16) {
      this.counts.malformed += 1;
      return null;
    }
    let plain;
    try {
      plain = xchacha20poly1305(this.key, bytes.subarray(0, NONCE_BYTES), this.subject)
        .decrypt(bytes.subarray(NONCE_BYTES));
    } catch (error) {
      this.counts.forged += 1;
      return null;
    }
    let frame;
    try {
      frame = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(plain));
    } catch (error) {
      this.counts.malformed += 1;
      return null;
    }
    if (!frame || typeof frame.session !== 'string' || !Number.isSafeInteger(frame.number) ||
        frame.number < 1 || !frame.message || typeof frame.message !== 'object') {
      this.counts.malformed += 1;
      return null;
    }
    if (frame.session === this.session) return null;
    const last = this.heard.get(frame.session) || 0;
    if (frame.number <= last) {
      this.counts.replayed += 1;
      return null;
    }
    this.heard.set(frame.session, frame.number);
    return frame.message;
  }
}

// ---- words ----

// The code page's byte of each code point it types: 32 to 126 and 128 to 255 (127 and the
// codes below 32 are control codes, never typed as words). `codePoints` is the console's
// table, the code point of each byte's glyph.
export function typedBytes(codePoints) {
  const bytes = new Map();
  for (let byte = 32; byte < 256; ++byte) {
    if (byte !== 127) bytes.set(codePoints[byte], byte);
  }
  return bytes;
}

// A word as the console takes it: Unicode normalized (NFC), then each character its code page
// 437 byte. { bytes } on success, { refusal } with what to tell the player otherwise.
export function wordBytes(text, bytesOf) {
  if (typeof text !== 'string') return { refusal: 'This is not a word.' };
  const normal = text.normalize('NFC');
  const bytes = [];
  for (const character of normal) {
    const code = character.codePointAt(0);
    if (code < 32 || (code >= 127 && code < 160)) {
      return { refusal: 'A word cannot hold a control character.' };
    }
    const byte = bytesOf.get(code);
    if (byte === undefined) {
      return { refusal: `The screen has no "${character}": write it another way.` };
    }
    bytes.push(byte);
  }
  if (bytes.length > MAX_WORD) {
    return { refusal: `At most ${MAX_WORD} characters fit on the line.` };
  }
  return { bytes: Uint8Array.from(bytes) };
}

// The text of code page bytes, as the screen shows them.
export function bytesText(bytes, codePoints) {
  return Array.from(bytes, (byte) => String.fromCodePoint(codePoints[byte])).join('');
}
