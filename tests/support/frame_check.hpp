#pragma once
// Compares what an emulated terminal shows with the frame that was meant to be shown.

#include <gtest/gtest.h>

#include "render/terminal_frame.hpp"
#include "render/terminal_renderer.hpp"
#include "support/vterm_screen.hpp"

namespace support {

// The colour a terminal should show for a PC colour number (0-15).
TerminalColour ExpectedColour(int pc_colour, bool truecolor);

// Whether a terminal without colour shows cells of this attribute in reverse video: where
// the background is the lighter colour.
bool ShownReversed(std::uint8_t attribute);

// Every cell of the frame (glyph, foreground, background, blink; on a terminal
// without colour, reverse video) as the terminal shows it, the
// columns right of a 40-column frame blank, and the cursor where and as the frame says.
::testing::AssertionResult TerminalShows(const VTermScreen& terminal, const console::Frame& frame,
                                         const console::TerminalCapabilities& capabilities);

}  // namespace support
