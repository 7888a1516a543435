#pragma once
// The console's own threads (keyboard watcher, ticks, sound, interrupt watcher) take no
// signal the process handles: those all run on the program's flow, one at a time. A stop
// handler on one thread and a continue handler on another would give the terminal back and
// take it again at the same moment, and the stop could then leave it taken.

#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

namespace console {

// A thread started with every signal blocked but the faults, which must still reach the
// handler that gives the terminal back (a blocked fault ends the process without it).
template <class Body>
std::thread StartQuietThread(Body&& body) {
  sigset_t blocked;
  sigfillset(&blocked);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT})
    sigdelset(&blocked, fault);
  sigset_t previous;
  ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  struct RestoreMask {
    sigset_t& mask;
    ~RestoreMask() { ::pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  } restore{previous};
  return std::thread(std::forward<Body>(body));
}

}  // namespace console
