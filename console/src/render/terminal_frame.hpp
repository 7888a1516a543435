#pragma once
// What should be on the terminal: a plain copy of the screen's cells, width and cursor, so that
// the renderer can compare two moments without holding on to the live model.

#include <array>
#include <cstdint>

#include "screen/text_screen.hpp"

namespace console {

struct Frame {
  static constexpr int kRows = TextScreen::kRows;
  static constexpr int kMaxColumns = TextScreen::kMaxWidth;

  int width = kMaxColumns;  // 40 or kMaxColumns; cells beyond it are ignored
  std::array<std::array<Cell, kMaxColumns>, kRows> cells{};
  int cursor_row = 1;     // 1 to 25
  int cursor_column = 1;  // 1 to width + 1; width + 1 is shown on the last column
  CursorShape cursor_shape = CursorShape::Hidden;
  int border = 0;  // the colour around the screen, where the window is larger

  // Row 1..25, column 1..width.
  Cell& At(int row, int column) { return cells[row - 1][column - 1]; }
  const Cell& At(int row, int column) const { return cells[row - 1][column - 1]; }

  friend bool operator==(const Frame&, const Frame&) = default;
};

// A set of a frame's rows, bit r - 1 for row r.
using FrameRows = std::uint32_t;
inline constexpr FrameRows kEveryRow = (FrameRows{1} << Frame::kRows) - 1;

Frame FrameOf(const TextScreen& screen);

// Brings `frame` up to date with the screen, copying the cells of `rows` only: the others
// must already be the screen's.
void UpdateFrame(Frame& frame, const TextScreen& screen, FrameRows rows);

}  // namespace console
