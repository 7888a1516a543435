#pragma once
// Code page 437: the glyph of every byte, and the byte of every character it has.

#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

// UTF-8 text of the glyph for a byte, graphic forms for 0 to 31 and 127 included
// (0 is a blank, 255 a no-break space).
std::string_view Cp437Glyph(std::uint8_t code);

// The Unicode code point of the glyph for a byte.
char32_t Cp437CodePoint(std::uint8_t code);

// A printable ASCII stand-in for a byte, for terminals that cannot show UTF-8.
char Cp437AsciiStandIn(std::uint8_t code);

// The byte whose glyph is this code point, if code page 437 has it. Control code points
// (below 32 and 127) are not glyphs and give no byte.
std::optional<std::uint8_t> Cp437FromCodePoint(char32_t code_point);

}  // namespace console
