// The big screen's side of a party, without the page or the broker: who joined, which slot of
// the story each player was dealt, the words given, and what to tell each phone. The host page
// (host.js) feeds it the story's asks, its reads, the players' messages and its own keys, and
// keeps what save() gives in the browser's storage, so that a reload plays on.
//
// A slot belongs to a player (a phone's player id) or to the keyboard (KEYBOARD). A word is
// taken once: each player numbers its words one after another, and they are taken in that
// order. A number already taken is only acknowledged; one beyond the next waits for the phone
// to send it again with those before it, which the broker may have lost (it keeps nothing for
// a member not connected at that moment), so that "taken up to n" never skips a word.

export const KEYBOARD = '';

export class Dealer {
  constructor(saved) {
    const from = saved || {};
    this.players = from.players || [];      // [{ id, name }] in the order they joined
    this.keyboardPlays = !!from.keyboardPlays;  // the keyboard takes a turn like a phone
    this.started = !!from.started;
    this.groups = from.groups || null;      // the story's groups of asks, once it started
    this.owner = from.owner || {};          // slot -> player id, or KEYBOARD
    this.words = from.words || {};          // slot -> the word's bytes as an array, once given
    this.refusals = from.refusals || {};    // slot -> the console's answer to the last word
    this.taken = from.taken || {};          // player id -> the number of its last word taken
    this.keys = from.keys || {};            // slot -> the keyboard's keys at its read, for a reload
    this.told = from.told || '';            // the story's text as the screen told it so far
    this.reading = null;                    // the slot being read, until a word is typed at it
    this.typedAtRead = false;               // the keyboard typed at the read of this.reading
  }

  save() {
    const { players, keyboardPlays, started, groups, owner, words, refusals, taken, keys, told } =
      this;
    return { players, keyboardPlays, started, groups, owner, words, refusals, taken, keys, told };
  }

  // A player (re)joined; a player who joins a story already dealt gets asks no one began.
  join(id, name) {
    const known = this.players.find((player) => player.id === id);
    if (known) {
      known.name = name;
      return;
    }
    this.players.push({ id, name });
    if (this.groups) this.dealToNewcomer(id);
  }

  // The host skips a player who does not answer: their asks not yet answered come back to the
  // keyboard, as if it had typed at each. Returns whether there was any.
  skip(id) {
    let any = false;
    for (const [slot, owner] of Object.entries(this.owner)) {
      if (owner !== id || slot in this.words) continue;
      this.owner[slot] = KEYBOARD;
      delete this.refusals[slot];
      any = true;
    }
    return any;
  }

  // How many of a player's asks are not answered yet.
  leftOf(id) {
    return Object.entries(this.owner)
      .filter(([slot, owner]) => owner === id && !(slot in this.words)).length;
  }

  // The order of turns: the phones, and the keyboard where it takes a turn or has no phone.
  turns() {
    const ids = this.players.map((player) => player.id);
    if (this.keyboardPlays || ids.length === 0) ids.push(KEYBOARD);
    return ids;
  }

  slotsOf(group) { return group.slots.map((slot) => slot.name); }

  // The story started and told its groups: each group in turn to the next player. A story met
  // again after a reload of the page, with the same groups, keeps its deal and its words.
  asks(groups) {
    if (this.groups && JSON.stringify(this.groups) === JSON.stringify(groups)) return;
    this.groups = groups;
    this.owner = {};
    this.words = {};
    this.refusals = {};
    this.keys = {};
    this.told = '';
    const turns = this.turns();
    groups.forEach((group, index) => {
      for (const slot of this.slotsOf(group)) this.owner[slot] = turns[index % turns.length];
    });
  }

  // Groups whose slots have no word yet and are not being read: a player may lose them.
  untouchedGroupsOf(id) {
    return (this.groups || []).filter((group) => this.slotsOf(group).every((slot) =>
      this.owner[slot] === id && !(slot in this.words) && slot !== this.reading));
  }

  dealToNewcomer(id) {
    for (;;) {
      let richest = null, most = 0;
      for (const other of this.turns()) {
        if (other === id) continue;
        const count = this.untouchedGroupsOf(other).length;
        if (count > most) { most = count; richest = other; }
      }
      if (richest === null || this.untouchedGroupsOf(id).length + 1 >= most) return;
      const groups = this.untouchedGroupsOf(richest);
      for (const slot of this.slotsOf(groups[groups.length - 1])) this.owner[slot] = id;
    }
  }

  // The slot the game reads now. What to type at it: { word } (a player's word, as bytes of
  // the code page), { keys } (the keyboard's keys at this read before a reload, replayed as
  // they were typed), or null.
  read(slot) {
    this.reading = slot;
    this.typedAtRead = false;
    if (!(slot in this.owner)) return null;
    const word = this.words[slot];
    const keys = this.owner[slot] === KEYBOARD ? this.keys[slot] : undefined;
    if (word === undefined && keys === undefined) return null;
    this.reading = null;  // typed now: the next key of the keyboard goes to the next read
    return word !== undefined ? { word: Uint8Array.from(word) } : { keys };
  }

  // A key of the keyboard ([key, mods, isCharacter] as the page hands it to the module), kept
  // with the slot read, so that a reload types it again. Its first at a read takes the slot
  // back from the phone it was dealt to: the id of that player, or null.
  keyboardKey(key) {
    const slot = this.reading;
    if (slot === null || !(slot in this.owner) || slot in this.words) return null;
    const first = !this.typedAtRead;
    this.typedAtRead = true;
    const owner = this.owner[slot];
    if (owner !== KEYBOARD && !first) return null;
    if (key) (this.keys[slot] ||= []).push(key);
    if (owner === KEYBOARD) return null;
    this.owner[slot] = KEYBOARD;
    delete this.refusals[slot];
    return owner;
  }

  // A word from a player, its bytes already of the code page (or null with the refusal in
  // `refusal`). `check(kind, bytes)` is the console's answer, empty when the read takes it.
  // Returns the bytes to type now (its slot is being read), or null.
  word(id, number, slot, bytes, refusal, check) {
    if (number !== (this.taken[id] || 0) + 1) return null;
    this.taken[id] = number;
    if (this.owner[slot] !== id || slot in this.words) return null;  // taken back, or given
    const kind = this.kindOf(slot);
    const answer = bytes ? check(kind, bytes) : refusal;
    if (answer) {
      this.refusals[slot] = answer;
      return null;
    }
    delete this.refusals[slot];
    this.words[slot] = Array.from(bytes);
    return this.reading === slot && !this.typedAtRead ? this.read(slot).word : null;
  }

  kindOf(slot) {
    for (const group of this.groups || []) {
      const found = group.slots.find((candidate) => candidate.name === slot);
      if (found) return found.kind;
    }
    return 'text';
  }

  // What a phone shows: its unanswered asks by group, or that it waits, and the story told.
  stateFor(id) {
    const asks = [];
    for (const group of this.groups || []) {
      const slots = group.slots.filter((slot) =>
        this.owner[slot.name] === id && !(slot.name in this.words));
      if (slots.length === 0) continue;
      asks.push({
        prompt: group.prompt, entryPrompt: group.entryPrompt,
        slots: slots.map((slot) => ({ name: slot.name, kind: slot.kind,
          refusal: this.refusals[slot.name] || '' })),
      });
    }
    const phase = !this.started ? 'waiting' : !this.groups ? 'choosing' :
      asks.length ? 'asking' : this.told ? 'told' : 'watching';
    return { type: 'state', player: id, phase, asks, taken: this.taken[id] || 0, told: this.told };
  }
}
