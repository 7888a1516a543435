#pragma once
// Plays melodies: reads the text into the note queue and, on the tick timer's thread, takes the
// entries out one by one and sets the tone generator. The program's flow waits on the
// console's Wakeup, which the player notifies whenever what a wait looks at may have changed.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "tune/note_queue.hpp"
#include "tune/tick_timer.hpp"
#include "tune/tone_generator.hpp"
#include "tune/tune_parser.hpp"
#include "wait/wait_hooks.hpp"
#include "wait/wakeup.hpp"

namespace console {

// The values a wait polls.
struct PlayerProgress {
  std::size_t notes_waiting = 0;  // notes and rests queued that have not begun
  // Of the entry in progress, 0 when none is. Updated when an entry starts, when its last tick
  // begins and when it ends, which are the only times a wait's condition can change.
  std::uint16_t ticks_left = 0;
  bool running = false;
};

class TunePlayer {
 public:
  // All three outlive the player. The timer is used by nothing else.
  TunePlayer(ToneGenerator& tone, Wakeup& wakeup, TickTimer& timer);
  ~TunePlayer();
  TunePlayer(const TunePlayer&) = delete;
  TunePlayer& operator=(const TunePlayer&) = delete;

  // The operations below belong to the program's flow, one thread.

  // Reads the whole text, queueing as it goes (waiting for room when the queue is full), starts
  // the player, and in foreground mode waits until at most the last note or rest is still to
  // come. Throws RunTimeError{kIllegalFunctionCall} for an error in the text, and whatever
  // hooks.poll throws; the entries queued by then stay until Stop().
  void PlayTune(std::string_view text, const WaitHooks& hooks);

  // Waits until the player has stopped (at once when it is not running).
  void WaitUntilSilent(const WaitHooks& hooks);

  // Silences the generator and drops the queue; the player is stopped on return.
  void Stop();

  const MusicState& Music() const { return music_; }

  // Any thread.
  bool Running() const;
  PlayerProgress Progress() const;

 private:
  void Enqueue(const NoteEntry& entry, const WaitHooks& hooks);
  void EnsureRunning();
  std::optional<std::uint64_t> OnTick(std::uint64_t tick);
  bool ForegroundDone() const;  // with mutex_ held
  template <class Ready>
  void Wait(Ready ready, const WaitHooks& hooks);

  ToneGenerator& tone_;
  Wakeup& wakeup_;
  TickTimer& timer_;
  MusicState music_;

  mutable std::mutex mutex_;  // guards everything below; the timer thread shares it
  NoteQueue queue_;
  std::uint16_t ticks_left_ = 0;
  std::uint64_t last_tick_ = 0;  // when ticks_left_ was right
  // Ticks after which the foreground condition held. It may hold for one tick only; a wait
  // that wakes later than that still sees that it did.
  std::uint64_t foreground_marks_ = 0;
  std::uint16_t divisor_ = 0;  // what the generator sounds now
  bool running_ = false;
};

}  // namespace console
