#pragma once
// What a platform adds to the Wakeup, each where it has one: a descriptor that its own polls
// watch beside their files, and the sleep of a flow that no second thread can wake.

#include <chrono>
#include <optional>

namespace console {

// Raised at every Notify but the awake waiter's own, so that a wait in poll() on a file
// (redirected standard input, the terminal) ends as a wait on the condition does.
class WakeupSignal {
 public:
  virtual ~WakeupSignal() = default;
  virtual void Raise() = 0;
  // Readable once raised, until drained by its reader.
  virtual int Fd() const = 0;
};

// Where the program's flow is the only one and is suspended into its host's event loop while
// it sleeps (the browser), a condition variable cannot sleep: its waits would return at once.
// Only the host's callbacks, run while the flow sleeps, change what a waiter looks at.
class FlowSleeper {
 public:
  virtual ~FlowSleeper() = default;
  // Suspends the flow until Wake or the deadline (none: no deadline).
  virtual void Sleep(std::optional<std::chrono::steady_clock::time_point> deadline) = 0;
  // Ends the current Sleep, if there is one; never waits.
  virtual void Wake() = 0;
};

}  // namespace console
