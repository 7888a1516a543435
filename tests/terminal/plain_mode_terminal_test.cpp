// The plain line mode on a terminal: the menu's lines arrive with their box drawing and arrow
// in the locale's encoding, and with no control byte but the line ends and the bell. Into a
// pipe the same lines stay code page 437 bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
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
             {"╔══════", "║          W O R D   G A M E S", "► 1  gramlet", "↑ and ↓"},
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

}  // namespace
