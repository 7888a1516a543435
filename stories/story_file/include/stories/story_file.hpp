#pragma once
// A story written as a file by a player: read into the StoryScript that the shared runner
// plays, with every problem that keeps the file from playing, each at its place in the file.

#include <string>
#include <string_view>
#include <vector>

#include "stories/story_script.hpp"
#include "text_file/problems.hpp"
#include "text_file/text_lines.hpp"

namespace stories {

struct StoryFile {
  std::string title;   // code page 437 text, empty when the file has none
  StoryScript script;  // playable only when `problems` is empty
  // In the order of their places in the file; past 100, a last one says that more are left
  // out.
  std::vector<text_file::Problem> problems;
  // What plays, but maybe not as meant (a kept line wider than its screen), in the same order.
  std::vector<text_file::Problem> warnings;
};

// Reads the bytes of a story file. Pure: no file, terminal or environment is touched. Time
// and memory grow with the file's size alone: the file is checked first, keeping little
// more than its words, and only a file that checks is read into its script.
StoryFile ParseStoryFile(std::string_view bytes);

// The title and problems alone, as `check` needs them: no script is built.
StoryFile CheckStoryFile(std::string_view bytes);

// What a line before "story:" is, as far as the title goes: for reading the title of a file
// from its first lines alone, as the whole file would give it.
struct HeaderLineTitle {
  enum class Kind { Other, Title, Story } kind = Kind::Other;
  std::string title;  // of a title line: code page 437, empty where the file gives none
};
HeaderLineTitle TitleOfHeaderLine(std::string_view line);

// Files larger than this are refused before they are read any further.
inline constexpr std::size_t kMaxStoryFileBytes = text_file::kMaxFileBytes;

}  // namespace stories
