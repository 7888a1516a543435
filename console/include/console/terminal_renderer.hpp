#pragma once
// Turns frames into terminal bytes: a pure function of what the terminal shows now, what it
// should show next, and what the terminal can do.

#include <string>

#include "console/terminal_frame.hpp"

namespace console {

struct TerminalCapabilities {
  bool truecolor = false;  // 24-bit colour: the exact PC palette instead of the 16 ANSI colours
  bool utf8 = true;        // code page 437 glyphs as UTF-8; otherwise ASCII stand-ins
};

// The bytes that bring a terminal showing `previous` to `next`. A null `previous` (contents
// unknown) or a width change repaints everything; otherwise only changed cells are written.
// Empty when nothing changed.
std::string RenderFrame(const Frame* previous, const Frame& next,
                        const TerminalCapabilities& capabilities);

// The words shown while the terminal is smaller than the screen needs.
std::string SizeNoticeText(int needed_columns, int needed_rows, int columns, int rows);

// Clears the terminal and shows SizeNoticeText, word-wrapped to the terminal's width.
std::string RenderSizeNotice(int needed_columns, int needed_rows, int columns, int rows);

}  // namespace console
