#pragma once
// The player's timer: one tick every 2048 periods of the 1193180 Hz tone clock, about 582.6
// a second, tick n due at start + n ticks so that nothing drifts over a long melody.

#include <chrono>
#include <cstdint>
#include <functional>

namespace console {

inline constexpr std::uint64_t kClocksPerTick = 2048;

// Time of tick n after the start, exact to the nanosecond below.
constexpr std::chrono::nanoseconds TickOffset(std::uint64_t tick) {
  constexpr std::uint64_t kHz = 1193180;
  const std::uint64_t clocks = tick * kClocksPerTick;
  return std::chrono::nanoseconds((clocks / kHz) * 1'000'000'000 +
                                  (clocks % kHz) * 1'000'000'000 / kHz);
}

class TickTimer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  // Called with 0, 1, 2 ... at each tick; returns false to end the ticking.
  using TickFunction = std::function<bool(std::uint64_t tick)>;

  virtual ~TickTimer() = default;

  // The time the timer counts from.
  virtual TimePoint Now() const = 0;
  // Calls `on_tick(n)` at start + TickOffset(n), from n = 0, until it returns false or Stop().
  // Not while ticking: Stop() first.
  virtual void Start(TimePoint start, TickFunction on_tick) = 0;
  // Ends the ticking; on return `on_tick` is not running and will not be called again.
  virtual void Stop() = 0;
};

}  // namespace console
