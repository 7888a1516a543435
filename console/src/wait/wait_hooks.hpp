#pragma once
// What a wait in the program's flow does besides sleeping: when `pending` says a request of the
// user is waiting, `poll` acts on it (it may throw, or hold the flow during a pause) and the
// wait goes on. Empty functions: nothing is ever pending.

#include <functional>

namespace console {

struct WaitHooks {
  std::function<bool()> pending;  // cheap, called with the console's Wakeup locked
  std::function<void()> poll;     // must clear what made `pending` true
};

}  // namespace console
