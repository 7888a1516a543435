// Writes the page's tables as a JavaScript module, from the console's own definitions: the
// frame's layout the module hands over, the key codes and modifier bits the module takes, the
// PC palette, the cursor shapes and code page 437. The page draws its title screen before the
// module has arrived, so it cannot ask the module; a table built from the same headers cannot
// drift from it.
//   page_tables > tables.js
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "console/cp437.hpp"
#include "console/key_event.hpp"
#include "file_kinds.hpp"
#include "screen/palette.hpp"
#include "screen/text_screen.hpp"
#include "web_platform/page_frame.hpp"

namespace {

// One property of a printed object. The name is printed without quotes, so it must be a valid
// JavaScript identifier.
struct Named {
  const char* name;
  unsigned long value;
};

// Prints a comment line and then one exported, frozen object with its entries in the order given.
// The comment must stay on one line, as only its start is marked as a comment.
void PrintObject(const char* comment, const char* name, const Named* entries, std::size_t count,
                 bool hex) {
  std::printf("// %s\nexport const %s = Object.freeze({\n", comment, name);
  for (std::size_t i = 0; i < count; ++i) {
    // Both formats take a string and an unsigned long, so one list of arguments serves either; the
    // type of Named::value has to match them.
    std::printf(hex ? "  %s: 0x%lx,\n" : "  %s: %lu,\n", entries[i].name, entries[i].value);
  }
  std::printf("});\n");
}

// A code point as a JavaScript string escape, so that the file is plain ASCII.
std::string Escaped(char32_t code_point) {
  char text[16];
  if (code_point >= 0x20 && code_point < 0x7F && code_point != '\\' && code_point != '\'') {
    return std::string(1, static_cast<char>(code_point));
  }
  std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(code_point));
  return text;
}

}  // namespace

// Writes the whole module to standard output, one export after another; the exported names and
// property names are what the page's scripts import.
int main() {
  using console::PageFrame;
  using console::TextScreen;
  std::printf(
      "// Made at build time by web/page_tables.cpp from the console's headers: not to be "
      "edited.\n");

  const Named screen[] = {
      {"rows", TextScreen::kRows},
      {"columns", TextScreen::kMaxWidth},
  };
  PrintObject("The text screen's size (a 40-column screen uses the first 40 columns).", "SCREEN",
              screen, std::size(screen), false);

  // A cell lies at cells + row * rowBytes + column * cellBytes. The numbers are those of the
  // compiler that builds this program, so they fit the module only while both lay PageFrame out
  // alike.
  const Named frame[] = {
      {"size", sizeof(PageFrame)},
      {"width", offsetof(PageFrame, width)},
      {"border", offsetof(PageFrame, border)},
      {"cursorRow", offsetof(PageFrame, cursor_row)},
      {"cursorColumn", offsetof(PageFrame, cursor_column)},
      {"cursorShape", offsetof(PageFrame, cursor_shape)},
      {"version", offsetof(PageFrame, version)},
      {"cells", offsetof(PageFrame, cells)},
      {"rowBytes", sizeof(PageFrame::cells[0])},
      {"cellBytes", sizeof(PageFrame::cells[0][0])},
  };
  PrintObject(
      "Byte offsets in the frame the module hands over (32-bit values, then the cells: "
      "code and colour byte each).",
      "FRAME", frame, std::size(frame), false);

  // An enum class does not turn into a number by itself, hence the casts.
  const Named cursor[] = {
      {"hidden", static_cast<unsigned long>(console::CursorShape::Hidden)},
      {"underline", static_cast<unsigned long>(console::CursorShape::Underline)},
      {"halfBlock", static_cast<unsigned long>(console::CursorShape::HalfBlock)},
  };
  PrintObject("The frame's cursor shapes.", "CURSOR", cursor, std::size(cursor), false);

  // Of the function keys only the first and the last are listed; the page reaches F2 to F11 by
  // counting from f1, so their codes must stay consecutive.
  const Named keys[] = {
      {"up", console::kKeyUp},
      {"down", console::kKeyDown},
      {"left", console::kKeyLeft},
      {"right", console::kKeyRight},
      {"home", console::kKeyHome},
      {"end", console::kKeyEnd},
      {"insert", console::kKeyInsert},
      {"delete", console::kKeyDelete},
      {"pageUp", console::kKeyPageUp},
      {"pageDown", console::kKeyPageDown},
      {"backspace", console::kKeyBackspace},
      {"shiftTab", console::kKeyShiftTab},
      {"keypad5", console::kKeyKeypad5},
      {"f1", console::kKeyF1},
      {"f12", console::kKeyF12},
      {"printScreen", console::kKeyPrintScreen},
      {"pause", console::kKeyPause},
      {"scrollLock", console::kKeyScrollLock},
      {"numLock", console::kKeyNumLock},
      {"capsLock", console::kKeyCapsLock},
  };
  PrintObject("The codes of keys that give no character (f1 + n - 1 is Fn).", "KEY", keys,
              std::size(keys), true);

  const Named mods[] = {
      {"shift", console::kModShift},
      {"alt", console::kModAlt},
      {"ctrl", console::kModCtrl},
  };
  PrintObject("A key's modifier bits.", "MOD", mods, std::size(mods), false);

  std::printf(
      "// The PC's 16 colours as [red, green, blue].\nexport const PALETTE = Object.freeze([\n");
  // Printed in the palette's own order, so an index into PALETTE is the same as one into kPalette.
  for (const console::Rgb& rgb : console::kPalette) {
    std::printf("  [0x%02x, 0x%02x, 0x%02x],\n", rgb.r, rgb.g, rgb.b);
  }
  std::printf("]);\n");

  std::printf(
      "// The character of each code page 437 glyph, byte 0 to 255.\nexport const CP437 = '");
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
  // end.
  for (int code = 0; code < 256; ++code) {
    // Each character comes out as one JavaScript string unit, so CP437[code] is the character of
    // that byte. The nothing-but-order layout means no entry may be left out.
    std::printf("%s", Escaped(console::Cp437CodePoint(static_cast<std::uint8_t>(code))).c_str());
  }
  std::printf("';\n");

  std::printf(
      "// The suffixes of the files of one's own the menu lists, of every kind.\n"
      "export const OWN_FILE_SUFFIXES = Object.freeze([");
  // Empty before the first suffix and a comma after it, so the list has no comma at either end.
  const char* separator = "";
  for (const launcher::FileKind& kind : launcher::FileKinds()) {
    // The length is passed along because the suffix is printed by its size, not up to a closing
    // zero. It is not escaped, so it must hold no quote or backslash.
    std::printf("%s'%.*s'", separator, static_cast<int>(kind.suffix.size()), kind.suffix.data());
    separator = ", ";
  }
  std::printf("]);\n");
  // Output may still wait in the buffer, and a failed write, as on a full disk, can show only
  // here; the exit code of 1 tells the build.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
