/*
 * Plain integer arithmetic in which every division drops its remainder, so the order of operations
 * is part of the result.
 */
#include "tune/tune_arithmetic.hpp"

#include <algorithm>
#include <array>

#include "errors/run_time_error.hpp"

namespace console {

namespace {
// Equal temperament, octave 6, from C.
constexpr std::array<std::uint32_t, 12> kOctave6Hz = {4186, 4435, 4699, 4978, 5274, 5588,
                                                      5920, 6272, 6645, 7040, 7459, 7902};
}  // namespace

std::uint32_t ToneFrequency(int octave, int semitone) {
  const std::uint32_t top = kOctave6Hz[static_cast<std::size_t>(semitone)];
  const int shift = 6 - octave;
  // Without this return the next line would shift by -1, which is undefined.
  if (shift == 0) return top;
  // D in octave 5 is 4699 shifted by 1: 2349, and the bit lost was 1, so 2350.
  const std::uint32_t last_out = (top >> (shift - 1)) & 1U;
  return (top >> shift) + last_out;
}

std::uint16_t ToneDivisor(std::uint32_t frequency) {
  return static_cast<std::uint16_t>(kToneClockHz / frequency);
}

std::uint32_t BaseSteps(int tempo, int length) {
  // Tempo 120 and length 4 give 96000 / 480 = 200 steps; one dot makes that 300, two dots 350.
  return 96000U / static_cast<std::uint32_t>(tempo * length);
}

std::uint32_t DottedSteps(std::uint32_t base, int dots) {
  std::uint32_t total = base;
  std::uint32_t increment = base;
  for (int i = 0; i < dots; ++i) {
    increment /= 2;
    total += increment;
    if (total > 65535) throw RunTimeError{kIllegalFunctionCall};
  }
  if (total > 65535) throw RunTimeError{kIllegalFunctionCall};
  return total;
}

std::uint16_t StepsToTicks(std::uint32_t steps) {
  const std::uint64_t ticks = std::uint64_t{steps} + steps / 2;
  // The limit comes before the narrowing, which would otherwise wrap a long duration to a short
  // one.
  return static_cast<std::uint16_t>(std::min<std::uint64_t>(ticks, 65535));
}

}  // namespace console
