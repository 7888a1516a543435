#pragma once
// The keyboard while the terminal reads its own lines (plain mode): no key comes this way, the
// lines are read from standard input. The terminal's interrupt key, which its line mode turns
// into SIGINT, is the user's break, as Ctrl+C is on the screen.

#include <signal.h>

#include <thread>

#include "keys/keyboard.hpp"
#include "wait/wakeup.hpp"

namespace console {

class LineModeKeyboard final : public Keyboard {
 public:
  // Takes SIGINT as the break request, unless it was ignored at start (nohup, a background
  // job), which it stays. Throws std::system_error when its pipe or thread cannot be made,
  // and std::logic_error while another one exists (the signal has one handler).
  explicit LineModeKeyboard(Wakeup& wakeup);
  // Gives SIGINT its disposition back, then stops the thread.
  ~LineModeKeyboard() override;
  LineModeKeyboard(const LineModeKeyboard&) = delete;
  LineModeKeyboard& operator=(const LineModeKeyboard&) = delete;

  std::optional<KeyEvent> TakeKey() override { return std::nullopt; }
  bool KeyWaiting() override { return false; }
  void DiscardTypeAhead() override {}
  KeyRequests& Requests() override { return requests_; }

 private:
  void Run();

  Wakeup& wakeup_;
  KeyRequests requests_;
  int signal_read_ = -1;
  int signal_write_ = -1;
  bool handling_ = false;  // SIGINT is ours
  struct sigaction previous_ {};
  std::thread thread_;
};

}  // namespace console
