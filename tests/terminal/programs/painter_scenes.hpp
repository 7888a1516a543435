#pragma once
// The scenes that terminal_painter draws, shared with the tests that check them: a test runs
// the same scene on its own screen to know what the terminal should show.

#include "screen/text_screen.hpp"

namespace painter {

inline constexpr int kSceneCount = 4;

// Scene 0: 80 columns of colours, blinking and code page 437 glyphs, cursor hidden.
// Scene 1: 40 columns, underline cursor.
// Scene 2: 40 columns scrolled past the window, row 25 kept, half-block cursor.
// Scene 3: back to 80 columns, cursor hidden.
void PaintScene(int scene, console::TextScreen& screen);

// A screen output that goes nowhere (the scenes do not ring or print).
class QuietOutput final : public console::ScreenOutput {
 public:
  void Bell() override {}
  void WriteRedirected(std::string_view) override {}
  void Printer(std::string_view) override {}
};

}  // namespace painter
