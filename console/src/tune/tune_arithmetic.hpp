#pragma once
// The integer arithmetic of melodies: pitches to tone divisors, lengths to steps and ticks.

#include <cstdint>

#include "tune/tone_clock.hpp"

namespace console {

// Frequency in Hz of a semitone (0 = C ... 11 = B) in an octave 0 to 6: the octave-6 value
// shifted down, rounded up when the last bit shifted out was set.
std::uint32_t ToneFrequency(int octave, int semitone);

// Divisor of the tone clock that sounds the frequency.
std::uint16_t ToneDivisor(std::uint32_t frequency);

// Steps of one note or rest of length 1 to 64 at tempo 32 to 255.
std::uint32_t BaseSteps(int tempo, int length);

// Steps with `dots` dots, each adding half of the previous increment; throws
// RunTimeError{kIllegalFunctionCall} above 65535.
std::uint32_t DottedSteps(std::uint32_t base, int dots);

// Ticks of a queued duration of steps, at most 65535.
std::uint16_t StepsToTicks(std::uint32_t steps);

}  // namespace console
