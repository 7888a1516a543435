/*
 * Turns printed items and single characters into changes of a grid of cells, or into a byte stream
 * when output is redirected. An item first meets the fit rule, then its bytes are written, then
 * its ending moves on by a new line or a zone. A filled row leaves the cursor at width + 1, and
 * the wrap happens when the next character is stored. Each change to the cells stamps its row with
 * a rising version number, which a renderer compares to find the rows to look at again.
 */
#include "screen/text_screen.hpp"

#include <algorithm>

#include "errors/run_time_error.hpp"

namespace console {

namespace {

constexpr std::uint8_t kBlankAttribute = Attribute().Byte();  // light grey on black

// Codes below 32 that the writer obeys on the screen; all others are shown as glyphs.
constexpr std::uint32_t kObeyedOnScreen = (1u << 7) | (1u << 9) | (1u << 10) | (1u << 11) |
                                          (1u << 12) | (1u << 13) | (1u << 28) | (1u << 29) |
                                          (1u << 30) | (1u << 31);
// Codes that change the output column other than by one when output is redirected.
constexpr std::uint32_t kSpecialRedirected =
    (1u << 9) | (1u << 10) | (1u << 11) | (1u << 12) | (1u << 13);

// The test against 32 must come first: shifting a 32-bit value by 32 or more is undefined.
constexpr bool IsIn(std::uint32_t set, std::uint8_t code) {
  return code < 32 && (set >> code) & 1u;
}

// Index of the first byte of `bytes` from `from` on that is in `set`, or bytes.size().
std::size_t FindFirstIn(std::string_view bytes, std::size_t from, std::uint32_t set) {
  for (std::size_t i = from; i < bytes.size(); ++i) {
    if (IsIn(set, static_cast<std::uint8_t>(bytes[i]))) return i;
  }
  return bytes.size();
}

void IllegalFunctionCall() {
  throw RunTimeError{kIllegalFunctionCall};
}

}  // namespace

// Any start width other than 40 counts as 80. The column is clamped against width_, so width_ has
// to stay declared before cursor_column_ in the class. A start column of width + 1 is kept and
// means a wrap is pending.
TextScreen::TextScreen(ScreenOutput& output, Start start)
    : output_(output),
      start_width_(start.width == 40 ? 40 : kMaxWidth),
      width_(start_width_),
      cursor_row_(std::clamp(start.row, 1, kRows)),
      cursor_column_(std::clamp(start.column, 1, width_ + 1)),
      redirected_(start.redirected) {
  // Row 25 lies below the window: the program starts on the window bottom, and the row it
  // would have continued on is made by one scroll as soon as the screen is first used.
  if (cursor_row_ == kRows) {
    cursor_row_ = kWindowBottom;
    scroll_due_at_start_ = true;
  }
}

// Asking for the present width does nothing at all, not even a clear. A real change wipes the
// screen and puts the cursor at the top left.
void TextScreen::SetWidth(int columns) {
  if (columns == width_) return;
  if (columns != 40 && columns != kMaxWidth) IllegalFunctionCall();
  TouchScrollDueAtStart();
  width_ = columns;
  // The window gets the blank colours, while row 25 below gets the program's current ones. FillRow
  // covers all 80 cells of a row, also those beyond a width of 40.
  for (int row = kWindowTop; row <= kWindowBottom; ++row) FillRow(row, kBlankAttribute);
  FillRow(kRows, attribute_.Byte());
  cursor_row_ = kWindowTop;
  cursor_column_ = 1;
  Changed();
}

void TextScreen::SetColor(std::optional<int> foreground, std::optional<int> background,
                          std::optional<int> border) {
  // All checks stand before the first assignment, so a bad argument cannot leave half of the
  // colours changed.
  if (!foreground && !background && !border) IllegalFunctionCall();
  if (foreground && (*foreground < 0 || *foreground > 31)) IllegalFunctionCall();
  if (background && (*background < 0 || *background > 15)) IllegalFunctionCall();
  if (border && (*border < 0 || *border > 15)) IllegalFunctionCall();
  TouchScrollDueAtStart();
  if (foreground) foreground_ = *foreground;
  if (background) background_ = *background;
  if (border) border_ = *border;
  // Built from the stored numbers, so a colour left out keeps its last value. Foreground 20 on
  // background 1 gives 0x94: 4 for the colour, 0x10 for the background and 0x80 for the blink.
  attribute_ = console::Attribute(foreground_, background_);
  // No cell changes, but a renderer that shows the border needs to look again.
  Changed();
}

void TextScreen::ClearScreen() {
  TouchScrollDueAtStart();
  ClearCells(attribute_.Byte());
  cursor_row_ = kWindowTop;
  cursor_column_ = 1;
  Changed();
}

void TextScreen::PrintText(std::string_view text, PrintEnd end) {
  PrintItem(text, end);
}

void TextScreen::PrintNumber(std::int16_t value, PrintEnd end) {
  PrintItem(FormatNumber(value), end);
}

// Redirected, the bell byte advances the output column by one like a plain character; on the
// console the cursor stays put.
void TextScreen::Beep() {
  if (redirected_) {
    PutCharRedirected(7);
  } else {
    output_.Bell();
  }
}

void TextScreen::PutChar(std::uint8_t code) {
  if (redirected_) {
    PutCharRedirected(code);
    return;
  }
  TellPrinted(code);
  TouchScrollDueAtStart();
  PutCharOnCells(code);
  if (printer_echo_) EchoToPrinter(code);
}

// The bytes redirected output would get for this character.
void TextScreen::TellPrinted(std::uint8_t code) {
  if (code == 10 || code == 13) {
    output_.Printed("\r\n");
  } else {
    output_.Printed(std::string_view(reinterpret_cast<const char*>(&code), 1));
  }
}

// Unlike PutChar(13), this sends nothing to the printer, so a line broken by the fit rule or a
// zone is not broken in the echo.
void TextScreen::NewLine() {
  if (redirected_) {
    output_.WriteRedirected("\r\n");
    output_column_ = 1;
    return;
  }
  output_.Printed("\r\n");
  TouchScrollDueAtStart();
  NewLineOnCells();
}

// Calls neither Printed nor WriteRedirected and leaves output_column_ alone, so typed keys do not
// count as program output.
void TextScreen::EchoChar(std::uint8_t code) {
  TouchScrollDueAtStart();
  StorePrintable(code);
  if (printer_echo_ && !redirected_) EchoToPrinter(code);
}

void TextScreen::EchoNewLine() {
  TouchScrollDueAtStart();
  NewLineOnCells();
}

void TextScreen::SetCursor(int row, int column) {
  cursor_row_ = std::clamp(row, 1, kRows);
  cursor_column_ = std::clamp(column, 1, width_ + 1);
  Changed();
}

void TextScreen::SetCursorShape(CursorShape shape) {
  if (shape == cursor_shape_) return;
  cursor_shape_ = shape;
  Changed();
}

// When the width is still the one found at start, the cells and the cursor stay as the program
// left them. Otherwise the screen is cleared in the blank colours, not the program's.
void TextScreen::HandBack() {
  if (width_ == start_width_) return;
  width_ = start_width_;
  ClearCells(kBlankAttribute);
  cursor_row_ = 1;
  cursor_column_ = 1;
  Changed();
}

// Operations that write cells call this first, so that the scroll owed from the start happens
// before their own change. The flag drops before scrolling, which makes it happen once.
void TextScreen::TouchScrollDueAtStart() {
  if (!scroll_due_at_start_) return;
  scroll_due_at_start_ = false;
  Scroll();
}

// Rows 2 to 24 move up to 1 to 23, row 24 is blanked in the current colours, and row 25 stays
// still. The destination begins before the source, as a forward std::copy needs for overlapping
// ranges.
void TextScreen::Scroll() {
  std::copy(cells_.begin() + kWindowTop, cells_.begin() + kWindowBottom,
            cells_.begin() + kWindowTop - 1);
  for (int row = kWindowTop; row < kWindowBottom; ++row) RowChanged(row);
  FillRow(kWindowBottom, attribute_.Byte());
  ++scroll_count_;
  Changed();
}

// The caller must make sure that the run fits on the rest of the row and that no wrap is pending;
// nothing is checked here. A run that fills the row leaves the cursor at width + 1.
void TextScreen::StoreRun(std::string_view run) {
  auto& row = cells_[cursor_row_ - 1];
  Cell* cell = &row[cursor_column_ - 1];
  for (char c : run) *cell++ = Cell{static_cast<std::uint8_t>(c), attribute_.Byte()};
  cursor_column_ += static_cast<int>(run.size());
  RowChanged(cursor_row_);
}

void TextScreen::PrintItem(std::string_view bytes, PrintEnd end) {
  if (!redirected_) TouchScrollDueAtStart();
  // An empty item never moves to a new row, not even from the pending position.
  if (!bytes.empty()) {
    const int column = CurrentColumn();
    // At column 75 of 80 there are 6 columns left: an item of 6 bytes stays and one of 7 starts a
    // new row. In the pending position the rest is 0, so any item moves. From column 1 even an
    // item longer than the row is written where it is, and wraps as it goes.
    const int rest = width_ - (column - 1);
    if (column != 1 && static_cast<long>(bytes.size()) > rest) NewLine();
    WriteItemBytes(bytes);
  }
  ApplyEnd(end);
}

// The same as PutChar for every byte, but runs of plain characters go in one step.
void TextScreen::WriteItemBytes(std::string_view bytes) {
  if (redirected_) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const std::size_t stop = FindFirstIn(bytes, i, kSpecialRedirected);
      if (stop > i) {
        output_.WriteRedirected(bytes.substr(i, stop - i));
        output_column_ += static_cast<int>(stop - i);
      }
      if (stop < bytes.size()) PutCharRedirected(static_cast<std::uint8_t>(bytes[stop]));
      // When no special code is left, stop equals the size and this steps past it, which ends the
      // loop.
      i = stop + 1;
    }
    return;
  }
  if (printer_echo_) {
    // Each character reaches the printer right after its own cell; a failing printer then
    // leaves exactly the characters before it on the screen.
    for (char c : bytes) PutChar(static_cast<std::uint8_t>(c));
    return;
  }
  // The whole item is reported before any cell changes. Codes 10 and 13 are cut out of the runs
  // because TellPrinted turns each into "\r\n".
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t stop = FindFirstIn(bytes, i, (1u << 10) | (1u << 13));
    if (stop > i) output_.Printed(bytes.substr(i, stop - i));
    if (stop < bytes.size()) TellPrinted(static_cast<std::uint8_t>(bytes[stop]));
    i = stop + 1;
  }
  // A second pass with a wider set, because codes such as 7 or 12 are reported as plain bytes but
  // act on the screen.
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t stop = FindFirstIn(bytes, i, kObeyedOnScreen);
    while (i < stop) {
      // The pending wrap must be resolved first: at width + 1 the room would be 0 and the loop
      // would never advance.
      if (cursor_column_ == width_ + 1) NewLineOnCells();
      const std::size_t room = static_cast<std::size_t>(width_ + 1 - cursor_column_);
      const std::size_t count = std::min(room, stop - i);
      StoreRun(bytes.substr(i, count));
      i += count;
    }
    if (stop < bytes.size()) {
      PutCharOnCells(static_cast<std::uint8_t>(bytes[stop]));
      i = stop + 1;
    }
  }
}

void TextScreen::ApplyEnd(PrintEnd end) {
  switch (end) {
    case PrintEnd::EndLine:
      // Code 13 through PutChar, not NewLine, so that the line end also reaches the printer echo.
      PutChar(13);
      break;
    case PrintEnd::Adjacent:
      break;
    case PrintEnd::NextZone: {
      const int column = CurrentColumn();
      const int rest = width_ - (column - 1);
      // At column 6 this gives 14 - 5 = 9 blanks, up to column 15. At column 57 of 80, 14 blanks
      // and a zone of 14 need 28 columns but 24 are left, so a new row starts instead.
      const int blanks = kZoneWidth - (column - 1) % kZoneWidth;
      // A zone is entered only when all of its columns fit on the row.
      if (column != 1 && blanks + kZoneWidth > rest) {
        NewLine();
      } else {
        for (int i = 0; i < blanks; ++i) PutChar(' ');
      }
      break;
    }
  }
}

int TextScreen::CurrentColumn() const {
  return redirected_ ? output_column_ : cursor_column_;
}

// Acts on the cells alone: reporting to the reader and the printer echo are left to the callers.
// The cursor codes do not scroll, and on row 25, outside the window, they cannot change the row,
// except that 11 and 12 go to the top.
void TextScreen::PutCharOnCells(std::uint8_t code) {
  const int last = width_;
  const bool in_window = cursor_row_ >= kWindowTop && cursor_row_ <= kWindowBottom;
  switch (code) {
    case 7:
      output_.Bell();
      return;
    case 9:
      // Writes at least one blank and stops at columns 9, 17, 25 and so on. The blanks overwrite
      // what was in the cells, and a pending wrap is carried out by the first one.
      do {
        StorePrintable(' ');
      } while ((cursor_column_ - 1) % 8 != 0);
      return;
    case 10:
    case 13:
      NewLineOnCells();
      return;
    case 11:
      cursor_row_ = kWindowTop;
      cursor_column_ = 1;
      break;
    case 12:
      ClearCells(attribute_.Byte());
      cursor_row_ = kWindowTop;
      cursor_column_ = 1;
      break;
    case 28:
      // The pending position counts as the last column.
      if (cursor_column_ < last) {
        ++cursor_column_;
      } else if (in_window && cursor_row_ < kWindowBottom) {
        ++cursor_row_;
        cursor_column_ = 1;
      } else {
        // On row 24 or 25 there is no next row to move to, so the cursor stops at the last column
        // and a pending wrap is dropped.
        cursor_column_ = last;
      }
      break;
    case 29:
      if (cursor_column_ > 1) {
        --cursor_column_;
      } else if (in_window && cursor_row_ > kWindowTop) {
        --cursor_row_;
        cursor_column_ = last;
      }
      break;
    case 30:
      if (in_window && cursor_row_ > kWindowTop) --cursor_row_;
      break;
    case 31:
      if (in_window && cursor_row_ < kWindowBottom) ++cursor_row_;
      break;
    default:
      StorePrintable(code);
      return;
  }
  Changed();
}

void TextScreen::PutCharRedirected(std::uint8_t code) {
  switch (code) {
    case 10:
    case 13:
      output_.WriteRedirected("\r\n");
      output_column_ = 1;
      return;
    case 11:
    case 12:
      output_.WriteRedirected(std::string_view(reinterpret_cast<const char*>(&code), 1));
      output_column_ = 1;
      return;
    case 9:
      output_.WriteRedirected("\t");
      output_column_ = (output_column_ + 8) / 8 * 8 + 1;
      return;
    default:
      output_.WriteRedirected(std::string_view(reinterpret_cast<const char*>(&code), 1));
      ++output_column_;
      return;
  }
}

// Wraps before storing, not after, so that writing to column 80 of row 24 does not scroll until
// another character follows.
void TextScreen::StorePrintable(std::uint8_t code) {
  if (cursor_column_ == width_ + 1) NewLineOnCells();
  cells_[cursor_row_ - 1][cursor_column_ - 1] = Cell{code, attribute_.Byte()};
  RowChanged(cursor_row_);
  ++cursor_column_;
}

void TextScreen::NewLineOnCells() {
  cursor_column_ = 1;
  // Row 25 does not scroll itself: leaving it scrolls the window and continues on row 24.
  if (cursor_row_ == kRows) cursor_row_ = kWindowBottom;
  if (cursor_row_ == kWindowBottom) {
    Scroll();
  } else {
    ++cursor_row_;
  }
  Changed();
}

void TextScreen::ClearCells(std::uint8_t attribute) {
  for (int row = 1; row <= kRows; ++row) FillRow(row, attribute);
}

void TextScreen::FillRow(int row, std::uint8_t attribute) {
  cells_[row - 1].fill(Cell{' ', attribute});
  RowChanged(row);
}

// Rows never changed hold version 0 and are never reported, so a renderer must draw its first
// frame without relying on this. The 25 rows fit in the 32 bits.
std::uint32_t TextScreen::RowsChangedSince(unsigned long version) const {
  std::uint32_t rows = 0;
  for (int row = 1; row <= kRows; ++row) {
    if (row_versions_[row - 1] > version) rows |= 1u << (row - 1);
  }
  return rows;
}

// Only 13 is widened to "\r\n"; code 10 goes to the printer as the single byte.
void TextScreen::EchoToPrinter(std::uint8_t code) {
  if (code == 13) {
    output_.Printer("\r\n");
  } else {
    output_.Printer(std::string_view(reinterpret_cast<const char*>(&code), 1));
  }
}

// Gives " 5 " for 5 and "-12 " for -12. The value is widened to int before negation, so -32768
// yields 32768.
std::string FormatNumber(std::int16_t value) {
  const int magnitude = value < 0 ? -static_cast<int>(value) : value;
  std::string text(1, value < 0 ? '-' : ' ');
  text += std::to_string(magnitude);
  text += ' ';
  return text;
}

}  // namespace console
