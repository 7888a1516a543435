#include "console/terminal_line_writer.hpp"

#include <cstdint>
#include <string>

#include "console/cp437.hpp"

namespace console {
namespace {

// The codes below 32 that the screen obeys (bell, tab, line breaks, cursor moves) stay codes;
// the other ones are glyphs there, and so are 127 and everything above.
constexpr std::uint32_t kControls = (1u << 7) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 12) |
                                    (1u << 13) | (1u << 28) | (1u << 29) | (1u << 30) | (1u << 31);

bool IsText(std::uint8_t code) {
  if (code < 32) return (kControls >> code) & 1u;
  return code < 127;
}

}  // namespace

void TerminalLineWriter::Write(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (IsText(code)) {
      text += byte;
    } else if (capabilities_.utf8) {
      text += Cp437Glyph(code);
    } else if (code < capabilities_.locale_glyphs.size() &&
               !capabilities_.locale_glyphs[code].empty()) {
      text += capabilities_.locale_glyphs[code];
    } else {
      text += Cp437AsciiStandIn(code);
    }
  }
  out_.Write(text);
}

}  // namespace console
