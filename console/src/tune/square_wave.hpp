#pragma once
// The tone generator's square wave as 16-bit samples at 48 kHz. Tone changes are given in ticks
// and land on the first sample at or after the tick's exact start, so the sound keeps the
// timing of the ticks to the sample whatever the device's latency.

#include <cstdint>
#include <deque>
#include <span>

#include "tune/tone_clock.hpp"

namespace console {

inline constexpr std::uint32_t kSampleRate = 48000;

// The first sample of tick n, counting tick 0 from sample 0 (about 82.4 samples a tick).
constexpr std::uint64_t SampleOfTick(std::uint64_t tick) {
  constexpr std::uint64_t kHz = kToneClockHz;
  constexpr std::uint64_t kPerTick = kClocksPerTick * kSampleRate;  // over kHz
  return (tick * kPerTick + kHz - 1) / kHz;
}

class SquareWave {
 public:
  static constexpr std::int16_t kAmplitude = 6000;

  // From the start of `tick` on, sound DivisorFrequency(divisor); 0 is silence. Ticks come in
  // order; one whose sample has been rendered already takes effect at the next sample.
  void Change(std::uint64_t tick, std::uint16_t divisor);

  // The next out.size() samples.
  void Render(std::span<std::int16_t> out);

  // Silent, at sample 0, nothing to come.
  void Reset();

  std::uint64_t Position() const { return position_; }

 private:
  struct Pending {
    std::uint64_t sample;
    std::uint16_t divisor;
  };
  std::deque<Pending> pending_;
  std::uint64_t position_ = 0;
  std::uint16_t divisor_ = 0;
  // Within the wave's period, in units of 1/48000 of a tone clock period, so that one sample
  // adds exactly kToneClockHz and the frequency is exactly DivisorFrequency(divisor).
  std::uint64_t phase_ = 0;
};

}  // namespace console
