#pragma once
// One key press as the console sees it, decoded from whatever the terminal sent.

#include <cstdint>

namespace console {

// Character keys carry their code page 437 byte (0 to 255, control characters included,
// so Ctrl+A is 1 and Enter is 13). Keys that produce no character have codes above 0xFF.
enum Key : std::uint32_t {
  kKeyUp = 0x100,
  kKeyDown,
  kKeyLeft,
  kKeyRight,
  kKeyHome,
  kKeyEnd,
  kKeyInsert,
  kKeyDelete,
  kKeyPageUp,
  kKeyPageDown,
  kKeyBackspace,  // the Backspace key itself (byte 127); byte 8 arrives as the character 8
  kKeyShiftTab,
  kKeyKeypad5,
  kKeyF1,  // kKeyF1 + n - 1 is Fn, up to F12
  kKeyF12 = kKeyF1 + 11,
  kKeyPrintScreen,
  kKeyPause,
  kKeyScrollLock,
  kKeyNumLock,
  kKeyCapsLock,
  kKeyUnmappable,  // a typed character that code page 437 does not have
  kKeyUnknown,     // a sequence the decoder does not know
};

enum KeyModifier : std::uint8_t {
  kModNone = 0,
  kModShift = 1,
  kModAlt = 2,
  kModCtrl = 4,
};

struct KeyEvent {
  std::uint32_t key = 0;
  std::uint8_t mods = kModNone;

  bool IsCharacter() const { return key <= 0xFF; }
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

}  // namespace console
