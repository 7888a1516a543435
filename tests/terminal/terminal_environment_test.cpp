// What the player's environment asks of the games, end to end on a pseudo-terminal: NO_COLOR
// (no colour at all, the menu's highlight in reverse video), a terminal that cannot place its
// cursor (lines of text) and an 8-bit locale (keys and glyphs in its character set).
#include <locale.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/pty_session.hpp"
#include "support/sgr_parameters.hpp"
#include "support/vterm_screen.hpp"

namespace {

using namespace std::chrono_literals;
using support::PtySession;
using support::VTermScreen;

constexpr auto kPatience = 10s;

std::string Program(const std::string& name) {
  return std::string(WORDGAMES_BIN_DIR) + "/" + name;
}

int RowShowing(const VTermScreen& terminal, std::string_view text) {
  for (int row = 1; row <= terminal.Rows(); ++row) {
    if (terminal.RowText(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

// The characters in terminal output, without its escape sequences and control bytes.
std::string TextOf(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      i += 2;
      while (i < bytes.size() && (bytes[i] < 0x40 || bytes[i] > 0x7e)) ++i;  // to the final byte
    } else if (byte == 0x1b) {
      // ESC and one byte, or ESC ( or ) and the character set's byte.
      const bool charset = i + 1 < bytes.size() && (bytes[i + 1] == '(' || bytes[i + 1] == ')');
      i += charset ? 2 : 1;
    } else if (byte >= 0x20 && byte != 0x7f) {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

// The columns of the row drawn in reverse video.
std::vector<int> ReversedColumns(const VTermScreen& terminal, int row) {
  std::vector<int> columns;
  for (int column = 1; column <= terminal.Columns(); ++column) {
    if (terminal.Reverse(row, column)) columns.push_back(column);
  }
  return columns;
}

TEST(NoColor, MenuHasNoColourAndItsHighlightIsReverseVideo) {
  PtySession pty(
      PtySession::Options{.argv = {Program("wordgames")},
                          .environment = {"NO_COLOR=1", "COLORTERM=truecolor", "LC_ALL=C.UTF-8"}});
  VTermScreen terminal(25, 80);
  pty.OnOutput([&](std::string_view bytes) { terminal.Feed(bytes); });
  ASSERT_TRUE(pty.ReadUntil([&] { return RowShowing(terminal, "Leave the menu") > 0; }, kPatience));
  const int first = RowShowing(terminal, "gramlet");
  const int second = RowShowing(terminal, "trekfoot");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  const std::vector<int> bar = ReversedColumns(terminal, first);
  EXPECT_GE(bar.size(), std::string("gramlet").size()) << "no highlight bar on the first game";
  EXPECT_TRUE(ReversedColumns(terminal, second).empty());

  pty.Write("\x1b[B");  // Down: the bar moves to the next game
  ASSERT_TRUE(pty.ReadUntil([&] { return ReversedColumns(terminal, second) == bar; }, kPatience));
  EXPECT_TRUE(ReversedColumns(terminal, first).empty());

  pty.Write("q");
  const std::optional<int> status = pty.WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
  EXPECT_FALSE(support::SetsAColour(support::SgrParameters(pty.Output())))
      << "a colour sequence with NO_COLOR set";
  EXPECT_EQ(pty.Output().find("\x1b[38;"), std::string::npos);
  EXPECT_EQ(pty.Output().find("\x1b[48;"), std::string::npos);
}

TEST(DumbTerminal, MenuPlaysAsANumberedListWithNoEscapesAndNoDrawing) {
  PtySession pty(PtySession::Options{.argv = {Program("wordgames")},
                                     .environment = {"TERM=dumb", "LC_ALL=C.UTF-8"}});
  ASSERT_TRUE(pty.ReadUntilContains("Leave the menu", kPatience));
  pty.Write("q\r");
  const std::optional<int> status = pty.WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
  const std::string& lines = pty.Output();
  EXPECT_EQ(lines.find('\x1b'), std::string::npos) << "an escape sequence for a dumb terminal";
  EXPECT_NE(lines.find("\n1  gramlet"), std::string::npos) << lines;
  // Neither the box nor the pointer of the drawn menu, in the locale's characters or raw.
  for (std::string_view drawing : {"╔", "═", "►", "\xC9", "\x10"}) {
    EXPECT_EQ(lines.find(drawing), std::string::npos) << drawing << " in\n" << lines;
  }
  EXPECT_TRUE(support::SameTerminalModes(pty.TermiosAtStart(), pty.Termios()));
}

std::size_t Count(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// A game chosen with a line ("6" and Enter) is played once: the line's end is no second choice
// when the menu comes back.
TEST(DumbTerminal, GameChosenWithALineIsPlayedOnceAndTheMenuGoesOn) {
  PtySession pty(PtySession::Options{.argv = {Program("wordgames")},
                                     .environment = {"TERM=dumb", "LC_ALL=C.UTF-8"}});
  ASSERT_TRUE(pty.ReadUntilContains("Leave the menu", kPatience));
  pty.Write("6\r");
  ASSERT_TRUE(pty.ReadUntilContains("in the room...", kPatience));
  // The story's 21 entries, its Enter prompt and its closing prompt, in the terminal's queue.
  std::string lines;
  for (int entry = 0; entry < 21; ++entry) lines += "1\r";
  pty.Write(lines + "\r\r");
  ASSERT_TRUE(pty.ReadUntil([&] { return Count(pty.Output(), "Leave the menu") == 2; }, kPatience))
      << "the menu did not come back after the story";
  pty.Write("q\r");
  const std::optional<int> status = pty.WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value()) << "the menu did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
  EXPECT_EQ(Count(pty.Output(), "Name of person present"), 1u);
  EXPECT_EQ(Count(pty.Output(), "Press Enter to return to Menu..."), 1u);
}

TEST(EightBitLocale, TypedLatin1IsEnteredAndEchoedInItAndOtherCharactersRing) {
  locale_t latin1 = newlocale(LC_CTYPE_MASK, "de_DE.ISO-8859-1", nullptr);
  if (latin1 == nullptr) {
    GTEST_SKIP() << "no de_DE.ISO-8859-1 locale (make one with: localedef -i de_DE -f "
                    "ISO-8859-1 de_DE.ISO-8859-1)";
  }
  freelocale(latin1);
  PtySession pty(PtySession::Options{.argv = {Program("gramlet")},
                                     .environment = {"LC_ALL=de_DE.ISO-8859-1", "COLORTERM="}});
  ASSERT_TRUE(pty.ReadUntilContains("What is your name?", kPatience));
  // Keys typed before the program has the terminal would meet the terminal's own echo.
  ASSERT_TRUE(pty.ReadUntil(
      [&] { return !support::SameTerminalModes(pty.TermiosAtStart(), pty.Termios()); }, kPatience));

  std::size_t mark = pty.Output().size();
  pty.Write("\xE9");  // é in Latin-1
  ASSERT_TRUE(pty.ReadUntil([&] { return pty.Output().find('\xE9', mark) != std::string::npos; },
                            kPatience))
      << "é was not echoed as the locale's byte";
  EXPECT_EQ(pty.Output().find('\a', mark), std::string::npos);

  mark = pty.Output().size();
  pty.Write("\xA4");  // ¤: Latin-1 has it, code page 437 does not
  ASSERT_TRUE(
      pty.ReadUntil([&] { return pty.Output().find('\a', mark) != std::string::npos; }, kPatience))
      << "no bell for a character the screen cannot hold";
  pty.Write("x");  // the next key is still taken, right after the é
  ASSERT_TRUE(
      pty.ReadUntil([&] { return pty.Output().find('x', mark) != std::string::npos; }, kPatience));
  // Between the bell and the x only the cursor moves: nothing was entered for the ¤.
  EXPECT_EQ(TextOf(pty.Output().substr(mark)), "x");
  EXPECT_EQ(pty.Output().find("\xC3\xA9"), std::string::npos) << "UTF-8 in a Latin-1 locale";
}

}  // namespace
