/*
 * Draws four fixed scenes on a text screen through one dispatcher, so the same calls give the same
 * picture on whichever screen is passed in. The screen carries its state from scene to scene, so
 * they belong in ascending order on one screen. The first sets no width and its layout needs 80
 * columns, the third scrolls in the 40 columns left by the second, and the last sets no colours of
 * its own.
 */
#include "painter_scenes.hpp"

#include <string>

namespace painter {
namespace {

void Colours80(console::TextScreen& screen) {
  screen.SetColor(14, 1);
  screen.ClearScreen();
  screen.PrintText("Yellow on blue, the whole screen cleared in blue.", console::PrintEnd::EndLine);
  // Foreground 20 is 16 + 4: red 4 with 16 added for blinking.
  screen.SetColor(20, 0);
  screen.PrintText("Blinking red on black", console::PrintEnd::NextZone);
  screen.SetColor(0, 7);
  screen.PrintText("black on light grey", console::PrintEnd::EndLine);
  // Every foreground on every background.
  for (int background = 0; background < 8; ++background) {
    // Sixteen two-character samples take 32 columns, so each background fits on one row.
    for (int foreground = 0; foreground < 16; ++foreground) {
      screen.SetColor(foreground, background);
      screen.PrintText("Ab", console::PrintEnd::Adjacent);
    }
    screen.SetColor(7, 0);
    screen.PrintText("", console::PrintEnd::EndLine);
  }
  // Codes shown as glyphs rather than obeyed, and the upper half of the code page.
  std::string glyphs;
  for (int code :
       {0, 1, 2, 3, 4, 5, 6, 8, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 127}) {
    glyphs += static_cast<char>(code);
  }
  screen.PrintText(glyphs, console::PrintEnd::EndLine);
  std::string upper;
  // The counter is an int because a char could not reach 256; the 128 glyphs run past column 80
  // onto a second row.
  for (int code = 128; code < 256; ++code) upper += static_cast<char>(code);
  screen.PrintText(upper, console::PrintEnd::EndLine);
  screen.SetCursor(25, 1);
  screen.SetColor(15, 4);
  // 53 characters of text plus 27 marks fill exactly 80 columns, and Adjacent adds no line end
  // after the last one.
  screen.PrintText("The bottom row, white on red, up to the last column: " + std::string(27, '#'),
                   console::PrintEnd::Adjacent);
  screen.SetCursorShape(console::CursorShape::Hidden);
}

void Forty(console::TextScreen& screen) {
  screen.SetWidth(40);
  screen.SetColor(10, 5);
  screen.ClearScreen();
  // The first 40 characters end at "magenta,", so the other 28 wrap.
  screen.PrintText("Forty columns of light green on magenta, wrapping onto the next row.",
                   console::PrintEnd::EndLine);
  screen.PrintText("Type here", console::PrintEnd::Adjacent);
  screen.SetCursorShape(console::CursorShape::Underline);
}

void Scroll(console::TextScreen& screen) {
  screen.SetColor(2, 9);
  screen.SetCursor(25, 1);
  screen.PrintText("row 25 stays", console::PrintEnd::Adjacent);
  screen.SetCursor(1, 1);
  // Thirty lines exceed the 24 rows above row 25, which forces scrolling.
  for (int line = 1; line <= 30; ++line) {
    screen.PrintText("line", console::PrintEnd::Adjacent);
    screen.PrintNumber(static_cast<std::int16_t>(line), console::PrintEnd::EndLine);
  }
  screen.PrintText("last", console::PrintEnd::Adjacent);
  screen.SetCursorShape(console::CursorShape::HalfBlock);
}

void EightyAgain(console::TextScreen& screen) {
  screen.SetWidth(80);
  screen.PrintText("Eighty columns again, in the colours set before the switch.",
                   console::PrintEnd::EndLine);
  screen.SetCursorShape(console::CursorShape::Hidden);
}

}  // namespace

// A scene number outside 0 to 3 leaves the screen untouched.
void PaintScene(int scene, console::TextScreen& screen) {
  switch (scene) {
    case 0:
      Colours80(screen);
      break;
    case 1:
      Forty(screen);
      break;
    case 2:
      Scroll(screen);
      break;
    case 3:
      EightyAgain(screen);
      break;
    default:
      break;
  }
}

}  // namespace painter
