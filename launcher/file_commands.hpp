#pragma once
// `wordgames play FILE` and `wordgames check FILE...`: files of one's own, stories and
// quizzes, from the command line.

#include <optional>

namespace launcher {

// Exit codes of both commands: 0 all good (warnings alone included), 1 a file with problems,
// 2 a file that cannot be read or a command used wrongly.
inline constexpr int kFilesGood = 0;
inline constexpr int kFileHasProblems = 1;
inline constexpr int kFileUnreadable = 2;

// Runs the command that argv names and gives its exit code; nothing when argv names none of
// them, and the menu runs as usual. `play` does not return once the file has started.
std::optional<int> RunFileCommand(int argc, const char* const* argv);

}  // namespace launcher
