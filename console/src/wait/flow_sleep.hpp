#pragma once
// Where the program's flow has no second thread to wake it (the browser build, single-threaded,
// whose flow is suspended into the page's event loop), Wakeup sleeps through these two, which
// that platform defines. A condition variable cannot sleep there: its waits return at once.

#include <chrono>
#include <optional>

namespace console {

// Suspends the flow until FlowWake or the deadline (none: no deadline).
void FlowSleep(std::optional<std::chrono::steady_clock::time_point> deadline);
// Ends the current FlowSleep, if there is one; never waits.
void FlowWake();

}  // namespace console
