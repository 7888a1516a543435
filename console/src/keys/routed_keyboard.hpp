#pragma once
// A keyboard fed by a source of its own (a terminal's watcher, a page's key events): each key
// it is given is routed as a terminal's are, the break, pause and echo keys to requests for the
// poll, every key to the type-ahead queue that the program takes them from.

#include <optional>

#include "console/key_event.hpp"
#include "keys/key_queue.hpp"
#include "keys/key_router.hpp"
#include "keys/keyboard.hpp"
#include "wait/wakeup.hpp"

namespace console {

class RoutedKeyboard : public Keyboard {
 public:
  // `wakeup`: the console's, notified after each key or request.
  explicit RoutedKeyboard(Wakeup& wakeup) : router_(requests_, queue_, wakeup) {}

  std::optional<KeyEvent> TakeKey() final { return queue_.Take(); }
  bool KeyWaiting() final { return !queue_.Empty(); }
  void DiscardTypeAhead() final { queue_.Clear(); }
  KeyRequests& Requests() final { return requests_; }

  // The source's side, for each key in the order typed.
  void Route(KeyEvent key) { router_.Route(key); }

 private:
  KeyRequests requests_;
  KeyQueue queue_;
  KeyRouter router_;
};

}  // namespace console
