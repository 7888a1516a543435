/*
 * Logs each call on the tone interface as a plain comparable value, so a test can check a run
 * against a list it builds with the same helper functions. One mutex guards both lists, so the
 * calls may come from one thread while the test reads from another. Start times go in a list of
 * their own, which keeps clock readings out of the call log.
 */
#pragma once
// A ToneGenerator that keeps the calls it gets, for tests of the player.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <vector>

#include "tune/tone_generator.hpp"

namespace support {

struct ToneCall {
  enum class Kind { Begin, Tone, End, Halt } kind;
  std::uint64_t tick = 0;
  std::uint16_t divisor = 0;

  friend bool operator==(const ToneCall&, const ToneCall&) = default;
  friend std::ostream& operator<<(std::ostream& out, const ToneCall& call) {
    // Indexed by the enumerator's value, so the names must stay in the order of Kind.
    static const char* const kNames[] = {"Begin", "Tone", "End", "Halt"};
    return out << kNames[static_cast<int>(call.kind)] << "(" << call.tick << ", " << call.divisor
               << ")";
  }
};

inline ToneCall BeginCall() {
  return {ToneCall::Kind::Begin};
}
inline ToneCall ToneAt(std::uint64_t tick, std::uint16_t divisor) {
  return {ToneCall::Kind::Tone, tick, divisor};
}
inline ToneCall EndAt(std::uint64_t tick) {
  return {ToneCall::Kind::End, tick};
}
inline ToneCall HaltCall() {
  return {ToneCall::Kind::Halt};
}

class RecordingToneGenerator final : public console::ToneGenerator {
 public:
  void Begin(std::chrono::steady_clock::time_point start) override {
    std::lock_guard lock(mutex_);
    calls_.push_back(BeginCall());
    // Added under the same lock as the call, so the nth start time belongs to the nth Begin in
    // calls_.
    starts_.push_back(start);
  }
  void SetTone(std::uint64_t tick, std::uint16_t divisor) override {
    std::lock_guard lock(mutex_);
    calls_.push_back(ToneAt(tick, divisor));
  }
  void End(std::uint64_t tick) override {
    std::lock_guard lock(mutex_);
    calls_.push_back(EndAt(tick));
  }
  void Halt() override {
    std::lock_guard lock(mutex_);
    calls_.push_back(HaltCall());
  }

  // Hands out a copy made under the lock; calls recorded later do not change it.
  std::vector<ToneCall> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<std::chrono::steady_clock::time_point> Starts() const {
    std::lock_guard lock(mutex_);
    return starts_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<ToneCall> calls_;
  std::vector<std::chrono::steady_clock::time_point> starts_;
};

}  // namespace support
