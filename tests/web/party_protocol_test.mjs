// The party's messages and words, under node, from the built site's own modules:
//   node tests/web/party_protocol_test.mjs SITE_FOLDER REFERENCE_PROGRAM
// REFERENCE_PROGRAM (web_reference_screens) gives the console's code page table.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import test from 'node:test';
import { pathToFileURL } from 'node:url';

const [site, reference] = process.argv.slice(2);
if (!site || !reference) {
  console.error('usage: node tests/web/party_protocol_test.mjs SITE_FOLDER REFERENCE_PROGRAM');
  process.exit(2);
}
const protocol = await import(pathToFileURL(path.resolve(site, 'party/protocol.js')).href);
const codePoints = JSON.parse(execFileSync(reference, ['--code-page'], { encoding: 'utf8' }));
const bytesOf = protocol.typedBytes(codePoints);

test('a join fragment carries the party and nothing else parses as one', () => {
  const party = protocol.newParty();
  const fragment = protocol.joinFragment(party);
  assert.match(fragment, /^join=[A-Za-z0-9_-]{64}$/);
  for (const form of [fragment, `#${fragment}`]) {
    const back = protocol.partyOfFragment(form);
    assert.deepEqual([...back.id], [...party.id]);
    assert.deepEqual([...back.key], [...party.key]);
  }
  for (const bad of ['', '#', '#join=', '#join=abc', `#${fragment}A`, `#${fragment.slice(0, -1)}`,
    '#join=' + '+'.repeat(64), '#other=' + fragment.slice(5), `#${fragment}&x=1`, null]) {
    assert.equal(protocol.partyOfFragment(bad), null, String(bad));
  }
});

test('a subject is 128 random bits and names neither the key nor anything else', () => {
  const a = protocol.newParty(), b = protocol.newParty();
  assert.match(protocol.subjectOf(a), /^wordgames\.party\.[0-9a-f]{32}$/);
  assert.notEqual(protocol.subjectOf(a), protocol.subjectOf(b));
  const keyHex = Buffer.from(a.key).toString('hex');
  assert.ok(!protocol.subjectOf(a).includes(keyHex.slice(0, 8)));
});

test('a sealed message opens at another member and shows nothing in clear', () => {
  const party = protocol.newParty();
  const host = new protocol.Channel(party), phone = new protocol.Channel(party);
  const message = { type: 'word', name: 'Zoë Ünal', text: 'marmalade' };
  const sealed = phone.seal(message);
  const clear = Buffer.from(sealed).toString('latin1');
  for (const secret of ['marmalade', 'Zo', 'word', phone.session]) {
    assert.ok(!clear.includes(secret), secret);
  }
  assert.deepEqual(host.open(sealed), message);
  // A member hears its own messages back from the broker: dropped, and not counted.
  assert.equal(phone.open(phone.seal({ type: 'hello' })), null);
  assert.deepEqual(phone.counts, { forged: 0, replayed: 0, malformed: 0 });
  assert.deepEqual(host.counts, { forged: 0, replayed: 0, malformed: 0 });
});

test('a message that does not open with the key is dropped and counted as forged', () => {
  const party = protocol.newParty();
  const host = new protocol.Channel(party);
  const stranger = new protocol.Channel({ id: party.id, key: protocol.newParty().key });
  assert.equal(host.open(stranger.seal({ type: 'word', text: 'x' })), null);
  // Another party's subject with the same key: bound to its subject, it does not open here.
  const elsewhere = new protocol.Channel({ id: protocol.newParty().id, key: party.key });
  assert.equal(host.open(elsewhere.seal({ type: 'word', text: 'x' })), null);
  const phone = new protocol.Channel(party);
  const sealed = phone.seal({ type: 'word', text: 'x' });
  for (const at of [0, 30, sealed.length - 1]) {
    const changed = sealed.slice();
    changed[at] ^= 1;
    assert.equal(host.open(changed), null);
  }
  assert.deepEqual(host.counts, { forged: 5, replayed: 0, malformed: 0 });
  assert.deepEqual(host.open(sealed), { type: 'word', text: 'x' });
});

test('a message heard again, or older than one taken from its sender, is dropped as replayed',
  () => {
    const party = protocol.newParty();
    const host = new protocol.Channel(party), phone = new protocol.Channel(party);
    const first = phone.seal({ n: 1 }), second = phone.seal({ n: 2 });
    assert.deepEqual(host.open(second), { n: 2 });
    assert.equal(host.open(second), null);
    assert.equal(host.open(first), null);
    assert.deepEqual(host.open(phone.seal({ n: 3 })), { n: 3 });
    // A reloaded phone is a new session: its numbers start again.
    const reloaded = new protocol.Channel(party);
    assert.deepEqual(host.open(reloaded.seal({ n: 1 })), { n: 1 });
    assert.deepEqual(host.counts, { forged: 0, replayed: 2, malformed: 0 });
  });

test('bytes that are no message are dropped and counted as malformed', () => {
  const party = protocol.newParty();
  const host = new protocol.Channel(party);
  assert.equal(host.open(new Uint8Array(10)), null);
  assert.equal(host.open(new Uint8Array(protocol.MAX_SEALED_BYTES + 1)), null);
  assert.equal(host.open('not bytes'), null);
  // Sealed with the key, but no frame inside: broken UTF-8, not JSON, JSON of another shape.
  const member = new protocol.Channel(party);
  const frames = [Uint8Array.of(0xff, 0xfe, 0x7b), new TextEncoder().encode('{"session":'),
    ...[{}, { session: 'a', number: 0, message: {} }, { session: 'a', number: 1.5, message: {} },
      { session: 'a', number: 1, message: 'text' }, { session: 7, number: 1, message: {} }]
      .map((frame) => new TextEncoder().encode(JSON.stringify(frame)))];
  for (const plain of frames) assert.equal(host.open(member.sealPlain(plain)), null);
  assert.deepEqual(host.counts, { forged: 0, replayed: 0, malformed: 3 + frames.length });
});

test('a word becomes the code page bytes a typist types, or a refusal', () => {
  const cases = [
    ['marmalade', [...Buffer.from('marmalade')]],
    ['café', [99, 97, 102, 130]],
    ['cafe\u0301', [99, 97, 102, 130]],  // decomposed: the same word after NFC
    ['½ £ ñ', [171, 32, 156, 32, 164]],
    ['\u00a0', [255]],
    ['', []],
    ['"salt, pepper"', [...Buffer.from('"salt, pepper"')]],
    ['x'.repeat(255), Array(255).fill(120)],
    ['x'.repeat(256), null],
    ['x'.repeat(300), null],
    ['€', null],
    ['“quoted”', null],
    ['a\u0003b', null],   // the break key's code
    ['a\rb', null],
    ['a\tb', null],
    ['a\u001bb', null],
    ['a\u007fb', null],
    ['a\u0085b', null],
    ['⌂', null],          // the glyph of 127: a control code's picture, not a character
    ['☺', null],          // the glyph of 1
    ['😀', null],
  ];
  for (const [text, bytes] of cases) {
    const result = protocol.wordBytes(text, bytesOf);
    if (bytes === null) {
      assert.equal(result.bytes, undefined, JSON.stringify(text));
      assert.match(result.refusal, /./);
    } else {
      assert.deepEqual([...result.bytes], bytes, JSON.stringify(text));
    }
  }
  assert.match(protocol.wordBytes(42, bytesOf).refusal, /./);
});

test('the text of each byte a typist can type gives it back, and no control code comes', () => {
  const typed = [];
  for (let byte = 0; byte < 256; ++byte) {
    const result = protocol.wordBytes(protocol.bytesText([byte], codePoints), bytesOf);
    // Byte 0's glyph is a blank: its text types byte 32.
    if (result.bytes && result.bytes[0] === byte) typed.push(byte);
  }
  const expected = [];
  for (let byte = 32; byte < 256; ++byte) if (byte !== 127) expected.push(byte);
  assert.deepEqual(typed, expected);
});
