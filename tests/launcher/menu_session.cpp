/*
 * Drives the menu's program on a pseudo-terminal of 80 by 25 and keeps temporary folders for it to
 * run from. Output read from the pseudo-terminal is fed to an emulated screen, and the waits read
 * on until that screen or the terminal's modes satisfy a condition. Reading a row does not wait,
 * so a test first waits for a text and then looks at rows.
 */
#include "menu_session.hpp"

#include <sys/stat.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace launcher_test {

using namespace std::chrono_literals;

MenuSession::MenuSession(const std::string& launcher)
    : MenuSession(std::vector<std::string>{launcher}) {}

MenuSession::MenuSession(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment)
    : pty_(support::PtySession::Options{
          .argv = argv, .columns = 80, .rows = 25, .environment = environment}),
      terminal_(25, 80) {
  // The callback holds this, so a session must stay where it was built.
  pty_.OnOutput([this](std::string_view bytes) { terminal_.Feed(bytes); });
}

bool MenuSession::TakenOver() {
  // Compares with the modes at the start, so it cannot tell the menu's modes from a game's.
  return pty_.ReadUntil(
      [&] { return !support::SameTerminalModes(pty_.TermiosAtStart(), pty_.Termios()); },
      kPatience);
}

int MenuSession::RowOf(std::string_view text) const {
  for (int row = 1; row <= terminal_.Rows(); ++row) {
    if (terminal_.RowText(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

bool MenuSession::Shows(std::string_view text) {
  return pty_.ReadUntil([&] { return ScreenHas(text); }, kPatience);
}

std::string MenuSession::ScreenText() const {
  std::string text;
  for (int row = 1; row <= terminal_.Rows(); ++row) text += terminal_.RowText(row) + "\n";
  return text;
}

bool MenuSession::PressKeyUntilMenuReturns(std::string_view key) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    pty_.Write(key);
    // 50 tries of 200 ms give up after about ten seconds. The title alone is not enough: the modes
    // must be set too before more keys are typed.
    if (pty_.ReadUntil([&] { return ScreenHas(kMenuTitle); }, 200ms)) return TakenOver();
  }
  return false;
}

int MenuSession::ExitStatus() {
  // These are EXPECTs because ASSERT cannot be used in a function that returns a value; after a
  // timeout the result is -1.
  std::optional<int> status = pty_.WaitForExit(kPatience);
  EXPECT_TRUE(status.has_value()) << "the menu did not end";
  EXPECT_TRUE(support::SameTerminalModes(pty_.TermiosAtStart(), pty_.Termios()))
      << "terminal modes differ after the end";
  EXPECT_FALSE(terminal_.AlternateScreen()) << "the alternate screen was not left";
  EXPECT_TRUE(terminal_.CursorVisible()) << "the cursor was left hidden";
  return status.value_or(-1);
}

GameFolder::GameFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wordgames-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs the string's own buffer.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  Copy(std::string(WORDGAMES_BIN_DIR) + "/wordgames", "wordgames");
}

GameFolder::~GameFolder() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void GameFolder::Copy(const std::string& from, const std::string& name, bool executable) const {
  const std::string to = path_ + "/" + name;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  ::chmod(to.c_str(), executable ? 0755 : 0644);
}

void GameFolder::Write(const std::string& name, const std::string& text, bool executable) const {
  const std::string to = path_ + "/" + name;
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the mode is set.
  std::ofstream(to) << text;
  ::chmod(to.c_str(), executable ? 0755 : 0644);
}

}  // namespace launcher_test
