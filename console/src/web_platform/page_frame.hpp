#pragma once
// The screen as the module hands it to the page when a program waits: laid out for the page to
// read straight from the module's memory. The page learns the offsets from a table generated
// from this struct at build time (web/page_tables.cpp), never from a copy of its own.

#include <cstddef>
#include <cstdint>

#include "screen/text_screen.hpp"

namespace console {

struct PageFrame {
  std::int32_t width;          // 40 or 80
  std::int32_t border;         // the border's colour number
  std::int32_t cursor_row;     // 1-25
  std::int32_t cursor_column;  // 1-width
  std::int32_t cursor_shape;   // a CursorShape: 0 hidden, 1 underline, 2 half block
  std::int32_t version;        // the screen's version, which grows with each change
  // 25 rows of 80 cells, each its code page 437 byte and its colour byte; a 40-column screen
  // fills the first 40 of each row.
  std::uint8_t cells[TextScreen::kRows][TextScreen::kMaxWidth][2];
};

}  // namespace console
