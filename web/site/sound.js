// The melodies and the bell on the browser's audio clock: one square wave whose frequency and
// level are set at each tone's time, scheduled ahead (a page timer is late by milliseconds;
// the audio clock is exact).
const SOUND_LEAD_S = 0.08;  // tones are scheduled this far ahead of their tick
const VOLUME = 0.08;

let audio = null, oscillator = null, gain = null, toneBase = 0;

// The speakers, or a given (offline) context; browsers start sound only from a key or a click.
export function startAudio(given) {
  if (audio) return;
  audio = given || new AudioContext();
  oscillator = audio.createOscillator();
  oscillator.type = 'square';
  gain = audio.createGain();
  gain.gain.value = 0;
  oscillator.connect(gain).connect(audio.destination);
  oscillator.start();
  if (!given) audio.resume();
}

export function audioContext() { return audio; }

// The audio clock's time this far from now, from the page's clock, which the module's steady
// clock follows.
function audioTimeIn(seconds) {
  const stamp = audio.getOutputTimestamp ? audio.getOutputTimestamp() : null;
  if (stamp && stamp.performanceTime > 0) {
    return stamp.contextTime + (performance.now() - stamp.performanceTime) / 1000 + seconds;
  }
  return audio.currentTime + seconds;
}

export function bell() {
  if (!audio) return;
  const tone = audio.createOscillator(), level = audio.createGain();
  tone.type = 'square';
  tone.frequency.value = 800;
  level.gain.value = VOLUME;
  tone.connect(level).connect(audio.destination);
  tone.start();
  tone.stop(audio.currentTime + 0.12);
}

export function toneBegin(secondsToStart) {
  if (audio) toneBase = audioTimeIn(secondsToStart + SOUND_LEAD_S);
}

export function tone(seconds, frequency) {
  if (!audio) return;
  const at = Math.max(toneBase + seconds, audio.currentTime);
  if (frequency > 0) oscillator.frequency.setValueAtTime(frequency, at);
  gain.gain.setValueAtTime(frequency > 0 ? VOLUME : 0, at);
}

export function toneHalt() {
  if (!audio) return;
  gain.gain.cancelScheduledValues(0);
  oscillator.frequency.cancelScheduledValues(0);
  gain.gain.setValueAtTime(0, audio.currentTime);
}

// For the tests: the melodies rendered into an OfflineAudioContext of this many seconds; then
// each sounding stretch's start, end (s) and frequency (Hz, from interpolated zero crossings).
export function recordTones(seconds) {
  startAudio(new OfflineAudioContext(1, Math.ceil(seconds * 48000), 48000));
}

export async function renderTones() {
  const samples = (await audio.startRendering()).getChannelData(0);
  const rate = 48000, notes = [];
  let at = 0;
  while (at < samples.length) {
    while (at < samples.length && Math.abs(samples[at]) < 1e-4) ++at;
    if (at >= samples.length) break;
    const first = at;
    let quiet = 0, last = at;
    for (; at < samples.length && quiet < rate / 1000; ++at) {
      if (Math.abs(samples[at]) < 1e-4) ++quiet; else { quiet = 0; last = at; }
    }
    const crossings = [];
    for (let i = first + 1; i <= last; ++i) {
      if ((samples[i - 1] < 0) !== (samples[i] < 0)) {
        crossings.push(i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]));
      }
    }
    const span = (crossings[crossings.length - 1] - crossings[0]) / rate;
    notes.push({ start: first / rate, end: (last + 1) / rate,
                 frequency: (crossings.length - 1) / 2 / span });
  }
  return notes;
}
