#pragma once
// An emulated terminal for the tests: feed it what a program wrote, then read back the cells,
// colours and cursor a player would see.

#include <cstdint>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace support {

struct TerminalColour {
  enum class Kind { Default, Indexed, Rgb };
  Kind kind = Kind::Default;
  int index = 0;  // Indexed: the ANSI colour index 0-255
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const TerminalColour&, const TerminalColour&) = default;

  static TerminalColour Indexed(int index) { return {Kind::Indexed, index, 0, 0, 0}; }
  static TerminalColour FromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {Kind::Rgb, 0, r, g, b};
  }
};

std::string Describe(const TerminalColour& colour);

class VTermScreen {
 public:
  VTermScreen(int rows, int columns);
  ~VTermScreen();
  VTermScreen(const VTermScreen&) = delete;
  VTermScreen& operator=(const VTermScreen&) = delete;

  void Feed(std::string_view bytes);
  // What the terminal answered to the queries fed to it (device attributes, status requests),
  // for a harness that sends it back as a real terminal would.
  std::string TakeAnswers();
  void Resize(int rows, int columns);

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  // Rows and columns count from 1. An empty cell reads as a blank.
  char32_t CodePointAt(int row, int column) const;
  // The row's text as UTF-8, trailing blanks removed.
  std::string RowText(int row) const;
  TerminalColour Foreground(int row, int column) const;
  TerminalColour Background(int row, int column) const;
  bool Blink(int row, int column) const;
  bool Bold(int row, int column) const;
  bool Reverse(int row, int column) const;

  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return modes_.cursor_visible; }
  // 1 block, 2 underline, 3 bar, as the terminal was last told.
  int CursorShape() const { return modes_.cursor_shape; }
  bool AlternateScreen() const { return modes_.alternate_screen; }
  int Bells() const { return modes_.bells; }

  // What the terminal was told outside the cells; kept up to date by libvterm's callbacks.
  struct Modes {
    bool cursor_visible = true;
    int cursor_shape = 1;
    bool alternate_screen = false;
    int bells = 0;
  };

 private:
  VTerm* vterm_;
  ::VTermScreen* screen_;
  int rows_;
  int columns_;
  Modes modes_;
};

}  // namespace support
