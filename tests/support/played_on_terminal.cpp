/*
 * Drives a built program through a pseudo-terminal session whose output chunks feed an emulated
 * terminal, so the emulated cursor and screen tell when a key may be typed. That screen changes
 * only while the session is being read, which is why typing and prompt checks both work by reading
 * until a condition holds. The last function runs a script in-process instead and keeps the
 * model's frame.
 */
#include "support/played_on_terminal.hpp"

#include <chrono>

#include "audio/silent_tunes.hpp"
#include "testing/scripted_run.hpp"

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 10s;

bool ScreenHas(const console::TextScreen& screen, std::string_view text) {
  for (int row = 1; row <= console::TextScreen::kRows; ++row) {
    if (console::ScreenRow(screen, row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> WithSettings(std::vector<std::string> base,
                                      const std::vector<std::string>& added) {
  base.insert(base.end(), added.begin(), added.end());
  return base;
}

}  // namespace

PlayedOnTerminal::PlayedOnTerminal(const std::string& program,
                                   const std::vector<std::string>& environment)
    : pty_(PtySession::Options{
          .argv = {std::string(WORDGAMES_BIN_DIR) + "/" + program},
          .columns = 80,
          .rows = 25,
          .environment = WithSettings({"LC_ALL=C.UTF-8", "COLORTERM="}, environment)}),
      terminal_(25, 80) {
  // The listener keeps this object's address. PtySession cannot be copied, so neither can the
  // object holding it.
  pty_.OnOutput([this](std::string_view bytes) { terminal_.Feed(bytes); });
}

bool PlayedOnTerminal::WaitingForAKey() const {
  return terminal_.AlternateScreen() && terminal_.CursorVisible();
}

::testing::AssertionResult PlayedOnTerminal::TypeLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (!pty_.ReadUntil([&] { return WaitingForAKey(); }, kPatience)) {
      return ::testing::AssertionFailure() << "the program stopped asking before " << line;
    }
    for (char key : line) {
      const std::size_t shown = pty_.Output().size();
      pty_.Write(std::string(1, key));
      // Any new output counts as the echo. The result is ignored, so a key that brings no output
      // costs a second but does not fail the run.
      pty_.ReadUntil([&] { return pty_.Output().size() > shown; }, 1s);  // its echo
    }
    // The condition never holds, so this reads for the full 20 ms. Without it the next check could
    // still see the terminal waiting at the prompt just answered.
    pty_.ReadUntil([] { return false; }, 20ms);  // the next prompt
  }
  return ::testing::AssertionSuccess();
}

bool PlayedOnTerminal::WaitsAt(std::string_view prompt) {
  return pty_.ReadUntil(
      [&] {
        return WaitingForAKey() &&
               terminal_.RowText(terminal_.CursorRow()).find(prompt) != std::string::npos;
      },
      kPatience);
}

std::optional<console::Frame> ModelAtFirstWaitShowing(std::string_view name, void (*script)(),
                                                      const std::string& input,
                                                      std::string_view text) {
  std::optional<console::Frame> captured;
  console::ScriptedRun run;
  run.tunes = console::WithSilentTunes;  // the quiz plays its melody
  run.input = input;
  run.on_key_wait = [&](const console::TextScreen& screen) {
    // Later waits showing the same text leave the first frame in place; if no wait shows it, the
    // result stays empty.
    if (!captured && ScreenHas(screen, text)) captured = console::FrameOf(screen);
  };
  console::RunScripted(name, script, run);
  return captured;
}

}  // namespace support
