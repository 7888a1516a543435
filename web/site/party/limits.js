// What a party allows, kept by the big screen and respected by the phones: the number of
// players, the size of a phone's message and how many a phone sends a second; and what a phone
// is told when the big screen refuses it, or has left.

export const MAX_PLAYERS = 16;
// A phone's message before sealing, its JSON in UTF-8: a name and a word of 255 characters fit
// many times over.
export const MAX_MESSAGE_BYTES = 4096;
export const MESSAGES_PER_SECOND = 10;
// The big screen lets a phone send twice the rate for a moment (a burst after a reconnect),
// while the phone itself never sends more than the rate.
const BURST = 2 * MESSAGES_PER_SECOND;

// The words a phone shows for each refusal (message.reason of a 'refused' message), and when
// the big screen has left (an 'ended' message).
export const TOLD = {
  full: `This party is full: at most ${MAX_PLAYERS} players.`,
  long: 'That was too long to send: at most 4 KB at once.',
  fast: `Too fast: the big screen takes ${MESSAGES_PER_SECOND} messages a second from a phone. ` +
    'What you sent comes again by itself.',
  ended: 'The big screen has left: this party has ended. If it comes back, so do your asks.',
};

export function messageBytes(message) {
  return new TextEncoder().encode(JSON.stringify(message)).length;
}

// How many messages one sender may send now: `perSecond` come back each second, up to `burst`.
export class Allowance {
  constructor(perSecond = MESSAGES_PER_SECOND, burst = BURST) {
    this.perSecond = perSecond;
    this.burst = burst;
    this.left = burst;
    this.at = null;
  }

  // Takes one message's share at `now` (milliseconds): false when there is none left.
  take(now) {
    if (this.at !== null) {
      this.left = Math.min(this.burst, this.left + ((now - this.at) / 1000) * this.perSecond);
    }
    this.at = now;
    if (this.left < 1) return false;
    this.left -= 1;
    return true;
  }
}
