/*
 * Drives the fixed-size queue of tune entries through filling, refusal, draining and clearing. The
 * first test numbers its entries in the ticks field, so a lost, repeated or reordered one shows up
 * when it is popped. Notes are counted apart from the size, because a gap takes a slot but is no
 * note.
 */
#include "tune/note_queue.hpp"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(NoteQueueTest, KeepsOrderAcrossTheWrapAndCountsNotesButNotGaps) {
  NoteQueue queue;
  std::uint16_t next_in = 1;
  std::uint16_t next_out = 1;
  // Fill and drain in uneven steps so that the ring wraps several times.
  for (int round = 0; round < 5; ++round) {
    // A refused push leaves next_in as it was, so the next round tries the same number again and
    // none is skipped.
    while (queue.Push({next_in % 3 == 0 ? EntryKind::Gap : EntryKind::Note, next_in, 0})) {
      ++next_in;
    }
    EXPECT_TRUE(queue.Full());
    EXPECT_EQ(queue.Size(), NoteQueue::kCapacity);
    std::size_t notes = 0;
    // In the first round 1 to 38 are queued, 12 of them multiples of three, which leaves 26 notes.
    for (std::uint16_t t = next_out; t < next_in; ++t) notes += t % 3 != 0;
    EXPECT_EQ(queue.Notes(), notes);
    for (int i = 0; i < 7 + round * 5; ++i) {
      const auto entry = queue.Pop();
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->ticks, next_out);
      EXPECT_EQ(entry->kind, next_out % 3 == 0 ? EntryKind::Gap : EntryKind::Note);
      ++next_out;
    }
  }
  while (queue.Pop()) ++next_out;
  EXPECT_EQ(next_out, next_in);
  EXPECT_EQ(queue.Notes(), 0u);
  EXPECT_TRUE(queue.Empty());
}

TEST(NoteQueueTest, FullQueueRefusesAndClearEmpties) {
  NoteQueue queue;
  for (std::size_t i = 0; i < NoteQueue::kCapacity; ++i) ASSERT_TRUE(queue.Push({}));
  EXPECT_EQ(NoteQueue::kCapacity, 38u);
  EXPECT_FALSE(queue.Push({EntryKind::Gap, 9, 0}));
  EXPECT_EQ(queue.Size(), 38u);
  EXPECT_EQ(queue.Notes(), 38u);
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.Notes(), 0u);
  EXPECT_FALSE(queue.Pop());
}

}  // namespace
}  // namespace console
