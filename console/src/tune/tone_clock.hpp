#pragma once
// The tone clock every sound of the player counts in: a tone is this clock divided by a
// divisor, and the player's tick is a fixed number of its periods.

#include <cstdint>

namespace console {

inline constexpr std::uint32_t kToneClockHz = 1193180;
// One tick of the player: about 582.6 a second.
inline constexpr std::uint64_t kClocksPerTick = 2048;

// The frequency a divisor sounds, in Hz; the divisor 0 sounds nothing.
constexpr double DivisorFrequency(std::uint16_t divisor) {
  return divisor == 0 ? 0.0 : static_cast<double>(kToneClockHz) / divisor;
}

}  // namespace console
