#pragma once
// The parts-of-speech quiz: a name prompt, then a noun, a verb, an adverb and an adjective
// question, each asked again after a wrong answer until it is answered right.

#include <string_view>

namespace gramlet {

inline constexpr std::string_view kProgramName = "GRAMLET";

// The whole quiz as one script over the console operations; run it with console::RunProgram.
void Quiz();

}  // namespace gramlet
