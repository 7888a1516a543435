#pragma once
// The reader of a story file, line by line: its settings, its story text and the checks of the
// whole, each concern in a file of its own (story_settings.cpp, story_body.cpp,
// story_braces.cpp, story_checks.cpp, story_steps.cpp).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stories/story_file.hpp"
#include "stories/story_layout.hpp"
#include "text_file/colours.hpp"
#include "text_file/problems.hpp"
#include "text_file/setting_text.hpp"
#include "text_file/text_lines.hpp"
#include "text_file/value_rules.hpp"
#include "word_table.hpp"

namespace stories {

using text_file::TextLine;

// What the input screens and the story page hold: 40 columns while words are asked for.
inline constexpr std::size_t kInputColumns = 40;
inline constexpr std::size_t kMaxNameLength = 40;
// The story screen: an Enter prompt before the story fits on one of its rows.
inline constexpr std::size_t kStoryColumns = 80;

inline constexpr const char* kBeginPrompt = "Please press Enter for the story to begin";
inline constexpr const char* kPagePrompt = "Press Enter to continue";
inline constexpr const char* kClosingPrompt = "Press Enter to return to Menu...";

struct AskGroup {
  unsigned line = 0;
  std::vector<std::string> prompts;
  std::vector<WordSlot> words;  // each read of the group declares one
  std::optional<bool> clears;   // as "clear screen:" says; else only the first group does not
  std::optional<std::string> entry_prompt;  // the first word is typed right after it
};

// The steps of the opening (before the title) and of the turn to the story, in their order.
enum class FrameStep { Clear, Width, Colors, Bell };

// Checking keeps only what later lines are checked against (the words asked for, the title,
// the state of the page and paragraph); only a file that checks is read again with `build`
// set, keeping what the script is made of.
class Parser {
 public:
  Parser(std::string_view bytes, bool build) : bytes_(bytes), words_(bytes), build_(build) {}

  StoryFile Run();

  // A setting of the header: its name as the file writes it, in lower case, and what reads it.
  using SettingReader = void (Parser::*)(const TextLine& line, std::size_t value_at);
  struct SettingEntry {
    std::string_view key;
    SettingReader read;
  };

  // story_settings.cpp: the readers of the settings' table.
  void ReadTitle(const TextLine& line, std::size_t value_at);
  void ReadInputColors(const TextLine& line, std::size_t value_at);
  void ReadStoryColors(const TextLine& line, std::size_t value_at);
  void ReadAsk(const TextLine& line, std::size_t value_at);
  void ReadTextWords(const TextLine& line, std::size_t value_at);
  void ReadNumberWords(const TextLine& line, std::size_t value_at);
  void ReadUnused(const TextLine& line, std::size_t value_at);
  void ReadGroupClears(const TextLine& line, std::size_t value_at);
  void ReadEntryPrompt(const TextLine& line, std::size_t value_at);
  void ReadBeginPrompt(const TextLine& line, std::size_t value_at);
  void ReadTitleLines(const TextLine& line, std::size_t value_at);
  void ReadSetup(const TextLine& line, std::size_t value_at);
  void ReadTransition(const TextLine& line, std::size_t value_at);
  void ReadStory(const TextLine& line, std::size_t value_at);

  // A step that stands on a line of the story text of its own ({clear screen}): its name as the
  // file writes it, in lower case, whether a value follows it after a colon, and what reads it
  // (`value_at` to `value_end`: the value, when it takes one).
  using StepReader = void (Parser::*)(const TextLine& line, std::size_t value_at,
                                      std::size_t value_end);
  struct StepEntry {
    std::string_view key;
    bool takes_value;
    StepReader read;
  };

  // story_body.cpp: the readers of the steps' table.
  void ClearStep(const TextLine& line, std::size_t value_at, std::size_t value_end);
  void PressEnterStep(const TextLine& line, std::size_t value_at, std::size_t value_end);
  void ColorsStep(const TextLine& line, std::size_t value_at, std::size_t value_end);

  // story_body.cpp: "; did you mean {clear screen}?" where `line` holds nothing but the brace
  // from `open` to `close` and its name is near a step's; else an empty text.
  static std::string NearStep(std::string_view line, std::size_t open, std::size_t close);

 private:
  void Problem(unsigned line, std::size_t index, std::string message) {
    problems_.Add(line, index, std::move(message));
  }

  void HeaderLine(const TextLine& line);
  void UnknownSetting(const TextLine& line, std::size_t start, std::size_t key_end,
                      const std::string& key);
  // The value of a text setting; a quote that is not closed is said.
  text_file::SettingValue TextValue(const TextLine& line, std::size_t value_at);
  void ReadColors(const TextLine& line, std::size_t value_at, std::size_t value_end,
                  std::optional<text_file::Colors>& target, unsigned& given_on);
  void ReadWords(const TextLine& line, std::size_t value_at, ValueKind type);
  void ReadFrameSteps(const TextLine& line, std::size_t value_at, bool setup);

  // story_body.cpp
  void StoryTextLine(const TextLine& line);
  // A line of story text that is one step of its own ({clear screen} and the like).
  bool StoryStepLine(const TextLine& line, std::size_t start, std::string_view trimmed);
  void KeptTextLine(const TextLine& line, std::size_t start);
  void ParagraphTextLine(const TextLine& line, std::size_t start);
  void EndParagraph();
  void EndPage(unsigned line);
  // A blank line (`blank`) leaves no row at the end of a page.
  void AddLine(StoryLine line, unsigned number, bool blank = false);
  void AddStep(Step step);

  // story_braces.cpp: checks the pieces of a line of story text and, when building, adds them
  // to `pieces`. `kept`: a line kept as written, where {|} and {""} may stand.
  bool Pieces(const TextLine& line, std::size_t from, std::vector<TextPiece>* pieces,
              bool kept = false);
  struct PieceState;
  // The brace that opens at `at` and closes at `close`.
  void Brace(const TextLine& line, std::size_t at, std::size_t close, PieceState& state, bool kept);

  // story_checks.cpp
  void CheckWhole(unsigned last_line);
  void CheckUnusedWords();

  // story_steps.cpp
  void BuildSteps(unsigned last_line);
  void BuildOpening();
  void BuildTransition();
  void BuildPages(unsigned last_line);

  std::string_view bytes_;
  text_file::ProblemList problems_;
  text_file::ProblemList warnings_;
  WordTable words_;
  const bool build_;
  std::string title_;
  unsigned title_line_ = 0;
  std::optional<text_file::Colors> input_colors_;
  unsigned input_colors_line_ = 0;
  std::optional<text_file::Colors> story_colors_;
  unsigned story_colors_line_ = 0;
  std::optional<std::string> begin_prompt_;
  unsigned begin_prompt_line_ = 0;
  int title_lines_ = 1;  // empty lines after the title
  unsigned title_lines_line_ = 0;
  std::vector<FrameStep> setup_ = {FrameStep::Width, FrameStep::Colors, FrameStep::Clear};
  unsigned setup_line_ = 0;
  std::vector<FrameStep> transition_ = {FrameStep::Clear, FrameStep::Width, FrameStep::Colors,
                                        FrameStep::Bell};
  unsigned transition_line_ = 0;
  bool setup_written_ = false;  // the file gives these steps, not the default order
  bool transition_written_ = false;
  unsigned group_clears_line_ = 0;  // "clear screen:" of the last group, 0 where it has none
  unsigned entry_prompt_line_ = 0;  // "entry prompt:" of the last group, 0 where it has none
  bool group_has_words_ = false;    // the last group has its words
  std::vector<AskGroup> groups_;    // kept when building
  std::size_t group_count_ = 0;
  unsigned last_group_line_ = 0;
  bool group_open_ = false;  // the last group still takes prompt lines: no words yet
  unsigned story_line_ = 0;  // the line "story:", 0 while the header is read

  StoryScript script_;
  struct Page {
    unsigned break_line = 0;  // the page break before it, 0 for the first page
    std::vector<Step> lines;  // kept when building
    std::size_t kept = 0;     // lines up to the last one that is not a blank line
    bool has_text = false;    // any line of text, good or not
  };
  std::vector<Page> pages_;  // when checking, only the page being read
  std::vector<TextPiece> paragraph_;
  unsigned paragraph_line_ = 0;
  bool paragraph_bad_ = false;
  bool brace_problem_ = false;
  bool story_has_text_ = false;  // without any, "no text" is the one problem worth telling
};

}  // namespace stories
