#pragma once
// What a terminal can do, as plain data: the sequences the renderer and the terminal session
// send, taken from the terminal's description (terminfo) or from the built-in description of
// an xterm-compatible terminal, which a default-constructed value is.

#include <array>
#include <string>
#include <vector>

namespace console {

// A sequence whose parameters are decimal numbers (cursor address, cursor forward, erase
// characters): text, number, text, number, text. `order` says which parameter comes first.
struct NumberedSequence {
  std::string prefix;
  std::string middle;  // between the two numbers; unused for one parameter
  std::string suffix;
  int add = 0;           // added to the first parameter (terminfo's %i makes it 1)
  bool swapped = false;  // the second parameter is written first
  bool present = false;

  // The sequence for one parameter (1-based counts and positions are passed as they are).
  std::string With(int first) const;
  std::string With(int first, int second) const;
};

struct TerminalCapabilities {
  // 24-bit colour: the exact PC palette instead of the indexed colours.
  bool truecolor = false;
  // Code page 437 glyphs as UTF-8; otherwise `locale_glyphs`, or ASCII stand-ins without it.
  bool utf8 = true;
  // Outside UTF-8, the locale's own bytes for each code: empty strings where the locale's
  // character set has no such glyph (the ASCII stand-in is drawn there). Empty: none known.
  std::vector<std::string> locale_glyphs{};

  // Indexed colours: 16 (bright colours of their own), 8 (bright foregrounds as bold),
  // 0 (no colour: reverse video where the background is the lighter colour).
  int colours = 16;
  std::array<std::string, 16> foreground = {
      "\x1b[30m", "\x1b[31m", "\x1b[32m", "\x1b[33m", "\x1b[34m", "\x1b[35m",
      "\x1b[36m", "\x1b[37m", "\x1b[90m", "\x1b[91m", "\x1b[92m", "\x1b[93m",
      "\x1b[94m", "\x1b[95m", "\x1b[96m", "\x1b[97m"};  // by ANSI index
  std::array<std::string, 8> background = {"\x1b[40m", "\x1b[41m", "\x1b[42m", "\x1b[43m",
                                           "\x1b[44m", "\x1b[45m", "\x1b[46m", "\x1b[47m"};
  std::string reset_attributes = "\x1b[0m";  // sgr0
  std::string bold = "\x1b[1m";
  std::string bold_off = "\x1b[22m";  // empty: only reset_attributes ends it
  std::string blink = "\x1b[5m";      // empty: the terminal cannot blink
  std::string blink_off = "\x1b[25m";
  std::string reverse = "\x1b[7m";
  std::string reverse_off = "\x1b[27m";

  std::string enter_screen = "\x1b[?1049h";  // smcup; empty: draw on the normal screen
  std::string exit_screen = "\x1b[?1049l";   // rmcup
  std::string hide_cursor = "\x1b[?25l";     // civis
  std::string show_cursor = "\x1b[?25h";     // cnorm
  // The two cursor shapes (Ss with 4 and 2) and the terminal's own shape back (Se); all
  // empty where the terminal cannot shape its cursor.
  std::string cursor_underline = "\x1b[4 q";
  std::string cursor_block = "\x1b[2 q";
  std::string cursor_shape_reset = "\x1b[2 q";
  // Ss with any shape number (DECSCUSR's 0 to 6), for the shape the player had; not present
  // where the terminal cannot shape its cursor.
  NumberedSequence cursor_shape{"\x1b[", "", " q", 0, false, true};
  std::string autowrap_off = "\x1b[?7l";  // rmam
  std::string autowrap_on = "\x1b[?7h";   // smam

  NumberedSequence cursor_address{"\x1b[", ";", "H", 0, false, true};  // cup, 1-based
  std::string cursor_home = "\x1b[H";                                  // home
  NumberedSequence cursor_forward{"\x1b[", "", "C", 0, false, true};   // cuf
  std::string cursor_right = "\x1b[C";                                 // cuf1
  NumberedSequence cursor_backward{"\x1b[", "", "D", 0, false, true};  // cub
  std::string cursor_left = "\b";                                      // cub1
  std::string carriage_return = "\r";                                  // cr
  std::string cursor_down = "\n";                                      // cud1
  std::string newline = "\r\n";                // column 1 of the next row, scrolling at the bottom
  std::string clear_screen = "\x1b[H\x1b[2J";  // clear
  std::string erase_line = "\x1b[K";           // el
  std::string erase_below = "\x1b[J";          // ed: to the end of the screen
  NumberedSequence erase_characters{"\x1b[", "", "X", 0, false, true};  // ech
  bool back_colour_erase = true;  // bce: erases fill with the current background
};

// The built-in description, for a terminal that terminfo does not know.
TerminalCapabilities XtermCapabilities();

}  // namespace console
