/*
 * Turns tone changes given in ticks into samples: Change queues each one under its sample number,
 * and Render takes it up when its position gets there.
 */
#include "tune/square_wave.hpp"

namespace console {

void SquareWave::Change(std::uint64_t tick, std::uint16_t divisor) {
  pending_.push_back({SampleOfTick(tick), divisor});
}

void SquareWave::Render(std::span<std::int16_t> out) {
  constexpr std::uint64_t kStep = kToneClockHz;
  for (auto& sample : out) {
    while (!pending_.empty() && pending_.front().sample <= position_) {
      divisor_ = pending_.front().divisor;
      phase_ = 0;  // every new tone starts on the rising edge
      pending_.pop_front();
    }
    if (divisor_ == 0) {
      sample = 0;
    } else {
      // Divisor 1193 gives a period of 57264000; at 1193180 a sample the wave repeats about every
      // 48 samples, near 1000 Hz.
      const std::uint64_t period = std::uint64_t{divisor_} * kSampleRate;
      sample = phase_ < period / 2 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
      phase_ += kStep;
      while (phase_ >= period) phase_ -= period;
    }
    ++position_;
  }
}

void SquareWave::Reset() {
  pending_.clear();
  position_ = 0;
  divisor_ = 0;
  phase_ = 0;
}

}  // namespace console
