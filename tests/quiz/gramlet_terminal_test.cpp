// The quiz played on a pseudo-terminal, a key at a time, one wrong answer included: its farewell
// screen is the screen the console's model holds there, and it ends cleanly.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "console/scripted_run.hpp"
#include "console/terminal_frame.hpp"
#include "gramlet.hpp"
#include "support/frame_check.hpp"
#include "support/pty_session.hpp"
#include "support/vterm_screen.hpp"

namespace {

using namespace std::chrono_literals;
using support::PtySession;
using support::VTermScreen;

constexpr std::string_view kFarewellPrompt = "Press Enter to continue...";
// Name, a wrong noun, then every answer right, and the Enter at the farewell.
const std::vector<std::string> kLines = {"Ann\r", "1\r", "2\r", "3\r", "4\r", "1\r"};

bool ScreenHas(const console::TextScreen& screen, std::string_view text) {
  for (int row = 1; row <= console::TextScreen::kRows; ++row) {
    if (console::ScreenRow(screen, row).find(text) != std::string::npos) return true;
  }
  return false;
}

console::Frame ModelAtFarewell() {
  static std::optional<console::Frame> captured;
  captured.reset();
  console::ScriptedRun run;
  for (const std::string& line : kLines) run.input += line;
  run.input += "\r";
  run.on_key_wait = [](const console::TextScreen& screen) {
    if (!captured && ScreenHas(screen, kFarewellPrompt)) captured = console::FrameOf(screen);
  };
  console::RunScripted(gramlet::kProgramName, gramlet::Quiz, run);
  EXPECT_TRUE(captured.has_value());
  return captured.value_or(console::Frame{});
}

TEST(GramletOnATerminal, FarewellScreenIsTheModelsAndTheQuizEndsCleanly) {
  const console::Frame expected = ModelAtFarewell();
  PtySession pty(PtySession::Options{.argv = {std::string(WORDGAMES_BIN_DIR) + "/gramlet"},
                                     .columns = 80,
                                     .rows = 25,
                                     .environment = {"LC_ALL=C.UTF-8", "COLORTERM="}});
  VTermScreen terminal(25, 80);
  pty.OnOutput([&](std::string_view bytes) { terminal.Feed(bytes); });
  // Keys typed before the quiz has the terminal would be flushed with the terminal's old modes.
  auto waiting_for_a_key = [&] { return terminal.AlternateScreen() && terminal.CursorVisible(); };
  for (const std::string& line : kLines) {
    ASSERT_TRUE(pty.ReadUntil(waiting_for_a_key, 10s)) << "the quiz stopped asking";
    for (char key : line) {
      const std::size_t shown = pty.Output().size();
      pty.Write(std::string(1, key));
      pty.ReadUntil([&] { return pty.Output().size() > shown; }, 1s);
    }
    pty.ReadUntil([] { return false; }, 20ms);
  }
  // The wrong answer's melody plays on while the quiz goes on; the farewell waits for Enter.
  ASSERT_TRUE(pty.ReadUntil(
      [&] {
        return waiting_for_a_key() &&
               terminal.RowText(terminal.CursorRow()).find(kFarewellPrompt) != std::string::npos;
      },
      10s));
  EXPECT_TRUE(support::TerminalShows(terminal, expected, {.truecolor = false, .utf8 = true}));
  EXPECT_GE(terminal.Bells(), 8) << "two bells for each right answer";

  pty.Write("\r");
  std::optional<int> status = pty.WaitForExit(10s);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
  EXPECT_FALSE(terminal.AlternateScreen());
}

}  // namespace
