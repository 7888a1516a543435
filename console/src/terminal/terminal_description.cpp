/*
 * Builds the description of the terminal from its terminfo entry first and the environment after
 * it. Sequences that take numbers are expanded with sample values and cut into the text around the
 * numbers, so that values can be put in later without the pattern. Colour variables are then laid
 * over what the entry says, and plain mode only withdraws the claim that the cursor can be placed.
 * The character tables come last, because they depend on the locale's character set.
 */
#include "terminal/terminal_description.hpp"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string_view>

#include "console/cp437.hpp"
#include "terminal/terminal_session.hpp"
#include "terminal/terminfo_entry.hpp"

namespace console {
namespace {

struct Number {
  std::size_t position, length;
  long value;
};

// Collects each run of decimal digits with its place, so that the text around it can be cut out; a
// minus sign is left in that text.
std::vector<Number> NumbersIn(const std::string& text) {
  std::vector<Number> numbers;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    numbers.push_back({i, end - i, std::strtol(text.substr(i, end - i).c_str(), nullptr, 10)});
    i = end;
  }
  return numbers;
}

// The decimal form of a one- or two-parameter string, checked against a second expansion; a
// form with anything else (binary parameters, arithmetic) is not present. `base` is what the
// callers' numbers count from: 1 for positions, which terminfo counts from 0, 0 for counts.
NumberedSequence Numbered(const TerminfoEntry& entry, const std::string& pattern, int parameters,
                          int base) {
  NumberedSequence sequence;
  if (pattern.empty()) return sequence;
  // Two different samples tell which parameter comes out first. A cup of ESC [ %i%p1%d ; %p2%d H
  // gives ESC [ 38 ; 54 H: 38 is 37 + 1, so the order is not swapped and the string counts from 1.
  // A first number of 53 or 54 would mean that the second parameter leads.
  const long a = 37, b = 53;
  const std::string sample = entry.Expand(pattern, a, b);
  const std::vector<Number> numbers = NumbersIn(sample);
  // A fixed number in the string makes one too many, and parameters sent as characters usually
  // leave too few: 37 + 32 and 53 + 32 come out as E and U, with no digits at all.
  if (static_cast<int>(numbers.size()) != parameters) return sequence;
  const long first = numbers[0].value;
  const bool swapped = parameters == 2 && first - b >= 0 && first - b <= 1;
  const long add = first - (swapped ? b : a);
  if (add < 0 || add > 1) return sequence;
  // With base 1 the caller's number already counts from 1, so a string that adds 1 itself needs
  // nothing more (1 - 1 = 0), and one that does not needs -1.
  sequence.add = static_cast<int>(add) - base;
  sequence.prefix = sample.substr(0, numbers[0].position);
  const std::size_t after_first = numbers[0].position + numbers[0].length;
  if (parameters == 2) {
    sequence.swapped = swapped;
    sequence.middle = sample.substr(after_first, numbers[1].position - after_first);
    sequence.suffix = sample.substr(numbers[1].position + numbers[1].length);
  } else {
    sequence.suffix = sample.substr(after_first);
  }
  sequence.present = true;
  // The offset was taken from the first number alone, so a second number with another offset is
  // caught here. The one-digit 8 also shows up a fixed width such as %2d, which 37 and 53 hide.
  const bool same = parameters == 2
                        ? sequence.With(8 + base, 71 + base) == entry.Expand(pattern, 8, 71)
                        : sequence.With(71 + base) == entry.Expand(pattern, 71);
  if (!same) return NumberedSequence{};
  return sequence;
}

bool StartsWith(const char* text, std::string_view prefix) {
  return text != nullptr && std::string_view(text).starts_with(prefix);
}

}  // namespace

std::optional<TerminalDescription> ReadTerminfo(const std::string& term) {
  const TerminfoEntry entry(term);
  if (!entry.Loaded()) return std::nullopt;

  TerminalDescription description;
  TerminalCapabilities& c = description.capabilities;
  const std::string cup = entry.String("cup");
  c.cursor_address = Numbered(entry, cup, 2, 1);
  // A cup that Numbered cannot take apart counts as none, so such a terminal is played in lines of
  // text.
  description.addressable = c.cursor_address.present;

  c.colours = 0;
  const int colours = entry.Number("colors");
  const std::string setaf = entry.String("setaf");
  const std::string setab = entry.String("setab");
  // Both setaf and setab are needed, or the terminal counts as having no colours. An entry with
  // 256 colours is used as 16, one with 8 to 15 as 8; backgrounds use the first 8 in either case.
  if (colours >= 8 && !setaf.empty() && !setab.empty()) {
    c.colours = colours >= 16 ? 16 : 8;
    for (int i = 0; i < c.colours; ++i)
      c.foreground[static_cast<std::size_t>(i)] = entry.Expand(setaf, i);
    for (int i = 0; i < 8; ++i) c.background[static_cast<std::size_t>(i)] = entry.Expand(setab, i);
  }
  c.truecolor = entry.Flag("RGB") || entry.Flag("Tc");
  c.reset_attributes = entry.String("sgr0");
  c.bold = entry.String("bold");
  c.blink = entry.String("blink");
  c.reverse = entry.String("rev");
  // terminfo has no "attribute off" strings; ECMA-48 terminals (whose bold is CSI 1 m) end
  // each attribute with its own code, the others only through sgr0.
  c.bold_off = c.bold == "\x1b[1m" ? "\x1b[22m" : "";
  c.blink_off = c.blink == "\x1b[5m" ? "\x1b[25m" : "";
  c.reverse_off = c.reverse == "\x1b[7m" ? "\x1b[27m" : "";

  c.enter_screen = entry.String("smcup");
  c.exit_screen = entry.String("rmcup");
  c.hide_cursor = entry.String("civis");
  c.show_cursor = entry.String("cnorm");
  const std::string shape = entry.String("Ss");
  if (!shape.empty()) {
    c.cursor_underline = entry.Expand(shape, 4);
    c.cursor_block = entry.Expand(shape, 2);
    c.cursor_shape_reset = entry.String("Se");
    c.cursor_shape = Numbered(entry, shape, 1, 0);
    // An entry with Ss but no Se goes back to the default through shape 0.
    if (c.cursor_shape_reset.empty()) c.cursor_shape_reset = entry.Expand(shape, 0);
  } else {
    // A new description starts with the built-in xterm values, which would otherwise stay for a
    // terminal that has no Ss.
    c.cursor_underline.clear();
    c.cursor_block.clear();
    c.cursor_shape_reset.clear();
    c.cursor_shape = NumberedSequence{};
  }
  c.autowrap_off = entry.String("rmam");
  c.autowrap_on = entry.String("smam");
  c.cursor_home = entry.String("home");
  c.cursor_forward = Numbered(entry, entry.String("cuf"), 1, 0);
  c.cursor_right = entry.String("cuf1");
  c.cursor_backward = Numbered(entry, entry.String("cub"), 1, 0);
  c.cursor_left = entry.String("cub1");
  c.carriage_return = entry.String("cr");
  c.cursor_down = entry.String("cud1");
  const std::string next_line = entry.String("nel");
  // Without nel the line end is put together from cr and ind, for example \r and \n; CR LF stands
  // in when the entry has none of the three.
  c.newline = !next_line.empty() ? next_line : c.carriage_return + entry.String("ind");
  if (c.newline.empty()) c.newline = "\r\n";
  c.clear_screen = entry.String("clear");
  c.erase_line = entry.String("el");
  c.erase_below = entry.String("ed");
  c.erase_characters = Numbered(entry, entry.String("ech"), 1, 0);
  c.back_colour_erase = entry.Flag("bce");
  return description;
}

void ApplyColourEnvironment(TerminalCapabilities& capabilities, bool described_truecolor,
                            const ColourEnvironment& environment) {
  const std::string_view colorterm = environment.colorterm ? environment.colorterm : "";
  // Matched by prefix, so that names such as screen-256color and tmux-256color count too.
  const bool multiplexer =
      StartsWith(environment.term, "screen") || StartsWith(environment.term, "tmux");
  const bool says_truecolor = colorterm == "truecolor" || colorterm == "24bit";
  // COLORTERM speaks for the emulator in front of a colour entry: an entry without colours
  // (vt100) is taken at its word, since its terminal may draw none at all.
  capabilities.truecolor =
      described_truecolor || (says_truecolor && !multiplexer && capabilities.colours > 0);
  // Comes last so that it overrides both the entry and COLORTERM; a NO_COLOR that is set but empty
  // changes nothing.
  if (environment.no_color != nullptr && environment.no_color[0] != '\0') {
    capabilities.truecolor = false;
    capabilities.colours = 0;
  }
}

bool PlainModeRequested() {
  const char* plain = std::getenv("WORDGAMES_PLAIN");
  // Only the exact value 1 counts; "true" or "01" does not.
  return plain != nullptr && std::string_view(plain) == "1";
}

TerminalDescription DescribeTerminal() {
  const char* term = std::getenv("TERM");
  // An unknown TERM keeps this default and stays addressable; an unset or empty one keeps the
  // sequences but loses that flag.
  TerminalDescription description;
  if (term == nullptr || term[0] == '\0') {
    description.addressable = false;
  } else if (std::optional<TerminalDescription> known = ReadTerminfo(term)) {
    description = std::move(*known);
  }
  if (PlainModeRequested()) description.addressable = false;
  TerminalCapabilities& c = description.capabilities;
  ApplyColourEnvironment(c, c.truecolor, {term, std::getenv("COLORTERM"), std::getenv("NO_COLOR")});

  c.utf8 = LocaleIsUtf8();  // sets LC_CTYPE from the environment where the name does not tell
  // A multibyte character set other than UTF-8 takes neither branch, and locale_characters stays
  // empty.
  if (!c.utf8 && NamedLocale() == LocaleName::kAscii) {
    // The C locale's table, known without loading it: ASCII's printable characters.
    c.locale_glyphs.assign(256, "");
    description.locale_characters.assign(256, 0);
    for (int code = 0; code < 256; ++code) {
      const char32_t point = Cp437CodePoint(static_cast<std::uint8_t>(code));
      if (point >= 0x20 && point < 0x7F) {
        c.locale_glyphs[static_cast<std::size_t>(code)] = std::string(1, static_cast<char>(point));
      }
      if (code >= 0x20 && code < 0x7F) {
        description.locale_characters[static_cast<std::size_t>(code)] = static_cast<char32_t>(code);
      }
    }
  } else if (!c.utf8 && MB_CUR_MAX == 1) {
    // An 8-bit character set: its own glyphs where it has them, and its bytes decoded.
    c.locale_glyphs.assign(256, "");
    // The two tables run in opposite directions: glyphs are found by the screen's code page 437
    // code, characters by the keyboard's byte. In ISO-8859-1, é is code 0x82 on the screen, whose
    // glyph becomes the byte 0xE9, while the byte 0xE9 from the keyboard is decoded to é.
    description.locale_characters.assign(256, 0);
    for (int code = 0; code < 256; ++code) {
      char bytes[MB_LEN_MAX];
      std::mbstate_t state{};
      const std::size_t length = std::wcrtomb(
          bytes, static_cast<wchar_t>(Cp437CodePoint(static_cast<std::uint8_t>(code))), &state);
      // A character the locale lacks makes wcrtomb return (size_t)-1, so its glyph stays empty;
      // iswprint drops control characters, which do convert.
      if (length == 1 &&
          std::iswprint(static_cast<wint_t>(Cp437CodePoint(static_cast<std::uint8_t>(code))))) {
        c.locale_glyphs[static_cast<std::size_t>(code)] = std::string(bytes, 1);
      }
      const char byte = static_cast<char>(code);
      wchar_t character = 0;
      // A failed wcrtomb leaves the state unspecified, so the decoding starts from a fresh one.
      state = std::mbstate_t{};
      if (std::mbrtowc(&character, &byte, 1, &state) == 1 &&
          std::iswprint(static_cast<wint_t>(character))) {
        description.locale_characters[static_cast<std::size_t>(code)] =
            static_cast<char32_t>(character);
      }
    }
  }
  return description;
}

}  // namespace console
