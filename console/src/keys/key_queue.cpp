/*
 * Implements a first-in, first-out queue of keys in which each operation holds the one mutex
 * throughout, so one thread may push while another takes or clears.
 */
#include "keys/key_queue.hpp"

namespace console {

void KeyQueue::Push(KeyEvent key) {
  std::lock_guard lock(mutex_);
  keys_.push_back(key);
}

std::optional<KeyEvent> KeyQueue::Take() {
  std::lock_guard lock(mutex_);
  if (keys_.empty()) return std::nullopt;
  KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

bool KeyQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return keys_.empty();
}

void KeyQueue::Clear() {
  std::lock_guard lock(mutex_);
  keys_.clear();
}

}  // namespace console
