// The runner against a recording console: step order, print ends, reads, and where the poll
// between statements runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/ask_observer.hpp"
#include "stories/run_story.hpp"
#include "story_catalog.hpp"
#include "support/recording_console.hpp"

namespace stories {
namespace {

using support::ProgramEnded;
using support::RecordingConsole;

// A finished script leaves RunStory through ProgramEnded, not by returning. The check is an
// EXPECT, so a run that ends differently still hands back its calls and the caller's comparison
// shows how far it got.
std::vector<std::string> RunToEnd(const StoryScript& script, RecordingConsole& out) {
  EXPECT_THROW(RunStory(script, out), ProgramEnded);
  return out.Calls();
}

// One step can need several polls. The group polls before its clear, before each prompt line and
// before each read, while a story line polls once at its start and once more at each kMark.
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
  // "dropped" answers the Enter prompt. It shows up in the read but in no later print, since no
  // story line prints the reply slot.
  RecordingConsole out({"cat", "-7", "dropped"});
  // Only the last item of a story line carries EndLine; those before it are Adjacent. An integer
  // slot goes out as a "number" call, so -7 isn't turned into text on the way. Empty literals are
  // printed as well, the one that opens the line included.
  EXPECT_THAT(
      RunToEnd(story, out),
      ::testing::ElementsAre("poll", "width 40", "poll", "colour 0 7",                        //
                             "poll", "clear", "poll", "print \"Give me a noun...\" EndLine",  //
                             "poll", "print \"\" EndLine",                                    //
                             "poll", "read text \"\" none <- \"cat\"",                        //
                             "poll", "read integer \"\" none <- \"-7\"",                      //
                             "poll", "beep", "poll",                                          //
                             "read text \"Press Enter\" NoQuestionMark <- \"dropped\"",       //
                             "poll", "print \"\" Adjacent", "print \"cat\" Adjacent",         //
                             "print \" and \" Adjacent", "poll", "number -7 Adjacent",        //
                             "print \"cat\" EndLine",                                         //
                             "poll", "print \"\" EndLine",                                    //
                             "poll", "clear", "end"));
}

// With the first field false, no clear is recorded and the prompt line is the first operation. The
// mark before the closing "" puts a poll inside the line, and the empty literal after it is what
// ends the row.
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
  RecordingConsole out({"Ann"});
  EXPECT_THAT(RunToEnd(story, out),
              ::testing::ElementsAre("poll", "print \"Name of person present\" EndLine", "poll",
                                     "read text \"in the room... \" NoQuestionMark <- \"Ann\"",
                                     "poll", "print \"By \" Adjacent", "print \"Ann\" Adjacent",
                                     "poll", "print \"\" EndLine",  //
                                     "poll", "clear", "end"));
}

TEST(RunStory, MakersRecordTheLineOfTheStepForTheErrorReport) {
  // The + 1 refers to the very next line, so the call of Beep() has to stay directly below this
  // one. Even a comment or blank line between the two makes the test fail.
  const unsigned here = __LINE__ + 1;
  const Step beep = script::Beep();
  EXPECT_EQ(beep.line, here);
  RecordingConsole out;
  StoryScript story;
  story.steps = {beep, script::ClearScreen(), script::EndProgram()};
  RunToEnd(story, out);
  EXPECT_EQ(out.Lines().at(0), here);
  EXPECT_NE(out.Lines().at(1), here);
}

// Prompt lines and story text are recorded as "print", integer slots as "number". The blank after
// each word keeps the match to the whole word.
bool IsPrint(const std::string& call) {
  return call.starts_with("print ") || call.starts_with("number ");
}

struct GameShape {
  const char* game;
  int reads;  // word slots and Enter prompts
  int marks;  // polls inside story lines
};

// The recorder is given no entries because only the order and number of calls matter here. In
// trekfoot's 37 + 3, for example, 37 is the count of word slots that script_data_test.cpp also
// expects, and 3 the Enter prompts.
TEST(RunStory, EachGameMakesOneReadPerSlotAndPollsBeforeEveryStatement) {
  const GameShape cases[] = {
      {"trekfoot", 37 + 3, 5}, {"motorad", 29 + 2, 2}, {"jobsheet", 26 + 2, 0},
      {"woo", 27 + 2, 0},      {"blabby", 21 + 2, 1},
  };
  for (const GameShape& c : cases) {
    SCOPED_TRACE(c.game);
    RecordingConsole out;
    const std::vector<std::string> calls = RunToEnd(testing::GameNamed(c.game).script(), out);
    // The checks below look at the last two calls by index, so a shorter list has to stop the
    // test.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "poll");
    EXPECT_EQ(calls[calls.size() - 2], "clear");
    EXPECT_EQ(calls.back(), "end");
    int reads = 0;
    int marks = 0;
    // Starting at 1 keeps calls[i - 1] in range. The first call has already been checked to be a
    // poll.
    for (std::size_t i = 1; i < calls.size(); ++i) {
      const std::string& call = calls[i];
      if (call.starts_with("read ")) ++reads;
      if (call == "poll") {
        EXPECT_NE(calls[i - 1], "poll") << "two polls in a row at call " << i;
        // An Adjacent print leaves its line open, so a poll straight after one can only come from
        // a mark inside that line. A poll before a new statement follows a call that doesn't end
        // in Adjacent.
        if (calls[i - 1].ends_with(" Adjacent")) ++marks;
      } else if (call != "end" && !IsPrint(call)) {
        // Every operation but a story line's later items comes right after a poll.
        EXPECT_EQ(calls[i - 1], "poll") << call << " at call " << i;
      } else if (IsPrint(call) && !calls[i - 1].ends_with(" Adjacent")) {
        // This print doesn't continue an open line. It is either the first item of a line or the
        // item after a mark, and in both cases a poll comes right before it.
        EXPECT_EQ(calls[i - 1], "poll") << call << " at call " << i;
      }
    }
    EXPECT_EQ(reads, c.reads);
    EXPECT_EQ(marks, c.marks);
  }
}

// The sum is 6 + 56 + 6 + 43 + 6 + 3 = 120. The 43 lines are the pages of 22 and 21 lines in
// script_data_test.cpp, so a change to trekfoot's script may need both tests changed.
TEST(RunStory, TrekfootPollsOneHundredAndTwentyTimes) {
  // 6 for setup and title, 56 in the nine groups (clears, prompt lines, reads), 6 for the
  // transition and the opening clear, 43 story lines, 5 marks and the page prompt, 3 closing.
  RecordingConsole out;
  const std::vector<std::string> calls = RunToEnd(testing::GameNamed("trekfoot").script(), out);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "poll"), 120);
}

// An observer that writes down what it is told, in the form of the recorder's calls.
class NotingObserver final : public console::AskObserver {
 public:
  // The console is given a bare pointer to this object, so registration is tied to its lifetime:
  // the destructor clears the pointer before the object is gone. A second observer made meanwhile
  // would replace the first.
  NotingObserver() { console::SetAskObserver(this); }
  ~NotingObserver() override { console::SetAskObserver(nullptr); }
  // The span only views the caller's groups. They are copied so that the test can look at them
  // after the run.
  void Asks(std::span<const console::AskGroup> groups) override {
    groups_.assign(groups.begin(), groups.end());
  }
  void Reading(const console::Variable& variable) override {
    notes_.push_back("reading " + variable.name);
  }
  // The script below should cause no such call. If one came, its note would break the exact list
  // of "reading" notes.
  void Question(std::string_view question) override {
    notes_.push_back("question " + std::string(question));
  }
  const std::vector<console::AskGroup>& groups() const { return groups_; }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  std::vector<console::AskGroup> groups_;
  std::vector<std::string> notes_;
};

std::vector<std::string> SlotNames(const console::AskGroup& group) {
  std::vector<std::string> names;
  for (const console::Variable& slot : group.slots) names.push_back(slot.name);
  return names;
}

// Prompt lines are joined with single blanks and empty ones are left out, so three lines become
// "Give me a noun and a number...". A group without reads isn't told at all, which is why three
// groups in the script give two here. An entry prompt is "? " unless the read has a text of its
// own.
TEST(RunStory, TellsItsObserverTheGroupsAndTheSlotOfEachRead) {
  using namespace script;
  StoryScript story;
  story.steps = {
      Group({true, {"Give me a noun", "", "and a number..."}, Reads({Word("noun1"), Number("n")})}),
      Group({false, {""}, {Read{"in the room... ", NoQuestionMark, Word("person")}}}),
      Group({false, {"Nothing to read here"}, {}}),
      LineInput("Press Enter", NoQuestionMark, Word(kReply)),
      Line({"A ", SlotAndBlank("noun1"), kMark, Slot("n"), Slot("person")}, EndLine),
      EndProgram(),
  };
  // The observer has to exist before RunStory starts, since the groups and each read are told
  // during the run.
  NotingObserver observer;
  RecordingConsole out({"cat", "-7", "Ann", ""});
  const std::vector<std::string> calls = RunToEnd(story, out);
  ASSERT_EQ(observer.groups().size(), 2u);
  EXPECT_EQ(observer.groups()[0].prompt, "Give me a noun and a number...");
  EXPECT_EQ(observer.groups()[0].entry_prompt, "? ");
  EXPECT_THAT(observer.groups()[0].slots,
              ::testing::ElementsAre(console::Variable{"noun1", console::ValueKind::Text},
                                     console::Variable{"n", console::ValueKind::Integer}));
  EXPECT_EQ(observer.groups()[1].prompt, "");
  EXPECT_EQ(observer.groups()[1].entry_prompt, "in the room... ");
  EXPECT_THAT(SlotNames(observer.groups()[1]), ::testing::ElementsAre("person"));
  // The Enter prompt belongs to no group, yet its read is told too, under the name of the reply
  // slot.
  EXPECT_THAT(observer.notes(), ::testing::ElementsAre("reading noun1", "reading n",
                                                       "reading person", "reading reply"));
  // The console sees the same operations as without an observer.
  RecordingConsole alone({"cat", "-7", "Ann", ""});
  // The observer is still in scope here, so it must be taken off by hand for the second run. Its
  // destructor later sets the same null again.
  console::SetAskObserver(nullptr);
  EXPECT_EQ(RunToEnd(story, alone), calls);
}

TEST(RunStory, EachGameTellsItsGroupsWithEverySlotOnce) {
  // A null first_prompt means that this game's first prompt isn't compared.
  struct Groups {
    const char* game;
    std::size_t groups;
    const char* first_prompt;
  };
  const Groups cases[] = {
      {"trekfoot", 9, nullptr},
      {"motorad", 7, "Give me 10 adjectives..."},
      {"jobsheet", 7, "Please give me 11 adjectives..."},
      {"woo", 8, nullptr},
      {"blabby", 7, nullptr},
  };
  for (const Groups& c : cases) {
    SCOPED_TRACE(c.game);
    const StoryScript script = testing::GameNamed(c.game).script();
    // The groups come straight from the script here, with no console and no run.
    const std::vector<console::AskGroup> groups = AskGroups(script);
    EXPECT_EQ(groups.size(), c.groups);
    if (c.first_prompt != nullptr) {
      EXPECT_EQ(groups.at(0).prompt, c.first_prompt);
    }
    std::vector<std::string> dealt;
    for (const console::AskGroup& group : groups) {
      // A player must be told what to enter: a group with no prompt text needs at least an entry
      // prompt other than the bare "? ".
      EXPECT_FALSE(group.prompt.empty() && group.entry_prompt == "? ");
      for (const std::string& name : SlotNames(group)) dealt.push_back(name);
    }
    // Comparing the two lists in order proves that no slot is missing, dealt twice or out of
    // sequence. Reply is left out because Enter prompts aren't part of a group.
    std::vector<std::string> table;
    for (const WordSlot& slot : SlotTable(script)) {
      if (slot.name != kReply) table.push_back(slot.name);
    }
    EXPECT_EQ(dealt, table);
  }
}

}  // namespace
}  // namespace stories
