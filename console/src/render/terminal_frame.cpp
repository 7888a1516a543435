/*
 * Copies the live screen into a frame; a full copy is an update with every row chosen.
 */
#include "render/terminal_frame.hpp"

namespace console {

Frame FrameOf(const TextScreen& screen) {
  Frame frame;
  UpdateFrame(frame, screen, kEveryRow);
  return frame;
}

void UpdateFrame(Frame& frame, const TextScreen& screen, FrameRows rows) {
  frame.width = screen.Width();
  for (int row = 1; row <= Frame::kRows; ++row) {
    // Row 1 is bit 0: rows = 0b101 copies rows 1 and 3, leaving the others stale.
    if ((rows >> (row - 1) & 1u) == 0) continue;
    for (int column = 1; column <= frame.width; ++column) {
      frame.At(row, column) = screen.At(row, column);
    }
  }
  frame.cursor_row = screen.CursorRow();
  frame.cursor_column = screen.CursorColumn();
  frame.cursor_shape = screen.Shape();
  frame.border = screen.Border();
}

}  // namespace console
