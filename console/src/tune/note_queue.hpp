#pragma once
// The first-in first-out queue of entries between the melody reader and the player. Not
// synchronized itself: the player guards it.

#include <array>
#include <cstddef>
#include <optional>

#include "tune/note_entry.hpp"

namespace console {

class NoteQueue {
 public:
  static constexpr std::size_t kCapacity = 38;

  // False, and nothing added, when the queue is full.
  bool Push(const NoteEntry& entry);
  std::optional<NoteEntry> Pop();
  void Clear();

  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  bool Full() const { return size_ == kCapacity; }
  // Notes and rests in the queue; gaps are not counted.
  std::size_t Notes() const { return notes_; }

 private:
  std::array<NoteEntry, kCapacity> entries_{};
  std::size_t head_ = 0;
  std::size_t size_ = 0;
  std::size_t notes_ = 0;
};

}  // namespace console
