#pragma once
// The tone generator on an ALSA playback device. The device is opened at the first melody, on
// an audio thread of its own that turns the tone changes into samples and writes them a fixed
// lead ahead of the ticks. A device that cannot be opened means silence: never an error, never
// a message, and no effect on the player's timing.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "tune/square_wave.hpp"
#include "tune/tone_generator.hpp"

namespace console {

struct AlsaOutputStats {
  std::uint64_t frames_written = 0;            // to the device, lead included
  std::uint64_t recoveries = 0;                // device errors (underruns) recovered from
  std::chrono::nanoseconds worst_lateness{0};  // of a period's write after it was due
};

class AlsaToneOutput final : public ToneGenerator {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Written at a time: 10 ms, so the thread wakes 100 times a second while a melody plays.
  static constexpr std::uint32_t kPeriodFrames = 480;
  // Silence written ahead of a melody's first sample: the delay from a tick to its sound. The
  // device then holds between 23 and 33 ms, in the range known to play without gaps.
  static constexpr std::uint32_t kLeadFrames = 1680;  // 35 ms
  static constexpr unsigned kBufferMicroseconds = 80'000;
  // How long after its samples' time a period is rendered, so that the player's calls for the
  // ticks in it have arrived.
  static constexpr std::chrono::microseconds kRenderMargin{2000};

  // `device` is an ALSA PCM name: "default", or "null" and "file:'PATH',wav" for tests.
  explicit AlsaToneOutput(std::string device = "default");
  ~AlsaToneOutput() override;
  AlsaToneOutput(const AlsaToneOutput&) = delete;
  AlsaToneOutput& operator=(const AlsaToneOutput&) = delete;

  void Begin(TimePoint start) override;
  void SetTone(std::uint64_t tick, std::uint16_t divisor) override;
  void End(std::uint64_t tick) override;
  void Halt() override;

  // Waits until every melody given has been written out to its end (or dropped).
  void Flush();
  // Whether the device could not be opened; nothing sounds from then on.
  bool Unavailable() const { return unavailable_.load(); }
  AlsaOutputStats Stats() const;

 private:
  struct Event {
    enum class Type { Begin, Tone, End } type;
    TimePoint start{};
    std::uint64_t tick = 0;
    std::uint16_t divisor = 0;
  };

  void Push(const Event& event);
  void Run();
  void PlayMelody(std::unique_lock<std::mutex>& lock, TimePoint start);
  bool Open();
  void Close();
  void WriteFrames(const std::int16_t* frames, std::uint32_t count);
  void WriteLead();

  const std::string device_;
  std::atomic<bool> unavailable_{false};

  mutable std::mutex mutex_;  // guards the fields below
  std::condition_variable changed_;
  std::deque<Event> events_;
  bool playing_ = false;  // a melody is being written
  bool halt_ = false;
  bool quit_ = false;
  AlsaOutputStats stats_;
  std::thread thread_;  // started with the first melody

  // The audio thread's own.
  void* pcm_ = nullptr;  // snd_pcm_t
  SquareWave wave_;
};

}  // namespace console
