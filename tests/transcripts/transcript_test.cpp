// Every program's statements, recorded in-process with fixed entries and compared with the
// transcripts kept beside this file: a poll starts each statement and its operations follow it,
// one a line. WORDGAMES_WRITE_TRANSCRIPTS=1 writes the transcripts from the programs instead,
// for a change that means to alter what a program does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "blabby/blabby_script.hpp"
#include "gramlet.hpp"
#include "jobsheet/jobsheet_script.hpp"
#include "menu_choice.hpp"
#include "menu_screen.hpp"
#include "motorad/motorad_script.hpp"
#include "run_quiz.hpp"
#include "stories/run_story.hpp"
#include "stories/story_file.hpp"
#include "support/print_end_name.hpp"
#include "trekfoot/trekfoot_script.hpp"
#include "woo/woo_script.hpp"

namespace transcripts {
namespace {

struct Ended {};

// Quoted, with every byte outside printable ASCII as \xHH, so that a transcript is plain text.
std::string Quoted(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 15];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string OptionsName(console::InputOptions options) {
  if (options == console::NoOptions) return "none";
  std::string name;
  if ((options & console::NoQuestionMark) != 0) name = "NoQuestionMark";
  if ((options & console::StayOnLine) != 0)
    name += std::string(name.empty() ? "" : "|") + "StayOnLine";
  return name;
}

// Writes a run down; the reads take their entries from a queue and, when it runs dry, make one
// from the number of the read: "word7" for a text, 7 for a number.
class Transcript {
 public:
  explicit Transcript(std::deque<std::string> entries = {}) : entries_(std::move(entries)) {}

  std::string text;

  void Poll() { text += "poll\n"; }
  void Operation(const std::string& operation) { text += "  " + operation + "\n"; }
  void Width(int columns) { Operation("width " + std::to_string(columns)); }
  void Colour(int foreground, int background) {
    Operation("colour " + std::to_string(foreground) + " " + std::to_string(background));
  }
  void Clear() { Operation("clear"); }
  void Print(std::string_view printed, console::PrintEnd end) {
    Operation("print " + Quoted(printed) + " " + support::PrintEndName(end));
  }
  void Number(std::int16_t value, console::PrintEnd end) {
    Operation("number " + std::to_string(value) + " " + support::PrintEndName(end));
  }
  void Beep() { Operation("beep"); }
  std::string Read(const char* kind, std::string_view prompt, console::InputOptions options) {
    std::string entry = entries_.empty() ? Generated(kind) : entries_.front();
    if (!entries_.empty()) entries_.pop_front();
    ++reads_;
    Operation(std::string("read ") + kind + " " + Quoted(prompt) + " " + OptionsName(options) +
              " <- " + Quoted(entry));
    return entry;
  }
  void Tune(std::string_view tune) { Operation("tune " + Quoted(tune)); }
  [[noreturn]] void End() {
    Operation("end");
    throw Ended{};
  }

 private:
  std::string Generated(const char* kind) const {
    const std::string number = std::to_string(reads_ + 1);
    return std::string(kind) == "text" ? "word" + number : number;
  }

  std::deque<std::string> entries_;
  int reads_ = 0;
};

class StoryRecorder final : public stories::StoryConsole {
 public:
  Transcript out;
  void StatementHook(unsigned) override { out.Poll(); }
  void SetWidth(int columns) override { out.Width(columns); }
  void SetColor(int f, int b) override { out.Colour(f, b); }
  void ClearScreen() override { out.Clear(); }
  void PrintText(std::string_view text, console::PrintEnd end) override { out.Print(text, end); }
  void PrintNumber(std::int16_t value, console::PrintEnd end) override { out.Number(value, end); }
  void Beep() override { out.Beep(); }
  void ReadText(std::string_view prompt, console::InputOptions options,
                std::string& value) override {
    value = out.Read("text", prompt, options);
  }
  void ReadInteger(std::string_view prompt, console::InputOptions options,
                   std::int16_t& value) override {
    value = static_cast<std::int16_t>(std::stoi(out.Read("integer", prompt, options)));
  }
  void EndProgram() override { out.End(); }
};

class QuizRecorder final : public gramlet::QuizConsole {
 public:
  explicit QuizRecorder(std::deque<std::string> entries) : out(std::move(entries)) {}
  Transcript out;
  void StatementHook(unsigned) override { out.Poll(); }
  void SetColor(int f, int b) override { out.Colour(f, b); }
  void SetWidth(int columns) override { out.Width(columns); }
  void ClearScreen() override { out.Clear(); }
  void PrintText(std::string_view text, console::PrintEnd end) override { out.Print(text, end); }
  void Beep() override { out.Beep(); }
  void ReadText(std::string_view prompt, console::InputOptions options,
                std::string& value) override {
    value = out.Read("text", prompt, options);
  }
  void ReadReal(std::string_view prompt, console::InputOptions options, float& value) override {
    value = std::stof(out.Read("real", prompt, options));
  }
  void PlayTune(std::string_view text) override { out.Tune(text); }
  void EndProgram() override { out.End(); }
};

class MenuRecorder final : public launcher::ScreenConsole {
 public:
  Transcript out;
  void StatementHook(unsigned) override { out.Poll(); }
  void SetColor(int f, int b) override { out.Colour(f, b); }
  void SetWidth(int columns) override { out.Width(columns); }
  void ClearScreen() override { out.Clear(); }
  void PrintText(std::string_view text, console::PrintEnd end) override { out.Print(text, end); }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares a run with its transcript, line by line so that a difference names its place.
void ExpectTranscript(const std::string& name, const std::string& recorded) {
  const std::string path = std::string(WORDGAMES_TRANSCRIPTS_DIR) + "/" + name + ".transcript";
  const char* write = std::getenv("WORDGAMES_WRITE_TRANSCRIPTS");
  if (write != nullptr && std::string(write) == "1") {
    std::ofstream(path, std::ios::binary) << recorded;
    return;
  }
  const std::string kept = ReadFile(path);
  ASSERT_FALSE(kept.empty()) << path << " is missing";
  std::istringstream kept_lines(kept);
  std::istringstream recorded_lines(recorded);
  std::string want;
  std::string got;
  for (int line = 1;; ++line) {
    const bool more_kept = static_cast<bool>(std::getline(kept_lines, want));
    const bool more_recorded = static_cast<bool>(std::getline(recorded_lines, got));
    if (!more_kept && !more_recorded) break;
    ASSERT_EQ(more_kept, more_recorded) << path << ":" << line << " one ends before the other";
    ASSERT_EQ(want, got) << path << ":" << line;
  }
}

std::string RecordStory(const stories::StoryScript& script) {
  StoryRecorder recorder;
  EXPECT_THROW(stories::RunStory(script, recorder), Ended);
  return recorder.out.text;
}

struct StoryCase {
  const char* name;
  stories::StoryScript (*script)();
};

class StoryTranscript : public ::testing::TestWithParam<StoryCase> {};

TEST_P(StoryTranscript, MatchesTheKeptTranscript) {
  ExpectTranscript(GetParam().name, RecordStory(GetParam().script()));
}

INSTANTIATE_TEST_SUITE_P(Games, StoryTranscript,
                         ::testing::Values(StoryCase{"trekfoot", stories::TrekfootScript},
                                           StoryCase{"motorad", stories::MotoradScript},
                                           StoryCase{"jobsheet", stories::JobsheetScript},
                                           StoryCase{"woo", stories::WooScript},
                                           StoryCase{"blabby", stories::BlabbyScript}),
                         [](const auto& game) { return std::string(game.param.name); });

class StoryFileTranscript : public ::testing::TestWithParam<const char*> {};

TEST_P(StoryFileTranscript, MatchesTheKeptTranscript) {
  const std::string file = GetParam();
  const stories::StoryFile story = stories::ParseStoryFile(
      ReadFile(std::string(WORDGAMES_STORY_FILES_DIR) + "/" + file + ".story"));
  ASSERT_TRUE(story.problems.empty()) << file;
  ExpectTranscript(file, RecordStory(story.script));
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, StoryFileTranscript,
                         ::testing::Values("evening_news", "grand_opening", "summer_camp"));

// Every question answered wrong once (a number out of range for the noun) before the right one.
TEST(QuizTranscript, MatchesTheKeptTranscript) {
  QuizRecorder recorder({"Ann", "5", "2", "1", "3", "0", "4", "2", "1", ""});
  EXPECT_THROW(gramlet::RunQuiz(gramlet::GramletScript(), recorder), Ended);
  ExpectTranscript("gramlet", recorder.out.text);
}

launcher::StoryList SevenStories(int first_shown) {
  launcher::StoryList stories;
  for (char c = 'a'; c < 'h'; ++c) {
    const std::string name = std::string(1, c) + ".story";
    stories.files.push_back({"/stories/" + name, name, std::string("Story ") + c, std::nullopt});
  }
  stories.files[3].problem = "d.story:2:1: no title";
  stories.first_shown = first_shown;
  return stories;
}

// The menu's screens: the first game highlighted, Quit with a message, and a story of seven
// highlighted in the middle of the list.
TEST(MenuTranscript, MatchesTheKeptTranscript) {
  MenuRecorder recorder;
  launcher::RunStatements(launcher::MenuScreen(0, {}, {}), recorder);
  launcher::RunStatements(launcher::MenuScreen(launcher::kQuitEntry, {"gramlet ended"}, {}),
                          recorder);
  launcher::RunStatements(
      launcher::MenuScreen(launcher::kFirstStoryEntry + 3, {"one", "two"}, SevenStories(1)),
      recorder);
  ExpectTranscript("wordgames", recorder.out.text);
}

}  // namespace
}  // namespace transcripts
