#pragma once
// Where each decoded key goes: the break, pause and printer-echo keys become requests for
// the poll between statements; every other key goes to the type-ahead queue, and so does the
// break key, so that a line being read meets it after the keys typed before it.
//
// A terminal has no Break, Pause or PrtSc key of its own, so:
//   Break    Ctrl+C (byte 3), and Ctrl+Pause or Ctrl+Scroll Lock where the terminal reports them
//   Pause    F12 without modifiers, and the Pause key or Ctrl+Num Lock where reported
//   Ctrl+PrtSc  Ctrl+F12, and Ctrl+Print Screen where reported
// None of these counts with Alt held, except Ctrl+PrtSc.

#include "console/key_event.hpp"
#include "keys/key_queue.hpp"
#include "keys/keyboard.hpp"
#include "wait/wakeup.hpp"

namespace console {

enum class KeyRoute { Queued, Consumed };

class KeyRouter {
 public:
  KeyRouter(KeyRequests& requests, KeyQueue& queue, Wakeup& wakeup)
      : requests_(requests), queue_(queue), wakeup_(wakeup) {}

  // Called on the watcher's thread for every key, in the order typed. Notifies the Wakeup
  // after it set a request or queued the key.
  KeyRoute Route(KeyEvent key);

 private:
  void EndPause();
  void Queue(KeyEvent key);

  KeyRequests& requests_;
  KeyQueue& queue_;
  Wakeup& wakeup_;
};

bool IsBreakKey(KeyEvent key);
bool IsPauseKey(KeyEvent key);
bool IsEchoSwitchKey(KeyEvent key);

}  // namespace console
