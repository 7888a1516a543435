// The slot table as the reads declare it, and the faults CheckScript finds in a script.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stories/script_check.hpp"
#include "stories/story_script.hpp"

namespace stories {
namespace {

using namespace script;

// A script with nothing wrong: a group of two reads, an Enter prompt, a story line, the end.
std::vector<Step> GoodSteps() {
  // The tests below edit these steps by position: begin() + 1 is just after the group, index 1 is
  // the Enter prompt, and end() - 2 is just before ClearScreen(). Adding or moving a step here
  // changes what those edits do.
  return {
      Group({true, {"Give me a noun and a number..."}, Reads({Word("noun1"), Number("number1")})}),
      LineInput("Press Enter", NoQuestionMark, Word(kReply)),
      Line({"A ", Slot("noun1"), kMark, " and", Slot("number1")}, EndLine),
      ClearScreen(),
      EndProgram(),
  };
}

TEST(SlotTable, FollowsFromTheReadsInTheOrderOfTheirFirstRead) {
  StoryScript story{GoodSteps()};
  // This read goes between the group and the Enter prompt, so year must come after number1 and
  // before reply in the table.
  story.steps.insert(story.steps.begin() + 1, LineInput("", NoOptions, Number("year")));
  // A second read of reply adds no second row to the table, and CheckScript accepts it. Reply is
  // the one slot here that is read more than once without a fault.
  story.steps.insert(story.steps.end() - 2, LineInput("Again", NoQuestionMark, Word(kReply)));
  EXPECT_EQ(SlotTable(story), (std::vector<WordSlot>{{"noun1", ValueKind::Text},
                                                     {"number1", ValueKind::Integer},
                                                     {"year", ValueKind::Integer},
                                                     {kReply, ValueKind::Text}}));
  EXPECT_EQ(FindSlot(story, "year"), (WordSlot{"year", ValueKind::Integer}));
  // An undeclared name gives an empty optional, so a caller must know the slot exists before using
  // the result.
  EXPECT_EQ(FindSlot(story, "noun2"), std::nullopt);
  EXPECT_THAT(CheckScript(story), ::testing::IsEmpty());
}

TEST(SlotTable, AScriptWithoutReadsHasNoSlots) {
  const StoryScript story{{Line({"Hello"}, EndLine), ClearScreen(), EndProgram()}};
  EXPECT_THAT(SlotTable(story), ::testing::IsEmpty());
}

// `make` edits a good script in place, and `problem` is the full text CheckScript must then
// report. `name` only labels a failure.
struct Fault {
  const char* name;
  std::function<void(std::vector<Step>&)> make;
  const char* problem;
};

TEST(CheckScript, FindsEachFaultOfAScript) {
  const Fault faults[] = {
      {"a slot declared by two reads",
       [](auto& steps) {
         // The group already reads noun1, which makes this the second read.
         steps.insert(steps.begin() + 1, LineInput("", NoOptions, Word("noun1")));
       },
       "slot noun1 is read 2 times"},
      {"a slot declared twice with two kinds",
       [](auto& steps) {
         // Reads are counted by slot name alone. The change of kind from text to number brings no
         // problem of its own, so the text is the same as in the case above.
         steps.insert(steps.begin() + 1, Group({true, {"More..."}, Reads({Number("noun1")})}));
       },
       "slot noun1 is read 2 times"},
      {"a story line naming a slot no read declares",
       [](auto& steps) { steps.insert(steps.end() - 2, Line({Slot("noun2")}, EndLine)); },
       "story prints noun2, which no read declares"},
      {"a story line before the read of its slot",
       [](auto& steps) { steps.insert(steps.begin(), Line({Slot("noun1")}, EndLine)); },
       "story prints noun1 before it is read"},
      {"a story line printing reply",
       [](auto& steps) { steps.insert(steps.end() - 2, Line({Slot(kReply)}, EndLine)); },
       "story prints reply"},
      {"an Enter prompt with a question mark",
       [](auto& steps) { steps[1] = LineInput("Press Enter", NoOptions, Word(kReply)); },
       "Enter prompt \"Press Enter\" shows a question mark"},
      {"reply read as a number",
       [](auto& steps) { steps[1] = LineInput("Press Enter", NoQuestionMark, Number(kReply)); },
       "reply is read as a number"},
      {"a prompt group reading into reply",
       [](auto& steps) {
         // Reply is now read by this group and by the Enter prompt, but only the group is
         // reported, since repeated reads of reply are allowed.
         steps.insert(steps.begin() + 1, Group({true, {"Again..."}, Reads({Word(kReply)})}));
       },
       "a prompt group reads into reply"},
      {"a prompt group without reads",
       [](auto& steps) {
         // The prompt text alone isn't enough: a group has to read at least one slot.
         steps.insert(steps.begin(), Group({true, {"Nothing..."}, {}}));
       },
       "a prompt group without reads"},
      {"a story line without items",
       [](auto& steps) { steps.insert(steps.end() - 2, Line({}, EndLine)); },
       "a story line without items"},
      {"a mark at the end of a story line",
       [](auto& steps) {
         // Here the mark has an item before it but none after it. In the good script it stands
         // between a slot and " and".
         steps.insert(steps.end() - 2, Line({"A", kMark}, EndLine));
       },
       "a mark that does not stand between two items"},
      {"no clear before the end", [](auto& steps) { steps.erase(steps.end() - 2); },
       "the script does not end with ClearScreen() and EndProgram()"},
      {"an end before the last step",
       [](auto& steps) { steps.insert(steps.begin(), EndProgram()); },
       "EndProgram() before the last step"},
  };
  // A problem in the unchanged script would turn up in all the cases below, so the test stops here
  // if there is one.
  ASSERT_THAT(CheckScript(StoryScript{GoodSteps()}), ::testing::IsEmpty());
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // Each case starts from fresh steps, so the faults don't add up.
    StoryScript story{GoodSteps()};
    fault.make(story.steps);
    // The list must hold this one problem and nothing else. A new case therefore has to break a
    // single rule, and a new rule in CheckScript must not also fire on these edits.
    EXPECT_THAT(CheckScript(story), ::testing::ElementsAre(fault.problem));
  }
}

}  // namespace
}  // namespace stories
