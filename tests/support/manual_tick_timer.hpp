#pragma once
// A TickTimer whose ticks happen only when a test says so, on the test's own thread (or on a
// driver thread: all calls are synchronized). No real time passes.

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "tune/tick_timer.hpp"

namespace support {

class ManualTickTimer final : public console::TickTimer {
 public:
  TimePoint Now() const override { return TimePoint{} + std::chrono::hours(1); }

  void Start(TimePoint start, TickFunction on_tick) override {
    std::lock_guard lock(mutex_);
    start_ = start;
    on_tick_ = std::move(on_tick);
    next_ = 0;
    wanted_ = 0;
    ++starts_;
    changed_.notify_all();
  }

  void Stop() override {
    std::lock_guard lock(mutex_);
    on_tick_ = nullptr;
    changed_.notify_all();
  }

  // Lets up to `count` ticks pass, calling the function at those it asked for; fewer when the
  // ticking ends. Returns how many passed.
  int Advance(int count) {
    std::lock_guard lock(mutex_);
    int ran = 0;
    for (; ran < count && on_tick_; ++ran) {
      const std::uint64_t tick = next_++;
      if (tick != wanted_) continue;
      const auto next = on_tick_(tick);
      if (next) {
        wanted_ = *next;
      } else {
        on_tick_ = nullptr;
      }
    }
    if (!on_tick_) changed_.notify_all();
    return ran;
  }

  // Sleeps until the timer is ticking (started and not ended).
  void WaitUntilTicking() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return on_tick_ != nullptr; });
  }

  bool Ticking() const {
    std::lock_guard lock(mutex_);
    return on_tick_ != nullptr;
  }
  // The tick the next Advance lets pass first.
  std::uint64_t NextTick() const {
    std::lock_guard lock(mutex_);
    return next_;
  }
  int Starts() const {
    std::lock_guard lock(mutex_);
    return starts_;
  }
  TimePoint StartTime() const {
    std::lock_guard lock(mutex_);
    return start_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  TickFunction on_tick_;
  std::uint64_t next_ = 0;
  std::uint64_t wanted_ = 0;
  int starts_ = 0;
  TimePoint start_{};
};

}  // namespace support
