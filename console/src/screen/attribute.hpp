#pragma once
// The colour of a screen cell, and the one place that knows how it packs into the cell's byte:
// foreground in bits 0-3, background in bits 4-6, blink in bit 7.

#include <cstdint>

namespace console {

class Attribute {
 public:
  // Light grey on black: the colours a program starts with and a blank cell has.
  constexpr Attribute() = default;
  // `foreground` 0-31, where 16 and up is the colour less 16, blinking; `background` 0-15, of
  // which a cell keeps the low three bits.
  constexpr Attribute(int foreground, int background)
      : byte_(static_cast<std::uint8_t>((foreground & 15) | ((background & 7) << 4) |
                                        (foreground >= 16 ? kBlinkBit : 0))) {}
  static constexpr Attribute FromByte(std::uint8_t byte) {
    Attribute attribute;
    attribute.byte_ = byte;
    return attribute;
  }

  constexpr std::uint8_t Byte() const { return byte_; }
  // The colour 0-15, without the blink.
  constexpr int Foreground() const { return byte_ & 15; }
  // The colour 0-31 as a program sets it: 16 and up blinks.
  constexpr int ForegroundWithBlink() const { return Foreground() + (Blink() ? 16 : 0); }
  // 0-7.
  constexpr int Background() const { return (byte_ >> 4) & 7; }
  constexpr bool Blink() const { return (byte_ & kBlinkBit) != 0; }

  friend constexpr bool operator==(Attribute, Attribute) = default;

 private:
  static constexpr std::uint8_t kBlinkBit = 0x80;
  std::uint8_t byte_ = 0x07;
};

}  // namespace console
