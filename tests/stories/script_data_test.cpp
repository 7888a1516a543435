// Checks over the five scripts as data: their consistency, the blank-padded literals and the
// row budgets that the games' texts are laid out for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stories/script_check.hpp"
#include "stories/story_pages.hpp"
#include "story_catalog.hpp"

namespace stories {
namespace {

using testing::GameNamed;
using testing::Games;
using testing::StoryLines;

// For "  ab " the first non-blank is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are kept.
// The early return is needed because text of blanks alone has neither position.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The story literals of a script whose text without its outer blanks is `words`.
std::vector<std::string> LiteralsWithWords(const StoryScript& script, const std::string& words) {
  std::vector<std::string> found;
  for (const StoryLine* line : StoryLines(script)) {
    for (const StoryItem& item : line->items) {
      // The kind is tested first because a slot item keeps its slot's name in the same text field,
      // and that name could equal the words. The whole trimmed literal must match, so "shoes."
      // doesn't find a longer literal that ends in it.
      if (item.kind == StoryItem::Kind::Literal && Trimmed(item.text) == words) {
        // The literal is kept with its outer blanks, which are what the callers measure.
        found.push_back(item.text);
      }
    }
  }
  return found;
}

TEST(ScriptData, EveryScriptIsConsistent) {
  for (const auto& game : Games()) {
    EXPECT_THAT(CheckScript(game.script()), ::testing::IsEmpty()) << game.name;
  }
}

// `length` counts the whole literal with the blanks on both sides. "Today's Athletic Shoes" has 22
// characters, so 28 blanks before it and a length of 80 leave 30 blanks after it.
struct PaddedLiteral {
  const char* game;
  const char* words;
  int leading_blanks;
  int length;
};

TEST(ScriptData, BlankPaddedLiteralsHaveTheirLengths) {
  const PaddedLiteral cases[] = {
      {"trekfoot", "Today's Athletic Shoes", 28, 80},
      {"trekfoot", ", but nothing as", 0, 36},
      {"trekfoot", "much as tennis shoes.", 0, 80},
      {"trekfoot", "In the first place, they aren't even tennis shoes any more.", 0, 80},
      {"trekfoot", "In general, they have become Athletic shoes specifically,", 0, 80},
      {"trekfoot", "shoes.", 1, 43},
      {"woo", "Female Companion Wanted, by", 17, 45},
      {"blabby", "Dear Blabby, what can I do? By", 16, 47},
  };
  for (const PaddedLiteral& c : cases) {
    SCOPED_TRACE(std::string(c.game) + ": " + c.words);
    const std::vector<std::string> found = LiteralsWithWords(GameNamed(c.game).script(), c.words);
    // The words must pick out exactly one literal of the game. With none, found[0] wouldn't exist;
    // with two, it would be unclear which one is measured.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(static_cast<int>(found[0].size()), c.length);
    EXPECT_EQ(static_cast<int>(found[0].find_first_not_of(' ')), c.leading_blanks);
  }
}

TEST(ScriptData, BlabbyNameReadHasItsOwnPromptOf15Characters) {
  const StoryScript script = GameNamed("blabby").script();
  // The group is found by its position in the script, so a step added before it breaks this test.
  // std::get throws if the step there is of another type.
  const auto& group = std::get<PromptGroup>(script.steps[5].action);
  ASSERT_EQ(group.reads.size(), 1u);
  EXPECT_EQ(group.prompt_lines, std::vector<std::string>{"Name of person present"});
  EXPECT_EQ(group.reads[0].prompt, "in the room... ");
  EXPECT_EQ(group.reads[0].prompt.size(), 15u);
  EXPECT_EQ(group.reads[0].options, console::NoQuestionMark);
  EXPECT_EQ(group.reads[0].slot, (WordSlot{"person", ValueKind::Text}));
}

// Characters of a story line that do not depend on the entries: its literals, and the sign
// position and trailing blank of each number.
int FixedLength(const StoryScript& script, const StoryLine& line) {
  // Text slots and marks add nothing to the sum, as a text slot's width depends entirely on the
  // entry.
  int length = 0;
  for (const StoryItem& item : line.items) {
    if (item.kind == StoryItem::Kind::Literal) length += static_cast<int>(item.text.size());
    // The 2 covers only the sign position and the trailing blank; the digits count towards the
    // entry budget. FindSlot's result is used without a test, so the slot must be declared by a
    // read, which CheckScript verifies for each game above.
    if (item.kind == StoryItem::Kind::Slot &&
        FindSlot(script, item.text)->type == ValueKind::Integer) {
      length += 2;
    }
  }
  return length;
}

struct RowBudget {
  const char* game;
  int line;          // as numbered in the story table
  int entry_budget;  // entries that still fit the 80-column row; for a line without entries,
                     // what is left of the row
};

TEST(ScriptData, StoryLinesLeaveTheirEntryBudgetOnAnEightyColumnRow) {
  const RowBudget cases[] = {
      {"trekfoot", 4, 12},  {"trekfoot", 9, 11},  {"trekfoot", 1, 0},   {"trekfoot", 5, 0},
      {"trekfoot", 7, 0},   {"trekfoot", 8, 0},   {"motorad", 7, 22},   {"jobsheet", 1, 22},
      {"jobsheet", 4, 25},  {"jobsheet", 5, 16},  {"jobsheet", 6, 52},  {"jobsheet", 8, 28},
      {"jobsheet", 9, 17},  {"jobsheet", 10, 23}, {"jobsheet", 11, 54}, {"jobsheet", 13, 20},
      {"jobsheet", 14, 24}, {"jobsheet", 15, 18}, {"jobsheet", 16, 49}, {"jobsheet", 18, 50},
      {"woo", 2, 35},       {"woo", 5, 34},       {"woo", 6, 36},       {"woo", 7, 40},
      {"woo", 8, 38},       {"woo", 9, 28},       {"woo", 10, 11},      {"woo", 11, 43},
      {"woo", 12, 48},      {"woo", 14, 18},      {"blabby", 3, 33},    {"blabby", 6, 26},
      {"blabby", 7, 26},    {"blabby", 8, 27},    {"blabby", 9, 43},    {"blabby", 10, 60},
      {"blabby", 12, 39},   {"blabby", 13, 10},   {"blabby", 14, 65},   {"blabby", 16, 36},
      {"blabby", 17, 57},
  };
  for (const RowBudget& c : cases) {
    SCOPED_TRACE(std::string(c.game) + " line " + std::to_string(c.line));
    // The script is kept in a variable because StoryLines gives pointers to its lines, which are
    // still used below.
    const StoryScript script = GameNamed(c.game).script();
    const auto lines = StoryLines(script);
    ASSERT_LE(c.line, static_cast<int>(lines.size()));
    // Story lines are numbered from 1 in the table, hence the - 1.
    EXPECT_EQ(FixedLength(script, *lines[c.line - 1]) + c.entry_budget, 80);
  }
}

// The literals that the row-break cases of the games are counted from.
TEST(ScriptData, LiteralsThatRowBreaksAreCountedFrom) {
  // `literal` is written with its trailing blank, which is part of the counted length: after 65
  // characters from the start of a row, the next item begins in column 66.
  struct Counted {
    const char* game;
    const char* literal;
    std::size_t length;
  };
  const Counted cases[] = {
      {"trekfoot", "Finally, there is the cost. The tennis shoes I used to wear as a ", 65},
      {"jobsheet", "their own without supervision. Candidate must be extremely ", 59},
      {"woo", "If this appeals to you, and you enjoy ", 38},
      {"blabby", "No one in my family, including my spouse wants to ", 50},
  };
  for (const Counted& c : cases) {
    SCOPED_TRACE(c.literal);
    // The search uses the trimmed words, but the result must equal the untrimmed literal. This
    // fails if a blank is lost, and also if the literal occurs twice.
    EXPECT_EQ(LiteralsWithWords(GameNamed(c.game).script(), Trimmed(c.literal)),
              std::vector<std::string>{c.literal});
    EXPECT_EQ(std::string(c.literal).size(), c.length);
  }
  // A named copy is needed because first_group refers to a step inside it. As with blabby above,
  // the group is found by position, here index 4.
  const StoryScript woo = GameNamed("woo").script();
  const auto& first_group = std::get<PromptGroup>(woo.steps[4].action);
  EXPECT_EQ(first_group.prompt_lines.at(0).size(), 39u);
}

TEST(ScriptData, PagesAndLinesOfEachStory) {
  struct Shape {
    const char* game;
    std::vector<std::size_t> lines_per_page;
  };
  // Each list has one number per page, so its length checks the page count too. Only trekfoot has
  // two pages, with 22 + 21 = 43 lines.
  const Shape cases[] = {
      {"trekfoot", {22, 21}}, {"motorad", {24}}, {"jobsheet", {20}},
      {"woo", {19}},          {"blabby", {19}},
  };
  for (const Shape& c : cases) {
    SCOPED_TRACE(c.game);
    std::vector<std::size_t> sizes;
    for (const StoryPage& page : StoryPages(GameNamed(c.game).script())) {
      sizes.push_back(page.lines.size());
    }
    EXPECT_EQ(sizes, c.lines_per_page);
  }
}

// word_slots includes the integer slots: motorad's 29 are 7 integers and 22 texts. These totals
// are also the first part of the read counts in run_story_test.cpp.
TEST(ScriptData, WordSlotsAndWhichOfThemAreIntegers) {
  struct Slots {
    const char* game;
    std::size_t word_slots;
    std::vector<std::string> integers;  // in input order
  };
  const Slots cases[] = {
      {"trekfoot", 37, {"number1", "number2"}},
      {"motorad", 29, {"number1", "number2", "number3", "number4", "number5", "number6", "year"}},
      {"jobsheet", 26, {"number"}},
      {"woo", 27, {"number1", "number2", "number3"}},
      {"blabby", 21, {"number1", "number2", "number3"}},
  };
  for (const Slots& c : cases) {
    SCOPED_TRACE(c.game);
    std::size_t word_slots = 0;
    std::vector<std::string> integers;
    for (const WordSlot& slot : SlotTable(GameNamed(c.game).script())) {
      if (slot.name != kReply) ++word_slots;
      // The slot table follows the order of the reads, so comparing the lists checks the input
      // order of the integers as well as their names.
      if (slot.type == ValueKind::Integer) integers.push_back(slot.name);
    }
    EXPECT_EQ(word_slots, c.word_slots);
    EXPECT_EQ(integers, c.integers);
  }
}

}  // namespace
}  // namespace stories
