// Time per key through the line editor on the screen model (no terminal).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input/line_editor.hpp"
#include "input/line_input.hpp"
#include "support/recording_screen_output.hpp"

namespace {

using console::KeyEvent;

// The same keys for every line, over and over; typed ahead or one at a time.
class RepeatingKeys final : public console::KeySource {
 public:
  RepeatingKeys(std::vector<KeyEvent> keys, bool typed_ahead)
      : keys_(std::move(keys)), typed_ahead_(typed_ahead) {}
  KeyEvent WaitKey() override {
    const KeyEvent key = keys_[next_];
    next_ = (next_ + 1) % keys_.size();
    return key;
  }
  bool KeyWaiting() override { return typed_ahead_ && next_ != 0; }
  std::size_t size() const { return keys_.size(); }

 private:
  std::vector<KeyEvent> keys_;
  bool typed_ahead_;
  std::size_t next_ = 0;
};

std::vector<KeyEvent> Typed(std::size_t count) {
  std::vector<KeyEvent> keys;
  for (std::size_t i = 0; i < count; ++i)
    keys.push_back(KeyEvent{static_cast<std::uint32_t>('a' + i % 26)});
  return keys;
}

void RunEditor(benchmark::State& state, std::vector<KeyEvent> keys, bool typed_ahead) {
  support::RecordingScreenOutput output;
  console::TextScreen screen(output, {.width = 80, .row = 1, .column = 1});
  keys.push_back(KeyEvent{13});
  RepeatingKeys source(std::move(keys), typed_ahead);
  console::LineEditor editor(screen, source, true);
  for (auto _ : state) {
    console::EditedLine line = editor.Edit();
    benchmark::DoNotOptimize(line);
    screen.NewLine();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

// A word typed key by key: one redraw per key.
void BM_TypeKeyByKey(benchmark::State& state) {
  RunEditor(state, Typed(static_cast<std::size_t>(state.range(0))), false);
}
BENCHMARK(BM_TypeKeyByKey)->Arg(10)->Arg(255);

// The same typed ahead, put in as runs of 16.
void BM_TypeAhead(benchmark::State& state) {
  RunEditor(state, Typed(static_cast<std::size_t>(state.range(0))), true);
}
BENCHMARK(BM_TypeAhead)->Arg(255);

// The worst case per key: inserting at the start of a long line redraws all of it.
void BM_InsertAtStartOfLongLine(benchmark::State& state) {
  std::vector<KeyEvent> keys = Typed(200);
  keys.push_back(KeyEvent{console::kKeyHome});
  keys.push_back(KeyEvent{console::kKeyInsert});
  for (KeyEvent key : Typed(50)) keys.push_back(key);
  RunEditor(state, std::move(keys), false);
}
BENCHMARK(BM_InsertAtStartOfLongLine);

// A whole read of a number: prompt, editing, conversion, storing.
void BM_ReadNumber(benchmark::State& state) {
  support::RecordingScreenOutput output;
  console::TextScreen screen(output, {.width = 40, .row = 1, .column = 1});
  RepeatingKeys source({KeyEvent{'4'}, KeyEvent{'2'}, KeyEvent{13}}, false);
  std::int16_t number = 0;
  const console::InputField fields[] = {number};
  for (auto _ : state) {
    console::ReadLine(screen, source, console::Connection{}, "", console::NoOptions, fields);
    benchmark::DoNotOptimize(number);
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_ReadNumber);

}  // namespace
