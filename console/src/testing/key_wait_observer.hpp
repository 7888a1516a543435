#pragma once
// For tests: a look at the screen each time the program is about to wait for a key.

#include <functional>
#include <utility>

#include "runtime/console_runtime.hpp"
#include "screen/text_screen.hpp"

namespace console {

inline void ObserveKeyWaits(Console& console, std::function<void(const TextScreen&)> observer) {
  console.key_wait_observer_ = std::move(observer);
}

}  // namespace console
