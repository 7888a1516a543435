#pragma once
// The signals that would end this process, passed on to the program that has the terminal
// meanwhile, and the end of this process by such a signal once that program has ended.

#include <signal.h>
#include <sys/types.h>

#include <array>

namespace console {

// Signals that end the process by default and that a person or a supervisor sends to end
// it. INT and QUIT are left out: while a program runs they stay ignored, as a shell does.
constexpr std::array kForwardedSignals = {SIGTERM, SIGHUP,  SIGALRM,   SIGUSR1, SIGUSR2,
                                          SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPWR};

// The ending signals passed on to a program while it has the terminal. A signal ignored at
// start stays ignored, here and in the program. They are blocked across the fork, so that one
// sent before the program's pid is known, or to the child before it has its own dispositions,
// is not lost. One at a time: the handler's state belongs to the process.
class SignalForwarding {
 public:
  SignalForwarding();
  ~SignalForwarding() { Stop(); }
  SignalForwarding(const SignalForwarding&) = delete;
  SignalForwarding& operator=(const SignalForwarding&) = delete;

  // In the child, before exec: async-signal-safe calls only.
  void RestoreInChild();

  void Started(pid_t program);

  // Puts the dispositions back; the ending signal that came meanwhile, or 0.
  int Stop();

 private:
  std::array<struct sigaction, kForwardedSignals.size()> previous_{};
  sigset_t forwarded_;
  sigset_t old_mask_;
  bool stopped_ = false;
};

// Ends this process by the signal, as its default action would have.
[[noreturn]] void EndBySignal(int signal_number);

}  // namespace console
