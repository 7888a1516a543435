#include "terminal_output_check.hpp"

#include <gtest/gtest.h>

namespace soak {
namespace {

TEST(TerminalOutputCheck, TakesWhatARendererWrites) {
  const char* const outputs[] = {
      "\x1b[?1049h\x1b[?25l\x1b[?7l",
      "\x1b[0m\x1b[H\x1b[2J\x1b[1;1H\x1b[97;44mHello\x1b[C\xe2\x96\xba\r\n\a",
      "\x1b[4 q\x1b[?25h\x1b(B\x1b[m\x1b[38;2;170;85;0m\xc3\xa9",
      "\b \b",                  // Backspace echoed with the terminal's step left
      "\x1bP$q q\x1b\\\x1b[c",  // the start's status requests
      "",
  };
  for (const char* output : outputs) {
    EXPECT_EQ(FirstForeignByte(output), std::nullopt) << output;
  }
}

TEST(TerminalOutputCheck, FindsWhatNoRendererWrites) {
  struct Case {
    std::string output;
    std::size_t offset;
  };
  const Case cases[] = {
      {"ab\x03"
       "c",
       2},             // an echoed control key
      {"ok\x1b", 2},   // an escape cut short
      {"\x1b[12", 0},  // a sequence without its final byte
      {"x\x1bQ", 1},   // no sequence at all
      {"\xc3(", 0},    // broken UTF-8
      {"\xc2\x9b"
       "1m",
       0},                        // a C1 control
      {"\x7f", 0},                // delete
      {"x\x1bP$q q", 1},          // a status request without its end
      {"\x1bP$q\x07q\x1b\\", 0},  // a control inside one
      {"\xed\xa0\x80", 0},        // a surrogate
  };
  for (const Case& c : cases) {
    const auto fault = FirstForeignByte(c.output);
    ASSERT_TRUE(fault.has_value()) << ::testing::PrintToString(c.output);
    EXPECT_NE(fault->find("at byte " + std::to_string(c.offset) + ":"), std::string::npos)
        << *fault;
  }
}

}  // namespace
}  // namespace soak
