#pragma once
// One line read: the prompt, the edited line, its conversion into the fields, and the
// re-prompt after a refused line.

#include <span>
#include <string_view>

#include "console/input_field.hpp"
#include "keys/key_source.hpp"
#include "screen/text_screen.hpp"
#include "streams/connection.hpp"

namespace console {

// Returns only with every field stored from one accepted line. `connection` says where the
// keys come from and whether anyone sees the screen or the terminal shows the typed lines
// itself. Throws UserBreak on a user break and lets RunTimeError through (the end of
// redirected input); the fields are then unchanged.
void ReadLine(TextScreen& screen, KeySource& keys, const Connection& connection,
              std::string_view prompt, InputOptions options, std::span<const InputField> fields);

}  // namespace console
