// Typing and editing a line on a real pseudo-terminal, with the keys as a terminal sends them,
// read back through an emulated terminal.
#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "support/pty_session.hpp"
#include "support/vterm_screen.hpp"

namespace {

using namespace std::chrono_literals;
using support::PtySession;
using support::VTermScreen;

constexpr auto kPatience = 10s;
const std::string kProbe = std::string(WORDGAMES_BIN_DIR) + "/runtime_probe";

std::string Trimmed(std::string text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

class Reader {
 public:
  explicit Reader(const std::string& mode)
      : pty_(PtySession::Options{
            .argv = {kProbe, mode}, .columns = 80, .rows = 25, .environment = {"LC_ALL=C.UTF-8"}}),
        terminal_(25, 80) {
    pty_.OnOutput([this](std::string_view bytes) { terminal_.Feed(bytes); });
    termios start = pty_.TermiosAtStart();
    EXPECT_TRUE(pty_.ReadUntil(
        [&] {
          termios now = pty_.Termios();
          return now.c_lflag != start.c_lflag;
        },
        kPatience));
  }

  // Types the bytes one key at a time, as a person does, each after the last has been shown.
  void Type(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
      const std::size_t before = pty_.Output().size();
      pty_.Write(key);
      // Every key but the ones that change nothing on the screen answers with some output.
      pty_.ReadUntil([&] { return pty_.Output().size() > before; }, 500ms);
    }
  }

  bool RowShows(int row, const std::string& text) {
    return pty_.ReadUntil([&] { return Trimmed(terminal_.RowText(row)) == text; }, kPatience);
  }

  PtySession& Pty() { return pty_; }
  VTermScreen& Terminal() { return terminal_; }

 private:
  PtySession pty_;
  VTermScreen terminal_;
};

TEST(LineInputOnATerminal, EditingKeysAsTheTerminalSendsThem) {
  Reader reader("text");
  ASSERT_TRUE(reader.RowShows(2, "Name?")) << reader.Terminal().RowText(2);
  // "wrld", Left x3, insert "o" -> "world"; Home, Ctrl+Right twice lands at the end of words;
  // End, Backspace -> "worl"; Home, Del -> "orl"; Ctrl+Left goes back to the word's start,
  // Ins then "w" inserts; Esc would clear, so it stays out.
  reader.Type({"w", "r", "l", "d", "\x1b[D", "\x1b[D", "\x1b[D", "\x1b[2~", "o"});
  ASSERT_TRUE(reader.RowShows(2, "Name? world")) << reader.Terminal().RowText(2);
  reader.Type({"\x1b[F", "\x7f", "\x1b[H", "\x1b[3~"});
  ASSERT_TRUE(reader.RowShows(2, "Name? orl")) << reader.Terminal().RowText(2);
  reader.Type({"\x1b[1;5C", "\x1b[1;5D", "\x1b[2~", "w", " ", "h", "i"});
  ASSERT_TRUE(reader.RowShows(2, "Name? w hiorl")) << reader.Terminal().RowText(2);
  reader.Type({"\r"});
  ASSERT_TRUE(reader.RowShows(3, "[w hiorl]")) << reader.Terminal().RowText(3);
  EXPECT_TRUE(reader.RowShows(4, "Press Enter"));
}

TEST(LineInputOnATerminal, TypedCharactersOfTheCodePageAreTakenOthersRingTheBell) {
  Reader reader("text");
  ASSERT_TRUE(reader.RowShows(2, "Name?"));
  const int bells = reader.Terminal().Bells();
  reader.Type({"\xc3\xa9", "\xc2\xa3", "\xe2\x82\xac", "\xc3\xbc"});  // é £ € ü
  ASSERT_TRUE(reader.RowShows(2, "Name? \xc3\xa9\xc2\xa3\xc3\xbc")) << reader.Terminal().RowText(2);
  EXPECT_EQ(reader.Terminal().Bells(), bells + 1) << "the euro sign is not in the code page";
  reader.Type({"\r"});
  // The line holds the code page's bytes, shown again with their glyphs.
  EXPECT_TRUE(reader.RowShows(3, "[\xc3\xa9\xc2\xa3\xc3\xbc]")) << reader.Terminal().RowText(3);
}

TEST(LineInputOnATerminal, RefusedEntryLeavesTheRowsOfTheRefusal) {
  Reader reader("number");
  ASSERT_TRUE(reader.RowShows(2, "?"));
  reader.Type({"4", "0", "0", "0", "0", "\r"});
  ASSERT_TRUE(reader.RowShows(6, "?")) << reader.Terminal().RowText(6);
  EXPECT_EQ(Trimmed(reader.Terminal().RowText(2)), "? 40000");
  EXPECT_EQ(Trimmed(reader.Terminal().RowText(3)), "");
  EXPECT_EQ(Trimmed(reader.Terminal().RowText(4)), "Overflow");
  EXPECT_EQ(Trimmed(reader.Terminal().RowText(5)), "Redo from start");
  reader.Type({"-", "1", "2", "\r"});
  ASSERT_TRUE(reader.RowShows(7, "-12")) << reader.Terminal().RowText(7);
  reader.Type({"\r"});
  std::optional<int> status = reader.Pty().WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

TEST(LineInputOnATerminal, CursorIsAnUnderlineWhileOverwritingAndABlockWhileInserting) {
  Reader reader("text");
  ASSERT_TRUE(reader.RowShows(2, "Name?"));
  ASSERT_TRUE(reader.Pty().ReadUntil([&] { return reader.Terminal().CursorVisible(); }, kPatience));
  EXPECT_EQ(reader.Terminal().CursorRow(), 2);
  EXPECT_EQ(reader.Terminal().CursorColumn(), 7);
  constexpr int kBlock = 1, kUnderline = 2;  // as the emulated terminal reports them
  EXPECT_EQ(reader.Terminal().CursorShape(), kUnderline);
  reader.Type({"\x1b[2~"});
  EXPECT_TRUE(
      reader.Pty().ReadUntil([&] { return reader.Terminal().CursorShape() == kBlock; }, kPatience));
}

}  // namespace
