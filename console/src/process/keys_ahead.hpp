#pragma once
// Keys a program holds, typed ahead, that belong to a program it starts: they go to it in a
// pipe it inherits, named in its environment, and it takes them before the terminal's own.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_event.hpp"

namespace console {

// The environment's name for the descriptor of the pipe.
inline constexpr const char* kKeysAheadVariable = "WORDGAMES_KEYS_AHEAD";

// The keys as the pipe carries them, and back; an incomplete key at the end is dropped.
std::string EncodeKeys(std::span<const KeyEvent> keys);
std::vector<KeyEvent> DecodeKeys(std::string_view bytes);

// The keys the program that started this one handed over, once: the variable is removed, and
// only a pipe other than the standard streams is read (without waiting) and closed. None when
// there are none, or the variable names anything else.
std::vector<KeyEvent> TakeKeysHandedOver();

}  // namespace console
