#pragma once
// The keyboard the console reads, whose watcher can be stopped while another program has the
// terminal and started again afterwards.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "keys/keyboard.hpp"
#include "wait/wakeup.hpp"

namespace console {

class ReplaceableKeyboard final : public Keyboard {
 public:
  // Returns the keyboard it replaced.
  std::unique_ptr<Keyboard> Replace(std::unique_ptr<Keyboard> keyboard) {
    return std::exchange(keyboard_, std::move(keyboard));
  }
  std::optional<KeyEvent> TakeKey() override { return keyboard_->TakeKey(); }
  bool KeyWaiting() override { return keyboard_->KeyWaiting(); }
  void DiscardTypeAhead() override { keyboard_->DiscardTypeAhead(); }
  KeyRequests& Requests() override { return keyboard_->Requests(); }
  void WaitForKey(Wakeup& wakeup, const std::function<bool()>& ready) override {
    keyboard_->WaitForKey(wakeup, ready);
  }
  void WatchAgain() override { keyboard_->WatchAgain(); }

 private:
  std::unique_ptr<Keyboard> keyboard_;
};

}  // namespace console
