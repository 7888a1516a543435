/*
 * Judges an emulated terminal against the frame it was meant to show. TerminalShows takes the
 * placement from PlaceFrame, then walks the window cell by cell, turning each position back into a
 * frame position. Positions outside the shown part of the frame must be blank and, where colours
 * count, in the border colour; the others are compared with the frame's cell by way of
 * ExpectedColour and ShownReversed. What is compared depends on the terminal's capabilities. The
 * cursor comes last, and the differences end up in one assertion message.
 */
#include "support/frame_check.hpp"

#include <array>
#include <sstream>

#include "console/cp437.hpp"
#include "render/terminal_renderer.hpp"

namespace support {
namespace {

// PC colours have blue in bit 0 and red in bit 2, ANSI colours the other way round, so the table
// swaps these two bits and keeps green and brightness: PC 1 (blue) becomes 4, PC 12 (bright red)
// becomes 9.
constexpr std::array<int, 16> kAnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
// Indexed by PC colour number, as 0xRRGGBB. Colour 6 has half the green its bits suggest, which
// makes it brown instead of dark yellow.
constexpr std::array<std::uint32_t, 16> kPaletteRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Perceived brightness, as the renderer weighs it.
int Lightness(int colour) {
  const std::uint32_t rgb = kPaletteRgb[colour];
  // The weights add up to 1000 and the sum is not scaled back, since only comparisons use it:
  // light grey gives 170000, white 255000.
  return 299 * static_cast<int>(rgb >> 16) + 587 * static_cast<int>((rgb >> 8) & 0xFF) +
         114 * static_cast<int>(rgb & 0xFF);
}

}  // namespace

bool ShownReversed(std::uint8_t attribute) {
  // Bit 7 is blink, so the background is masked to three bits. 0x70 compares 170000 with 0 and is
  // reversed; 0x4F compares 50830 with 255000 and is not. Equal brightness counts as not reversed.
  return Lightness((attribute >> 4) & 0x07) > Lightness(attribute & 0x0F);
}

TerminalColour ExpectedColour(int pc_colour, bool truecolor) {
  // The colour number indexes the tables unchecked, so callers mask it to 0-15 first. PC colour 4
  // gives index 1, or AA0000 in truecolor.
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
    // Every difference is counted but only the first ten are written out, which keeps the message
    // readable when a whole screen is wrong.
    if (++fault_count <= 10) faults << "\n  row " << row << " column " << column << ": " << what;
  };
  // Where the renderer puts the screen in this window: centred, with the border around it.
  const console::FramePlacement placement =
      console::PlaceFrame(frame, console::TerminalSize{terminal.Columns(), terminal.Rows()});
  const bool coloured = capabilities.truecolor || capabilities.colours >= 16;
  // Without a known window height, the frame's own number of rows is walked instead.
  const int last_row = placement.window_rows > 0 ? placement.window_rows : console::Frame::kRows;
  for (int window_row = 1; window_row <= last_row; ++window_row) {
    for (int window_column = 1; window_column <= terminal.Columns(); ++window_column) {
      // Window and frame positions both count from 1. With a row offset of 2 and first_row 1,
      // window row 3 is frame row 1; a larger first_row means the top of the frame is not shown.
      const int row = window_row - placement.row_offset + placement.first_row - 1;
      const int column = window_column - placement.column_offset;
      const char32_t shown = terminal.CodePointAt(window_row, window_column);
      if (column < 1 || column > frame.width || row < placement.first_row ||
          row >= placement.first_row + placement.shown_rows) {
        if (shown != U' ') fault(window_row, window_column, "around the screen, not blank");
        const TerminalColour border = ExpectedColour(frame.border & 7, capabilities.truecolor);
        if (coloured && placement.window_columns > 0 &&
            terminal.Background(window_row, window_column) != border) {
          fault(window_row, window_column, "around the screen, not in the border colour");
        }
        // There is no frame cell behind this position, so frame.At must not be reached.
        continue;
      }
      const console::Cell& cell = frame.At(row, column);
      std::string_view glyph = console::Cp437Glyph(cell.code);
      char32_t expected = capabilities.utf8
                              ? console::Cp437CodePoint(cell.code)
                              : static_cast<char32_t>(console::Cp437AsciiStandIn(cell.code));
      if (!capabilities.utf8 && cell.code < capabilities.locale_glyphs.size() &&
          !capabilities.locale_glyphs[cell.code].empty()) {
        expected = console::Cp437CodePoint(cell.code);  // the emulator reads it as Latin-1
      }
      (void)glyph;
      if (shown != expected) {
        fault(window_row, window_column,
              "code " + std::to_string(cell.code) + " shown as U+" + std::to_string(shown));
      }
      if (terminal.Blink(window_row, window_column) != ((cell.attribute & 0x80) != 0)) {
        fault(window_row, window_column, "blink differs");
      }
      if (capabilities.colours == 0 && !capabilities.truecolor) {
        // A terminal that has no reverse sequence is expected to show no cell reversed, whatever
        // the attribute.
        const bool reversed = !capabilities.reverse.empty() && ShownReversed(cell.attribute);
        if (terminal.Reverse(window_row, window_column) != reversed) {
          fault(window_row, window_column, reversed ? "not reversed" : "reversed");
        }
      }
      if (!coloured) continue;
      const TerminalColour foreground =
          ExpectedColour(cell.attribute & 0x0F, capabilities.truecolor);
      const TerminalColour background =
          ExpectedColour((cell.attribute >> 4) & 0x07, capabilities.truecolor);
      if (terminal.Foreground(window_row, window_column) != foreground) {
        fault(window_row, window_column,
              "foreground " + Describe(terminal.Foreground(window_row, window_column)) +
                  ", expected " + Describe(foreground));
      }
      if (terminal.Background(window_row, window_column) != background) {
        fault(window_row, window_column,
              "background " + Describe(terminal.Background(window_row, window_column)) +
                  ", expected " + Describe(background));
      }
      // Bright colours are expected as colours of their own (indexes 8-15 or RGB values), so bold
      // must not stand in for them.
      if (terminal.Bold(window_row, window_column)) fault(window_row, window_column, "bold");
    }
  }
  const bool visible = frame.cursor_shape != console::CursorShape::Hidden;
  if (terminal.CursorVisible() != visible) {
    faults << "\n  cursor " << (visible ? "hidden" : "shown");
    ++fault_count;
  }
  if (visible) {
    // The frame's cursor may stand beyond the last column, but a terminal's cannot: column 81 of
    // an 80-column frame is expected at 80.
    const int column = frame.cursor_column > frame.width ? frame.width : frame.cursor_column;
    // The inverse of the row mapping used for the cells above.
    const int window_row = frame.cursor_row - placement.first_row + 1 + placement.row_offset;
    const int window_column = column + placement.column_offset;
    if (terminal.CursorRow() != window_row || terminal.CursorColumn() != window_column) {
      faults << "\n  cursor at " << terminal.CursorRow() << "," << terminal.CursorColumn()
             << ", expected " << window_row << "," << window_column;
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
