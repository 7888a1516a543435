#pragma once
// A story written as a file by a player: read into the StoryScript that the shared runner
// plays, with every problem that keeps the file from playing, each at its place in the file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stories/story_script.hpp"

namespace stories {

// Lines and columns count from 1; a column counts characters, not bytes. The message is
// UTF-8 and quotes the file's text as the file has it.
struct StoryProblem {
  unsigned line = 1;
  unsigned column = 1;
  std::string message;
  friend bool operator==(const StoryProblem&, const StoryProblem&) = default;
};

struct StoryFile {
  std::string title;   // code page 437 text, empty when the file has none
  StoryScript script;  // playable only when `problems` is empty
  // In the order of their places in the file; past 100, a last one says that more are left
  // out.
  std::vector<StoryProblem> problems;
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

// A colour by its name or number ("light grey", "gray", "7"), as the settings take it.
std::optional<int> ColorByName(std::string_view text);

// A setting's value with the blanks around it dropped, and the quotes taken off where a blank
// stands just inside one of them; `from` is set to the index of its first character.
std::string_view UnquotedValue(std::string_view value, std::size_t& from);

// "FILE:LINE:COLUMN: message", the form editors and compilers use.
std::string FormatProblem(std::string_view file, const StoryProblem& problem);

// Files larger than this are refused before they are read any further.
inline constexpr std::size_t kMaxStoryFileBytes = 1 << 20;

}  // namespace stories
