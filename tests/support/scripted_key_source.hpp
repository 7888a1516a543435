#pragma once
// A KeySource for the line editor's tests: keys come in bursts. The keys of one burst are
// typed ahead (KeyWaiting is true between them); the next burst comes only when the editor
// waits again, as a person typing one key at a time. When the script runs out it ends like
// redirected input at the end of its stream.

#include <deque>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/run_time_error.hpp"
#include "keys/key_source.hpp"

namespace support {

using console::KeyEvent;

class ScriptedKeySource final : public console::KeySource {
 public:
  // Each key a burst of its own.
  void Keys(std::initializer_list<KeyEvent> keys) {
    for (KeyEvent key : keys) bursts_.push_back({key});
  }
  void Key(KeyEvent key) { bursts_.push_back({key}); }
  // Characters typed one at a time.
  void Type(std::string_view text) {
    for (char c : text) Key(KeyEvent{static_cast<unsigned char>(c)});
  }
  // Characters typed ahead, all in one burst.
  void TypeAhead(std::string_view text) {
    std::deque<KeyEvent> burst;
    for (char c : text) burst.push_back(KeyEvent{static_cast<unsigned char>(c)});
    bursts_.push_back(std::move(burst));
  }
  void Burst(std::initializer_list<KeyEvent> keys) { bursts_.emplace_back(keys); }
  void Burst(const std::vector<KeyEvent>& keys) { bursts_.emplace_back(keys.begin(), keys.end()); }

  // Called at every WaitKey, before the key is handed out.
  std::function<void()> on_wait;
  // A stream reader may report a byte waiting at the very end of its stream.
  bool waiting_at_end = false;
  int waits = 0;

  KeyEvent WaitKey() override {
    ++waits;
    if (on_wait) on_wait();
    if (current_.empty() && !bursts_.empty()) {
      current_ = std::move(bursts_.front());
      bursts_.pop_front();
    }
    if (current_.empty()) throw console::RunTimeError{console::kInputPastEndOfFile};
    KeyEvent key = current_.front();
    current_.pop_front();
    return key;
  }

  bool KeyWaiting() override { return !current_.empty() || (waiting_at_end && bursts_.empty()); }

  bool Exhausted() const { return current_.empty() && bursts_.empty(); }

 private:
  std::deque<std::deque<KeyEvent>> bursts_;
  std::deque<KeyEvent> current_;
};

}  // namespace support
