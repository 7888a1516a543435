// The melodies and the bell on the browser's audio clock: one square wave whose frequency and
// level are set at each tone's time, scheduled ahead (a page timer is late by milliseconds;
// the audio clock is exact).
const SOUND_LEAD_S = 0.08;  // tones are scheduled this far ahead of their tick
const VOLUME = 0.08;
const BELL_S = 0.12;
// A context left running while silent keeps the browser's audio threads busy: after this long
// with nothing sounding or scheduled it is suspended, and the next tone or bell resumes it.
const QUIET_S = 1.5;

let audio = null, oscillator = null, gain = null, toneBase = 0;
let live = false;        // a context on the speakers, not one the tests record into
let sleeping = false;    // suspended, or asked to be: the next sound asks to resume
let sounding = false;    // the square wave's last scheduled level is above zero
let quietFrom = 0;       // audio time from which nothing scheduled sounds
let quietTimer = null;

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
  live = !given;
  if (live) {
    audio.resume();
    listenForQuiet();
  }
}

// Asks for the context back before a sound is scheduled. While it resumes its clock stands
// still, so tones scheduled meanwhile keep their times from one another and all start later by
// the resume's latency. A page may resume a context it was once allowed to start.
function wake() {
  if (!live || !sleeping) return;
  sleeping = false;
  audio.resume().catch(() => { sleeping = true; });  // refused: asked again at the next sound
}

// Sounds end by this audio time at the latest; a sounding tone with no end yet keeps the
// context awake until its end is scheduled.
function soundsUntil(time) {
  quietFrom = Math.max(quietFrom, time);
  listenForQuiet();
}

function listenForQuiet() {
  if (!live) return;
  clearTimeout(quietTimer);
  quietTimer = null;
  if (sounding || sleeping) return;
  const left = quietFrom + QUIET_S - audio.currentTime;
  if (left > 0) {
    quietTimer = setTimeout(listenForQuiet, left * 1000);
  } else {
    sleeping = true;
    audio.suspend().catch(() => { sleeping = false; });
  }
}

export function audioContext() { return audio; }

// The audio clock's time this far from now, from the page's clock, which the module's steady
// clock follows.
function audioTimeIn(seconds) {
  const stamp = audio.getOutputTimestamp ? audio.getOutputTimestamp() : null;
  if (stamp && stamp.performanceTime > 0) {
    const now = stamp.contextTime + (performance.now() - stamp.performanceTime) / 1000;
    // A stamp from before a suspension counts the suspended time as if the clock had run.
    if (now <= audio.currentTime + 0.05) return now + seconds;
  }
  return audio.currentTime + seconds;
}

export function bell() {
  if (!audio) return;
  wake();
  const tone = audio.createOscillator(), level = audio.createGain();
  tone.type = 'square';
  tone.frequency.value = 800;
  level.gain.value = VOLUME;
  tone.connect(level).connect(audio.destination);
  // A suspended context's clock stands still: the bell starts when it runs again, whole.
  const end = audio.currentTime + BELL_S;
  tone.start();
  tone.stop(end);
  soundsUntil(end);
}

export function toneBegin(secondsToStart) {
  if (!audio) return;
  // A context not running (or about to stop) has no output time to go by: its own clock,
  // which starts from where it stands when the context runs again.
  const running = audio.state === 'running' && !sleeping;
  wake();
  toneBase = running ? audioTimeIn(secondsToStart + SOUND_LEAD_S)
                     : audio.currentTime + secondsToStart + SOUND_LEAD_S;
}

export function tone(seconds, frequency) {
  if (!audio) return;
  wake();
  const at = Math.max(toneBase + seconds, audio.currentTime);
  if (frequency > 0) oscillator.frequency.setValueAtTime(frequency, at);
  gain.gain.setValueAtTime(frequency > 0 ? VOLUME : 0, at);
  sounding = frequency > 0;
  soundsUntil(at);
}

export function toneHalt() {
  if (!audio) return;
  gain.gain.cancelScheduledValues(0);
  oscillator.frequency.cancelScheduledValues(0);
  gain.gain.setValueAtTime(0, audio.currentTime);
  sounding = false;
  soundsUntil(audio.currentTime);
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
