#pragma once
// The menu run on a pseudo-terminal and read through an emulated terminal, with the waits the
// tests need: until the menu has the terminal, until a text shows, until the program ends.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/pty_session.hpp"
#include "support/vterm_screen.hpp"

namespace launcher_test {

inline constexpr auto kPatience = std::chrono::seconds(10);
inline const std::string kMenuTitle = "W O R D   G A M E S";

class MenuSession {
 public:
  explicit MenuSession(const std::string& launcher);
  // The menu started by a command line of its own (a shell that starts it, for instance), with
  // `environment` ("NAME=value") in its environment.
  explicit MenuSession(const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment = {"LC_ALL=C.UTF-8"});

  support::PtySession& Pty() { return pty_; }
  support::VTermScreen& Terminal() { return terminal_; }

  // The program has put the terminal in its own modes: keys typed now reach it.
  bool TakenOver();
  // Some row of the screen contains `text`.
  bool Shows(std::string_view text);
  // The 1-based row holding `text`, or 0.
  int RowOf(std::string_view text) const;
  // The screen's rows, for assertion messages.
  std::string ScreenText() const;

  // Keys typed during the short pause before a broken game's last key wait are thrown away:
  // keep pressing one until the menu is back.
  bool PressKeyUntilMenuReturns(std::string_view key);

  // Waits for the end; checks that the terminal is as it was found. The wait status, or -1.
  int ExitStatus();

 private:
  bool ScreenHas(std::string_view text) const { return RowOf(text) != 0; }

  support::PtySession pty_;
  support::VTermScreen terminal_;
};

// A temporary folder with a copy of the menu's executable and whatever games a test puts
// there; removed with everything in it.
class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string Launcher() const { return path_ + "/wordgames"; }
  void Copy(const std::string& from, const std::string& name, bool executable = true) const;
  void Write(const std::string& name, const std::string& text, bool executable) const;

 private:
  std::string path_;
};

}  // namespace launcher_test
