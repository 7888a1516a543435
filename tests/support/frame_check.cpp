#include "support/frame_check.hpp"

#include <array>
#include <sstream>

#include "console/cp437.hpp"

namespace support {
namespace {

constexpr std::array<int, 16> kAnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
constexpr std::array<std::uint32_t, 16> kPaletteRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace

TerminalColour ExpectedColour(int pc_colour, bool truecolor) {
  if (!truecolor) return TerminalColour::Indexed(kAnsiIndex[pc_colour]);
  const std::uint32_t rgb = kPaletteRgb[pc_colour];
  return TerminalColour::FromRgb(static_cast<std::uint8_t>(rgb >> 16),
                                 static_cast<std::uint8_t>(rgb >> 8),
                                 static_cast<std::uint8_t>(rgb));
}

::testing::AssertionResult TerminalShows(const VTermScreen& terminal, const console::Frame& frame,
                                         const console::TerminalCapabilities& capabilities) {
  std::ostringstream faults;
  int fault_count = 0;
  auto fault = [&](int row, int column, const std::string& what) {
    if (++fault_count <= 10) faults << "\n  row " << row << " column " << column << ": " << what;
  };
  for (int row = 1; row <= console::Frame::kRows; ++row) {
    for (int column = 1; column <= terminal.Columns(); ++column) {
      const char32_t shown = terminal.CodePointAt(row, column);
      if (column > frame.width) {
        if (shown != U' ') fault(row, column, "right of the screen, not blank");
        continue;
      }
      const console::Cell& cell = frame.At(row, column);
      const char32_t expected = capabilities.utf8
                                    ? console::Cp437CodePoint(cell.code)
                                    : static_cast<char32_t>(console::Cp437AsciiStandIn(cell.code));
      if (shown != expected) {
        fault(row, column,
              "code " + std::to_string(cell.code) + " shown as U+" + std::to_string(shown));
      }
      const TerminalColour foreground =
          ExpectedColour(cell.attribute & 0x0F, capabilities.truecolor);
      const TerminalColour background =
          ExpectedColour((cell.attribute >> 4) & 0x07, capabilities.truecolor);
      if (terminal.Foreground(row, column) != foreground) {
        fault(row, column,
              "foreground " + Describe(terminal.Foreground(row, column)) + ", expected " +
                  Describe(foreground));
      }
      if (terminal.Background(row, column) != background) {
        fault(row, column,
              "background " + Describe(terminal.Background(row, column)) + ", expected " +
                  Describe(background));
      }
      if (terminal.Blink(row, column) != ((cell.attribute & 0x80) != 0)) {
        fault(row, column, "blink differs");
      }
      if (terminal.Bold(row, column)) fault(row, column, "bold");
    }
  }
  const bool visible = frame.cursor_shape != console::CursorShape::Hidden;
  if (terminal.CursorVisible() != visible) {
    faults << "\n  cursor " << (visible ? "hidden" : "shown");
    ++fault_count;
  }
  if (visible) {
    const int column = frame.cursor_column > frame.width ? frame.width : frame.cursor_column;
    if (terminal.CursorRow() != frame.cursor_row || terminal.CursorColumn() != column) {
      faults << "\n  cursor at " << terminal.CursorRow() << "," << terminal.CursorColumn()
             << ", expected " << frame.cursor_row << "," << column;
      ++fault_count;
    }
    // 2 underline for overwrite, 1 block for insert.
    const int shape = frame.cursor_shape == console::CursorShape::Underline ? 2 : 1;
    if (terminal.CursorShape() != shape) {
      faults << "\n  cursor shape " << terminal.CursorShape() << ", expected " << shape;
      ++fault_count;
    }
  }
  if (fault_count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << fault_count << " differences:" << faults.str();
}

}  // namespace support
