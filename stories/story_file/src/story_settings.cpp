// The header of a story file: its settings, each read by the entry of its name in one table.

#include <algorithm>
#include <array>

#include "story_parser.hpp"
#include "text_file/nearest_name.hpp"
#include "text_file/value_rules.hpp"

namespace stories {
namespace {

using text_file::IsBlank;
using text_file::Key;
using text_file::QuotedSource;
using text_file::SkipBlanks;
using text_file::TrimEnd;
using text_file::ValueCheck;
using text_file::ValueRule;

// In the manual's order, each other spelling after the one the manual gives first: a misspelt
// name is offered the first of the nearest.
constexpr std::array<Parser::SettingEntry, 20> kSettings = {{
    {"title", &Parser::ReadTitle},
    {"colors", &Parser::ReadInputColors},
    {"colours", &Parser::ReadInputColors},
    {"input colors", &Parser::ReadInputColors},
    {"input colours", &Parser::ReadInputColors},
    {"story colors", &Parser::ReadStoryColors},
    {"story colours", &Parser::ReadStoryColors},
    {"ask", &Parser::ReadAsk},
    {"words", &Parser::ReadTextWords},
    {"word", &Parser::ReadTextWords},
    {"numbers", &Parser::ReadNumberWords},
    {"number", &Parser::ReadNumberWords},
    {"story", &Parser::ReadStory},
    {"title lines", &Parser::ReadTitleLines},
    {"setup", &Parser::ReadSetup},
    {"transition", &Parser::ReadTransition},
    {"begin prompt", &Parser::ReadBeginPrompt},
    {"clear screen", &Parser::ReadGroupClears},
    {"entry prompt", &Parser::ReadEntryPrompt},
    {"unused", &Parser::ReadUnused},
}};

// Given twice, empty, with a tab, too long.
constexpr const char* kInputFits = "40 fit on a row of the input screen";
// The limits are computed, but the texts beside them spell out 40 and 79, so a change of
// kInputColumns or kStoryColumns must reach both.
constexpr ValueRule kTitleRule{"a second title; the first is on line ",
                               "the title is empty",
                               "the title",
                               kInputColumns,
                               "title",
                               kInputFits};
constexpr ValueRule kColorsRule{
    "these colours are given twice; the first time on line ", "", "", 0, "", ""};
constexpr ValueRule kAskRule{"", "", "a prompt", kInputColumns, "prompt", kInputFits};
constexpr ValueRule kEntryPromptRule{
    "a second \"entry prompt:\" for this group; the first is on line ",
    "",
    "a prompt",
    kInputColumns,
    "prompt",
    kInputFits};
constexpr ValueRule kBeginPromptRule{"this prompt is given twice; the first time on line ",
                                     "the prompt is empty",
                                     "a prompt",
                                     kStoryColumns - 1,
                                     "prompt",
                                     "79 fit on a row before the cursor"};
constexpr ValueRule kGroupClearsRule{
    "\"clear screen:\" is given twice for this group; the first time on line ", "", "", 0, "", ""};
constexpr ValueRule kTitleLinesRule{
    "\"title lines:\" is given twice; the first time on line ", "", "", 0, "", ""};
constexpr ValueRule kSetupRule{
    "\"setup:\" is given twice; the first time on line ", "", "", 0, "", ""};
constexpr ValueRule kTransitionRule{
    "\"transition:\" is given twice; the first time on line ", "", "", 0, "", ""};

// ASCII only, whatever the locale: a name is the same in the file and on the screen.
bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '_';
}

// The names of a list ("noun1 noun2, verb"), each with its place, as `each(at, end)`.
template <typename Each>
bool EachName(std::string_view text, std::size_t value_at, Each each) {
  // `at` and `end` count from the start of `text`, not from the value, so they serve as they are
  // for SourceOf and for the place of a problem. Blanks and commas divide names alike and in any
  // number: "noun1 noun2,, verb" gives three names.
  std::size_t at = value_at;
  bool any = false;
  while (true) {
    while (at < text.size() && (IsBlank(text[at]) || text[at] == ',')) ++at;
    if (at == text.size()) break;
    // The character at `at` is neither a blank nor a comma here, so `end` moves past it and a name
    // has at least one character; ReadWords relies on that when it looks at name[0].
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != ',') ++end;
    any = true;
    each(at, end);
    at = end;
  }
  return any;
}

}  // namespace

// Finds the entry of the name before the first colon and calls its reader with the index just past
// that colon: for "title: Cats" the colon is at 5 and the reader starts at 6. Later colons belong
// to the value.
void Parser::HeaderLine(const TextLine& line) {
  const std::string_view text = line.bytes;
  const std::size_t start = SkipBlanks(text, 0);
  if (start == text.size() || text[start] == '#') return;
  const std::size_t colon = text.find(':', start);
  if (colon == std::string_view::npos) {
    Problem(line.number, start,
            "expected a setting such as \"title:\", \"ask:\", \"words:\" or \"story:\"");
    return;
  }
  const std::string_view written = TrimEnd(text.substr(start, colon - start));
  const std::string key = Key(written);
  const auto entry = std::find_if(kSettings.begin(), kSettings.end(),
                                  [&](const SettingEntry& e) { return e.key == key; });
  if (entry == kSettings.end()) {
    UnknownSetting(line, start, start + written.size(), key);
    return;
  }
  (this->*entry->read)(line, colon + 1);
}

void Parser::UnknownSetting(const TextLine& line, std::size_t start, std::size_t key_end,
                            const std::string& key) {
  Problem(line.number, start,
          text_file::UnknownSetting(
              QuotedSource(line.SourceOf(start, key_end)), key, text_file::KeysOf(kSettings),
              "the settings are title, title lines, colors, story colors, setup, ask, entry "
              "prompt, clear screen, words, numbers, unused, transition, begin prompt and story"));
}

text_file::SettingValue Parser::TextValue(const TextLine& line, std::size_t value_at) {
  const text_file::SettingValue value = text_file::ValueOf(line.bytes, value_at);
  // Told, and read on as written, so that nothing follows from it.
  text_file::UnclosedQuote(line, value, problems_);
  return value;
}

void Parser::ReadStory(const TextLine& line, std::size_t value_at) {
  const std::size_t rest = SkipBlanks(line.bytes, value_at);
  if (rest != line.bytes.size()) {
    Problem(line.number, rest, "\"story:\" stands alone on its line; the story starts on the next");
  }
  // Set even when something follows the colon: Run sends lines to StoryTextLine once this is not
  // 0, and the story would otherwise be read as settings, line by line.
  story_line_ = line.number;
}

void Parser::ReadTitle(const TextLine& line, std::size_t value_at) {
  const auto value = TextValue(line, value_at);
  if (CheckValue(kTitleRule, line, value, title_line_, problems_) != ValueCheck::Refused) {
    title_ = value.text;
  }
}

void Parser::ReadInputColors(const TextLine& line, std::size_t value_at) {
  ReadColors(line, value_at, line.bytes.size(), input_colors_, input_colors_line_);
}

void Parser::ReadStoryColors(const TextLine& line, std::size_t value_at) {
  ReadColors(line, value_at, line.bytes.size(), story_colors_, story_colors_line_);
}

// `value_end` is a parameter because colours may also stand in a step of the story text, where a
// value ends before its line does. `target` changes only when the colours could be read.
void Parser::ReadColors(const TextLine& line, std::size_t value_at, std::size_t value_end,
                        std::optional<text_file::Colors>& target, unsigned& given_on) {
  const auto value = text_file::PlainValueOf(line.bytes, value_at, value_end);
  if (CheckValue(kColorsRule, line, value, given_on, problems_) == ValueCheck::Refused) return;
  if (auto colors = text_file::ReadColors(line, value.from, value_end, problems_)) {
    target = colors;
  }
}

// Consecutive "ask:" lines are prompts of one group, and the first one after a line of words opens
// the next: ask, ask, words, ask, words makes two groups, with two prompts and one. `group_open_`
// carries this from line to line.
void Parser::ReadAsk(const TextLine& line, std::size_t value_at) {
  const auto value = TextValue(line, value_at);
  if (!group_open_) {
    ++group_count_;
    last_group_line_ = line.number;
    if (build_) groups_.push_back(AskGroup{line.number, {}, {}, {}, {}});
    group_open_ = true;
    group_has_words_ = false;
    // The line numbers of the group's own settings start again at 0; otherwise a "clear screen:"
    // or "entry prompt:" here would be taken for a repeat of the one in the group before.
    group_clears_line_ = 0;
    entry_prompt_line_ = 0;
  } else if (entry_prompt_line_ != 0) {
    Problem(line.number, SkipBlanks(line.bytes, 0),
            "a prompt after the \"entry prompt:\" of its group; the entry prompt comes last");
  }
  // A fresh 0 for each line: a group may have several prompts, so a second "ask:" is not a repeat.
  unsigned given_on = 0;
  CheckValue(kAskRule, line, value, given_on, problems_);
  if (build_) groups_.back().prompts.emplace_back(value.text);
}

void Parser::ReadTextWords(const TextLine& line, std::size_t value_at) {
  ReadWords(line, value_at, ValueKind::Text);
}

void Parser::ReadNumberWords(const TextLine& line, std::size_t value_at) {
  ReadWords(line, value_at, ValueKind::Integer);
}

// Adds the names to the last group in the order written. A second line of words goes to the same
// group, so "words: a" and then "numbers: b" under one prompt give it a and then b.
void Parser::ReadWords(const TextLine& line, std::size_t value_at, ValueKind type) {
  const std::string_view text = line.bytes;
  if (group_count_ == 0) {
    Problem(line.number, SkipBlanks(text, 0),
            "words asked for before any \"ask:\" line; the prompt comes first");
    return;
  }
  // Closed before the names are looked at: even if all are refused, the next "ask:" must open a
  // new group, and CheckWhole must not say that this one asks for no words.
  group_open_ = false;
  group_has_words_ = true;
  const bool any = EachName(text, value_at, [&](std::size_t at, std::size_t end) {
    const std::string_view name = text.substr(at, end - at);
    const bool valid = IsNameStart(name[0]) && std::all_of(name.begin(), name.end(), IsNameChar);
    if (!valid) {
      // This test comes first because the ones below lean on it: once a name is known to be ASCII,
      // its size in bytes is its length in characters, and its text can go into a message without
      // QuotedSource.
      Problem(line.number, at,
              "\"" + QuotedSource(line.SourceOf(at, end)) +
                  "\" is not a word name; use letters, digits and _, starting with a letter");
    } else if (name.size() > kMaxNameLength) {
      Problem(line.number, at,
              "the word name is longer than " + std::to_string(kMaxNameLength) + " characters");
    } else if (name == kReply) {
      Problem(line.number, at, "\"reply\" cannot be a word name: the Enter prompts use it");
    } else if (const WordTable::Word* same = words_.Find(name)) {
      Problem(line.number, at,
              "the word \"" + std::string(name) + "\" is asked for twice; the first time on line " +
                  std::to_string(same->line));
    } else {
      // A valid name is ASCII: its bytes in the file are the ones on the screen.
      words_.Add(line.SourceOf(at, end), type, line.number, static_cast<unsigned>(at + 1));
      if (build_) groups_.back().words.push_back(WordSlot{std::string(name), type});
    }
  });
  // `any` is true for a refused name too, so a line whose names are all bad gets their problems
  // and not this one as well.
  if (!any) Problem(line.number, SkipBlanks(text, value_at), "no word names after the colon");
}

void Parser::ReadUnused(const TextLine& line, std::size_t value_at) {
  const std::string_view text = line.bytes;
  const bool any = EachName(text, value_at, [&](std::size_t at, std::size_t end) {
    const std::string_view name = text.substr(at, end - at);
    WordTable::Word* word = words_.Find(name);
    if (word == nullptr) {
      Problem(line.number, at,
              "\"" + QuotedSource(line.SourceOf(at, end)) +
                  "\" is not asked for above; \"unused:\" names words of the \"words:\" and "
                  "\"numbers:\" lines before it");
    } else if (word->unused_line != 0) {
      Problem(line.number, at,
              "the word \"" + std::string(name) +
                  "\" is said to be unused twice; the first time on line " +
                  std::to_string(word->unused_line));
    } else {
      word->unused_line = line.number;
    }
  });
  if (!any) Problem(line.number, SkipBlanks(text, value_at), "no word names after the colon");
}

// Applies to the last group whether or not it has its words yet, so it may stand before or after
// the "words:" line, unlike "entry prompt:".
void Parser::ReadGroupClears(const TextLine& line, std::size_t value_at) {
  const auto value = text_file::PlainValueOf(line.bytes, value_at);
  if (group_count_ == 0) {
    Problem(line.number, SkipBlanks(line.bytes, 0),
            "\"clear screen:\" before any \"ask:\" line; it belongs to the group above it");
    return;
  }
  if (CheckValue(kGroupClearsRule, line, value, group_clears_line_, problems_) ==
      ValueCheck::Refused) {
    return;
  }
  const std::string clears = Key(value.text);
  if (clears != "yes" && clears != "no") {
    Problem(line.number, value.from, "write \"clear screen: yes\" or \"clear screen: no\"");
    return;
  }
  // Left unset when the file does not say, which is not the same as "no": BuildOpening then clears
  // for the second group and later ones but not for the first.
  if (build_) groups_.back().clears = clears == "yes";
}

// Takes a prompt only between the "ask:" lines and the words of a group. BuildOpening sets it as
// the prompt of the group's first read, with NoQuestionMark.
void Parser::ReadEntryPrompt(const TextLine& line, std::size_t value_at) {
  if (group_count_ == 0 || !group_open_) {
    Problem(line.number, SkipBlanks(line.bytes, 0),
            "an \"entry prompt:\" without its group; it follows the \"ask:\" lines of a group, "
            "before its words");
    return;
  }
  const auto value = TextValue(line, value_at);
  if (CheckValue(kEntryPromptRule, line, value, entry_prompt_line_, problems_) ==
      ValueCheck::Refused) {
    return;
  }
  if (build_) groups_.back().entry_prompt = std::string(value.text);
}

void Parser::ReadBeginPrompt(const TextLine& line, std::size_t value_at) {
  const auto value = TextValue(line, value_at);
  if (CheckValue(kBeginPromptRule, line, value, begin_prompt_line_, problems_) ==
      ValueCheck::Refused) {
    return;
  }
  begin_prompt_ = std::string(value.text);
}

void Parser::ReadTitleLines(const TextLine& line, std::size_t value_at) {
  const auto value = text_file::PlainValueOf(line.bytes, value_at);
  if (CheckValue(kTitleLinesRule, line, value, title_lines_line_, problems_) ==
      ValueCheck::Refused) {
    return;
  }
  // The size is tested first, so the character is read only if there is one. A single digit
  // passes: "2" gives '2' - '0' = 2, while "4" and "02" are refused.
  if (value.text.size() != 1 || value.text[0] < '0' || value.text[0] > '3') {
    Problem(line.number, value.from, "\"title lines:\" is a number of empty lines from 0 to 3");
    return;
  }
  title_lines_ = value.text[0] - '0';
}

void Parser::ReadSetup(const TextLine& line, std::size_t value_at) {
  ReadFrameSteps(line, value_at, true);
}

void Parser::ReadTransition(const TextLine& line, std::size_t value_at) {
  ReadFrameSteps(line, value_at, false);
}

// Replaces the default order only when the whole list is good. The flag set at the end tells
// CheckWhole that the file chose the steps: a colors step then needs its colours, whereas in the
// default order BuildOpening and BuildTransition pass over it when none are given.
void Parser::ReadFrameSteps(const TextLine& line, std::size_t value_at, bool setup) {
  const std::string_view text = line.bytes;
  const char* what = setup ? "setup" : "transition";
  const auto value = text_file::PlainValueOf(text, value_at);
  if (CheckValue(setup ? kSetupRule : kTransitionRule, line, value,
                 setup ? setup_line_ : transition_line_, problems_) == ValueCheck::Refused) {
    return;
  }
  std::vector<FrameStep> steps;
  bool good = true;
  std::size_t at = value_at;
  while (true) {
    while (at < text.size() && (IsBlank(text[at]) || text[at] == ',')) ++at;
    if (at == text.size()) break;
    // Only a comma ends a step, unlike in EachName, because "clear screen" has a blank inside:
    // "width, clear screen" is two steps, but "width colors" is one unknown step.
    std::size_t end = at;
    while (end < text.size() && text[end] != ',') ++end;
    const std::string_view written = TrimEnd(text.substr(at, end - at));
    const std::string step = Key(written);
    if (step == "clear" || step == "clear screen") {
      steps.push_back(FrameStep::Clear);
    } else if (step == "width") {
      steps.push_back(FrameStep::Width);
    } else if (step == "colors" || step == "colours") {
      steps.push_back(FrameStep::Colors);
    } else if (step == "bell" && !setup) {
      steps.push_back(FrameStep::Bell);
    } else {
      Problem(line.number, at,
              "\"" + QuotedSource(line.SourceOf(at, at + written.size())) +
                  "\" is not a step of the " + what + "; its steps are " +
                  (setup ? "clear, width and colors" : "clear, width, colors and bell"));
      good = false;
    }
    at = end;
  }
  // A misspelt "width" is missing from `steps`; counting now would tell it a second time, as a
  // missing width.
  if (!good) return;
  const auto count = [&](FrameStep kind) { return std::count(steps.begin(), steps.end(), kind); };
  // A list without steps has no width, so it cannot pass this test. Clear is not counted: it may
  // be left out or given more than once.
  if (count(FrameStep::Width) != 1 || count(FrameStep::Colors) > 1 || count(FrameStep::Bell) > 1) {
    Problem(line.number, value.from,
            std::string("the ") + what + " has width once" +
                (setup ? " and colors at most once" : ", colors and bell at most once"));
    return;
  }
  (setup ? setup_ : transition_) = std::move(steps);
  (setup ? setup_written_ : transition_written_) = true;
}

}  // namespace stories
