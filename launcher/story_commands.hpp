#pragma once
// `wordgames play FILE` and `wordgames check FILE...`: story files from the command line.

#include <optional>

namespace launcher {

// Exit codes of both commands: 0 all good (warnings alone included), 1 a story with problems,
// 2 a file that cannot be read or a command used wrongly.
inline constexpr int kStoryGood = 0;
inline constexpr int kStoryHasProblems = 1;
inline constexpr int kStoryUnreadable = 2;

// Runs the command that argv names and gives its exit code; nothing when argv names none of
// them, and the menu runs as usual. `play` does not return once the story has started.
std::optional<int> RunStoryCommand(int argc, const char* const* argv);

}  // namespace launcher
