#pragma once
#include <vector>
// The keyboard as the running program sees it: a thread that reads the terminal as keys are
// pressed, whatever the program is doing, decodes them and routes them to requests or to
// the type-ahead queue.

#include <thread>

#include "console/key_decoder.hpp"
#include "console/key_queue.hpp"
#include "console/key_router.hpp"
#include "console/keyboard.hpp"
#include "console/wakeup.hpp"

namespace console {

class KeyboardWatcher final : public Keyboard {
 public:
  // terminal_fd: where the key bytes come from. resize_fd: read end of the resize self-pipe,
  // or -1; a byte there sets Requests().resized. Neither is closed by the watcher. Throws
  // std::system_error when the thread or its stop pipe cannot be made.
  // `locale_characters`: the 8-bit locale's characters by byte; empty for UTF-8.
  KeyboardWatcher(int terminal_fd, int resize_fd, Wakeup& wakeup,
                  std::vector<char32_t> locale_characters = {});
  ~KeyboardWatcher() override;  // stops and joins the thread

  KeyboardWatcher(const KeyboardWatcher&) = delete;
  KeyboardWatcher& operator=(const KeyboardWatcher&) = delete;

  std::optional<KeyEvent> TakeKey() override;
  bool KeyWaiting() override;
  void DiscardTypeAhead() override;
  KeyRequests& Requests() override;

 private:
  void Run();
  void Route(const std::vector<KeyEvent>& keys);

  const int terminal_fd_;
  const int resize_fd_;
  Wakeup& wakeup_;
  KeyRequests requests_;
  KeyQueue queue_;
  KeyRouter router_;
  KeyDecoder decoder_;  // the watcher thread's alone
  int stop_read_ = -1;
  int stop_write_ = -1;
  std::thread thread_;
};

}  // namespace console
