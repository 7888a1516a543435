#pragma once
// The one place where the program's own flow sleeps: a key, a request flag, the tune player
// or a resize notifies it, and the waiter re-checks its condition. No polling loop.

#ifndef __EMSCRIPTEN__
#include <sys/eventfd.h>
#include <unistd.h>
#endif
#ifdef WORDGAMES_FLOW_SLEEP
#include "wait/flow_sleep.hpp"
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace console {

class Wakeup {
 public:
#ifdef __EMSCRIPTEN__
  // A browser has no descriptors to sleep on beside this one.
  Wakeup() : fd_(-1) {}
#else
  Wakeup() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~Wakeup() {
    if (fd_ >= 0) ::close(fd_);
  }
#endif
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;

  // Any thread, after it changed what a waiter may be waiting for.
  void Notify() {
    {
      std::lock_guard lock(mutex_);
      ++generation_;
    }
    changed_.notify_all();
#ifdef WORDGAMES_FLOW_SLEEP
    FlowWake();
#endif
#ifndef __EMSCRIPTEN__
    // The waiter's own change: it checks its condition next anyway.
    if (awake_waiter_.load(std::memory_order_relaxed) == std::this_thread::get_id()) return;
    if (fd_ >= 0) {
      const std::uint64_t one = 1;
      [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
    }
#endif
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
  // poll() on a file as well (redirected standard input); -1 when the system gave none.
  int Fd() const {
    return fd_;
  }

  // Run once on the program's flow before it next sleeps here: a keyboard that lent its
  // terminal to that flow takes it back before the flow sleeps on anything else. Called and
  // run on the program's flow only; null forgets it.
  void BeforeSleep(std::function<void()> hook) {
    before_sleep_ = std::move(hook);
  }

  // Sleeps until ready() holds. ready() is evaluated under the lock, so a change made before
  // Notify() is never missed.
  template <class Ready>
  void WaitFor(Ready ready) {
    RunBeforeSleep();
    std::unique_lock lock(mutex_);
#ifdef WORDGAMES_FLOW_SLEEP
    // One flow and no other thread: only the page's callbacks, run while the flow sleeps,
    // change what ready() looks at.
    while (!ready()) {
      lock.unlock();
      FlowSleep(std::nullopt);
      lock.lock();
    }
#else
    changed_.wait(lock, ready);
#endif
  }

  // As WaitFor, but gives up at the deadline; returns whether ready() held.
  template <class Ready>
  bool WaitUntil(std::chrono::steady_clock::time_point deadline, Ready ready) {
    RunBeforeSleep();
    std::unique_lock lock(mutex_);
#ifdef WORDGAMES_FLOW_SLEEP
    while (!ready()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      lock.unlock();
      FlowSleep(deadline);
      lock.lock();
    }
    return true;
#else
    return changed_.wait_until(lock, deadline, ready);
#endif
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
  unsigned long generation_ = 0;
  std::atomic<std::thread::id> awake_waiter_{};
  int fd_;
};

}  // namespace console
