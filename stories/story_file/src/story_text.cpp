/*
 * Turns the UTF-8 bytes of a story file into numbered lines of CP437 bytes, with a list of what
 * could not be turned. DecodeStoryText cuts the text at line feeds and takes each line one
 * character at a time through DecodeOne and then Cp437FromCodePoint. A character that fails at
 * either stage leaves a '?' in its place, so decoding runs on to the end and one pass can tell of
 * problems on several lines.
 */
#include "stories/story_text.hpp"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "console/cp437.hpp"

namespace stories {
namespace {

struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;  // bytes taken; 0 when the bytes are no UTF-8 character
};

// One character at the start of `bytes`, refusing overlong forms, surrogates and values beyond
// U+10FFFF as the UTF-8 standard does.
CodePoint DecodeOne(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  // C0 and C1 could only begin overlong forms, and 80 to BF only continue a character, so none of
  // them counts as a lead.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return {};
  }
  if (bytes.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // E0 80 80 gives 0, below 0x800, and F4 90 80 80 gives 0x110000, so both are refused here though
  // their bytes have the right shape.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// The character as an author sees it in the editor, for a message.
std::string Shown(std::string_view utf8, char32_t value) {
  const std::string code = "U+" + Hex(static_cast<unsigned>(value), 4);
  if (value < 0x20 || value == 0x7F || (value >= 0x80 && value < 0xA0)) return code;
  return "'" + std::string(utf8) + "' (" + code + ")";
}

}  // namespace

DecodedText DecodeStoryText(std::string_view bytes) {
  DecodedText text;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  unsigned number = 1;
  while (true) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    TextLine decoded;
    decoded.number = number;
    bool reported = false;
    // Keeps only the first problem of a line. Each character or bad byte adds exactly one byte to
    // `decoded`, so its size plus 1 is the column in characters, as long as the report comes
    // before the '?' is added.
    auto report = [&](std::string message) {
      if (reported) return;
      reported = true;
      text.problems.push_back(
          {number, static_cast<unsigned>(decoded.bytes.size() + 1), std::move(message)});
    };
    std::size_t at = 0;
    while (at < line.size()) {
      const CodePoint character = DecodeOne(line.substr(at));
      if (character.length == 0) {
        report("not UTF-8: the byte " + Hex(static_cast<std::uint8_t>(line[at]), 2) +
               " is not part of a character; save the file as UTF-8");
        decoded.bytes += '?';
        // One byte only, so that a good character right after a stray byte is still read: E2 41
        // gives "?A".
        ++at;
        continue;
      }
      const std::string_view utf8 = line.substr(at, character.length);
      at += character.length;
      if (character.value == '\t') {
        decoded.bytes += '\t';
        continue;
      }
      const std::optional<std::uint8_t> code = console::Cp437FromCodePoint(character.value);
      if (!code) {
        if (character.value < 0x20 || character.value == 0x7F) {
          report("the control character " + Shown(utf8, character.value) +
                 " cannot stand in a story");
        } else {
          report("the screen cannot show " + Shown(utf8, character.value));
        }
        decoded.bytes += '?';
        continue;
      }
      decoded.bytes += static_cast<char>(*code);
    }
    text.lines.push_back(std::move(decoded));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
    ++number;
  }
  // The line feed that ends the last line starts no line of its own.
  if (text.lines.size() > 1 && text.lines.back().bytes.empty() && bytes.empty()) {
    // "a\n" comes out as one line; an empty file keeps its single empty line.
    text.lines.pop_back();
  }
  return text;
}

}  // namespace stories
