#pragma once
// The Wakeup's descriptor on this system: an eventfd counter, which the platform's polls
// (the terminal's keyboard, redirected standard input) watch beside their files.

#include "wait/wakeup_channels.hpp"

namespace console {

class WakeupCounter final : public WakeupSignal {
 public:
  WakeupCounter();  // Fd() is -1 when the system gave no counter
  ~WakeupCounter() override;
  WakeupCounter(const WakeupCounter&) = delete;
  WakeupCounter& operator=(const WakeupCounter&) = delete;

  void Raise() override;
  int Fd() const override { return fd_; }

 private:
  const int fd_;
};

}  // namespace console
