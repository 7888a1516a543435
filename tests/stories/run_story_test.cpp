// The runner against a recording console: step order, print ends, reads, and where the poll
// between statements runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "stories/run_story.hpp"
#include "story_catalog.hpp"
#include "support/print_end_name.hpp"

namespace stories {
namespace {

struct Ended {};

// Writes every call down; reads take their lines from a queue (the empty text or 0 when it
// runs dry).
class RecordingConsole final : public StoryConsole {
 public:
  std::vector<std::string> calls;
  std::vector<unsigned> hook_lines;
  std::deque<std::string> texts;
  std::deque<std::int16_t> numbers;

  void StatementHook(unsigned line) override {
    calls.push_back("hook");
    hook_lines.push_back(line);
  }
  void SetWidth(int columns) override { calls.push_back("SetWidth " + std::to_string(columns)); }
  void SetColor(int f, int b) override {
    calls.push_back("SetColor " + std::to_string(f) + " " + std::to_string(b));
  }
  void ClearScreen() override { calls.push_back("ClearScreen"); }
  void PrintText(std::string_view text, console::PrintEnd end) override {
    calls.push_back("PrintText [" + std::string(text) + "] " + support::PrintEndName(end));
  }
  void PrintNumber(std::int16_t value, console::PrintEnd end) override {
    calls.push_back("PrintNumber " + std::to_string(value) + " " + support::PrintEndName(end));
  }
  void Beep() override { calls.push_back("Beep"); }
  void ReadText(std::string_view prompt, console::InputOptions options,
                std::string& value) override {
    calls.push_back("ReadText [" + std::string(prompt) + "] " + std::to_string(options));
    value = texts.empty() ? "" : texts.front();
    if (!texts.empty()) texts.pop_front();
  }
  void ReadInteger(std::string_view prompt, console::InputOptions options,
                   std::int16_t& value) override {
    calls.push_back("ReadInteger [" + std::string(prompt) + "] " + std::to_string(options));
    value = numbers.empty() ? 0 : numbers.front();
    if (!numbers.empty()) numbers.pop_front();
  }
  void EndProgram() override {
    calls.push_back("EndProgram");
    throw Ended{};
  }
};

std::vector<std::string> RunToEnd(const StoryScript& script, RecordingConsole& out) {
  EXPECT_THROW(RunStory(script, out), Ended);
  return out.calls;
}

TEST(RunStory, RunsEveryStepWithAPollBeforeItAndNoneBeforeTheEnd) {
  using namespace script;
  StoryScript story;
  story.steps = {
      SetWidth(40),
      SetColor(0, 7),
      Group({true, {"Give me a noun...", ""}, Reads({Word("noun1"), Number("number1")})}),
      Beep(),
      LineInput("Press Enter", NoQuestionMark, Word(kReply)),
      Line({"", Slot("noun1"), " and ", kMark, Slot("number1"), Slot("noun1")}, EndLine),
      Line({""}, EndLine),
      ClearScreen(),
      EndProgram(),
  };
  RecordingConsole out;
  out.texts = {"cat", "dropped"};
  out.numbers = {-7};
  EXPECT_THAT(RunToEnd(story, out),
              ::testing::ElementsAre(
                  "hook", "SetWidth 40", "hook", "SetColor 0 7",                           //
                  "hook", "ClearScreen", "hook", "PrintText [Give me a noun...] EndLine",  //
                  "hook", "PrintText [] EndLine",                                          //
                  "hook", "ReadText [] 0", "hook", "ReadInteger [] 0",                     //
                  "hook", "Beep", "hook", "ReadText [Press Enter] 1",                      //
                  "hook", "PrintText [] Adjacent", "PrintText [cat] Adjacent",             //
                  "PrintText [ and ] Adjacent", "hook", "PrintNumber -7 Adjacent",         //
                  "PrintText [cat] EndLine",                                               //
                  "hook", "PrintText [] EndLine",                                          //
                  "hook", "ClearScreen", "EndProgram"));
}

TEST(RunStory, AGroupWithoutClearStartsWithItsPromptLine) {
  using namespace script;
  StoryScript story;
  story.steps = {
      Group({false,
             {"Name of person present"},
             {Read{"in the room... ", NoQuestionMark, Word("person")}}}),
      Line({"By ", Slot("person"), kMark, ""}, EndLine),
      ClearScreen(),
      EndProgram(),
  };
  RecordingConsole out;
  out.texts = {"Ann"};
  EXPECT_THAT(RunToEnd(story, out),
              ::testing::ElementsAre("hook", "PrintText [Name of person present] EndLine", "hook",
                                     "ReadText [in the room... ] 1",  //
                                     "hook", "PrintText [By ] Adjacent", "PrintText [Ann] Adjacent",
                                     "hook", "PrintText [] EndLine",  //
                                     "hook", "ClearScreen", "EndProgram"));
}

TEST(RunStory, MakersRecordTheLineOfTheStepForTheErrorReport) {
  const unsigned here = __LINE__ + 1;
  const Step beep = script::Beep();
  EXPECT_EQ(beep.line, here);
  RecordingConsole out;
  StoryScript story;
  story.steps = {beep, script::ClearScreen(), script::EndProgram()};
  RunToEnd(story, out);
  EXPECT_EQ(out.hook_lines.at(0), here);
  EXPECT_NE(out.hook_lines.at(1), here);
}

struct GameShape {
  const char* game;
  int reads;  // word slots and Enter prompts
  int marks;  // polls inside story lines
};

TEST(RunStory, EachGameMakesOneReadPerSlotAndPollsBeforeEveryStatement) {
  const GameShape cases[] = {
      {"trekfoot", 37 + 3, 5}, {"motorad", 29 + 2, 2}, {"jobsheet", 26 + 2, 0},
      {"woo", 27 + 2, 0},      {"blabby", 21 + 2, 1},
  };
  for (const GameShape& c : cases) {
    SCOPED_TRACE(c.game);
    RecordingConsole out;
    const std::vector<std::string> calls = RunToEnd(testing::GameNamed(c.game).script(), out);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "hook");
    EXPECT_EQ(calls[calls.size() - 2], "ClearScreen");
    EXPECT_EQ(calls.back(), "EndProgram");
    int reads = 0;
    int marks = 0;
    for (std::size_t i = 1; i < calls.size(); ++i) {
      const std::string& call = calls[i];
      if (call.starts_with("Read")) ++reads;
      if (call == "hook") {
        EXPECT_NE(calls[i - 1], "hook") << "two polls in a row at call " << i;
        if (calls[i - 1].ends_with(" Adjacent")) ++marks;
      } else if (call != "EndProgram" && !call.starts_with("Print")) {
        // Every operation but a story line's later items comes right after a poll.
        EXPECT_EQ(calls[i - 1], "hook") << call << " at call " << i;
      } else if (call.starts_with("Print") && !calls[i - 1].ends_with(" Adjacent")) {
        EXPECT_EQ(calls[i - 1], "hook") << call << " at call " << i;
      }
    }
    EXPECT_EQ(reads, c.reads);
    EXPECT_EQ(marks, c.marks);
  }
}

TEST(RunStory, TrekfootPollsOneHundredAndTwentyTimes) {
  // 6 for setup and title, 56 in the nine groups (clears, prompt lines, reads), 6 for the
  // transition and the opening clear, 43 story lines, 5 marks and the page prompt, 3 closing.
  RecordingConsole out;
  const std::vector<std::string> calls = RunToEnd(testing::GameNamed("trekfoot").script(), out);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "hook"), 120);
}

}  // namespace
}  // namespace stories
