#pragma once
// The player's timer: one tick every kClocksPerTick periods of the tone clock, tick n due at start
// + n ticks so that nothing drifts over a long melody. The function it calls names the next tick it
// has work at, so the ticks in between cost nothing.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "tune/tone_clock.hpp"

namespace console {

// Time of tick n after the start, exact to the nanosecond below.
constexpr std::chrono::nanoseconds TickOffset(std::uint64_t tick) {
  constexpr std::uint64_t kHz = kToneClockHz;
  const std::uint64_t clocks = tick * kClocksPerTick;
  return std::chrono::nanoseconds((clocks / kHz) * 1'000'000'000 +
                                  (clocks % kHz) * 1'000'000'000 / kHz);
}

class TickTimer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  // Called at a tick; returns the next tick to be called at (a later one), or nothing to end
  // the ticking.
  using TickFunction = std::function<std::optional<std::uint64_t>(std::uint64_t tick)>;

  virtual ~TickTimer() = default;

  // The time the timer counts from.
  virtual TimePoint Now() const = 0;
  // Calls `on_tick(0)` at `start`, then each tick n that it names at start + TickOffset(n),
  // until it names none or Stop().
  // Not while ticking: Stop() first.
  virtual void Start(TimePoint start, TickFunction on_tick) = 0;
  // Ends the ticking; on return `on_tick` is not running and will not be called again.
  virtual void Stop() = 0;
};

}  // namespace console
