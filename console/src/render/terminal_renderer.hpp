#pragma once
// Turns frames into terminal bytes: a pure function of what the terminal shows now, what it
// should show next, what the terminal can do and how large its window is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "render/terminal_capabilities.hpp"
#include "render/terminal_frame.hpp"
#include "render/terminal_size.hpp"

namespace console {

// Where a frame stands in the window. A window of 24 rows shows rows 1 to 24 while row 25 is
// blank and the cursor is not on it, and rows 2 to 25 otherwise; a larger window shows the
// screen centred, with the border colour around it.
struct FramePlacement {
  int first_row = 1;    // the screen row on the window's top row of the screen area
  int shown_rows = 25;  // 24 or 25
  int row_offset = 0;   // window rows above the screen area
  int column_offset = 0;
  int window_columns = 0;  // 0: unknown, nothing around the screen is painted
  int window_rows = 0;
  friend bool operator==(const FramePlacement&, const FramePlacement&) = default;
};

// The bytes that show the glyph of a code page 437 byte on this terminal: UTF-8 in a UTF-8
// locale, else the 8-bit locale's own byte, else an ASCII stand-in. Never a control byte.
std::string_view TerminalGlyph(const TerminalCapabilities& capabilities, std::uint8_t code);

// Smallest window that shows a screen of this width: `width` x 24.
inline constexpr int kSmallestRows = 24;
bool WindowShows(const TerminalSize& window, int width);

FramePlacement PlaceFrame(const Frame& frame, const std::optional<TerminalSize>& window);

// The bytes that bring a terminal showing `previous` to `next`. A null `previous` (contents
// unknown), a width, border or placement change repaints everything; otherwise only changed
// cells are written (or, where erasures take the pen's background, the screen is cleared
// first when that costs less). Empty when nothing changed.
// `pen`, when given: on the way in, the attribute whose colours the terminal's pen was left
// at by the bytes for `previous` (none: unknown), so that the first cell needs no colour
// codes when it has them; on the way out, what these bytes leave it at.
// `changed`: the rows where the frames may differ; the cells of the others are not compared,
// so that a change of one cell costs the work of one row.
std::string RenderFrame(const Frame* previous, const Frame& next,
                        const TerminalCapabilities& capabilities,
                        const std::optional<TerminalSize>& window = std::nullopt,
                        std::optional<std::uint8_t>* pen = nullptr, FrameRows changed = kEveryRow);

// For a terminal without an alternate screen (or one that ignores it): leaves `shown` in
// place and puts the cursor at column 1 of a fresh row below what it shows (scrolling at the
// bottom of the window), and clears that row and every one below it in the terminal's default
// colours, for the shell. A cleared screen keeps nothing: the window is cleared from its top
// row, where the cursor then stands.
std::string RenderLeaveBelow(const Frame& shown, const TerminalCapabilities& capabilities,
                             const std::optional<TerminalSize>& window);

// The same below the size notice: a fresh row after its text, cleared to the window's end.
std::string RenderLeaveAfterNotice(const TerminalCapabilities& capabilities);

// The words shown while the terminal is smaller than the screen needs.
std::string SizeNoticeText(int needed_columns, int needed_rows, int columns, int rows);

// Clears the terminal and shows SizeNoticeText, word-wrapped to the terminal's width.
std::string RenderSizeNotice(int needed_columns, int needed_rows, int columns, int rows,
                             const TerminalCapabilities& capabilities = {});

}  // namespace console
