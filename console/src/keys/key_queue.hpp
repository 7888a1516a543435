#pragma once
// The keys typed ahead, filled by the keyboard watcher's thread and emptied by the program's.

#include <deque>
#include <mutex>
#include <optional>

#include "console/key_event.hpp"

namespace console {

class KeyQueue {
 public:
  void Push(KeyEvent key);
  std::optional<KeyEvent> Take();  // the oldest key, never blocks
  bool Empty() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<KeyEvent> keys_;
};

}  // namespace console
