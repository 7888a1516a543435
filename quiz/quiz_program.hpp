#pragma once
// A quiz game's whole program, as the build makes it from a quiz file compiled in
// (games.list): a library of its own, since it plays its melodies on the sound device.

#include <string_view>

namespace quiz {

// The quiz of `bytes` on the program's console under `name` (the name its reports show),
// melodies on the sound device. Returns the exit code.
int RunQuizProgram(std::string_view name, std::string_view bytes);

}  // namespace quiz
