// A player's phone in a party, opened from the big screen's QR code (the site's address with
// the party in its fragment), without the games' module: the player's name once (kept for the
// next visit), then the asks dealt to this phone in large text, a field for each word, "Look
// at the big screen" while the story is told, and the told story when it is done. Each word is
// numbered (the big screen takes them in that order) and sent again until the big screen has
// taken its number, also after a reload; a word given again before that keeps its number.
import { Allowance, MAX_MESSAGE_BYTES, MESSAGES_PER_SECOND, TOLD, messageBytes } from './limits.js';
import { openLink } from './link.js';
import { partyOfFragment, subjectOf, typedBytes, wordBytes, MAX_WORD } from './protocol.js';

const NAME_KEY = 'wordgames.party.name';
const PLAYER_KEY = 'wordgames.party.player';
const RESEND_MS = 1500;
const HELLO_MS = 3000;
// The big screen tells each phone its state every few seconds: this long without a word from it
// (while the phone has its network and the broker is reachable) and it has left.
const HOST_SILENT_MS = 15000;
const OFFLINE = 'This phone has lost its network: what you give is sent when it is back.';

const STYLE = `
  html, body { overflow: auto; height: auto; min-height: 100%; }
  #phone { font: 22px/1.4 sans-serif; color: #ffffff; background: #0000aa; min-height: 100vh;
    padding: 1em; box-sizing: border-box; max-width: 40em; margin: 0 auto; }
  #phone h1 { font-size: 1.1em; color: #ffff55; margin: 0 0 0.6em; }
  #phone label { display: block; margin: 0.6em 0 0.2em; }
  #phone input { font: inherit; width: 100%; box-sizing: border-box; padding: 0.3em;
    border: 2px solid #aaaaaa; background: #000; color: #fff; }
  #phone button { font: inherit; margin-top: 0.6em; padding: 0.3em 1em; background: #aaaaaa;
    color: #000; border: 0; }
  #phone .ask { border-top: 2px solid #5555ff; margin-top: 1em; padding-top: 0.6em; }
  #phone .prompt { font-size: 1.2em; color: #ffffff; margin: 0; }
  #phone .refusal { color: #ffff55; margin: 0.2em 0; white-space: pre-line; }
  #phone .story { white-space: pre-wrap; font: 16px/1.3 monospace; background: #000;
    color: #aaaaaa; padding: 0.6em; overflow-wrap: anywhere; }
  #phone [hidden] { display: none; }
`;

function element(tag, attributes, ...children) {
  const made = document.createElement(tag);
  Object.assign(made, attributes || {});
  made.append(...children);
  return made;
}

function randomId() {
  return Array.from(crypto.getRandomValues(new Uint8Array(12)),
    (byte) => byte.toString(16).padStart(2, '0')).join('');
}

function stored(key) {
  try { return localStorage.getItem(key); } catch (error) { return null; }
}
function store(key, value) {
  try { localStorage.setItem(key, value); } catch (error) { /* private mode: forgotten */ }
}

// "adjective10" reads as "adjective 10".
function slotLabel(name) {
  return name.replace(/_/g, ' ').replace(/([a-zA-Z])(\d+)$/, '$1 $2');
}

export async function startPhone({ codePoints }) {
  const party = partyOfFragment(location.hash);
  const bytesOf = typedBytes(codePoints);
  // The page of the games steps aside.
  for (const id of ['stage', 'bar', 'typing', 'small']) {
    document.getElementById(id)?.remove();
  }
  document.head.append(element('style', { textContent: STYLE }));
  document.title = 'Word games: playing together';
  const status = element('p', { id: 'phone-status' });
  status.setAttribute('role', 'status');
  status.setAttribute('aria-live', 'polite');
  const view = element('div', { id: 'phone-view' });
  const main = element('main', { id: 'phone' },
    element('h1', { textContent: 'Word games: playing together' }), status, view);
  document.body.append(main);
  const say = (text) => { status.textContent = text; };
  // An on-screen keyboard that opens shrinks the visual viewport: the field stays in view.
  window.visualViewport?.addEventListener('resize', () => {
    if (document.activeElement?.dataset?.slot) {
      document.activeElement.scrollIntoView({ block: 'center' });
    }
  });
  if (!party) {
    say('This join address is not complete: scan the code on the big screen again.');
    return;
  }

  let player = stored(PLAYER_KEY);
  if (!player || !/^[0-9a-f]{24}$/.test(player)) {
    player = randomId();
    store(PLAYER_KEY, player);
  }
  // The words not yet taken, kept across a reload: { next, unsent: [{ number, slot, text }] }.
  const wordsKey = `wordgames.party.words.${subjectOf(party)}`;
  let words = { next: 1, unsent: [] };
  try { words = JSON.parse(stored(wordsKey)) || words; } catch (error) { /* fresh */ }
  const keepWords = () => store(wordsKey, JSON.stringify(words));

  let name = stored(NAME_KEY) || '';
  let link = null, state = null, helloTimer = null;
  let connected = false, hostHeardAt = Date.now(), ended = false, full = false;

  // What goes to the broker, at most MESSAGES_PER_SECOND: each message under its key (a word's
  // number, the hello), a newer one taking the place of one not yet sent.
  const outbox = new Map();
  const allowance = new Allowance(MESSAGES_PER_SECOND, MESSAGES_PER_SECOND);
  let draining = null;
  function drain() {
    draining = null;
    for (const [key, message] of outbox) {
      if (!allowance.take(performance.now())) {
        draining = setTimeout(drain, 1000 / MESSAGES_PER_SECOND);
        return;
      }
      outbox.delete(key);
      link.send(message);
    }
  }
  function post(key, message) {
    if (messageBytes(message) > MAX_MESSAGE_BYTES) return false;
    outbox.set(key, message);
    if (draining === null) drain();
    return true;
  }

  function hello() {
    if (link && name && !full) post('hello', { type: 'hello', player, name });
  }

  function sendUnsent() {
    for (const word of words.unsent) {
      if (!post(`word ${word.number}`,
        { type: 'word', player, number: word.number, slot: word.slot, text: word.text })) {
        say(TOLD.long);
      }
    }
  }

  function askName() {
    const field = element('input', { id: 'phone-name', autocomplete: 'nickname',
      maxLength: 40, value: name });
    const form = element('form', {},
      element('label', { htmlFor: 'phone-name', textContent: 'Your name' }), field,
      element('button', { type: 'submit', textContent: 'Join' }));
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      const given = field.value.normalize('NFC').trim();
      if (!given) { say('Type your name first.'); return; }
      name = given;
      store(NAME_KEY, name);
      say(`Joining as ${name}...`);
      hello();
      clearInterval(helloTimer);
      helloTimer = setInterval(() => { if (!state) hello(); }, HELLO_MS);
    });
    view.replaceChildren(form);
    field.focus();
  }

  function send(slot, text) {
    const before = words.unsent.find((word) => word.slot === slot);
    if (messageBytes({ type: 'word', player, number: words.next, slot, text }) > MAX_MESSAGE_BYTES) {
      say(TOLD.long);
      return;
    }
    words.unsent = words.unsent.filter((word) => word !== before);
    words.unsent.push({ number: before ? before.number : words.next, slot, text });
    words.unsent.sort((a, b) => a.number - b.number);
    if (!before) words.next += 1;
    keepWords();
    sendUnsent();
  }

  function showAsks() {
    const sections = [];
    let first = null;
    // What the player was typing stays in its field when the asks are drawn again.
    const drafts = new Map([...view.querySelectorAll('input[data-slot]')]
      .map((field) => [field.dataset.slot, field.value]));
    for (const ask of state.asks) {
      const section = element('section', { className: 'ask' });
      if (ask.prompt) section.append(element('p', { className: 'prompt', textContent: ask.prompt }));
      for (const slot of ask.slots) {
        const pending = words.unsent.find((word) => word.slot === slot.name);
        const id = `phone-slot-${slot.name}`;
        const field = element('input', { id, maxLength: MAX_WORD, autocomplete: 'off',
          value: pending ? pending.text : drafts.get(slot.name) ?? '' });
        field.autocapitalize = 'off';
        field.spellcheck = false;
        field.dataset.slot = slot.name;
        if (slot.kind !== 'text') field.inputMode = slot.kind === 'integer' ? 'numeric' : 'decimal';
        const refusal = element('p', { className: 'refusal', id: `${id}-refusal`,
          textContent: pending ? 'Sent: waiting for the big screen' : slot.refusal });
        field.setAttribute('aria-describedby', refusal.id);
        const form = element('form', {},
          element('label', { htmlFor: id, textContent:
            `${slotLabel(slot.name)}${slot.kind === 'text' ? '' : ' (a number)'}` }),
          field, refusal, element('button', { type: 'submit', textContent: 'Send' }));
        form.addEventListener('submit', (event) => {
          event.preventDefault();
          const checked = wordBytes(field.value, bytesOf);
          if (checked.refusal) {
            refusal.textContent = checked.refusal;
            say(checked.refusal);
            field.focus();
            return;
          }
          refusal.textContent = 'Sent: waiting for the big screen';
          send(slot.name, field.value.normalize('NFC'));
          const next = [...view.querySelectorAll('input')].find((other) =>
            other !== field && !words.unsent.some((word) => word.slot === other.dataset.slot));
          if (next) next.focus();
        });
        // The on-screen keyboard must not cover the field being typed in.
        field.addEventListener('focus', () => field.scrollIntoView({ block: 'center' }));
        section.append(form);
        if (!first && !pending) first = field;
        if (slot.refusal && !pending) say(`${slotLabel(slot.name)}: ${slot.refusal}`);
      }
      sections.push(section);
    }
    const focused = document.activeElement?.dataset?.slot;
    view.replaceChildren(...sections);
    const again = focused && view.querySelector(`input[data-slot="${CSS.escape(focused)}"]`);
    (again || first)?.focus();
  }

  function show() {
    if (state.phase === 'asking') {
      const count = state.asks.reduce((sum, ask) => sum + ask.slots.length, 0);
      const refused = state.asks.some((ask) => ask.slots.some((slot) => slot.refusal));
      if (!refused) say(`${count} word${count === 1 ? '' : 's'} for you, ${name}.`);
      showAsks();
    } else if (state.phase === 'told') {
      say('The story, as the big screen told it:');
      view.replaceChildren(element('div', { className: 'story', id: 'phone-story',
        textContent: state.told }));
    } else {
      say(state.phase === 'waiting' ? `You have joined, ${name}: wait for the big screen to start.`
        : state.phase === 'choosing' ? 'The big screen is choosing a story.'
          : 'Look at the big screen.');
      view.replaceChildren();
    }
  }

  function heard(message) {
    if (message.type === 'state') hostHeardAt = Date.now();
    if (message.type === 'ended') { leave(); return; }
    if (message.type === 'refused' && message.player === player && TOLD[message.reason]) {
      if (message.reason === 'full') {
        full = true;
        clearInterval(helloTimer);
        view.replaceChildren();
      }
      say(TOLD[message.reason]);
      return;
    }
    if (message.type !== 'state' || message.player !== player) return;
    const before = ended ? null : JSON.stringify(state);
    ended = false;
    state = message;
    const taken = typeof message.taken === 'number' ? message.taken : 0;
    const left = words.unsent.filter((word) => word.number > taken);
    if (left.length !== words.unsent.length) {
      words.unsent = left;
      keepWords();
    }
    if (words.next <= taken) { words.next = taken + 1; keepWords(); }
    if (JSON.stringify(state) !== before) show();
  }

  // The big screen gone: the phone says so, and keeps its asks should it come back.
  function leave() {
    if (ended || full) return;
    ended = true;
    if (!state || state.phase !== 'told') view.replaceChildren();  // the told story stays
    say(TOLD.ended);
  }

  // The phone's own network lost: said, and the big screen's silence meanwhile is not its leaving.
  addEventListener('offline', () => { if (!ended && !full) say(OFFLINE); });
  addEventListener('online', () => {
    hostHeardAt = Date.now();
    if (ended || full) return;
    if (state) show(); else say(name ? `Joining as ${name}...` : '');
  });

  if (name) say(`Joining as ${name}...`); else askName();
  try {
    link = await openLink(party, heard, (type) => {
      if (type === 'disconnect') connected = false;
      if (type === 'reconnect') {
        connected = true;
        hostHeardAt = Date.now();
        hello();
        sendUnsent();
      }
    });
    connected = true;
  } catch (error) {
    say(`The phone cannot reach the big screen: ${error.message || error}`);
    return;
  }
  if (name) {
    hello();
    helloTimer = setInterval(() => { if (!state) hello(); }, HELLO_MS);
  }
  setInterval(() => { if (words.unsent.length) sendUnsent(); }, RESEND_MS);
  setInterval(() => {
    if (connected && navigator.onLine && state && Date.now() - hostHeardAt > HOST_SILENT_MS) leave();
  }, 1000);
  // For the browser tests: what this phone dropped, and why.
  window.wordgamesPhone = { counts: () => ({ ...link.channel.counts }), player };
}
