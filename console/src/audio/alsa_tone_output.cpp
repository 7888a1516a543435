/*
 * Plays square-wave melodies on a sound device through a queue: the player's calls push events
 * under `mutex_`, and one audio thread takes them off, renders the samples and writes them. The
 * thread starts at the first Begin, opens the device for it and keeps it open for later melodies.
 * Begin has to come first, since a tone or end pushed before the thread exists is dropped. The
 * lock is released around device calls, which can block, so that the player's calls do not wait
 * for the sound.
 */
#include "audio/alsa_tone_output.hpp"
#include "process/quiet_thread.hpp"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

namespace console {

namespace {

// ALSA reports open failures on stderr, which is the game's screen; say nothing instead.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_t* Pcm(void* handle) {
  return static_cast<snd_pcm_t*>(handle);
}

// Whole seconds and the remainder are converted apart so that a large count does not overflow: at
// 48000 frames a second, 72000 frames give 1 s, plus 24000 frames that give 0.5 s.
std::chrono::nanoseconds FramesToTime(std::uint64_t frames) {
  return std::chrono::nanoseconds((frames / kSampleRate) * 1'000'000'000 +
                                  (frames % kSampleRate) * 1'000'000'000 / kSampleRate);
}

// Further behind than this (a stalled machine) the melody skips ahead instead of falling ever
// later.
constexpr std::chrono::milliseconds kSkipBehind{200};

constexpr std::array<std::int16_t, AlsaToneOutput::kLeadFrames> kLeadSilence{};

}  // namespace

AlsaToneOutput::AlsaToneOutput(std::string device) : device_(std::move(device)) {}

// Cuts off what still sounds, because `quit_` makes PlayMelody drop the device's buffer; Flush
// first to hear a melody out. `quit_` is set under the lock so that the thread cannot miss it
// between testing it and starting to wait.
AlsaToneOutput::~AlsaToneOutput() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    events_.clear();
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AlsaToneOutput::Begin(TimePoint start) {
  if (unavailable_.load()) return;
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = StartQuietThread([this] { Run(); });
  }
  Push({Event::Type::Begin, start, 0, 0});
}

void AlsaToneOutput::SetTone(std::uint64_t tick, std::uint16_t divisor) {
  Push({Event::Type::Tone, {}, tick, divisor});
}

void AlsaToneOutput::End(std::uint64_t tick) {
  Push({Event::Type::End, {}, tick, 0});
}

void AlsaToneOutput::Halt() {
  {
    std::lock_guard lock(mutex_);
    events_.clear();
    // Set only while a melody plays: left set when idle, it would end the next melody at its
    // start.
    if (playing_) halt_ = true;
  }
  changed_.notify_all();
}

void AlsaToneOutput::Flush() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the last periods are still being written after the End event has
  // been taken off.
  changed_.wait(lock, [this] { return !thread_.joinable() || (events_.empty() && !playing_); });
}

AlsaOutputStats AlsaToneOutput::Stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

void AlsaToneOutput::Push(const Event& event) {
  if (unavailable_.load()) return;
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;  // nothing begun: nothing to sound
    events_.push_back(event);
  }
  changed_.notify_all();
}

void AlsaToneOutput::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || !events_.empty(); });
    if (quit_) break;
    const Event event = events_.front();
    events_.pop_front();
    if (event.type != Event::Type::Begin) {  // left over from a halted melody
      // A Flush may be waiting for just this queue to empty.
      if (events_.empty()) changed_.notify_all();
      continue;
    }
    // Set before the lock is released for Open, so that a Halt meanwhile is noted and a Flush
    // keeps waiting.
    playing_ = true;
    if (!pcm_) {
      lock.unlock();
      const bool opened = Open();
      lock.lock();
      if (!opened) {
        unavailable_.store(true);
        events_.clear();
        playing_ = false;
        changed_.notify_all();
        break;
      }
    }
    PlayMelody(lock, event.start);
    playing_ = false;
    halt_ = false;
    changed_.notify_all();
  }
  lock.unlock();
  Close();
}

// Renders period after period, each once its samples' time has passed, until the melody's end
// has been written, a halt, or the end of the output.
void AlsaToneOutput::PlayMelody(std::unique_lock<std::mutex>& lock, TimePoint start) {
  wave_.Reset();
  std::optional<std::uint64_t> end_sample;
  std::array<std::int16_t, kPeriodFrames> period{};

  lock.unlock();
  // A drain or drop leaves the device stopped; it takes frames again only once prepared.
  snd_pcm_drop(Pcm(pcm_));
  snd_pcm_prepare(Pcm(pcm_));
  WriteLead();
  lock.lock();

  // Stops at a Begin, which belongs to the next melody and stays queued for Run.
  auto take_events = [&] {
    while (!events_.empty() && events_.front().type != Event::Type::Begin) {
      const Event& event = events_.front();
      if (event.type == Event::Type::Tone) {
        wave_.Change(event.tick, event.divisor);
      } else {
        wave_.Change(event.tick, 0);
        end_sample = SampleOfTick(event.tick);
      }
      events_.pop_front();
    }
  };

  for (;;) {
    take_events();
    if (halt_ || quit_) {
      lock.unlock();
      snd_pcm_drop(Pcm(pcm_));
      lock.lock();
      return;
    }
    const std::uint64_t position = wave_.Position();
    // A next Begin already queued also ends this melody, but what has been written is still played
    // out, unlike after a halt.
    if ((end_sample && position >= *end_sample) ||
        (!events_.empty() && events_.front().type == Event::Type::Begin)) {
      lock.unlock();
      snd_pcm_drain(Pcm(pcm_));
      lock.lock();
      return;
    }
    // The period at position 0 spans 0 to 10 ms and is due at start + 12 ms, the next one at 22
    // ms. New events alone do not end this wait, so the queue is read again after it to catch the
    // tone changes that fall within the period.
    const TimePoint due = start + FramesToTime(position + kPeriodFrames) + kRenderMargin;
    if (changed_.wait_until(lock, due, [this] { return halt_ || quit_; })) continue;
    take_events();

    const auto now = std::chrono::steady_clock::now();
    if (now - due > kSkipBehind) {
      const auto behind = std::chrono::duration_cast<std::chrono::nanoseconds>(now - due);
      // Integer division rounds down to whole periods: 255 ms behind is 12240 frames, so 25
      // periods or 12000 frames. Skipped periods are rendered but not written, which moves the
      // wave's position on.
      std::uint64_t skip = static_cast<std::uint64_t>(behind.count()) * kSampleRate /
                           1'000'000'000 / kPeriodFrames * kPeriodFrames;
      if (end_sample) skip = std::min(skip, *end_sample - std::min(*end_sample, position));
      for (; skip >= kPeriodFrames; skip -= kPeriodFrames) wave_.Render(period);
      continue;
    }
    stats_.worst_lateness = std::max(
        stats_.worst_lateness, std::chrono::duration_cast<std::chrono::nanoseconds>(now - due));
    wave_.Render(period);
    lock.unlock();
    WriteFrames(period.data(), kPeriodFrames);
    lock.lock();
  }
}

bool AlsaToneOutput::Open() {
  static std::once_flag quiet;
  // The handler holds for the whole process, so setting it once serves every output.
  std::call_once(quiet, [] { snd_lib_error_set_handler(QuietAlsaErrors); });
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return false;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                         1, kBufferMicroseconds) < 0) {
    snd_pcm_close(pcm);
    return false;
  }
  // Start playing as soon as the lead is in, not when the whole buffer is full.
  snd_pcm_sw_params_t* sw = nullptr;
  snd_pcm_sw_params_alloca(&sw);
  if (snd_pcm_sw_params_current(pcm, sw) == 0) {
    snd_pcm_sw_params_set_start_threshold(pcm, sw, kLeadFrames);
    snd_pcm_sw_params_set_avail_min(pcm, sw, kPeriodFrames);
    snd_pcm_sw_params(pcm, sw);
  }
  pcm_ = pcm;
  return true;
}

void AlsaToneOutput::Close() {
  if (!pcm_) return;
  snd_pcm_drop(Pcm(pcm_));
  snd_pcm_close(Pcm(pcm_));
  pcm_ = nullptr;
}

void AlsaToneOutput::WriteLead() {
  WriteFrames(kLeadSilence.data(), kLeadFrames);
}

// Call without holding `mutex_`, which is locked here for the statistics. The device may take
// fewer frames than offered, so the loop continues with the rest; after an error that
// snd_pcm_recover cannot mend, the rest is dropped silently.
void AlsaToneOutput::WriteFrames(const std::int16_t* frames, std::uint32_t count) {
  std::uint32_t done = 0;
  bool restarted = false;
  while (done < count) {
    if (restarted) {
      // After an underrun the device starts again empty: put the lead back so that the delay
      // from tick to sound stays the same.
      const snd_pcm_sframes_t lead = snd_pcm_writei(Pcm(pcm_), kLeadSilence.data(), kLeadFrames);
      if (lead < 0) return;
      restarted = false;
      std::lock_guard lock(mutex_);
      stats_.frames_written += static_cast<std::uint64_t>(lead);
    }
    const snd_pcm_sframes_t written = snd_pcm_writei(Pcm(pcm_), frames + done, count - done);
    if (written >= 0) {
      done += static_cast<std::uint32_t>(written);
      std::lock_guard lock(mutex_);
      stats_.frames_written += static_cast<std::uint64_t>(written);
      continue;
    }
    if (snd_pcm_recover(Pcm(pcm_), static_cast<int>(written), 1) < 0) return;
    {
      std::lock_guard lock(mutex_);
      ++stats_.recoveries;
    }
    restarted = written == -EPIPE;
  }
}

}  // namespace console
