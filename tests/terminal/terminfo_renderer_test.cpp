// The renderer with the descriptions of real terminals from the terminfo database, and what the
// environment (COLORTERM, NO_COLOR, WORDGAMES_PLAIN, the locale) makes of them.

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "keys/key_decoder.hpp"
#include "render/terminal_renderer.hpp"
#include "support/frame_check.hpp"
#include "support/sgr_parameters.hpp"
#include "support/vterm_screen.hpp"
#include "terminal/terminal_description.hpp"
#include "terminal/terminal_session.hpp"

namespace {

using console::CursorShape;
using console::Frame;
using console::RenderFrame;
using console::TerminalCapabilities;
using console::TerminalSize;
using support::SgrParameters;

// Renders frames with capabilities read from terminfo or adjusted by environment values, and
// checks the bytes sent. Some tests compare exact bytes or look for sequences a terminal must not
// get; the parameterised one also feeds the bytes to an emulated terminal and compares its screen
// with the frame. The later tests set TERM, WORDGAMES_PLAIN or LC_ALL for the whole process, ask
// for a description and then put TERM and LC_ALL back, so the order of setting, describing and
// restoring matters.
Frame Sample(int width) {
  Frame frame;
  frame.width = width;
  for (int row = 1; row <= Frame::kRows; ++row) {
    for (int column = 1; column <= width; ++column) {
      // Codes stay within 32 to 126, and as 37 is odd, any 256 cells in a row take every attribute
      // once. At width 80, row 2 column 1 has i = 80: code 112, a p, and attribute 2960 mod 256 =
      // 0x90.
      const int i = (row - 1) * width + (column - 1);
      frame.At(row, column) = {static_cast<std::uint8_t>(32 + i % 95),
                               static_cast<std::uint8_t>(i * 37)};
    }
  }
  frame.cursor_row = 12;
  frame.cursor_column = 7;
  frame.cursor_shape = CursorShape::Underline;
  return frame;
}

// What a terminfo entry is expected to offer; colours is 0 for a terminal that draws none.
struct Entry {
  const char* term;
  bool alternate_screen;
  bool cursor_shapes;
  int colours;
};

class TerminfoRenderer : public ::testing::TestWithParam<Entry> {};

TEST_P(TerminfoRenderer, SendsOnlyWhatTheEntryHasAndShowsTheModel) {
  const Entry& entry = GetParam();
  const auto description = console::ReadTerminfo(entry.term);
  ASSERT_TRUE(description) << entry.term << " is not in the terminfo database";
  const TerminalCapabilities& capabilities = description->capabilities;
  EXPECT_TRUE(description->addressable);
  EXPECT_EQ(!capabilities.enter_screen.empty(), entry.alternate_screen);
  EXPECT_EQ(!capabilities.cursor_underline.empty(), entry.cursor_shapes);
  EXPECT_EQ(capabilities.colours, entry.colours);
  // None of the listed entries claims truecolor by itself; that takes COLORTERM or another entry.
  EXPECT_FALSE(capabilities.truecolor);

  const Frame first = Sample(80);
  // One cell and the cursor's shape differ, so the second rendering has only these changes to
  // send.
  Frame second = first;
  second.At(3, 9) = {'Q', 0x9C};
  second.cursor_shape = CursorShape::HalfBlock;
  // In the order a terminal would get them: the takeover, a whole frame with no earlier one to
  // build on, then the changes.
  const std::string bytes = console::TakeoverBytes(capabilities) +
                            RenderFrame(nullptr, first, capabilities, TerminalSize{80, 25}) +
                            RenderFrame(&first, second, capabilities, TerminalSize{80, 25});
  if (!entry.alternate_screen) {
    EXPECT_EQ(bytes.find("\x1b[?1049"), std::string::npos);
  }
  if (!entry.cursor_shapes) {
    // A cursor shape sequence ends in a space and q. The text cannot imitate it, as in Sample() a
    // space is followed by an exclamation mark.
    EXPECT_EQ(bytes.find(" q"), std::string::npos);
  }
  // Parameters 90 to 107 select bright colours and need 16; 30 to 49 select or reset the base
  // colours and need at least 8.
  for (int parameter : SgrParameters(bytes)) {
    if (entry.colours < 16) {
      EXPECT_FALSE(parameter >= 90 && parameter <= 107) << parameter;
    }
    if (entry.colours == 0) {
      EXPECT_FALSE(parameter >= 30 && parameter <= 49) << parameter;
    }
  }
  const std::string restore = console::RestoreBytes(capabilities);
  if (entry.cursor_shapes) {
    EXPECT_NE(restore.find(capabilities.cursor_shape_reset), std::string::npos);
  }
  // The shape is reset with the entry's own sequence, not with a fixed one of parameter 0.
  EXPECT_EQ(restore.find("\x1b[0 q"), std::string::npos);

  // Rows come first here, while TerminalSize takes the columns first.
  support::VTermScreen terminal(25, 80);
  terminal.Feed(bytes);
  // The screen is held against the second frame, and the capabilities go along because an entry
  // with fewer colours cannot show every attribute as it is.
  EXPECT_TRUE(support::TerminalShows(terminal, second, capabilities));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TerminfoRenderer,
    ::testing::Values(Entry{"xterm-256color", true, true, 16}, Entry{"xterm", true, true, 8},
                      Entry{"screen", true, false, 8}, Entry{"screen-256color", true, false, 16},
                      Entry{"tmux-256color", true, true, 16}, Entry{"linux", false, false, 8},
                      Entry{"vt100", false, false, 0}),
    [](const auto& test) {
      // Test names take no hyphen, so xterm-256color becomes xterm_256color.
      std::string name = test.param.term;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

// Two different outcomes: dumb is found but not addressable, an unknown name gives no description
// at all.
TEST(TerminfoDescription, DumbTerminalCannotPlaceTheCursor) {
  const auto dumb = console::ReadTerminfo("dumb");
  ASSERT_TRUE(dumb);
  EXPECT_FALSE(dumb->addressable);
  EXPECT_FALSE(console::ReadTerminfo("no-such-terminal-anywhere"));
}

TEST(TerminfoDescription, EightColourBrightForegroundIsBoldOnTheBaseColour) {
  const auto linux_console = console::ReadTerminfo("linux");
  ASSERT_TRUE(linux_console);
  Frame before;
  Frame after = before;
  after.At(1, 1) = {'x', 0x1E};  // yellow on blue
  after.At(1, 2) = {'y', 0x16};  // brown on blue: bold off again
  // Foreground 14 is 6 with the bright bit, sent as 33 with bold, and background 1 is 44. The
  // second cell has foreground 6 on the same background, so only bold goes off, and it needs no
  // cursor move as it follows the first.
  EXPECT_EQ(RenderFrame(&before, after, linux_console->capabilities),
            "\x1b[H\x1b[0m\x0f\x1b[33;44;1mx\x1b[22my");  // its sgr0 ends with SI
}

TEST(ColourEnvironment, TruecolorOnlyWhereTheTerminalDrawsIt) {
  // A null colorterm stands for an unset variable; described says whether the entry itself
  // announces truecolor.
  struct Case {
    const char* term;
    const char* colorterm;
    bool described;
    bool truecolor;
    int colours = 16;  // of the entry
  };
  // Only the values truecolor and 24bit count. Under screen and tmux names they are not enough,
  // though tmux gets truecolor when its entry has it; 8 colours do not stand in the way, 0 colours
  // do.
  const Case cases[] = {
      {"xterm-256color", "truecolor", false, true}, {"xterm-256color", "24bit", false, true},
      {"xterm-256color", "yes", false, false},      {"xterm-256color", "", false, false},
      {"xterm-256color", nullptr, false, false},    {"screen", "truecolor", false, false},
      {"screen-256color", "24bit", false, false},   {"tmux-256color", "truecolor", false, false},
      {"tmux-256color", "truecolor", true, true},   {"xterm-direct", nullptr, true, true},
      {"xterm", "truecolor", false, true, 8},       {"vt100", "truecolor", false, false, 0},
      {"vt100", "24bit", false, false, 0},
  };
  for (const Case& c : cases) {
    TerminalCapabilities capabilities;
    capabilities.colours = c.colours;
    console::ApplyColourEnvironment(capabilities, c.described, {c.term, c.colorterm, nullptr});
    EXPECT_EQ(capabilities.truecolor, c.truecolor)
        << c.term << " " << (c.colorterm ? c.colorterm : "unset");
  }
}

// The entry as terminfo has it: vt100 draws no colour whatever COLORTERM says.
TEST(ColourEnvironment, ColortermAddsNoColourToAnEntryWithout) {
  auto vt100 = console::ReadTerminfo("vt100");
  ASSERT_TRUE(vt100);
  TerminalCapabilities& capabilities = vt100->capabilities;
  console::ApplyColourEnvironment(capabilities, capabilities.truecolor,
                                  {"vt100", "truecolor", nullptr});
  Frame before;
  Frame after = before;
  after.At(1, 1) = {'x', 0x1E};  // yellow on blue
  after.At(1, 2) = {'y', 0x70};  // black on light grey: reversed
  const std::string bytes = RenderFrame(&before, after, capabilities);
  for (int parameter : SgrParameters(bytes)) {
    EXPECT_FALSE((parameter >= 30 && parameter <= 49) || (parameter >= 90 && parameter <= 107))
        << parameter;
  }
  // Without this an empty rendering would pass the loop above.
  EXPECT_NE(bytes.find('x'), std::string::npos);
}

TEST(ColourEnvironment, NoColorLeavesColourOutAndReversesTheLightBackgrounds) {
  TerminalCapabilities capabilities;
  console::ApplyColourEnvironment(capabilities, true, {"xterm-256color", "truecolor", ""});
  EXPECT_EQ(capabilities.colours, 16) << "an empty NO_COLOR asks for nothing";
  // The same capabilities again: a NO_COLOR with a value beats both the entry's truecolor and
  // COLORTERM.
  console::ApplyColourEnvironment(capabilities, true, {"xterm-256color", "truecolor", "1"});
  EXPECT_EQ(capabilities.colours, 0);
  EXPECT_FALSE(capabilities.truecolor);

  Frame before;
  Frame after = before;
  for (int c = 1; c <= 10; ++c) after.At(2, c) = {'m', 0x70};  // the menu's bar: black on grey
  after.At(2, 11) = {'n', 0x07};
  after.At(2, 12) = {'b', 0x9E};  // blinking yellow on blue
  const std::string bytes = RenderFrame(&before, after, capabilities);
  for (int parameter : SgrParameters(bytes)) {
    EXPECT_FALSE((parameter >= 30 && parameter <= 49) || (parameter >= 90 && parameter <= 107))
        << parameter;
  }
  // The first m closes the sequence and the ten after it are the bar. Then reverse goes off for n,
  // and b keeps only its blinking: neither its colours nor bold for the bright yellow are sent.
  EXPECT_EQ(bytes, "\x1b[2H\x1b[0;7mmmmmmmmmmm\x1b[27mn\x1b[5mb");
}

TEST(PlainMode, WordgamesPlainForcesItOnAnyTerminal) {
  const char* saved_term = std::getenv("TERM");
  // A copy, as the calls below replace the variable; afterwards saved_term only tells whether it
  // was set.
  const std::string term = saved_term ? saved_term : "";
  setenv("TERM", "xterm-256color", 1);
  unsetenv("WORDGAMES_PLAIN");
  EXPECT_TRUE(console::DescribeTerminal().addressable);
  // The value 0 does not force plain mode; being set is not enough.
  setenv("WORDGAMES_PLAIN", "0", 1);
  EXPECT_TRUE(console::DescribeTerminal().addressable);
  setenv("WORDGAMES_PLAIN", "1", 1);
  EXPECT_FALSE(console::DescribeTerminal().addressable);
  unsetenv("WORDGAMES_PLAIN");
  setenv("TERM", "dumb", 1);
  EXPECT_FALSE(console::DescribeTerminal().addressable);
  // No TERM at all counts as plain, whereas a name that terminfo lacks, below, does not.
  unsetenv("TERM");
  EXPECT_FALSE(console::DescribeTerminal().addressable);
  setenv("TERM", "no-such-terminal-anywhere", 1);
  EXPECT_TRUE(console::DescribeTerminal().addressable) << "the built-in description";
  if (saved_term) {
    setenv("TERM", term.c_str(), 1);
  } else {
    unsetenv("TERM");
  }
}

TEST(EightBitLocale, BytesDecodeThroughTheLocaleAndGlyphsUseIt) {
  const char* saved = std::getenv("LC_ALL");
  const std::string saved_value = saved ? saved : "";
  setenv("LC_ALL", "de_DE.ISO-8859-1", 1);
  // Taken while LC_ALL still names the locale; the tables stay in the description after the
  // variable is put back.
  const console::TerminalDescription description = console::DescribeTerminal();
  if (saved) {
    setenv("LC_ALL", saved_value.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  // Describing the terminal may have loaded the locale, and the tests after this one share the
  // process.
  std::setlocale(LC_CTYPE, "C");
  if (description.locale_characters.empty()) {
    GTEST_SKIP() << "no de_DE.ISO-8859-1 locale (make one with localedef -i de_DE -f ISO-8859-1 "
                    "de_DE.ISO-8859-1)";
  }
  EXPECT_EQ(description.locale_characters[0xE9], U'\u00E9');
  // Code page 437: 0x82 is é, 0x81 ü, 0x9C £; 0xC9 is a box corner Latin-1 lacks.
  const TerminalCapabilities& capabilities = description.capabilities;
  // The two tables run in opposite directions: locale_glyphs goes from a code page 437 code to the
  // locale's byte, locale_characters from a byte to its code point.
  EXPECT_EQ(capabilities.locale_glyphs[0x82], "\xE9");
  EXPECT_EQ(capabilities.locale_glyphs[0x81], "\xFC");
  EXPECT_EQ(capabilities.locale_glyphs[0x9C], "\xA3");
  EXPECT_EQ(capabilities.locale_glyphs[0xC9], "");

  console::KeyDecoder decoder(description.locale_characters);
  // Byte 0xE9 becomes U+00E9 and then code 0x82; 0xA4 becomes U+00A4, which has no code and yields
  // the unmappable key instead of being dropped.
  const auto keys = decoder.Feed("\xE9\xA4", console::KeyDecoder::Clock::now());
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], console::KeyEvent{0x82});      // é typed is é of code page 437
  EXPECT_EQ(keys[1].key, console::kKeyUnmappable);  // ¤ is not in it: the editor rings
}

// The description under LC_ALL (unset afterwards as before).
console::TerminalDescription DescribedIn(const char* locale) {
  const char* saved = std::getenv("LC_ALL");
  const std::string saved_value = saved ? saved : "";
  setenv("LC_ALL", locale, 1);
  // Described before LC_ALL is put back, or the caller's locale would be described instead.
  console::TerminalDescription description = console::DescribeTerminal();
  if (saved) {
    setenv("LC_ALL", saved_value.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  return description;
}

// C and POSIX are not loaded: their table is known. It is the C library's own, as the
// locale would give it.
TEST(AsciiLocale, TablesAreThoseOfTheCLibrarysCLocale) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  // An entry stays empty, or 0 in the other table, unless the conversion gives one printable
  // character of a single byte. Code 0x41 gives A in both.
  std::vector<std::string> glyphs(256);
  std::vector<char32_t> characters(256, 0);
  for (int code = 0; code < 256; ++code) {
    const auto point =
        static_cast<wchar_t>(console::Cp437CodePoint(static_cast<std::uint8_t>(code)));
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    if (std::wcrtomb(bytes, point, &state) == 1 && std::iswprint(static_cast<wint_t>(point))) {
      glyphs[static_cast<std::size_t>(code)] = std::string(bytes, 1);
    }
    const char byte = static_cast<char>(code);
    wchar_t character = 0;
    // A failed conversion leaves the state unspecified, so the next one starts from a fresh state.
    state = std::mbstate_t{};
    // mbrtowc returns 0 for the null byte and a huge value for a byte that is invalid or
    // incomplete, so comparing with 1 keeps both out.
    if (std::mbrtowc(&character, &byte, 1, &state) == 1 &&
        std::iswprint(static_cast<wint_t>(character))) {
      characters[static_cast<std::size_t>(code)] = static_cast<char32_t>(character);
    }
  }
  for (const char* name : {"C", "POSIX"}) {
    const console::TerminalDescription description = DescribedIn(name);
    EXPECT_FALSE(description.capabilities.utf8) << name;
    EXPECT_EQ(description.capabilities.locale_glyphs, glyphs) << name;
    EXPECT_EQ(description.locale_characters, characters) << name;
  }
}

// A UTF-8 name draws UTF-8 whether the system has that locale or not.
TEST(Utf8Locale, AnUninstalledUtf8NameDrawsUtf8) {
  for (const char* name : {"C.UTF-8", "xx_NOWHERE.UTF-8"}) {
    const console::TerminalDescription description = DescribedIn(name);
    EXPECT_TRUE(description.capabilities.utf8) << name;
    // With UTF-8 both tables are empty, unlike those of the C locale above, which have 256
    // entries.
    EXPECT_TRUE(description.capabilities.locale_glyphs.empty()) << name;
    EXPECT_TRUE(description.locale_characters.empty()) << name;
  }
}

}  // namespace
