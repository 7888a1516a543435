#pragma once
// The square-wave tone generator as the player drives it, at tick boundaries. Calls come from
// the player's timer thread and, for Begin and Halt, from the program's flow; they never wait
// for the sound device.

#include <chrono>
#include <cstdint>

namespace console {

class ToneGenerator {
 public:
  virtual ~ToneGenerator() = default;

  // The player starts; its tick 0 is at `start` on the steady clock, later ticks count from it.
  virtual void Begin(std::chrono::steady_clock::time_point start) = 0;
  // From the start of `tick` on, the square wave of DivisorFrequency(divisor); 0 is silence.
  virtual void SetTone(std::uint64_t tick, std::uint16_t divisor) = 0;
  // The melody has run out at the start of `tick`; silent from there on.
  virtual void End(std::uint64_t tick) = 0;
  // Silent at once; what was given and has not sounded yet is dropped.
  virtual void Halt() = 0;
};

// A generator that sounds nothing: for runs without a sound device, such as fast-forwarded
// tests of the programs.
class SilentToneGenerator final : public ToneGenerator {
 public:
  void Begin(std::chrono::steady_clock::time_point) override {}
  void SetTone(std::uint64_t, std::uint16_t) override {}
  void End(std::uint64_t) override {}
  void Halt() override {}
};

}  // namespace console
