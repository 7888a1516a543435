#pragma once
// A TickTimer on a thread of its own that sleeps on the steady clock until each tick it is
// asked for is due, or, fast-forwarded, runs them one after another at once (tick counts stay
// the same, no real time passes: for runs of the programs under test).

#include <atomic>
#include <thread>

#include "tune/tick_timer.hpp"

namespace console {

enum class TickPace { RealTime, FastForward };

class ThreadTickTimer final : public TickTimer {
 public:
  explicit ThreadTickTimer(TickPace pace = TickPace::RealTime) : pace_(pace) {}
  ~ThreadTickTimer() override { Stop(); }
  ThreadTickTimer(const ThreadTickTimer&) = delete;
  ThreadTickTimer& operator=(const ThreadTickTimer&) = delete;

  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  void Start(TimePoint start, TickFunction on_tick) override;
  void Stop() override;

 private:
  void Run(TimePoint start, const TickFunction& on_tick);

  const TickPace pace_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace console
