#pragma once
// The warm-up quiz of games.list, gramlet, for the tests that play it in-process: they link
// the libraries quiz and game_files.

#include <string_view>

#include "games/game_files.hpp"
#include "quiz_file.hpp"
#include "run_quiz.hpp"

namespace quiz {

inline constexpr std::string_view kProgramName = "GRAMLET";

inline QuizScript GramletScript() {
  return EmbeddedQuizScript(games::GramletFile());
}

inline void Quiz() {
  RunQuiz(GramletScript());
}

}  // namespace quiz
