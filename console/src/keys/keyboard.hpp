#pragma once
// Keys and the user's requests, as the program's own flow takes them.

#include <atomic>
#include <functional>
#include <optional>

#include "console/key_event.hpp"
#include "wait/wakeup.hpp"

namespace console {

// Set by the keyboard watcher as keys arrive, taken by the poll between statements. Each flag
// is written whole; a request repeated before the poll counts once.
class KeyRequests {
 public:
  // The watcher's side.
  void RequestBreak() { break_request_.store(true); }
  // The pause is on from the pause key to the key that ends it, in key order: the watcher,
  // which sees the keys in order, switches it; the request only says that it did.
  void RequestPause() {
    paused_.store(true);
    pause_request_.store(true);
  }
  void EndPause() {
    paused_.store(false);
    pause_end_.store(true);
  }
  void RequestEchoSwitch() { echo_switch_.store(true); }
  void ReportResized() { resized_.store(true); }
  // The terminal hung up or is no longer this process's to read (its shell took it back after
  // the program's parent vanished): no key can come any more.
  void ReportTerminalLost() { terminal_lost_.store(true); }

  // The program's side: each Take clears its request and says whether it was there.
  bool TakeBreak() { return break_request_.exchange(false); }
  bool TakePauseRequest() { return pause_request_.exchange(false); }
  bool TakePauseEnd() { return pause_end_.exchange(false); }
  bool TakeEchoSwitch() { return echo_switch_.exchange(false); }
  bool TakeResized() { return resized_.exchange(false); }
  // A break ends any pause: neither the pause nor its requests outlive it.
  void CancelPause() {
    pause_request_.store(false);
    pause_end_.store(false);
    paused_.store(false);
  }
  // Forgets every request a key made; the pause itself and the terminal's reports stay.
  void ClearAll() {
    break_request_.store(false);
    pause_end_.store(false);
    pause_request_.store(false);
    echo_switch_.store(false);
  }

  bool BreakRequested() const { return break_request_.load(); }
  bool PauseRequested() const { return pause_request_.load(); }
  bool PauseEnded() const { return pause_end_.load(); }
  bool EchoSwitchRequested() const { return echo_switch_.load(); }
  bool Resized() const { return resized_.load(); }
  bool TerminalLost() const { return terminal_lost_.load(); }
  bool Paused() const { return paused_.load(); }
  bool AnyPending() const {
    return break_request_.load() || pause_request_.load() || pause_end_.load() ||
           echo_switch_.load() || resized_.load() || terminal_lost_.load();
  }

 private:
  std::atomic<bool> break_request_{false};
  std::atomic<bool> pause_request_{false};
  std::atomic<bool> pause_end_{false};
  std::atomic<bool> echo_switch_{false};
  std::atomic<bool> resized_{false};
  std::atomic<bool> terminal_lost_{false};
  std::atomic<bool> paused_{false};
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
  // No more keys are read; those queued stay to be taken.
  virtual void StopReading() {}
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
