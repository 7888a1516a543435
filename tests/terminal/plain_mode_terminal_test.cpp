// The plain line mode on a terminal: the menu's lines arrive with their box drawing and arrow
// in the locale's encoding, and with no control byte but the line ends and the bell. Into a
// pipe the same lines stay code page 437 bytes. Lines typed on the terminal are read in the
// locale's character set; lines from a pipe stay code page 437 bytes.
#include <locale.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/pty_session.hpp"

namespace {

using namespace std::chrono_literals;

const std::string kMenu = std::string(WORDGAMES_BIN_DIR) + "/wordgames";
constexpr std::string_view kLastLine = "Esc or Q quits.";

struct Case {
  const char* what;
  std::vector<std::string> argv;
  std::vector<std::string> environment;
  std::vector<std::string> shown;  // byte strings the output holds
  bool ascii_only;                 // no byte of 128 or more
  bool terminal_bytes;             // no control byte but CR, LF and BEL
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class PlainModeOutput : public ::testing::TestWithParam<Case> {};

TEST_P(PlainModeOutput, LinesAreEncodedForWhereTheyGo) {
  const Case& c = GetParam();
  support::PtySession pty({.argv = c.argv, .environment = c.environment});
  ASSERT_TRUE(pty.ReadUntilContains(kLastLine, 10s)) << pty.Output();
  const std::string& output = pty.Output();
  for (const std::string& text : c.shown) {
    EXPECT_NE(output.find(text), std::string::npos) << text << " in\n" << output;
  }
  // The first byte that should not be there, as a number; -1 for none.
  int stray = -1;
  for (char byte : output) {
    const auto code = static_cast<unsigned char>(byte);
    const bool control =
        (code < 32 && code != '\r' && code != '\n' && code != '\a') || code == 0x7F;
    if ((c.terminal_bytes && control) || (c.ascii_only && code >= 128)) {
      stray = code;
      break;
    }
  }
  EXPECT_EQ(stray, -1) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Menu, PlainModeOutput,
    ::testing::Values(
        Case{"plain_switch_utf8",
             {kMenu, "--plain"},
             {"LC_ALL=C.UTF-8"},
             {"╔══════", "║          W O R D   G A M E S", "► 1  gramlet", "↑"},
             false,
             true},
        Case{"dumb_terminal_utf8",
             {kMenu},
             {"TERM=dumb", "LC_ALL=C.UTF-8"},
             {"╔══════", "► 1  gramlet"},
             false,
             true},
        Case{"plain_setting_ascii_locale",
             {kMenu},
             {"WORDGAMES_PLAIN=1", "LC_ALL=C"},
             {"+------", "|          W O R D   G A M E S", "> 1  gramlet"},
             true,
             true},
        // Standard output a pipe (here to cat, which hands the bytes on to the terminal).
        Case{"pipe_keeps_code_page_437",
             {"/bin/sh", "-c", "exec \"$0\" --plain | cat", kMenu},
             {"LC_ALL=C.UTF-8"},
             {"\xC9\xCD\xCD\xCD", "\x10 1  gramlet"},
             false,
             false}),
    [](const auto& test) { return std::string(test.param.what); });

const std::string kQuiz = std::string(WORDGAMES_BIN_DIR) + "/gramlet";
constexpr std::string_view kNamePrompt = "What is your name? ";
// The quiz's line that ends with the name it was given.
constexpr std::string_view kNameShown = "certain parts of speech...";

struct TypedCase {
  const char* what;
  std::vector<std::string> argv;
  const char* locale;
  std::string typed;  // written to the terminal once the quiz asks for the name
  std::string shown;  // the name as the quiz prints it back, in the terminal's bytes
  bool bell;          // whether a bell comes between the prompt and the name shown
};

void PrintTo(const TypedCase& c, std::ostream* out) {
  *out << c.what;
}

class PlainModeTypedLine : public ::testing::TestWithParam<TypedCase> {};

TEST_P(PlainModeTypedLine, NameIsReadInTheLocaleAndComesBackInIt) {
  const TypedCase& c = GetParam();
  locale_t locale = newlocale(LC_CTYPE_MASK, c.locale, nullptr);
  if (locale == nullptr) {
    GTEST_SKIP() << "no " << c.locale << " locale (tools/check makes de_DE.ISO-8859-1 with: "
                 << "localedef -i de_DE -f ISO-8859-1 de_DE.ISO-8859-1)";
  }
  freelocale(locale);
  support::PtySession pty({.argv = c.argv, .environment = {std::string("LC_ALL=") + c.locale}});
  ASSERT_TRUE(pty.ReadUntilContains(kNamePrompt, 10s)) << pty.Output();
  // From a pipe the name may come in the same read as the prompt.
  const std::size_t mark = pty.Output().find(kNamePrompt) + kNamePrompt.size();
  if (!c.typed.empty()) pty.Write(c.typed);
  // Up to the line's end, so that nothing else has come into the name after the last letter.
  const std::string line = std::string(kNameShown) + c.shown + "\r";
  ASSERT_TRUE(
      pty.ReadUntil([&] { return pty.Output().find(line, mark) != std::string::npos; }, 10s))
      << pty.Output().substr(mark);
  const std::string answer = pty.Output().substr(mark, pty.Output().find(line, mark) - mark);
  EXPECT_EQ(answer.find('\a') != std::string::npos, c.bell) << answer;
}

INSTANTIATE_TEST_SUITE_P(
    Quiz, PlainModeTypedLine,
    ::testing::Values(
        // é is code page 437's 0x82, shown again in UTF-8; € is not in code page 437.
        TypedCase{"utf8_letter_entered", {kQuiz, "--plain"}, "C.UTF-8", "Zoé\r", "Zoé", false},
        TypedCase{"utf8_character_outside_code_page_rings",
                  {kQuiz, "--plain"},
                  "C.UTF-8",
                  "Zo€é€x\r",
                  "Zoéx",
                  true},
        // 0xE9 is é in Latin-1; 0xA4 (¤) is not in code page 437.
        TypedCase{"latin1_letter_entered",
                  {kQuiz, "--plain"},
                  "de_DE.ISO-8859-1",
                  "Zo\xE9\r",
                  "Zo\xE9",
                  false},
        TypedCase{"latin1_character_outside_code_page_rings",
                  {kQuiz, "--plain"},
                  "de_DE.ISO-8859-1",
                  "Zo\xE9\xA4x\r",
                  "Zo\xE9x",
                  true},
        // From a pipe the bytes are code page 437's own: 0xC3 0xA9 are ├ and ⌐. Its line ends
        // with a carriage return, as redirected input's Enter does.
        TypedCase{"piped_input_keeps_its_bytes",
                  {"/bin/sh", "-c", "printf 'Zo\\303\\251\\r' | exec \"$0\" --plain", kQuiz},
                  "C.UTF-8",
                  "",
                  "Zo├⌐",
                  false}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace

namespace {

const std::string kMotorad = std::string(WORDGAMES_BIN_DIR) + "/motorad";
// The terminal's own output processing turns the line feed of each line end into CR LF.
constexpr std::string_view kBreakWait = "*Break*\r\r\nHit any key to return to system";

// Enter typed during the short pause before the last wait is thrown away with the rest of the
// typed-ahead lines: keep typing it until the program ends.
std::optional<int> PressEnterUntilItEnds(support::PtySession& pty) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    pty.Write("\r");
    if (std::optional<int> status = pty.WaitForExit(200ms)) return status;
  }
  return std::nullopt;
}

struct BreakCase {
  const char* what;
  std::vector<std::string> argv;
  std::vector<std::string> environment;
};

void PrintTo(const BreakCase& c, std::ostream* out) {
  *out << c.what;
}

class PlainModeBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(PlainModeBreak, InterruptKeyBreaksWaitsForEnterAndEndsWithZero) {
  const BreakCase& c = GetParam();
  support::PtySession pty({.argv = c.argv, .environment = c.environment});
  ASSERT_TRUE(pty.ReadUntilContains("\n? ", 10s)) << pty.Output();
  // Half a word on the line: the terminal forgets it, as the break forgets the typed keys.
  pty.Write("shi\x03");
  ASSERT_TRUE(pty.ReadUntilContains(kBreakWait, 10s)) << pty.Output();
  EXPECT_FALSE(pty.WaitForExit(100ms).has_value()) << "no wait for Enter";
  const std::optional<int> status = PressEnterUntilItEnds(pty);
  ASSERT_TRUE(status.has_value()) << pty.Output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
}

INSTANTIATE_TEST_SUITE_P(
    Story, PlainModeBreak,
    ::testing::Values(BreakCase{"plain_switch", {kMotorad, "--plain"}, {"LC_ALL=C.UTF-8"}},
                      BreakCase{"dumb_terminal", {kMotorad}, {"TERM=dumb", "LC_ALL=C.UTF-8"}}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(PlainModeBreak, InterruptKeyInAGameBringsTheMenuBackWithoutAlarm) {
  support::PtySession pty({.argv = {kMenu, "--plain"}, .environment = {"LC_ALL=C.UTF-8"}});
  ASSERT_TRUE(pty.ReadUntilContains(kLastLine, 10s)) << pty.Output();
  std::size_t mark = pty.Output().size();
  pty.Write("3\r");
  ASSERT_TRUE(pty.ReadUntil(
      [&] { return pty.Output().find("Give me 10 adjectives", mark) != std::string::npos; }, 10s))
      << pty.Output().substr(mark);
  pty.Write("\x03");
  ASSERT_TRUE(
      pty.ReadUntil([&] { return pty.Output().find(kBreakWait, mark) != std::string::npos; }, 10s))
      << pty.Output().substr(mark);
  mark = pty.Output().find(kBreakWait, mark);
  // The game waits for Enter, then the menu is back, with nothing to say about the game.
  bool back = false;
  for (int attempt = 0; attempt < 50 && !back; ++attempt) {
    pty.Write("\r");
    back = pty.ReadUntil([&] { return pty.Output().find(kLastLine, mark) != std::string::npos; },
                         200ms);
  }
  ASSERT_TRUE(back) << pty.Output().substr(mark);
  EXPECT_EQ(pty.Output().find("signal", mark), std::string::npos) << pty.Output().substr(mark);
  pty.Write("q\r");
  const std::optional<int> status = pty.WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << pty.Output().substr(mark);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
}

}  // namespace
