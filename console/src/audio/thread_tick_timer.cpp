#include "audio/thread_tick_timer.hpp"
#include "process/quiet_thread.hpp"

#include <sys/prctl.h>

#include <cerrno>
#include <ctime>

namespace console {

namespace {

// The steady clock is CLOCK_MONOTONIC; an absolute sleep keeps each tick on its own due time
// however late the previous one woke.
void SleepUntil(std::chrono::steady_clock::time_point due) {
  const auto since_epoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(due.time_since_epoch()).count();
  timespec when{};
  when.tv_sec = static_cast<time_t>(since_epoch / 1'000'000'000);
  when.tv_nsec = static_cast<long>(since_epoch % 1'000'000'000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) == EINTR) {
  }
}

}  // namespace

void ThreadTickTimer::Start(TimePoint start, TickFunction on_tick) {
  Stop();
  stop_.store(false);
  thread_ = StartQuietThread([this, start, on_tick = std::move(on_tick)] { Run(start, on_tick); });
}

void ThreadTickTimer::Stop() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

void ThreadTickTimer::Run(TimePoint start, const TickFunction& on_tick) {
  // The default slack lets each wake come up to 50 us late; a tick is 1.7 ms.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  for (std::optional<std::uint64_t> tick = 0; tick;) {
    if (pace_ == TickPace::RealTime) SleepUntil(start + TickOffset(*tick));
    if (stop_.load()) return;
    tick = on_tick(*tick);
  }
}

}  // namespace console
