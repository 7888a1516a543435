#pragma once
// One key press as the console sees it, decoded from whatever the terminal sent.

#include <cstdint>

namespace console {

// Character keys carry their code page 437 byte (0 to 255, control characters included,
// so Ctrl+A is 1 and Enter is 13). Keys that produce no character have codes above 0xFF: the
// codes below, in the same number space as the characters.
inline constexpr std::uint32_t kKeyUp = 0x100;
inline constexpr std::uint32_t kKeyDown = 0x101;
inline constexpr std::uint32_t kKeyLeft = 0x102;
inline constexpr std::uint32_t kKeyRight = 0x103;
inline constexpr std::uint32_t kKeyHome = 0x104;
inline constexpr std::uint32_t kKeyEnd = 0x105;
inline constexpr std::uint32_t kKeyInsert = 0x106;
inline constexpr std::uint32_t kKeyDelete = 0x107;
inline constexpr std::uint32_t kKeyPageUp = 0x108;
inline constexpr std::uint32_t kKeyPageDown = 0x109;
// The Backspace key itself (byte 127); byte 8 arrives as the character 8.
inline constexpr std::uint32_t kKeyBackspace = 0x10A;
inline constexpr std::uint32_t kKeyShiftTab = 0x10B;
inline constexpr std::uint32_t kKeyKeypad5 = 0x10C;
inline constexpr std::uint32_t kKeyF1 = 0x10D;  // kKeyF1 + n - 1 is Fn, up to F12
inline constexpr std::uint32_t kKeyF12 = kKeyF1 + 11;
inline constexpr std::uint32_t kKeyPrintScreen = kKeyF12 + 1;
inline constexpr std::uint32_t kKeyPause = kKeyF12 + 2;
inline constexpr std::uint32_t kKeyScrollLock = kKeyF12 + 3;
inline constexpr std::uint32_t kKeyNumLock = kKeyF12 + 4;
inline constexpr std::uint32_t kKeyCapsLock = kKeyF12 + 5;
// A typed character that code page 437 does not have, and a sequence the decoder does not know.
inline constexpr std::uint32_t kKeyUnmappable = kKeyF12 + 6;
inline constexpr std::uint32_t kKeyUnknown = kKeyF12 + 7;

// The modifier bits of a key.
inline constexpr std::uint8_t kModNone = 0;
inline constexpr std::uint8_t kModShift = 1;
inline constexpr std::uint8_t kModAlt = 2;
inline constexpr std::uint8_t kModCtrl = 4;

struct KeyEvent {
  std::uint32_t key = 0;
  std::uint8_t mods = kModNone;

  bool IsCharacter() const { return key <= 0xFF; }
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

}  // namespace console
