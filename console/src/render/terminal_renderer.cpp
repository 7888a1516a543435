#include "render/terminal_renderer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "console/cp437.hpp"
#include "screen/attribute.hpp"
#include "screen/palette.hpp"

namespace console {
namespace {

// PC colour number to ANSI colour index: the PC counts blue first, ANSI red first.
constexpr std::array<int, 16> kAnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Perceived brightness, for choosing reverse video on a terminal without colour.
int Lightness(int colour) {
  const Rgb& rgb = kPalette[colour];
  return 299 * rgb.r + 587 * rgb.g + 114 * rgb.b;
}

bool IsBlank(const Cell& cell) {
  return cell.code == ' ' || cell.code == 0 || cell.code == 0xFF;
}

// What the terminal's pen is set to: colours (-1 the terminal's default) and attributes.
struct Pen {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// Joins neighbouring "CSI params m" into one, as every ECMA-48 terminal reads them alike.
std::string JoinSgr(std::string_view bytes) {
  std::string out;
  std::size_t open_params = std::string::npos;  // where the last SGR's parameters end in out
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t end = i;
    bool sgr = bytes.substr(i, 2) == "\x1b[";
    if (sgr) {
      end = i + 2;
      while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';'))
        ++end;
      sgr = end < bytes.size() && bytes[end] == 'm';
    }
    if (!sgr) {
      out += bytes[i++];
      open_params = std::string::npos;
      continue;
    }
    std::string_view params = bytes.substr(i + 2, end - i - 2);
    if (params.empty()) params = "0";
    if (open_params != std::string::npos && open_params == out.size() - 1) {
      out.insert(open_params, ";" + std::string(params));
      open_params += params.size() + 1;
    } else {
      out += "\x1b[";
      out += params;
      open_params = out.size();
      out += 'm';
    }
    i = end + 1;
  }
  return out;
}

// Builds the output while tracking what the terminal's pen and cursor are, so that colour
// codes and cursor moves are sent only where they change something. Rows and columns here
// are the window's.
class TerminalWriter {
 public:
  TerminalWriter(const TerminalCapabilities& capabilities, const FramePlacement& placement)
      : capabilities_(capabilities), placement_(placement) {}

  std::string& Out() { return out_; }

  void Raw(std::string_view bytes) { out_ += bytes; }

  void PlaceCursor(int row, int column) {
    row_ = row;
    column_ = column;
  }
  void ForgetCursor() { PlaceCursor(0, 0); }
  // After the window's last column: still on its row, at a column that depends on the
  // terminal's wrap.
  void ForgetColumn() { column_ = 0; }

  int WindowRow(int screen_row) const {
    return screen_row - placement_.first_row + 1 + placement_.row_offset;
  }
  int WindowColumn(int screen_column) const { return screen_column + placement_.column_offset; }

  // Writes one cell at the terminal's cursor; the frame's last column leaves the column
  // unknown, since a terminal wider than the frame moves on and one exactly as wide does not.
  void Put(const Cell& cell, int frame_width) {
    UseAttribute(cell.attribute);
    out_ += GlyphOf(cell.code);
    if (column_ != 0) column_ = column_ >= WindowColumn(frame_width) ? 0 : column_ + 1;
  }

  // Blanks in the pen's colours from the cursor on, which stays where it is when erased.
  void PutBlanks(int count) {
    if (ErasesInPen() && capabilities_.erase_characters.present && count > 3) {
      out_ += capabilities_.erase_characters.With(count);
      return;
    }
    out_.append(static_cast<std::size_t>(count), ' ');
    if (column_ != 0) column_ += count;
  }

  // Whether an erasure now leaves blanks that look like blanks written with the pen: the
  // terminal erases in the pen's background (bce), and the pen is not reversed, since
  // terminals erase in the colours alone and leave reverse video out.
  bool ErasesInPen() const { return capabilities_.back_colour_erase && !(pen_ && pen_->reverse); }
  bool ErasesLike(std::uint8_t attribute) const {
    return capabilities_.back_colour_erase && !PenOf(attribute).reverse;
  }

  // The bytes that erase `count` cells of this attribute from the cursor on, leaving the
  // cursor where it is; `to_edge` when they reach the window's right edge. Empty where the
  // terminal's erasures would not show them as written (no bce, reverse video), or cannot be
  // sent.
  std::string ErasureOf(int count, bool to_edge, std::uint8_t attribute) const {
    if (!ErasesLike(attribute)) return "";
    std::string erase;
    if (to_edge) erase = capabilities_.erase_line;
    if (capabilities_.erase_characters.present) {
      std::string characters = capabilities_.erase_characters.With(count);
      if (erase.empty() || characters.size() < erase.size()) erase = std::move(characters);
    }
    return erase;
  }

  void Erase(const std::string& erasure) { out_ += erasure; }

  // Moves to screen cell (row, column) before writing it: rewriting a short gap of cells
  // already in the pen's colours is cheaper than a cursor move.
  void MoveToCell(int row, int column, const Frame& frame) {
    const int target_row = WindowRow(row);
    const int target_column = WindowColumn(column);
    if (target_row == row_ && target_column == column_) return;
    if (target_row == row_ && column_ > placement_.column_offset && target_column > column_) {
      std::size_t gap_bytes = 0;
      bool gap_fits = pen_.has_value();
      const int from = column_ - placement_.column_offset;
      for (int c = from; gap_fits && c < column; ++c) {
        const Cell& cell = frame.At(row, c);
        gap_fits = PenOf(cell.attribute) == *pen_;
        gap_bytes += GlyphOf(cell.code).size();
      }
      if (gap_fits && gap_bytes <= CursorForward(target_column - column_).size()) {
        for (int c = from; c < column; ++c) Put(frame.At(row, c), frame.width);
        return;
      }
    }
    MoveTo(target_row, target_column);
  }

  void MoveTo(int row, int column) {
    if (row == row_ && column == column_) return;
    out_ += CheapestMove(row, column);
    row_ = row;
    column_ = column;
  }

  Pen PenOf(std::uint8_t attribute) const {
    Pen pen;
    const Attribute colours = Attribute::FromByte(attribute);
    const int foreground = colours.Foreground();
    const int background = colours.Background();
    pen.blink = colours.Blink() && !capabilities_.blink.empty();
    if (capabilities_.colours == 0 && !capabilities_.truecolor) {
      pen.reverse = !capabilities_.reverse.empty() && Lightness(background) > Lightness(foreground);
      return pen;
    }
    pen.foreground = foreground;
    pen.background = background;
    if (!capabilities_.truecolor && capabilities_.colours < 16 && kAnsiIndex[foreground] >= 8) {
      pen.bold = !capabilities_.bold.empty();
    }
    return pen;
  }

  // The pen for cells of this attribute.
  void UseAttribute(std::uint8_t attribute) {
    SetPen(PenOf(attribute));
    pen_attribute_ = attribute;
  }
  // The terminal's pen is already that of this attribute (left so by the bytes before).
  void AssumeAttribute(std::uint8_t attribute) {
    pen_ = PenOf(attribute);
    pen_attribute_ = attribute;
  }
  // The attribute whose pen the terminal has now; none when unknown or the default.
  std::optional<std::uint8_t> PenAttribute() const { return pen_ ? pen_attribute_ : std::nullopt; }
  bool PenIs(std::uint8_t attribute) const { return pen_ && *pen_ == PenOf(attribute); }

  int Row() const { return row_; }
  int Column() const { return column_; }

  void SetPen(const Pen& pen) {
    pen_attribute_.reset();
    if (pen_ == pen) return;
    std::string codes;
    const bool reset = !pen_ || (pen_->bold && !pen.bold && capabilities_.bold_off.empty()) ||
                       (pen_->blink && !pen.blink && capabilities_.blink_off.empty()) ||
                       (pen_->reverse && !pen.reverse && capabilities_.reverse_off.empty()) ||
                       (pen_->foreground >= 0 && pen.foreground < 0) ||
                       (pen_->background >= 0 && pen.background < 0);
    const Pen from = reset ? Pen{} : *pen_;
    if (reset) codes += capabilities_.reset_attributes;
    // On 8 colours a bright colour and its base share a code: only the bold differs.
    auto differs = [&](int old_colour, int new_colour, bool foreground) {
      return old_colour < 0 ||
             ColourCode(old_colour, foreground) != ColourCode(new_colour, foreground);
    };
    if (pen.foreground >= 0 && (reset || differs(from.foreground, pen.foreground, true))) {
      codes += ColourCode(pen.foreground, /*foreground=*/true);
    }
    if (pen.background >= 0 && (reset || differs(from.background, pen.background, false))) {
      codes += ColourCode(pen.background, /*foreground=*/false);
    }
    if (from.bold != pen.bold) codes += pen.bold ? capabilities_.bold : capabilities_.bold_off;
    if (from.reverse != pen.reverse)
      codes += pen.reverse ? capabilities_.reverse : capabilities_.reverse_off;
    if (from.blink != pen.blink) codes += pen.blink ? capabilities_.blink : capabilities_.blink_off;
    out_ += JoinSgr(codes);
    pen_ = pen;
  }

  // Back to the terminal's default pen, from which the next cell needs only its own codes.
  void ResetPen() {
    out_ += capabilities_.reset_attributes;
    pen_ = Pen{};
    pen_attribute_.reset();
  }

  std::string_view GlyphOf(std::uint8_t code) const { return TerminalGlyph(capabilities_, code); }

 private:
  std::string ColourCode(int colour, bool foreground) const {
    if (capabilities_.truecolor) {
      const Rgb& rgb = kPalette[colour];
      return std::string(foreground ? "\x1b[38;2;" : "\x1b[48;2;") + std::to_string(rgb.r) + ';' +
             std::to_string(rgb.g) + ';' + std::to_string(rgb.b) + 'm';
    }
    const int index = kAnsiIndex[colour];
    if (!foreground) return capabilities_.background[index & 7];
    return capabilities_.foreground[capabilities_.colours >= 16 ? index : index & 7];
  }

  std::string CursorForward(int count) const {
    if (count == 1 && !capabilities_.cursor_right.empty()) return capabilities_.cursor_right;
    if (capabilities_.cursor_forward.present) return capabilities_.cursor_forward.With(count);
    return std::string(64, ' ');  // no such move: never the cheapest
  }

  std::string CursorBackward(int count) const {
    std::string steps;
    if (!capabilities_.cursor_left.empty() && count <= 4) {
      for (int i = 0; i < count; ++i) steps += capabilities_.cursor_left;
    }
    if (capabilities_.cursor_backward.present) {
      std::string jump = capabilities_.cursor_backward.With(count);
      if (steps.empty() || jump.size() < steps.size()) steps = std::move(jump);
    }
    return steps.empty() ? std::string(64, ' ') : steps;  // no such move: never the cheapest
  }

  std::string Position(int row, int column) const {
    if (row == 1 && column == 1 && !capabilities_.cursor_home.empty())
      return capabilities_.cursor_home;
    const NumberedSequence& cup = capabilities_.cursor_address;
    if (column == 1 && cup.prefix == "\x1b[" && cup.middle == ";" && cup.suffix == "H" &&
        cup.add == 0 && !cup.swapped) {
      return "\x1b[" + std::to_string(row) + "H";  // ECMA-48: the column defaults to 1
    }
    return cup.With(row, column);
  }

  // The shortest of an absolute position, a step right or left, a line start, or a step down
  // (which never scrolls here: it is used only to reach a row below a known one, inside the
  // window) from the line start or from the column the cursor is in.
  std::string CheapestMove(int row, int column) const {
    std::string best = Position(row, column);
    auto consider = [&best](std::string candidate) {
      if (candidate.size() < best.size()) best = std::move(candidate);
    };
    const std::string& cr = capabilities_.carriage_return;
    if (row_ != 0 && row == row_) {
      if (column_ != 0 && column > column_) consider(CursorForward(column - column_));
      if (column_ != 0 && column < column_) consider(CursorBackward(column_ - column));
      if (!cr.empty()) consider(column == 1 ? cr : cr + CursorForward(column - 1));
    }
    const std::string& down = capabilities_.cursor_down;
    if (row_ != 0 && row == row_ + 1 && !down.empty()) {
      if (!cr.empty()) consider(column == 1 ? cr + down : cr + down + CursorForward(column - 1));
      if (column_ != 0 && column == column_) consider(down);
      if (column_ != 0 && column > column_) consider(down + CursorForward(column - column_));
      if (column_ != 0 && column < column_) consider(down + CursorBackward(column_ - column));
    }
    return best;
  }

  const TerminalCapabilities& capabilities_;
  const FramePlacement& placement_;
  std::string out_;
  std::optional<Pen> pen_;
  std::optional<std::uint8_t> pen_attribute_;
  int row_ = 0;     // 0: unknown
  int column_ = 0;  // 0: unknown
};

int ShownColumn(const Frame& frame) {
  return frame.cursor_column > frame.width ? frame.width : frame.cursor_column;
}

bool CursorShown(const Frame& frame, const FramePlacement& placement) {
  return frame.cursor_shape != CursorShape::Hidden && frame.cursor_row >= placement.first_row &&
         frame.cursor_row < placement.first_row + placement.shown_rows;
}

const std::string& CursorShapeCode(CursorShape shape, const TerminalCapabilities& capabilities) {
  // Underline while overwriting, a block while inserting: the nearest terminal shapes to the
  // underline and the lower half cell.
  return shape == CursorShape::HalfBlock ? capabilities.cursor_block
                                         : capabilities.cursor_underline;
}

// The cells around the screen, in the border colour.
void PaintBorder(TerminalWriter& writer, const Frame& frame, const FramePlacement& placement) {
  const int border = frame.border & 7;
  writer.UseAttribute(Attribute(border, border).Byte());
  const int screen_top = placement.row_offset + 1;
  const int screen_bottom = placement.row_offset + placement.shown_rows;
  const int screen_left = placement.column_offset + 1;
  const int screen_right = placement.column_offset + frame.width;
  auto span = [&](int row, int from, int to) {
    if (to < from) return;
    writer.MoveTo(row, from);
    writer.PutBlanks(to - from + 1);
    if (to >= placement.window_columns) writer.ForgetColumn();
  };
  for (int row = 1; row <= placement.window_rows; ++row) {
    if (row < screen_top || row > screen_bottom) {
      span(row, 1, placement.window_columns);
    } else {
      span(row, 1, screen_left - 1);
      span(row, screen_right + 1, placement.window_columns);
    }
  }
}

}  // namespace

std::string_view TerminalGlyph(const TerminalCapabilities& capabilities, std::uint8_t code) {
  if (capabilities.utf8) return Cp437Glyph(code);
  if (code < capabilities.locale_glyphs.size() && !capabilities.locale_glyphs[code].empty()) {
    return capabilities.locale_glyphs[code];
  }
  static const std::string stand_ins = [] {
    std::string all(256, ' ');
    for (int c = 0; c < 256; ++c) all[c] = Cp437AsciiStandIn(static_cast<std::uint8_t>(c));
    return all;
  }();
  return std::string_view(stand_ins).substr(code, 1);
}

bool WindowShows(const TerminalSize& window, int width) {
  return window.columns >= width && window.rows >= kSmallestRows;
}

FramePlacement PlaceFrame(const Frame& frame, const std::optional<TerminalSize>& window) {
  FramePlacement placement;
  if (!window || !WindowShows(*window, frame.width)) return placement;
  if (window->rows < Frame::kRows) {
    placement.shown_rows = kSmallestRows;
    bool last_row_blank = frame.cursor_row != Frame::kRows;
    for (int column = 1; last_row_blank && column <= frame.width; ++column) {
      last_row_blank = IsBlank(frame.At(Frame::kRows, column));
    }
    placement.first_row = last_row_blank ? 1 : 2;
  }
  placement.row_offset = (window->rows - placement.shown_rows) / 2;
  placement.column_offset = (window->columns - frame.width) / 2;
  placement.window_columns = window->columns;
  placement.window_rows = window->rows;
  return placement;
}

namespace {

struct Rendered {
  std::string bytes;
  std::optional<std::uint8_t> pen;  // the attribute whose pen the bytes leave set
};

// The attribute most blank cells of the frame have, of those a clear on a terminal with bce
// shows as written (reversed blanks are written one by one): what it fills the screen with,
// so that those cells need nothing more.
std::uint8_t CommonBlankAttribute(const Frame& frame, const FramePlacement& placement,
                                  const TerminalWriter& writer) {
  std::array<int, 256> count{};
  const int last_row = placement.first_row + placement.shown_rows - 1;
  for (int row = placement.first_row; row <= last_row; ++row) {
    for (int column = 1; column <= frame.width; ++column) {
      const Cell& cell = frame.At(row, column);
      if (cell.code == ' ') ++count[cell.attribute];
    }
  }
  for (int attribute = 0; attribute < 256; ++attribute) {
    if (!writer.ErasesLike(static_cast<std::uint8_t>(attribute))) count[attribute] = 0;
  }
  return static_cast<std::uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
}

// The rows among `candidates` where the frames differ.
FrameRows RowsThatDiffer(const Frame& previous, const Frame& next, const FramePlacement& placement,
                         FrameRows candidates) {
  FrameRows differ = 0;
  const int last_row = placement.first_row + placement.shown_rows - 1;
  const std::size_t row_bytes = static_cast<std::size_t>(next.width) * sizeof(Cell);
  for (int row = placement.first_row; row <= last_row; ++row) {
    const FrameRows bit = FrameRows{1} << (row - 1);
    if ((candidates & bit) == 0) continue;
    if (std::memcmp(&previous.At(row, 1), &next.At(row, 1), row_bytes) != 0) differ |= bit;
  }
  return differ;
}

Rendered Render(const Frame* previous, const Frame& next, const TerminalCapabilities& capabilities,
                const FramePlacement& placement, std::optional<std::uint8_t> pen_before,
                FrameRows changed) {
  TerminalWriter writer(capabilities, placement);

  const bool cursor_was_shown = previous != nullptr && CursorShown(*previous, placement);
  bool cursor_hidden_now = false;
  bool drawn = false;
  const FrameRows differ =
      previous != nullptr ? RowsThatDiffer(*previous, next, placement, changed) : kEveryRow;
  // Cells written only on the row where the cursor ends (a line editor's echo, the prompt of
  // the next line) take the cursor along that row and no further: it stays in view, since
  // hiding it would only add bytes. Only a frame that runs it across other rows hides it.
  const bool on_cursor_row = cursor_was_shown && CursorShown(next, placement) &&
                             (differ & ~(FrameRows{1} << (next.cursor_row - 1))) == 0;

  std::optional<Frame> cleared;  // made only for a repaint: 2,000 cells to fill
  const bool repainted = previous == nullptr;
  if (repainted) {
    writer.Raw(capabilities.hide_cursor);
    cursor_hidden_now = true;
    if (capabilities.back_colour_erase) {
      // The clear leaves blanks in the pen's colours: the most common blanks need nothing.
      const std::uint8_t fill = CommonBlankAttribute(next, placement, writer);
      writer.UseAttribute(fill);
      cleared.emplace();
      cleared->width = next.width;
      for (int row = 1; row <= Frame::kRows; ++row) {
        for (int column = 1; column <= next.width; ++column) cleared->At(row, column) = {' ', fill};
      }
      previous = &*cleared;
    } else {
      writer.ResetPen();
    }
    writer.Raw(capabilities.clear_screen);
    writer.PlaceCursor(1, 1);
    const bool surrounded =
        placement.window_columns > next.width || placement.window_rows > placement.shown_rows;
    if (surrounded) PaintBorder(writer, next, placement);
  } else {
    if (pen_before) writer.AssumeAttribute(*pen_before);
    if (cursor_was_shown) {
      writer.PlaceCursor(writer.WindowRow(previous->cursor_row),
                         writer.WindowColumn(ShownColumn(*previous)));
    }
  }
  const bool right_edge_known =
      placement.window_columns > 0 && writer.WindowColumn(next.width) == placement.window_columns;

  const int last_row = placement.first_row + placement.shown_rows - 1;
  for (int row = placement.first_row; row <= last_row; ++row) {
    if ((differ >> (row - 1) & 1u) == 0) continue;
    for (int column = 1; column <= next.width; ++column) {
      const Cell& cell = next.At(row, column);
      if (previous != nullptr && previous->At(row, column) == cell) continue;
      if (!drawn && cursor_was_shown && !cursor_hidden_now && !on_cursor_row) {
        // Keep the cursor from running across the screen while cells are written.
        writer.Raw(capabilities.hide_cursor);
        cursor_hidden_now = true;
      }
      drawn = true;
      if (cell.code == ' ') {
        // A run of blanks in one colour: one erasure where that is cheaper than the blanks.
        int end = column;
        int changed_blanks = 0;
        while (end <= next.width && next.At(row, end) == cell) {
          changed_blanks += previous == nullptr || previous->At(row, end) != cell;
          ++end;
        }
        const bool to_edge = end > next.width && right_edge_known;
        const std::string erasure = writer.ErasureOf(end - column, to_edge, cell.attribute);
        const int move_after = to_edge ? 0 : 4;
        if (!erasure.empty() && static_cast<int>(erasure.size()) + move_after < changed_blanks) {
          writer.MoveToCell(row, column, next);
          writer.UseAttribute(cell.attribute);
          writer.Erase(erasure);
          column = end - 1;
          continue;
        }
      }
      writer.MoveToCell(row, column, next);
      writer.Put(cell, next.width);
    }
  }

  Rendered rendered;
  if (!CursorShown(next, placement)) {
    if (cursor_was_shown && !cursor_hidden_now) writer.Raw(capabilities.hide_cursor);
    rendered.pen = writer.PenAttribute();
    rendered.bytes = std::move(writer.Out());
    return rendered;
  }

  const int row = next.cursor_row;
  const int column = ShownColumn(next);
  if (drawn || !cursor_was_shown || repainted || previous->cursor_row != row ||
      ShownColumn(*previous) != column) {
    writer.MoveToCell(row, column, next);
  }
  if (repainted || previous->cursor_shape != next.cursor_shape) {
    writer.Raw(CursorShapeCode(next.cursor_shape, capabilities));
  }
  if (!cursor_was_shown || cursor_hidden_now) writer.Raw(capabilities.show_cursor);
  rendered.pen = writer.PenAttribute();
  rendered.bytes = std::move(writer.Out());
  return rendered;
}

}  // namespace

std::string RenderFrame(const Frame* previous, const Frame& next,
                        const TerminalCapabilities& capabilities,
                        const std::optional<TerminalSize>& window, std::optional<std::uint8_t>* pen,
                        FrameRows changed) {
  const FramePlacement placement = PlaceFrame(next, window);
  if (previous != nullptr && (previous->width != next.width || previous->border != next.border ||
                              PlaceFrame(*previous, window) != placement)) {
    previous = nullptr;
  }
  Rendered best =
      Render(previous, next, capabilities, placement, pen ? *pen : std::nullopt, changed);
  // Where erasures take the pen's background, clearing the screen in the colour of most of
  // its blanks and writing the rest may cost less than writing every change.
  // A repaint costs the clear, the cursor and its colours at the least: only a larger change
  // can gain from it, and an echoed key never pays for the second rendering.
  constexpr std::size_t kSmallestRepaint = 64;
  if (previous != nullptr && capabilities.back_colour_erase && !capabilities.clear_screen.empty() &&
      best.bytes.size() > kSmallestRepaint) {
    Rendered repainted = Render(nullptr, next, capabilities, placement, std::nullopt, kEveryRow);
    if (repainted.bytes.size() < best.bytes.size()) best = std::move(repainted);
  }
  if (pen != nullptr) *pen = best.pen;
  return std::move(best.bytes);
}

namespace {

// From the cursor to the end of the window in the terminal's default colours (the pen is
// reset), where the terminal can erase that far; else the cursor's row at least.
void EraseBelow(TerminalWriter& writer, const TerminalCapabilities& capabilities) {
  writer.Raw(!capabilities.erase_below.empty() ? capabilities.erase_below
                                               : capabilities.erase_line);
}

}  // namespace

std::string RenderLeaveBelow(const Frame& shown, const TerminalCapabilities& capabilities,
                             const std::optional<TerminalSize>& window) {
  const FramePlacement placement = PlaceFrame(shown, window);
  TerminalWriter writer(capabilities, placement);
  writer.ResetPen();
  const int last_row = placement.first_row + placement.shown_rows - 1;
  int lowest_text = 0;
  for (int row = last_row; row >= placement.first_row && lowest_text == 0; --row) {
    for (int column = 1; column <= shown.width; ++column) {
      if (!IsBlank(shown.At(row, column))) {
        lowest_text = row;
        break;
      }
    }
  }
  if (lowest_text == 0) {
    // A cleared screen: nothing on it is worth keeping, so the shell starts at the top.
    writer.MoveTo(1, 1);
    EraseBelow(writer, capabilities);
    return std::move(writer.Out());
  }
  // Below the lowest row with something on it, and where the cursor is: its own row when it
  // stands at the start of an empty one, as the next line printed would.
  const int cursor_used = shown.cursor_row - (shown.cursor_column <= 1 ? 1 : 0);
  int lowest = std::max(lowest_text, cursor_used);
  lowest = std::min(std::max(lowest, placement.first_row - 1), last_row);
  const int window_rows = placement.window_rows > 0 ? placement.window_rows : Frame::kRows;
  const int below = writer.WindowRow(lowest) + 1;
  if (lowest < placement.first_row) {
    writer.MoveTo(writer.WindowRow(placement.first_row), 1);
  } else if (below <= window_rows) {
    writer.MoveTo(below, 1);
  } else {
    writer.MoveTo(window_rows, 1);
    writer.Raw(capabilities.newline);
  }
  EraseBelow(writer, capabilities);
  return std::move(writer.Out());
}

std::string RenderLeaveAfterNotice(const TerminalCapabilities& capabilities) {
  return capabilities.reset_attributes + capabilities.newline +
         (!capabilities.erase_below.empty() ? capabilities.erase_below : capabilities.erase_line);
}

std::string SizeNoticeText(int needed_columns, int needed_rows, int columns, int rows) {
  return "Please enlarge this window to " + std::to_string(needed_columns) + " x " +
         std::to_string(needed_rows) + " (it is " + std::to_string(columns) + " x " +
         std::to_string(rows) + ")";
}

std::string RenderSizeNotice(int needed_columns, int needed_rows, int columns, int rows,
                             const TerminalCapabilities& capabilities) {
  std::string out = capabilities.hide_cursor;
  out += capabilities.reset_attributes;
  out += capabilities.clear_screen;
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
      out += capabilities.newline;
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
