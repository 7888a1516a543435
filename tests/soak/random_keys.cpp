#include "random_keys.hpp"

#include <array>
#include <string_view>

namespace soak {
namespace {

constexpr std::string_view kPrintable =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789     ,,..\"'-+&!#%;:?()";

constexpr std::array<std::string_view, 37> kEditingKeys = {
    "\x7f",
    "\x08",
    "\x1b[3~",
    "\x1b[D",
    "\x1b[C",
    "\x1bOD",
    "\x1bOC",
    "\x1b[H",
    "\x1b[1~",
    "\x1bOH",
    "\x1b[7~",
    "\x1b[F",
    "\x1b[4~",
    "\x1bOF",
    "\x1b[2~",
    "\x1b[1;5D",
    "\x1b[1;5C",
    "\x1b[1;5F",
    "\x1b[1;5H",
    "\t",
    "\x1b[A",
    "\x1b[B",
    "\x1b[5~",
    "\x1b[6~",
    "\x1b[Z",
    "\x0b",
    "\x0e",
    "\x02",
    "\x06",
    "\x05",
    "\x12",
    "\x15",
    "\x1bOP",
    "\x1b[15~",
    "\x1b[1;2P",
    "\x1b"
    "a",
    "\x1b[5;5~",
};

// é ü ß ñ ½ ░ (in the code page), € 中 and an emoji (not in it: the bell).
constexpr std::array<std::string_view, 9> kUtf8 = {
    "\xc3\xa9",     "\xc3\xbc",     "\xc3\x9f",     "\xc3\xb1",         "\xc2\xbd",
    "\xe2\x96\x91", "\xe2\x82\xac", "\xe4\xb8\xad", "\xf0\x9f\x98\x80",
};

// Entered into the line as they are: Ctrl+A, D, O, P, Q, S, V, W, X, Y.
constexpr std::string_view kEnteredControls = "\x01\x04\x0f\x10\x11\x13\x16\x17\x18\x19";

}  // namespace

std::string RandomKeys::Key() {
  const int kind = Below(100);
  if (kind < 60) return std::string(1, kPrintable[Below(static_cast<int>(kPrintable.size()))]);
  if (kind < 86) return std::string(kEditingKeys[Below(static_cast<int>(kEditingKeys.size()))]);
  if (kind < 94) return std::string(kUtf8[Below(static_cast<int>(kUtf8.size()))]);
  if (kind < 98) {
    return std::string(1, kEnteredControls[Below(static_cast<int>(kEnteredControls.size()))]);
  }
  if (kind < 99) return "\x1b[24~";  // F12, the pause key: the next key ends the pause
  return "\x1b";                     // a lone Esc, or the start of an Alt key with the next
}

std::string RandomKeys::Keys(int most) {
  std::string keys;
  for (int count = Below(most + 1); count > 0; --count) keys += Key();
  return keys;
}

}  // namespace soak
