#pragma once
// The one place where the program's own flow sleeps: a key, a request flag, the tune player
// or a resize notifies it, and the waiter re-checks its condition. No polling loop.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "wait/wakeup_channels.hpp"

namespace console {

class Wakeup {
 public:
  // Each of the platform's channels may be missing (null); both outlive the Wakeup.
  explicit Wakeup(WakeupSignal* signal = nullptr, FlowSleeper* sleeper = nullptr)
      : signal_(signal), sleeper_(sleeper) {}
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;

  // Any thread, after it changed what a waiter may be waiting for.
  void Notify() {
    // Taken and let go, so that a waiter between its check and its sleep sleeps before this
    // notifies it, rather than miss it.
    { const std::lock_guard lock(mutex_); }
    changed_.notify_all();
    if (sleeper_ != nullptr) sleeper_->Wake();
    if (signal_ == nullptr) return;
    // The waiter's own change: it checks its condition next anyway.
    if (awake_waiter_.load(std::memory_order_relaxed) == std::this_thread::get_id()) return;
    signal_->Raise();
  }

  // While one lives, the calling thread is the waiter, awake, and checks what it waits for
  // before it sleeps again: its own Notify() calls leave the descriptor alone, so that a key
  // it read itself does not wake it once more (a write and a read for nothing).
  class AwakeWaiter {
   public:
    explicit AwakeWaiter(Wakeup& wakeup) : wakeup_(wakeup) {
      wakeup_.awake_waiter_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    ~AwakeWaiter() { wakeup_.awake_waiter_.store(std::thread::id(), std::memory_order_relaxed); }
    AwakeWaiter(const AwakeWaiter&) = delete;
    AwakeWaiter& operator=(const AwakeWaiter&) = delete;

   private:
    Wakeup& wakeup_;
  };

  // Readable after every Notify but the awake waiter's own, for a waiter that must sleep in
  // poll() on a file as well (redirected standard input); -1 when the platform gave none.
  int Fd() const { return signal_ != nullptr ? signal_->Fd() : -1; }

  // Run once on the program's flow before it next sleeps here: a keyboard that lent its
  // terminal to that flow takes it back before the flow sleeps on anything else. Called and
  // run on the program's flow only; null forgets it.
  void BeforeSleep(std::function<void()> hook) { before_sleep_ = std::move(hook); }

  // Sleeps until ready() holds. ready() is evaluated under the lock, so a change made before
  // Notify() is never missed.
  template <class Ready>
  void WaitFor(Ready ready) {
    RunBeforeSleep();
    std::unique_lock lock(mutex_);
    if (sleeper_ == nullptr) {
      changed_.wait(lock, ready);
      return;
    }
    while (!ready()) {
      lock.unlock();
      sleeper_->Sleep(std::nullopt);
      lock.lock();
    }
  }

  // As WaitFor, but gives up at the deadline; returns whether ready() held.
  template <class Ready>
  bool WaitUntil(std::chrono::steady_clock::time_point deadline, Ready ready) {
    RunBeforeSleep();
    std::unique_lock lock(mutex_);
    if (sleeper_ == nullptr) return changed_.wait_until(lock, deadline, ready);
    while (!ready()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      lock.unlock();
      sleeper_->Sleep(deadline);
      lock.lock();
    }
    return true;
  }

 private:
  void RunBeforeSleep() {
    if (!before_sleep_) return;
    std::function<void()> hook = std::exchange(before_sleep_, nullptr);
    hook();
  }

  std::function<void()> before_sleep_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<std::thread::id> awake_waiter_{};
  WakeupSignal* const signal_;
  FlowSleeper* const sleeper_;
};

}  // namespace console
