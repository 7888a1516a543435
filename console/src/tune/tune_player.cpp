#include "tune/tune_player.hpp"

namespace console {

TunePlayer::TunePlayer(ToneGenerator& tone, Wakeup& wakeup, TickTimer& timer)
    : tone_(tone), wakeup_(wakeup), timer_(timer) {}

TunePlayer::~TunePlayer() {
  Stop();
}

void TunePlayer::PlayTune(std::string_view text, const WaitHooks& hooks) {
  ParseTune(text, music_, [&](const NoteEntry& entry) { Enqueue(entry, hooks); });
  if (music_.mode == TuneMode::Background) {
    EnsureRunning();
    return;
  }
  // A player that is not running yet has taken nothing: this is what it shows before its first
  // tick, so a melody of one note returns here at once.
  bool done;
  std::uint64_t marks;
  {
    std::lock_guard lock(mutex_);
    done = ForegroundDone();
    marks = foreground_marks_;
  }
  EnsureRunning();
  if (done) return;
  Wait(
      [this, marks] {
        std::lock_guard lock(mutex_);
        return ForegroundDone() || foreground_marks_ != marks;
      },
      hooks);
}

void TunePlayer::WaitUntilSilent(const WaitHooks& hooks) {
  Wait(
      [this] {
        std::lock_guard lock(mutex_);
        return !running_;
      },
      hooks);
}

void TunePlayer::Stop() {
  timer_.Stop();
  {
    std::lock_guard lock(mutex_);
    queue_.Clear();
    ticks_left_ = 0;
    divisor_ = 0;
    running_ = false;
  }
  tone_.Halt();
  wakeup_.Notify();
}

bool TunePlayer::Running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

PlayerProgress TunePlayer::Progress() const {
  std::lock_guard lock(mutex_);
  return {queue_.Notes(), ticks_left_, running_};
}

void TunePlayer::Enqueue(const NoteEntry& entry, const WaitHooks& hooks) {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (queue_.Push(entry)) return;
    }
    EnsureRunning();
    Wait(
        [this] {
          std::lock_guard lock(mutex_);
          return !queue_.Full();
        },
        hooks);
  }
}

void TunePlayer::EnsureRunning() {
  {
    std::lock_guard lock(mutex_);
    if (running_ || queue_.Empty()) return;
    running_ = true;
    ticks_left_ = 0;
    last_tick_ = 0;
    divisor_ = 0;
  }
  // A timer that ran out by itself has made its last call; joining it keeps the generator's
  // calls in order.
  timer_.Stop();
  const auto start = timer_.Now();
  tone_.Begin(start);
  timer_.Start(start, [this](std::uint64_t tick) { return OnTick(tick); });
}

std::optional<std::uint64_t> TunePlayer::OnTick(std::uint64_t tick) {
  std::optional<std::uint64_t> next;
  {
    std::lock_guard lock(mutex_);
    ticks_left_ -= static_cast<std::uint16_t>(tick - last_tick_);
    last_tick_ = tick;
    if (ticks_left_ == 0) {
      if (const auto entry = queue_.Pop()) {
        ticks_left_ = entry->ticks;
        const std::uint16_t divisor = entry->kind == EntryKind::Note ? entry->divisor : 0;
        if (divisor != divisor_) {
          tone_.SetTone(tick, divisor);
          divisor_ = divisor;
        }
      } else {
        running_ = false;
        divisor_ = 0;
        tone_.End(tick);
      }
    }
    if (ForegroundDone()) ++foreground_marks_;
    // Next the last tick of the entry begins (a foreground wait may end then), then it ends.
    if (running_) next = tick + (ticks_left_ > 1 ? ticks_left_ - 1u : 1u);
  }
  wakeup_.Notify();
  return next;
}

bool TunePlayer::ForegroundDone() const {
  return (queue_.Notes() | ticks_left_) < 2;
}

template <class Ready>
void TunePlayer::Wait(Ready ready, const WaitHooks& hooks) {
  for (;;) {
    bool done = false;
    wakeup_.WaitFor([&] {
      done = ready();
      return done || (hooks.pending && hooks.pending());
    });
    if (done) return;
    if (hooks.poll) hooks.poll();
  }
}

}  // namespace console
