#pragma once
// The 25-row colour text screen of a running program: cells, cursor, colours, print zones,
// deferred wrap and the scrolling window. Pure state: it knows nothing of terminals; what
// leaves the screen (the bell, redirected output, printer echo) goes to a ScreenOutput.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/print_end.hpp"
#include "screen/attribute.hpp"

namespace console {

enum class CursorShape { Hidden, Underline, HalfBlock };

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = Attribute().Byte();
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Where the bytes that leave the screen go. Implementations may throw RunTimeError (a failing
// printer) or UserBreak.
class ScreenOutput {
 public:
  virtual ~ScreenOutput() = default;
  virtual void Bell() = 0;                                   // the bell on the console
  virtual void WriteRedirected(std::string_view bytes) = 0;  // standard output when redirected
  virtual void Printer(std::string_view bytes) = 0;          // printer echo
  // What is printed on the screen (not the line editor's echo), as the bytes redirected
  // output would get: for a screen reader beside the screen.
  virtual void Printed(std::string_view /*bytes*/) {}
};

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kMaxWidth = 80;
  static constexpr int kWindowTop = 1;
  static constexpr int kWindowBottom = 24;
  static constexpr int kZoneWidth = 14;

  // How the display was found at start.
  struct Start {
    int width = kMaxWidth;
    int row = 1;
    int column = 1;
    bool redirected = false;  // standard output is not the console
  };

  TextScreen(ScreenOutput& output, Start start);

  // Operations of the programs. SetWidth and SetColor throw RunTimeError{5} on bad arguments,
  // leaving the screen unchanged.
  void SetWidth(int columns);
  void SetColor(std::optional<int> foreground, std::optional<int> background = std::nullopt,
                std::optional<int> border = std::nullopt);
  void ClearScreen();
  void PrintText(std::string_view text, PrintEnd end);
  void PrintNumber(std::int16_t value, PrintEnd end);
  void Beep();  // the bell byte: rung on the console, written when output is redirected

  // The character writer under all printed output, prompts and messages.
  void PutChar(std::uint8_t code);
  void NewLine();

  // Writes a printable code (any byte shown as its glyph) into the cells at the cursor with
  // the deferred wrap, even when output is redirected: the line editor's echo.
  void EchoChar(std::uint8_t code);
  // NewLine on the cells even when output is redirected: ends the echoed line on the screen.
  void EchoNewLine();
  // Number of times the window has scrolled since start; lets the line editor follow its line.
  unsigned long ScrollCount() const { return scroll_count_; }

  // Cursor placement for the line editor (1-based; column may be width + 1).
  void SetCursor(int row, int column);
  void SetCursorShape(CursorShape shape);

  // Printer echo, switched by the user's key.
  void SetPrinterEcho(bool on) { printer_echo_ = on; }
  bool PrinterEcho() const { return printer_echo_; }

  // The end of the program: back to the width found at start.
  void HandBack();

  // The column count of redirected output (1 at start), which the fit rule and zones use then.
  int OutputColumn() const { return output_column_; }
  // Redirected output's line was ended outside this screen (a terminal that echoed a typed
  // line and its Enter itself): the output column is 1 again.
  void OutputLineEnded() { output_column_ = 1; }

  int Width() const { return width_; }
  int CursorRow() const { return cursor_row_; }
  int CursorColumn() const { return cursor_column_; }
  CursorShape Shape() const { return cursor_shape_; }
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  int Border() const { return border_; }
  std::uint8_t Attribute() const { return attribute_.Byte(); }
  bool Redirected() const { return redirected_; }
  // Cell at row 1..25, column 1..Width().
  const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }
  // Changes whenever a cell, the cursor, the width, the cursor shape or the colours change: lets
  // a renderer skip idle frames.
  unsigned long Version() const { return version_; }
  // The rows whose cells may have changed since Version() was `version`, bit r - 1 for row r:
  // lets a renderer compare only those.
  std::uint32_t RowsChangedSince(unsigned long version) const;

 private:
  // Implementation details are the model's own; the members below are what the accessors read.
  void TouchScrollDueAtStart();
  void Scroll();
  void StoreRun(std::string_view run);
  void PrintItem(std::string_view bytes, PrintEnd end);
  void WriteItemBytes(std::string_view bytes);
  void ApplyEnd(PrintEnd end);
  int CurrentColumn() const;
  void PutCharOnCells(std::uint8_t code);
  void TellPrinted(std::uint8_t code);
  void PutCharRedirected(std::uint8_t code);
  void StorePrintable(std::uint8_t code);
  void NewLineOnCells();
  void ClearCells(std::uint8_t attribute);
  void FillRow(int row, std::uint8_t attribute);
  void EchoToPrinter(std::uint8_t code);
  void Changed() { ++version_; }
  void RowChanged(int row) { row_versions_[row - 1] = ++version_; }

  ScreenOutput& output_;
  int start_width_;
  int width_;
  int cursor_row_;
  int cursor_column_;
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;
  console::Attribute attribute_;
  CursorShape cursor_shape_ = CursorShape::Hidden;
  bool redirected_;
  bool printer_echo_ = false;
  bool scroll_due_at_start_ = false;
  int output_column_ = 1;
  unsigned long scroll_count_ = 0;
  unsigned long version_ = 0;
  std::array<unsigned long, kRows> row_versions_{};  // the Version() of each row's last change
  std::array<std::array<Cell, kMaxWidth>, kRows> cells_{};
};

// The text of PrintNumber: sign position, digits, one trailing blank.
std::string FormatNumber(std::int16_t value);

}  // namespace console
