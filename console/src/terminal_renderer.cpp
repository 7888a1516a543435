#include "console/terminal_renderer.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/cp437.hpp"

namespace console {
namespace {

// PC colour number to ANSI colour index: the PC counts blue first, ANSI red first.
constexpr std::array<int, 16> kAnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

struct Rgb {
  int r, g, b;
};
constexpr std::array<Rgb, 16> kPalette = {{{0x00, 0x00, 0x00},
                                           {0x00, 0x00, 0xAA},
                                           {0x00, 0xAA, 0x00},
                                           {0x00, 0xAA, 0xAA},
                                           {0xAA, 0x00, 0x00},
                                           {0xAA, 0x00, 0xAA},
                                           {0xAA, 0x55, 0x00},
                                           {0xAA, 0xAA, 0xAA},
                                           {0x55, 0x55, 0x55},
                                           {0x55, 0x55, 0xFF},
                                           {0x55, 0xFF, 0x55},
                                           {0x55, 0xFF, 0xFF},
                                           {0xFF, 0x55, 0x55},
                                           {0xFF, 0x55, 0xFF},
                                           {0xFF, 0xFF, 0x55},
                                           {0xFF, 0xFF, 0xFF}}};

int ForegroundOf(std::uint8_t attribute) {
  return attribute & 0x0F;
}
int BackgroundOf(std::uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}
bool BlinkOf(std::uint8_t attribute) {
  return (attribute & 0x80) != 0;
}

void AppendNumber(std::string& out, int value) {
  out += std::to_string(value);
}

// Builds the output while tracking what the terminal's pen and cursor are, so that colour
// codes and cursor moves are sent only where they change something.
class TerminalWriter {
 public:
  explicit TerminalWriter(const TerminalCapabilities& capabilities) : capabilities_(capabilities) {}

  std::string& Out() { return out_; }

  void Raw(std::string_view bytes) { out_ += bytes; }

  void ForgetPen() { pen_.reset(); }
  void PlaceCursor(int row, int column) {
    row_ = row;
    column_ = column;
  }

  // Writes one cell at the terminal's cursor; the last column leaves the column unknown,
  // since a terminal wider than the frame moves on and one exactly as wide does not.
  void Put(const Cell& cell, int frame_width) {
    SetPen(cell.attribute);
    out_ += GlyphOf(cell.code);
    if (column_ != 0) column_ = column_ >= frame_width ? 0 : column_ + 1;
  }

  // Moves to (row, column) before writing `target`: rewriting a short gap of cells already in
  // the pen's colour is cheaper than a cursor move.
  void MoveTo(int row, int column, const Frame& frame) {
    if (row == row_ && column == column_) return;
    if (row == row_ && column_ != 0 && column > column_) {
      std::size_t gap_bytes = 0;
      bool gap_fits = pen_.has_value();
      for (int c = column_; gap_fits && c < column; ++c) {
        const Cell& cell = frame.At(row, c);
        gap_fits = cell.attribute == *pen_;
        gap_bytes += GlyphOf(cell.code).size();
      }
      if (gap_fits && gap_bytes <= CursorForward(column - column_).size()) {
        for (int c = column_; c < column; ++c) Put(frame.At(row, c), frame.width);
        return;
      }
    }
    out_ += CheapestMove(row, column);
    row_ = row;
    column_ = column;
  }

  void SetPen(std::uint8_t attribute) {
    if (pen_ == attribute) return;
    std::string params;
    auto add = [&params](std::string_view part) {
      if (!params.empty()) params += ';';
      params += part;
    };
    const bool known = pen_.has_value();
    if (!known) add("0");
    if (!known || ForegroundOf(*pen_) != ForegroundOf(attribute)) {
      add(ColourCode(ForegroundOf(attribute), /*foreground=*/true));
    }
    if (!known || BackgroundOf(*pen_) != BackgroundOf(attribute)) {
      add(ColourCode(BackgroundOf(attribute), /*foreground=*/false));
    }
    if (known ? BlinkOf(*pen_) != BlinkOf(attribute) : BlinkOf(attribute)) {
      add(BlinkOf(attribute) ? "5" : "25");
    }
    out_ += "\x1b[";
    out_ += params;
    out_ += 'm';
    pen_ = attribute;
  }

 private:
  std::string_view GlyphOf(std::uint8_t code) const {
    if (capabilities_.utf8) return Cp437Glyph(code);
    ascii_ = Cp437AsciiStandIn(code);
    return std::string_view(&ascii_, 1);
  }

  std::string ColourCode(int colour, bool foreground) const {
    std::string code;
    if (capabilities_.truecolor) {
      const Rgb& rgb = kPalette[colour];
      code = foreground ? "38;2;" : "48;2;";
      AppendNumber(code, rgb.r);
      code += ';';
      AppendNumber(code, rgb.g);
      code += ';';
      AppendNumber(code, rgb.b);
      return code;
    }
    const int index = kAnsiIndex[colour];
    AppendNumber(code, foreground ? (index < 8 ? 30 + index : 90 + index - 8) : 40 + index);
    return code;
  }

  static std::string CursorForward(int count) {
    if (count == 1) return "\x1b[C";
    return "\x1b[" + std::to_string(count) + "C";
  }

  static std::string Position(int row, int column) {
    if (row == 1 && column == 1) return "\x1b[H";
    std::string move = "\x1b[" + std::to_string(row);
    if (column != 1) move += ";" + std::to_string(column);
    return move + "H";
  }

  // The shortest of an absolute position, a step right, or a line start (CR LF never scrolls
  // here: it is used only to reach a row below a known one, and rows stop at 25).
  std::string CheapestMove(int row, int column) const {
    std::string best = Position(row, column);
    auto consider = [&best](std::string candidate) {
      if (candidate.size() < best.size()) best = std::move(candidate);
    };
    if (row_ != 0 && row == row_) {
      if (column_ != 0 && column > column_) consider(CursorForward(column - column_));
      consider(column == 1 ? "\r" : "\r" + CursorForward(column - 1));
    }
    if (row_ != 0 && row == row_ + 1) {
      consider(column == 1 ? "\r\n" : "\r\n" + CursorForward(column - 1));
    }
    return best;
  }

  const TerminalCapabilities& capabilities_;
  std::string out_;
  std::optional<std::uint8_t> pen_;
  int row_ = 0;     // 0: unknown
  int column_ = 0;  // 0: unknown
  mutable char ascii_ = ' ';
};

int ShownColumn(const Frame& frame) {
  return frame.cursor_column > frame.width ? frame.width : frame.cursor_column;
}

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kClearAll = "\x1b[0m\x1b[H\x1b[2J";

std::string_view CursorShapeCode(CursorShape shape) {
  // Underline while overwriting, a block while inserting: the nearest terminal shapes to the
  // underline and the lower half cell.
  return shape == CursorShape::HalfBlock ? "\x1b[2 q" : "\x1b[4 q";
}

}  // namespace

std::string RenderFrame(const Frame* previous, const Frame& next,
                        const TerminalCapabilities& capabilities) {
  if (previous != nullptr && previous->width != next.width) previous = nullptr;
  TerminalWriter writer(capabilities);

  const bool cursor_was_shown =
      previous != nullptr && previous->cursor_shape != CursorShape::Hidden;
  bool cursor_hidden_now = false;
  bool drawn = false;

  if (previous == nullptr) {
    writer.Raw(kHideCursor);
    writer.Raw(kClearAll);
    writer.PlaceCursor(1, 1);
    cursor_hidden_now = true;
  } else if (cursor_was_shown) {
    writer.PlaceCursor(previous->cursor_row, ShownColumn(*previous));
  }

  for (int row = 1; row <= Frame::kRows; ++row) {
    for (int column = 1; column <= next.width; ++column) {
      const Cell& cell = next.At(row, column);
      if (previous != nullptr && previous->At(row, column) == cell) continue;
      if (!drawn && cursor_was_shown) {
        // Keep the cursor from running across the screen while cells are written.
        writer.Raw(kHideCursor);
        cursor_hidden_now = true;
      }
      drawn = true;
      writer.MoveTo(row, column, next);
      writer.Put(cell, next.width);
    }
  }

  if (next.cursor_shape == CursorShape::Hidden) {
    if (cursor_was_shown && !cursor_hidden_now) writer.Raw(kHideCursor);
    return std::move(writer.Out());
  }

  const int row = next.cursor_row;
  const int column = ShownColumn(next);
  if (drawn || !cursor_was_shown || previous == nullptr || previous->cursor_row != row ||
      ShownColumn(*previous) != column) {
    writer.MoveTo(row, column, next);
  }
  if (previous == nullptr || previous->cursor_shape != next.cursor_shape) {
    writer.Raw(CursorShapeCode(next.cursor_shape));
  }
  if (!cursor_was_shown || cursor_hidden_now) writer.Raw(kShowCursor);
  return std::move(writer.Out());
}

std::string SizeNoticeText(int needed_columns, int needed_rows, int columns, int rows) {
  return "Please enlarge this window to " + std::to_string(needed_columns) + " x " +
         std::to_string(needed_rows) + " (it is " + std::to_string(columns) + " x " +
         std::to_string(rows) + ")";
}

std::string RenderSizeNotice(int needed_columns, int needed_rows, int columns, int rows) {
  std::string out(kHideCursor);
  out += kClearAll;
  const std::string text = SizeNoticeText(needed_columns, needed_rows, columns, rows);
  const std::size_t line_width = columns > 0 ? static_cast<std::size_t>(columns) : text.size();
  // Greedy word wrap, so that a narrow window still shows the whole sentence.
  std::size_t line_length = 0;
  int line = 1;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string_view word(text.data() + start, end - start);
    if (line_length > 0 && line_length + 1 + word.size() > line_width) {
      if (rows > 0 && line >= rows) break;
      out += "\r\n";
      ++line;
      line_length = 0;
    }
    if (line_length > 0) {
      out += ' ';
      ++line_length;
    }
    out += word;
    line_length += word.size();
    start = end + 1;
  }
  return out;
}

}  // namespace console
