// How many bytes the renderer sends per changed cell, and how fast it renders.

#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "render/terminal_frame.hpp"
#include "render/terminal_renderer.hpp"
#include "screen/text_screen.hpp"

namespace {

using console::Frame;
using console::RenderFrame;
using console::TerminalCapabilities;

class QuietOutput final : public console::ScreenOutput {
 public:
  void Bell() override {}
  void WriteRedirected(std::string_view) override {}
  void Printer(std::string_view) override {}
};

// A screenful of words in one colour, printed the way the stories print: word by word under
// the fit rule, so rows end ragged and words move on whole.
Frame PageOfText(unsigned seed, int width, std::uint8_t colour) {
  static const std::vector<std::string> kWords = {
      "the",   "shoes", "of",    "a",      "runner", "are",   "made", "for",   "long",
      "roads", "and",   "green", "fields", "with",   "soles", "that", "never", "wear",
      "out",   "in",    "rain",  "or",     "sun",    "your",  "feet", "will",  "thank",
      "you",   "every", "mile",  "buy",    "now",    "while", "they", "last",  "comfort"};
  QuietOutput output;
  console::TextScreen screen(output, console::TextScreen::Start{.width = width});
  screen.SetColor(colour & 0x0F, colour >> 4);
  screen.ClearScreen();
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, kWords.size() - 1);
  // Enough words to fill the window, then row 25 too.
  for (int i = 0; i < width * 24 / 4; ++i) {
    screen.PrintText(kWords[pick(random)] + " ", console::PrintEnd::Adjacent);
  }
  screen.SetCursor(25, 1);
  for (int i = 0; i < width / 6; ++i) {
    screen.PrintText(kWords[pick(random)] + " ", console::PrintEnd::Adjacent);
  }
  return console::FrameOf(screen);
}

int ChangedCells(const Frame& a, const Frame& b) {
  int changed = 0;
  for (int row = 1; row <= Frame::kRows; ++row) {
    for (int column = 1; column <= b.width; ++column)
      changed += a.At(row, column) != b.At(row, column);
  }
  return changed;
}

// One page after another, as a story's pages follow each other: bytes per changed cell.
void BM_NextPageOfText(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const TerminalCapabilities capabilities{.truecolor = state.range(1) != 0, .utf8 = true};
  const Frame first = PageOfText(1, width, 0x07);
  const Frame second = PageOfText(2, width, 0x07);
  const int changed = ChangedCells(first, second);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = RenderFrame(&first, second, capabilities);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["changed_cells"] = changed;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["bytes_per_changed_cell"] = static_cast<double>(bytes) / changed;
  state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(BM_NextPageOfText)->Args({80, 0})->Args({40, 0})->Args({80, 1});

// Every cell different from the page before (no coincidences to skip or bridge).
void BM_EveryCellChanged(benchmark::State& state) {
  Frame first;
  Frame second;
  for (int row = 1; row <= Frame::kRows; ++row) {
    for (int column = 1; column <= 80; ++column) {
      first.At(row, column) = {static_cast<std::uint8_t>('a' + (row + column) % 26), 0x1E};
      second.At(row, column) = {static_cast<std::uint8_t>('A' + (row + column) % 26), 0x1E};
    }
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = RenderFrame(&first, second, TerminalCapabilities{});
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_changed_cell"] = static_cast<double>(bytes) / (25 * 80);
  state.SetItemsProcessed(state.iterations() * 25 * 80);
}
BENCHMARK(BM_EveryCellChanged);

// A full repaint: the first paint, a resize or a width change.
void BM_FullRepaint(benchmark::State& state) {
  const Frame page = PageOfText(3, 80, 0x1E);
  for (auto _ : state) {
    const std::string out = RenderFrame(nullptr, page, TerminalCapabilities{});
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 25 * 80);
}
BENCHMARK(BM_FullRepaint);

// The common case while typing: one character echoed and the cursor moved, with the one row
// the screen names as changed (as a Present renders it; range(0) 1) or every row compared.
void BM_OneKeyEcho(benchmark::State& state) {
  Frame before = PageOfText(4, 80, 0x07);
  before.cursor_row = 20;
  before.cursor_column = 10;
  before.cursor_shape = console::CursorShape::Underline;
  Frame after = before;
  after.At(20, 10) = {'x', 0x07};
  after.cursor_column = 11;
  const console::FrameRows changed =
      state.range(0) != 0 ? console::FrameRows{1} << 19 : console::kEveryRow;
  std::optional<std::uint8_t> pen;
  for (auto _ : state) {
    pen = 0x07;
    const std::string out =
        RenderFrame(&before, after, TerminalCapabilities{}, std::nullopt, &pen, changed);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_OneKeyEcho)->Arg(1)->Arg(0);

}  // namespace
