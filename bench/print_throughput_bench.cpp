// Printing throughput of the screen model: story lines of a few items, long texts, and the
// character-by-character writer they are measured against.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "screen/text_screen.hpp"

namespace {

using console::PrintEnd;
using console::TextScreen;

// Drops whatever the screen sends out, so the figures hold no cost of a real device. DoNotOptimize
// is given the pointer to the bytes, which makes them count as used without copying them.
class DiscardingOutput final : public console::ScreenOutput {
 public:
  void Bell() override {}
  void WriteRedirected(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
  void Printer(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
};

// A story page as the programs print it: literals with entered words between them.
struct Item {
  std::string text;
  PrintEnd end;
};

std::vector<Item> StoryLine() {
  // The eight texts add up to 86 characters, more than one row holds at either width measured, 40
  // or 80. Only the last item ends the line, so each pass over the list prints one whole line.
  return {{"Wanted: one ", PrintEnd::Adjacent},
          {"purple", PrintEnd::Adjacent},
          {" assistant to help us ", PrintEnd::Adjacent},
          {"juggle", PrintEnd::Adjacent},
          {" the ", PrintEnd::Adjacent},
          {"pancakes", PrintEnd::Adjacent},
          {" every morning before ", PrintEnd::Adjacent},
          {"noon.", PrintEnd::EndLine}};
}

std::string LongText(std::size_t length) {
  const std::string_view words = "the quick brown fox jumps over the lazy dog ";
  std::string text;
  while (text.size() < length) text += words;
  // The loop stops at or past the length, so this only ever cuts and never pads with zero bytes.
  // For 255, six copies of the 44-character phrase make 264, and 9 are cut off.
  text.resize(length);
  return text;
}

void BM_StoryLines(benchmark::State& state) {
  DiscardingOutput output;
  TextScreen screen(output, {.width = static_cast<int>(state.range(0))});
  const auto line = StoryLine();
  std::size_t bytes_per_line = 0;
  for (const auto& item : line) bytes_per_line += item.text.size();
  for (auto _ : state) {
    for (const auto& item : line) screen.PrintText(item.text, item.end);
  }
  // Reading the screen's state after the loop gives the printing a visible use, so the optimiser
  // has less room to drop it.
  benchmark::DoNotOptimize(screen.Version());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes_per_line));
}
BENCHMARK(BM_StoryLines)->Arg(40)->Arg(80);

void BM_StoryNumbers(benchmark::State& state) {
  DiscardingOutput output;
  TextScreen screen(output, {.width = 80});
  std::int16_t value = -32768;
  std::size_t bytes = 0;
  for (auto _ : state) {
    screen.PrintText("It costs", PrintEnd::Adjacent);
    screen.PrintNumber(value, PrintEnd::NextZone);
    // 8 is the length of "It costs" and must change with that text. The number's length varies
    // with its value, so it is added up pass by pass.
    bytes += 8 + console::FormatNumber(value).size();
    // Starting from the lowest value, this goes through all 65,536 values of the type; after 32767
    // it wraps round to -32768.
    ++value;
  }
  benchmark::DoNotOptimize(screen.Version());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_StoryNumbers);

void BM_LongText(benchmark::State& state) {
  DiscardingOutput output;
  TextScreen screen(output, {.width = 80});
  const std::string text = LongText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) screen.PrintText(text, PrintEnd::EndLine);
  benchmark::DoNotOptimize(screen.Version());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LongText)->Arg(255)->Arg(4096);

// The same long text written one PutChar at a time: what the run storing saves.
void BM_LongTextCharByChar(benchmark::State& state) {
  DiscardingOutput output;
  TextScreen screen(output, {.width = 80});
  const std::string text = LongText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (char c : text) screen.PutChar(static_cast<std::uint8_t>(c));
    // Ends the line, as PrintEnd::EndLine does in BM_LongText. It is left out of the byte count
    // there and here, so the two rates compare at 4096.
    screen.PutChar(13);
  }
  benchmark::DoNotOptimize(screen.Version());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LongTextCharByChar)->Arg(4096);

void BM_RedirectedStoryLines(benchmark::State& state) {
  DiscardingOutput output;
  // The items and the width are those of BM_StoryLines at 80; redirected is the one setting that
  // differs, so the two rates can be set side by side.
  TextScreen screen(output, {.width = 80, .redirected = true});
  const auto line = StoryLine();
  std::size_t bytes_per_line = 0;
  for (const auto& item : line) bytes_per_line += item.text.size();
  for (auto _ : state) {
    for (const auto& item : line) screen.PrintText(item.text, item.end);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes_per_line));
}
BENCHMARK(BM_RedirectedStoryLines);

}  // namespace
