/*
 * Passes ending signals on to a running program and records the first of them. The constructor
 * leaves the handled signals blocked; after the fork, RestoreInChild in the child and Started in
 * the parent each put the old mask back. Stop restores the dispositions and returns the recorded
 * signal. The handler shares its state with these methods through two lock-free atomics.
 */
#include "process/signal_forwarding.hpp"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace console {
namespace {

std::atomic<pid_t> forward_to{0};      // the program running on the terminal
std::atomic<int> forwarded_signal{0};  // the first ending signal that came meanwhile
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "read in a signal handler");

void ForwardToProgram(int signal_number) {
  // The kill below may change errno, which the interrupted code may be about to read.
  const int saved_errno = errno;
  int none = 0;
  // Stores only while the value is 0: when SIGHUP follows SIGTERM, both are forwarded but SIGTERM
  // stays recorded.
  forwarded_signal.compare_exchange_strong(none, signal_number);
  const pid_t program = forward_to.load();
  if (program > 0) ::kill(program, signal_number);
  errno = saved_errno;
}

}  // namespace

// The signal is unblocked because a blocked one would stay pending after raise. Should the process
// survive it, the exit status is 128 plus the number, as shells report it: 143 for SIGTERM.
[[noreturn]] void EndBySignal(int signal_number) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal_number);
  ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);
}

SignalForwarding::SignalForwarding() {
  forwarded_signal = 0;
  forward_to = 0;
  sigemptyset(&forwarded_);
  for (std::size_t i = 0; i < kForwardedSignals.size(); ++i) {
    const int signal_number = kForwardedSignals[i];
    ::sigaction(signal_number, nullptr, &previous_[i]);
    // The old action is saved before this skip, so restoring can treat every slot alike.
    if (previous_[i].sa_handler == SIG_IGN) continue;
    struct sigaction forward {};
    forward.sa_handler = ForwardToProgram;
    forward.sa_flags = SA_RESTART;
    sigemptyset(&forward.sa_mask);
    ::sigaction(signal_number, &forward, nullptr);
    sigaddset(&forwarded_, signal_number);
  }
  ::pthread_sigmask(SIG_BLOCK, &forwarded_, &old_mask_);
}

void SignalForwarding::RestoreInChild() {
  for (std::size_t i = 0; i < kForwardedSignals.size(); ++i)
    ::sigaction(kForwardedSignals[i], &previous_[i], nullptr);
  ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
}

void SignalForwarding::Started(pid_t program) {
  // Set before the mask is restored: a signal pending since the fork is delivered at that moment,
  // and the handler then needs the pid.
  forward_to = program;
  ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  // Taken by another thread before the pid was known.
  if (const int early = forwarded_signal.load(); early != 0) ::kill(program, early);
}

int SignalForwarding::Stop() {
  // The destructor calls this again after an explicit Stop; a second restore could overwrite
  // dispositions set in between.
  if (stopped_) return forwarded_signal.load();
  stopped_ = true;
  forward_to = 0;
  for (std::size_t i = 0; i < kForwardedSignals.size(); ++i)
    ::sigaction(kForwardedSignals[i], &previous_[i], nullptr);
  ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  return forwarded_signal.load();
}

}  // namespace console
