#pragma once
// The keyboard as the running program sees it: a thread that reads the terminal as keys are
// pressed, whatever the program is doing, decodes them and routes them to requests or to
// the type-ahead queue.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "keys/key_decoder.hpp"
#include "keys/routed_keyboard.hpp"
#include "wait/wakeup.hpp"

namespace console {

class KeyboardWatcher final : public RoutedKeyboard {
 public:
  // terminal_fd: where the key bytes come from. resize_fd: read end of the resize self-pipe,
  // or -1; a byte there reports Requests().Resized(). Neither is closed by the watcher. Throws
  // std::system_error when the thread or its stop pipe cannot be made.
  // `locale_characters`: the 8-bit locale's characters by byte; empty for UTF-8.
  // `early`: bytes the terminal sent before the watcher was there (read while the start
  // waited for the terminal's answers), decoded first. `early_keys`: keys read from the
  // terminal before this program started (by the program that started it), routed before all.
  KeyboardWatcher(int terminal_fd, int resize_fd, Wakeup& wakeup,
                  std::vector<char32_t> locale_characters = {}, std::string_view early = {},
                  std::vector<KeyEvent> early_keys = {});
  ~KeyboardWatcher() override;  // stops and joins the thread

  KeyboardWatcher(const KeyboardWatcher&) = delete;
  KeyboardWatcher& operator=(const KeyboardWatcher&) = delete;

  // The program's flow reads the terminal itself while it waits for a key, through the same
  // decoding and routing, so each key wakes one thread, once. The watcher stands aside from
  // the first such wait until WatchAgain, or until the flow sleeps on the Wakeup for anything
  // else, and then reads any key that came meanwhile, in order.
  void WaitForKey(Wakeup& wakeup, const std::function<bool()>& ready) override;
  void WatchAgain() override;
  void StopReading() override;

 private:
  void Run();
  void RouteAll(const std::vector<KeyEvent>& keys);
  // One read of each source that poll() found ready, then keys whose time is up; with
  // reader_mutex_ held.
  void ReadReady(bool terminal_ready, bool resize_ready);
  // The time poll() may sleep: until a lone Esc is settled; with reader_mutex_ held.
  int Timeout() const;

  const int terminal_fd_;
  const int resize_fd_;
  Wakeup& wakeup_;
  int stop_read_ = -1;
  int stop_write_ = -1;

  // Whoever reads the terminal, the watcher's thread or the program's flow, holds this.
  mutable std::mutex reader_mutex_;
  std::condition_variable reader_changed_;
  KeyDecoder decoder_;
  bool lent_ = false;  // the program's flow reads the terminal
  bool stopping_ = false;
  bool terminal_open_ = true;  // false once the terminal hung up
  bool resize_open_ = true;
  std::thread thread_;
};

}  // namespace console
