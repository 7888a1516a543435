/*
 * Splits a file into lines and decodes each from UTF-8 to code page 437, adding problems on the
 * way. TextLines::Next cuts off a line and Decode fills its bytes, one for each character or
 * undecodable byte. TextLine::SourceOf goes the other way, from columns back to the file's own
 * bytes, by walking the source with the same decoder. The lines view the bytes given to the
 * constructor, which must outlive them.
 */
#include "text_file/text_lines.hpp"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "console/cp437.hpp"

namespace text_file {
namespace {

struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;  // bytes taken; 0 when the bytes are no UTF-8 character
};

// One character at `at`, refusing overlong forms, surrogates and values beyond U+10FFFF as the
// UTF-8 standard does.
CodePoint DecodeOne(std::string_view bytes, std::size_t at) {
  // Goes through an unsigned byte, because char may be signed and the range tests below would then
  // fail.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  // C0 and C1 are left out, as they could only begin overlong forms of ASCII; `smallest` catches
  // the overlong forms of the longer lengths.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return {};
  }
  // A character cut off by the end of the text is refused before its missing bytes are read.
  if (bytes.size() - at < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    // Each following byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

// Bytes of `source` that one character of the decoded line stands for.
std::size_t CharacterLength(std::string_view source, std::size_t at) {
  const std::size_t length = DecodeOne(source, at).length;
  // A byte that does not decode counts as one character, matching the one '?' that Decode writes
  // for it. SourceOf would drift from the columns if the two differed.
  return length == 0 ? 1 : length;
}

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

bool IsControl(char32_t value) {
  return value < 0x20 || value == 0x7F || (value >= 0x80 && value < 0xA0);
}

// The character as an author sees it in the editor, for a message.
std::string Shown(std::string_view utf8, char32_t value) {
  const std::string code = "U+" + Hex(static_cast<unsigned>(value), 4);
  // A control character has no visible form to quote, so its code stands alone.
  if (IsControl(value)) return code;
  return "'" + std::string(utf8) + "' (" + code + ")";
}

// A run of bytes that are not UTF-8, its first four bytes shown.
std::string NotUtf8(std::string_view run) {
  std::string shown;
  for (std::size_t i = 0; i < run.size() && i < 4; ++i) {
    shown += (shown.empty() ? "" : " ") + Hex(static_cast<std::uint8_t>(run[i]), 2);
  }
  if (run.size() > 4) shown += " ...";
  return run.size() == 1 ? "not UTF-8: the byte " + shown +
                               " is not part of a character; save the file as UTF-8"
                         : "not UTF-8: the bytes " + shown +
                               " are not part of a character; save the file as UTF-8";
}

}  // namespace

std::string_view TextLine::SourceOf(std::size_t from, std::size_t to) const {
  const auto offset_of = [&](std::size_t index) {
    // Asking for an earlier character than last time starts the walk again from the line's start.
    // An index past the last character stops at the end of the source.
    if (index < walked_index_) walked_index_ = walked_offset_ = 0;
    while (walked_index_ < index && walked_offset_ < source.size()) {
      walked_offset_ += CharacterLength(source, walked_offset_);
      ++walked_index_;
    }
    return walked_offset_;
  };
  // The order matters: `begin` is walked to first and `end` carries on from there. `to` must not
  // be less than `from`, or the length wraps round.
  const std::size_t begin = offset_of(from);
  const std::size_t end = offset_of(to);
  return source.substr(begin, end - begin);
}

std::optional<Problem> TooLarge(std::string_view bytes, std::string_view kind) {
  if (bytes.size() <= kMaxFileBytes) return std::nullopt;
  return Problem{1, 1,
                 "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB; " +
                     std::string(kind) + " is much shorter"};
}

TextLines::TextLines(std::string_view bytes, ProblemList& problems)
    : rest_(bytes), problems_(problems) {
  // The mark goes before any line is cut, so it takes up no column in the first line.
  if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
  // A single line feed anywhere in the file keeps '\n' as the separator, so this case needs a file
  // without one.
  if (rest_.find('\n') == std::string_view::npos && rest_.find('\r') != std::string_view::npos) {
    separator_ = '\r';
    problems_.Add(1, 0,
                  "the lines end with carriage returns alone (old Mac line ends); save the file "
                  "with line feeds (Unix) or carriage return and line feed (Windows)");
  }
}

bool TextLines::Next(TextLine& line) {
  // Set once the text without a further separator has been taken. An empty file still gives one
  // empty line, as number_ is 0 then, while "a\n" gives one line and not two.
  if (done_) return false;
  const std::size_t end = rest_.find(separator_);
  std::string_view text = rest_.substr(0, end);
  if (end == std::string_view::npos) {
    done_ = true;
    // The line end that ends the last line starts no line of its own.
    if (text.empty() && number_ > 0) return false;
  } else {
    rest_.remove_prefix(end + 1);
  }
  if (separator_ == '\n' && text.ends_with('\r')) text.remove_suffix(1);
  line.number = ++number_;
  line.source = text;
  line.bytes.clear();
  // The caller may pass the same TextLine each time; a walk left over from the previous line would
  // give wrong offsets in this one.
  line.walked_index_ = line.walked_offset_ = 0;
  Decode(text, line);
  return true;
}

void TextLines::Decode(std::string_view text, TextLine& line) {
  auto report = [&](std::string message) {
    // The size of the bytes so far is the index of the character being decoded, so a report has to
    // come before its '?' is appended.
    problems_.Add(line.number, line.bytes.size(), std::move(message));
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const CodePoint character = DecodeOne(text, at);
    if (character.length == 0) {
      // A run of bytes that are not UTF-8 is one problem, each byte one '?' on the screen.
      std::size_t run = at + 1;
      while (run < text.size() && DecodeOne(text, run).length == 0) ++run;
      report(NotUtf8(text.substr(at, run - at)));
      line.bytes.append(run - at, '?');
      at = run;
      continue;
    }
    const std::string_view utf8 = text.substr(at, character.length);
    at += character.length;
    // Tabs skip the code page lookup and stay in the line, where TabIn can find them.
    if (character.value == '\t') {
      line.bytes += '\t';
      continue;
    }
    const std::optional<std::uint8_t> code = console::Cp437FromCodePoint(character.value);
    if (!code) {
      // The control characters from U+0080 to U+009F are not caught here; without a code they get
      // the message below, with their code alone.
      if (character.value < 0x20 || character.value == 0x7F) {
        report("the control character " + Shown(utf8, character.value) +
               " cannot stand in a story");
      } else {
        report("the screen cannot show " + Shown(utf8, character.value));
      }
      line.bytes += '?';
      continue;
    }
    line.bytes += static_cast<char>(*code);
  }
}

std::string QuotedSource(std::string_view source) {
  std::string quoted;
  quoted.reserve(source.size());
  for (std::size_t at = 0; at < source.size();) {
    const CodePoint character = DecodeOne(source, at);
    if (character.length == 0) {
      // Bytes are written one by one here, without joining a run as Decode does, so that none is
      // lost from the quotation.
      quoted += "\\x" + Hex(static_cast<std::uint8_t>(source[at]), 2);
      ++at;
      continue;
    }
    const char32_t value = character.value;
    if (value == '\t') {
      quoted += "\\t";
    } else if (value == '\r') {
      quoted += "\\r";
    } else if (value < 0x20 || value == 0x7F) {
      quoted += "\\x" + Hex(static_cast<unsigned>(value), 2);
    } else if (IsControl(value)) {
      quoted += "\\u" + Hex(static_cast<unsigned>(value), 4);
    } else {
      quoted.append(source.substr(at, character.length));
    }
    at += character.length;
  }
  return quoted;
}

}  // namespace text_file
