#pragma once
// The parts-of-speech quiz: a name prompt, then a noun, a verb, an adverb and an adjective
// question, each asked again after a wrong answer until it is answered right.

#include <string_view>

#include "quiz_script.hpp"

namespace quiz {

inline constexpr std::string_view kProgramName = "GRAMLET";

// The bytes of gramlet.quiz, compiled in.
std::string_view GramletQuizFile();

// The quiz's statements and questions, read from gramlet.quiz.
QuizScript GramletScript();

// The whole quiz on the program's console; run it with console::RunProgram.
void Quiz();

}  // namespace quiz
