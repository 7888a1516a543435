/*
 * A ring buffer over a fixed array: entries leave at head_ and join size_ places after it,
 * wrapping round, and notes_ follows both moves.
 */
#include "tune/note_queue.hpp"

namespace console {

bool NoteQueue::Push(const NoteEntry& entry) {
  if (Full()) return false;
  entries_[(head_ + size_) % kCapacity] = entry;
  ++size_;
  if (entry.kind == EntryKind::Note) ++notes_;
  return true;
}

std::optional<NoteEntry> NoteQueue::Pop() {
  if (Empty()) return std::nullopt;
  const NoteEntry entry = entries_[head_];
  head_ = (head_ + 1) % kCapacity;
  --size_;
  if (entry.kind == EntryKind::Note) --notes_;
  return entry;
}

void NoteQueue::Clear() {
  head_ = 0;
  size_ = 0;
  notes_ = 0;
}

}  // namespace console
