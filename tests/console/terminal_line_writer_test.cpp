/*
 * Sends code page 437 bytes through the line writer into a string and compares the text for three
 * terminals: UTF-8, a locale with its own glyph table, and plain ASCII.
 */
#include "console/terminal_line_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.hpp"

namespace console {
namespace {

std::string Written(std::string_view bytes, const TerminalCapabilities& capabilities) {
  StringWriter out;
  TerminalLineWriter writer(out, capabilities);
  writer.Write(bytes);
  return out.Text();
}

TEST(TerminalLineWriter, GlyphsInTheTerminalsCharactersAndTheObeyedCodesAsCodes) {
  // A box corner, an e acute, the arrow for 16, escape's glyph, DEL's, a pound sign.
  const std::string codes = "\xC9\x82\x10\x1B\x7F\x9C";
  // Escape is missing here because it is drawn as a glyph, not passed on as a code.
  const std::string controls = "a\a\tb\r\n\x0B\x0C\x1C\x1D\x1E\x1F~";
  TerminalCapabilities utf8;
  EXPECT_EQ(Written(codes, utf8), "╔é►←⌂£");
  EXPECT_EQ(Written(controls, utf8), controls);

  TerminalCapabilities latin1{.utf8 = false};
  latin1.locale_glyphs.assign(256, "");
  latin1.locale_glyphs[0x82] = "\xE9";
  latin1.locale_glyphs[0x9C] = "\xA3";
  const std::string stand_ins = {Cp437AsciiStandIn(0xC9), '\xE9',
                                 Cp437AsciiStandIn(0x10), Cp437AsciiStandIn(0x1B),
                                 Cp437AsciiStandIn(0x7F), '\xA3'};
  EXPECT_EQ(Written(codes, latin1), stand_ins);
  EXPECT_EQ(Written(controls, latin1), controls);

  // With no glyph table at all, each code must still give exactly one printable character.
  const TerminalCapabilities ascii{.utf8 = false};
  const std::string shown = Written(codes, ascii);
  ASSERT_EQ(shown.size(), codes.size());
  for (char c : shown) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<int>(c);
}

}  // namespace
}  // namespace console
