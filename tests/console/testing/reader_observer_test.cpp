// What a screen reader beside the screen is told by a running program: the printed text without
// the editor's echo, what each line input asks, the line and its cursor at every key wait, the
// menu's entry, and the bell of a refused key; on a scripted console with a fake reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/program_menu.hpp"
#include "runtime/reader_observer.hpp"
#include "testing/scripted_run.hpp"

namespace console {
namespace {

using ::testing::ElementsAre;

// Every event as one line, in the order told.
class FakeReader final : public ReaderObserver {
 public:
  void Printed(std::string_view bytes) override {
    if (!events.empty() && events.back().starts_with("printed ")) {
      events.back() += bytes;  // the pieces of one stretch of text read as one
    } else {
      events.push_back("printed " + std::string(bytes));
    }
  }
  void Asking(std::string_view prompt, bool number) override {
    events.push_back("asking \"" + std::string(prompt) + (number ? "\" number" : "\" text"));
  }
  void KeyWait(const KeyWaitLine& line) override {
    if (!line.editing) {
      events.push_back("key wait");
      return;
    }
    events.push_back("editing \"" + std::string(line.line) + "\" at " +
                     std::to_string(line.cursor) + (line.insert ? " insert" : ""));
  }
  void Menu(std::string_view highlighted, std::string_view message) override {
    events.push_back("menu " + std::string(highlighted) + " / " + std::string(message));
  }
  void KeyRefused() override { events.push_back("refused"); }

  std::vector<std::string> events;
};

std::vector<std::string> Told(void (*script)(), std::string keys, bool redirected = false) {
  FakeReader reader;
  ScriptedRun run;
  run.input = std::move(keys);
  run.output_redirected = redirected;
  run.reader = &reader;
  RunScripted("TEST", script, run);
  return reader.events;
}

TEST(ReaderObserverTest, TellsPrintedTextAndEditedLineButNotTheEcho) {
  const auto events = Told(
      [] {
        std::string word;
        PrintText("Give me a noun...", EndLine);
        LineInput("", NoOptions, {word});
        PrintText("You said", Adjacent);
        PrintText(word, EndLine);
      },
      // "ax", Backspace, "b", Left, then Enter. Keys typed ahead go into the line together
      // at the next key that is no character: a wait inside such a run tells the line
      // without them, as the screen shows it then.
      "ax\bb\x1d\r");
  EXPECT_THAT(events, ElementsAre("printed Give me a noun...\r\n", "asking \"\" text", "printed ? ",
                                  "editing \"\" at 0", "editing \"\" at 0", "editing \"\" at 0",
                                  "editing \"a\" at 1", "editing \"a\" at 1", "editing \"ab\" at 1",
                                  "printed \r\nYou saidab\r\n"));
}

TEST(ReaderObserverTest, RedoFromStartAndARefusedKeyAreTold) {
  const auto events = Told(
      [] {
        std::int16_t number = 0;
        LineInput("How many", NoOptions, {number});
      },
      // Ctrl+G rings for a refused key; "x" is no number.
      "\ax\r5\x1d\r");
  EXPECT_THAT(events,
              ElementsAre("asking \"How many\" number", "printed How many? ", "editing \"\" at 0",
                          "refused", "editing \"\" at 0", "editing \"\" at 0",
                          "printed \r\n\r\nRedo from start\r\nHow many? ", "editing \"\" at 0",
                          "editing \"\" at 0", "editing \"5\" at 0", "printed \r\n"));
}

TEST(ReaderObserverTest, TheProgramsOwnBellIsNoRefusal) {
  const auto events = Told([] { Beep(); }, "");
  EXPECT_THAT(events, ElementsAre());
}

TEST(ReaderObserverTest, TheMenuTellsItsEntryAndAKeyWaitWithoutALine) {
  const auto events = Told(
      [] {
        TellMenu("2  trekfoot", "Cannot play x.story: it does not check.\nx.story:1:1: no");
        ReadKey();
      },
      "2");
  EXPECT_THAT(events, ElementsAre("menu 2  trekfoot / Cannot play x.story: it does not "
                                  "check.\nx.story:1:1: no",
                                  "key wait"));
}

// Redirected output has the text already: the reader is told nothing printed then.
TEST(ReaderObserverTest, RedirectedOutputIsNotTold) {
  const auto events = Told([] { PrintText("to the file", EndLine); }, "", true);
  EXPECT_THAT(events, ElementsAre());
}

}  // namespace
}  // namespace console
