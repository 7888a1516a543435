#pragma once
// Keys and the user's requests, as the program's own flow takes them.

#include <atomic>
#include <functional>
#include <optional>

#include "console/key_event.hpp"
#include "console/wakeup.hpp"

namespace console {

// Set by the keyboard watcher as keys arrive, read and cleared by the poll between
// statements. Each flag is written whole; a request repeated before the poll counts once.
struct KeyRequests {
  std::atomic<bool> break_request{false};
  std::atomic<bool> pause_request{false};
  std::atomic<bool> pause_end{false};
  std::atomic<bool> echo_switch{false};
  std::atomic<bool> resized{false};
  // The terminal hung up or is no longer this process's to read (its shell took it back after
  // the program's parent vanished): no key can come any more.
  std::atomic<bool> terminal_lost{false};
  // On from the pause key to the key that ends it, in key order: switched by the watcher,
  // which sees the keys in order; the poll holds the program while it is on.
  std::atomic<bool> paused{false};

  bool AnyPending() const {
    return break_request.load() || pause_request.load() || pause_end.load() || echo_switch.load() ||
           resized.load() || terminal_lost.load();
  }
};

// The keys that reach line input, in the order typed. Implementations are filled from
// another thread and notify the console's Wakeup when a key or request arrives.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual std::optional<KeyEvent> TakeKey() = 0;  // never blocks
  virtual bool KeyWaiting() = 0;
  virtual void DiscardTypeAhead() = 0;
  virtual KeyRequests& Requests() = 0;

  // Sleeps on the program's flow until a key is waiting or ready() holds; `wakeup` is the
  // console's, which the keyboard notifies. A keyboard may read its terminal on the calling
  // flow meanwhile, and keep doing so until WatchAgain.
  virtual void WaitForKey(Wakeup& wakeup, const std::function<bool()>& ready) {
    wakeup.WaitFor([&] { return KeyWaiting() || ready(); });
  }
  // The program's flow goes on to other work: keys are watched for again outside it.
  virtual void WatchAgain() {}
};

// A keyboard nobody types on: there is no terminal, or every key comes from standard input.
class NoKeyboard final : public Keyboard {
 public:
  std::optional<KeyEvent> TakeKey() override { return std::nullopt; }
  bool KeyWaiting() override { return false; }
  void DiscardTypeAhead() override {}
  KeyRequests& Requests() override { return requests_; }

 private:
  KeyRequests requests_;
};

}  // namespace console
