// The plain line mode's output on a terminal: code page 437 bytes in, the glyphs as the
// locale encodes them out, and no control byte but the line ends and the bell.
#include "render/plain_terminal_output.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "render/terminal_capabilities.hpp"

namespace console {
namespace {

using namespace std::string_literals;

class RecordingWriter final : public ByteWriter {
 public:
  void Write(std::string_view bytes) override { written.append(bytes); }
  void Flush() override { ++flushes; }
  std::string written;
  int flushes = 0;
};

TerminalCapabilities Utf8() {
  return TerminalCapabilities{};
}

TerminalCapabilities Ascii() {
  TerminalCapabilities capabilities;
  capabilities.utf8 = false;
  return capabilities;
}

// ISO 8859-1 has the no-break space and the e acute, but no box drawing or arrows.
TerminalCapabilities Latin1() {
  TerminalCapabilities capabilities = Ascii();
  capabilities.locale_glyphs.assign(256, "");
  for (int code = 32; code < 127; ++code)
    capabilities.locale_glyphs[code] = std::string(1, static_cast<char>(code));
  capabilities.locale_glyphs[0x82] = "\xE9";  // é
  capabilities.locale_glyphs[0xFF] = "\xA0";  // no-break space
  return capabilities;
}

struct Case {
  const char* what;
  TerminalCapabilities capabilities;
  std::string in;
  std::string out;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class PlainTerminalOutputCases : public ::testing::TestWithParam<Case> {};

TEST_P(PlainTerminalOutputCases, WritesTheGlyphsForTheLocale) {
  RecordingWriter terminal;
  const Case& c = GetParam();
  PlainTerminalOutput output(terminal, c.capabilities);
  output.Write(c.in);
  EXPECT_EQ(terminal.written, c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, PlainTerminalOutputCases,
    ::testing::Values(
        Case{"utf8_box", Utf8(), "\xC9\xCD\xBB\r\n\xBA", "╔═╗\r\n║"},
        Case{"utf8_arrow_and_controls", Utf8(), "\x10 1\x00\x7F\x1B"s, "► 1 ⌂←"},
        Case{"utf8_text", Utf8(), "caf\x82 \xFF!", "café \u00A0!"},
        Case{"bell_and_line_ends_stay", Utf8(), "a\ab\rc\nd", "a\ab\rc\nd"},
        Case{"tab_to_the_next_stop", Utf8(), "ab\tc\r\n\tx\r\n1234567\t9",
             "ab      c\r\n        x\r\n1234567 9"},
        Case{"vertical_tab_and_form_feed_as_new_lines", Utf8(), "a\vb\fc", "a\r\nb\r\nc"},
        Case{"ascii_stand_ins", Ascii(), "\xC9\xCD\xBB \x10 1", "+-+ > 1"},
        Case{"latin1_own_glyphs_else_stand_ins", Latin1(), "caf\x82\xFF\xC9\x10", "caf\xE9\xA0+>"}),
    [](const auto& test) { return std::string(test.param.what); });

// Whatever goes in, nothing but CR, LF and BEL below 32 (and no DEL) comes out.
TEST(PlainTerminalOutput, NoControlByteButLineEndsAndBell) {
  std::string every_byte;
  for (int code = 0; code < 256; ++code) every_byte += static_cast<char>(code);
  for (const TerminalCapabilities& capabilities : {Utf8(), Ascii(), Latin1()}) {
    RecordingWriter terminal;
    PlainTerminalOutput output(terminal, capabilities);
    output.Write(every_byte);
    for (char byte : terminal.written) {
      const auto code = static_cast<unsigned char>(byte);
      EXPECT_TRUE(code >= 32 || code == '\r' || code == '\n' || code == '\a') << int{code};
      EXPECT_NE(code, 0x7F);
    }
  }
}

TEST(PlainTerminalOutput, FlushReachesTheTerminal) {
  RecordingWriter terminal;
  PlainTerminalOutput output(terminal, Utf8());
  output.Flush();
  EXPECT_EQ(terminal.flushes, 1);
}

}  // namespace
}  // namespace console
