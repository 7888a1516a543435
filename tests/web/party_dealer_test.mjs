// The big screen's dealing of a story's asks, under node, from the built site's module:
//   node tests/web/party_dealer_test.mjs SITE_FOLDER
import assert from 'node:assert/strict';
import path from 'node:path';
import test from 'node:test';
import { pathToFileURL } from 'node:url';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node tests/web/party_dealer_test.mjs SITE_FOLDER');
  process.exit(2);
}
const { Dealer, KEYBOARD } =
  await import(pathToFileURL(path.resolve(site, 'party/dealer.js')).href);

const group = (prompt, ...slots) => ({
  prompt, entryPrompt: '? ',
  slots: slots.map((name) => ({ name, kind: name.startsWith('n') ? 'integer' : 'text' })),
});
const GROUPS = [group('Nouns', 'a1', 'a2'), group('Numbers', 'n1'), group('Colours', 'c1'),
  group('Verbs', 'v1')];
const bytes = (text) => Uint8Array.from(Buffer.from(text, 'latin1'));
// The console's answer as the module gives it, for the tests: numbers must be digits.
const check = (kind, word) =>
  kind === 'integer' && !/^-?\d+$/.test(Buffer.from(word).toString('latin1'))
    ? 'Redo from start\n' : '';

function dealt(dealer) {
  const by = {};
  for (const [slot, owner] of Object.entries(dealer.owner)) (by[owner] ||= []).push(slot);
  return by;
}

test('the groups are dealt in turn to the phones, the keyboard only where asked or alone', () => {
  const alone = new Dealer();
  alone.asks(GROUPS);
  assert.deepEqual(dealt(alone), { [KEYBOARD]: ['a1', 'a2', 'n1', 'c1', 'v1'] });

  const two = new Dealer();
  two.join('p', 'Pat');
  two.join('q', 'Quinn');
  two.asks(GROUPS);
  assert.deepEqual(dealt(two), { p: ['a1', 'a2', 'c1'], q: ['n1', 'v1'] });

  const three = new Dealer();
  three.keyboardPlays = true;
  three.join('p', 'Pat');
  three.join('q', 'Quinn');
  three.asks(GROUPS);
  assert.deepEqual(dealt(three), { p: ['a1', 'a2', 'v1'], q: ['n1'], [KEYBOARD]: ['c1'] });
});

test('a word is taken once, checked by the console, and typed at its own read', () => {
  const dealer = new Dealer();
  dealer.join('p', 'Pat');
  dealer.join('q', 'Quinn');
  dealer.asks(GROUPS);
  // Given before its read: kept until the game reads the slot.
  assert.equal(dealer.word('p', 1, 'a1', bytes('cat'), '', check), null);
  assert.deepEqual([...dealer.read('a1').word], [...bytes('cat')]);
  // Given while its slot is read: typed at once.
  assert.equal(dealer.read('a2'), null);
  assert.deepEqual([...dealer.word('p', 2, 'a2', bytes('dog'), '', check)], [...bytes('dog')]);
  // The same number again (a phone that did not hear the acknowledgement) changes nothing.
  assert.equal(dealer.word('p', 2, 'a2', bytes('eel'), '', check), null);
  assert.deepEqual(dealer.words.a2, [...bytes('dog')]);
  // A slot dealt to another player is not this one's to give, and a given word stays.
  assert.equal(dealer.word('p', 3, 'n1', bytes('12'), '', check), null);
  assert.equal(dealer.words.n1, undefined);
  assert.equal(dealer.stateFor('p').taken, 3);
  // A number beyond the next (the broker lost those before it) waits for them, sent again.
  assert.equal(dealer.word('p', 5, 'c1', bytes('red'), '', check), null);
  assert.deepEqual([dealer.stateFor('p').taken, dealer.words.c1], [3, undefined]);
  dealer.word('p', 4, 'c1', bytes('blue'), '', check);
  dealer.word('p', 5, 'c1', bytes('red'), '', check);
  assert.deepEqual([dealer.stateFor('p').taken, dealer.words.c1], [5, [...bytes('blue')]]);
  // Refused by the console: told to the phone, which asks again.
  assert.equal(dealer.word('q', 1, 'n1', bytes('twelve'), '', check), null);
  assert.deepEqual(dealer.stateFor('q').asks[0].slots,
    [{ name: 'n1', kind: 'integer', refusal: 'Redo from start\n' }]);
  assert.equal(dealer.word('q', 2, 'n1', bytes('12'), '', check), null);
  assert.deepEqual(dealer.stateFor('q').asks.map((ask) => ask.prompt), ['Verbs']);
  // A word the phone could not turn into the code page is refused with the phone's reason.
  dealer.word('q', 3, 'v1', null, 'The screen has no "€"', check);
  assert.equal(dealer.stateFor('q').asks[0].slots[0].refusal, 'The screen has no "€"');
});

test('the keyboard\'s first key at a read takes the ask back from its phone', () => {
  const dealer = new Dealer();
  dealer.join('p', 'Pat');
  dealer.asks(GROUPS);
  dealer.read('a1');
  assert.equal(dealer.keyboardKey(), 'p');
  assert.equal(dealer.keyboardKey(), null);  // only the first key of the read
  assert.equal(dealer.owner.a1, KEYBOARD);
  assert.deepEqual(dealer.stateFor('p').asks[0].slots.map((slot) => slot.name), ['a2']);
  // The phone's word for it, late, is acknowledged and not typed.
  assert.equal(dealer.word('p', 1, 'a1', bytes('cat'), '', check), null);
  assert.equal(dealer.stateFor('p').taken, 1);
  assert.equal(dealer.words.a1, undefined);
  // A read whose word was typed for the phone is not taken back by the next key.
  dealer.word('p', 2, 'a2', bytes('dog'), '', check);
  dealer.read('a2');
  assert.equal(dealer.keyboardKey(), null);
});

test('the keyboard\'s keys at its reads are typed again after a reload', () => {
  const dealer = new Dealer();
  dealer.join('p', 'Pat');
  dealer.asks(GROUPS);
  dealer.read('a1');
  const keys = [[0x63, 0, true], [0x10a, 0, false], [0x78, 0, true], [13, 0, true]];
  assert.equal(dealer.keyboardKey(keys[0]), 'p');
  for (const key of keys.slice(1)) assert.equal(dealer.keyboardKey(key), null);
  dealer.read('reply');  // a read of no ask: its keys are not kept
  dealer.keyboardKey([13, 0, true]);
  const again = new Dealer(JSON.parse(JSON.stringify(dealer.save())));
  again.asks(GROUPS);
  assert.deepEqual(again.read('a1'), { keys });
  assert.equal(again.read('reply'), null);
  // A phone's slot whose word came keeps no keys of the keyboard.
  again.word('p', 1, 'a2', bytes('dog'), '', check);
  again.read('a2');
  again.keyboardKey([0x79, 0, true]);
  assert.equal(again.keys.a2, undefined);
});

test('a player who joins late gets groups no one began', () => {
  const dealer = new Dealer();
  dealer.join('p', 'Pat');
  dealer.asks(GROUPS);
  dealer.word('p', 1, 'a1', bytes('cat'), '', check);
  dealer.read('n1');
  dealer.join('q', 'Quinn');
  // Nouns is begun and Numbers is being read: of Colours and Verbs, Quinn gets one.
  assert.deepEqual(dealt(dealer), { p: ['a1', 'a2', 'n1', 'c1'], q: ['v1'] });
  // Joining again is the same player under a new name.
  dealer.join('q', 'Quinn Q');
  assert.deepEqual(dealer.players, [{ id: 'p', name: 'Pat' }, { id: 'q', name: 'Quinn Q' }]);
});

test('what is saved plays on after a reload, the same story keeping its deal and words', () => {
  const dealer = new Dealer();
  dealer.join('p', 'Pat');
  dealer.join('q', 'Quinn');
  dealer.started = true;
  dealer.asks(GROUPS);
  dealer.word('p', 1, 'a1', bytes('cat'), '', check);
  dealer.word('q', 1, 'n1', bytes('7'), '', check);
  const again = new Dealer(JSON.parse(JSON.stringify(dealer.save())));
  again.asks(JSON.parse(JSON.stringify(GROUPS)));
  assert.deepEqual(again.owner, dealer.owner);
  assert.deepEqual([...again.read('a1').word], [...bytes('cat')]);
  assert.equal(again.word('p', 1, 'a2', bytes('dog'), '', check), null);  // number 1 was taken
  assert.equal(again.words.a2, undefined);
  assert.equal(again.stateFor('q').phase, 'asking');
  // Another story deals afresh.
  again.asks([group('Other', 'x1')]);
  assert.deepEqual(again.words, {});
});

test('a player skipped by the host gives their unanswered asks back to the keyboard', () => {
  const dealer = new Dealer();
  dealer.join('p', 'Pat');
  dealer.join('q', 'Quinn');
  dealer.started = true;
  dealer.asks(GROUPS);  // p: a1 a2 c1, q: n1 v1
  dealer.word('p', 1, 'a1', bytes('cat'), '', check);
  dealer.word('p', 2, 'c1', bytes('xyz'), '', check);  // a word given before the skip stays
  dealer.read('a2');
  assert.equal(dealer.leftOf('p'), 1);
  assert.equal(dealer.skip('p'), true);
  assert.equal(dealer.skip('p'), false);  // nothing left to skip
  assert.deepEqual(dealt(dealer), { p: ['a1', 'c1'], [KEYBOARD]: ['a2'], q: ['n1', 'v1'] });
  assert.equal(dealer.leftOf('p'), 0);
  assert.equal(dealer.leftOf('q'), 2);
  assert.equal(dealer.stateFor('p').phase, 'watching');
  // The slot being read is the keyboard's now: its keys are kept as the keyboard's own, and the
  // skipped phone's late word for it is acknowledged and not typed.
  assert.equal(dealer.keyboardKey([0x64, 0, true]), null);
  assert.deepEqual(dealer.keys.a2, [[0x64, 0, true]]);
  assert.equal(dealer.word('p', 3, 'a2', bytes('dog'), '', check), null);
  assert.equal(dealer.words.a2, undefined);
  assert.equal(dealer.stateFor('p').taken, 3);
  assert.deepEqual(dealer.words.a1, [...bytes('cat')]);
  // Saved and taken up again after a reload, the skip stays.
  const again = new Dealer(JSON.parse(JSON.stringify(dealer.save())));
  again.asks(JSON.parse(JSON.stringify(GROUPS)));
  assert.equal(again.owner.a2, KEYBOARD);
});
