#pragma once
// One line read: the prompt, the edited line, its conversion into the fields, and the
// re-prompt after a refused line.

#include <span>
#include <string_view>

#include "console/input_field.hpp"
#include "keys/key_source.hpp"
#include "screen/text_screen.hpp"

namespace console {

// Returns only with every field stored from one accepted line. `input_is_keyboard` is false
// when the keys come from redirected standard input. Throws UserBreak on a user break and
// lets RunTimeError through (the end of redirected input); the fields are then unchanged.
// `terminal_shows_line`: standard input and output are one terminal in its own line mode,
// which has already shown the typed line and its Enter.
void ReadLine(TextScreen& screen, KeySource& keys, bool input_is_keyboard, std::string_view prompt,
              InputOptions options, std::span<const InputField> fields,
              bool terminal_shows_line = false);

}  // namespace console
