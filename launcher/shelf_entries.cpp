/*
 * Builds the menu's lines about listed files in two encodings that must not be mixed. Entries are
 * code page 437, one byte a character, so they can be cut and padded by size. Messages stay UTF-8
 * and are cut by counting characters, so that no cut falls inside one. A file's state on the shelf
 * decides whether its entry is marked and whether it has a message.
 */
#include "shelf_entries.hpp"

#include <cstdint>

#include "console/cp437.hpp"

namespace launcher {
namespace {

// Cut to `width` characters with "..." at the end; `text` has one byte a character.
std::string Fitted(std::string text, std::size_t width) {
  if (text.size() > width) text = text.substr(0, width > 3 ? width - 3 : 0) + "...";
  return text;
}

// The UTF-8 text cut so that it takes at most `width` characters on the screen.
std::string FittedUtf8(const std::string& text, std::size_t width) {
  std::size_t characters = 0;
  std::size_t cut = text.size();
  std::size_t cut_for_dots = text.size();
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;  // a continuation
    // Notes where the dots would go before it is known that they are needed: at width 10, the
    // start of the 8th character. An 11th character then sets `cut`; with exactly 10 the text
    // comes back whole.
    if (characters == (width > 3 ? width - 3 : 0)) cut_for_dots = at;
    if (characters == width) {
      cut = at;
      break;
    }
    ++characters;
  }
  if (cut == text.size()) return text;
  return text.substr(0, cut_for_dots) + "...";
}

}  // namespace

std::string ScreenText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<std::uint8_t>(utf8[at]);
    std::size_t length = lead < 0x80    ? 1
                         : lead > 0xF4  ? 0
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC2 ? 2
                                        : 0;
    // The mask keeps the lead's own bits: for C3 A9, C3 & 1F is 3, and (3 << 6) | 29 gives the
    // code point E9.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = length != 0 && at + length <= utf8.size();
    for (std::size_t i = 1; valid && i < length; ++i) {
      const auto next = static_cast<std::uint8_t>(utf8[at + i]);
      valid = (next & 0xC0) == 0x80;
      value = (value << 6) | (next & 0x3F);
    }
    if (!valid) {
      text += '?';
      ++at;
      continue;
    }
    at += length;
    const std::optional<std::uint8_t> code = console::Cp437FromCodePoint(value);
    text += code ? static_cast<char>(*code) : '?';
  }
  return text;
}

std::string ListedText(const Shelf& shelf, int file) {
  std::string text(shelf.Listed(file));
  // The file name is UTF-8 and is converted before it joins the listed text, which goes in as it
  // is.
  if (shelf.ListedAlike(file)) text += " (" + ScreenText(shelf.FileName(file)) + ")";
  return text;
}

std::string ShelfEntryText(const Shelf& shelf, int file, std::size_t width) {
  // The file stands where the games' names do, after the blanks of the number column.
  std::string text = "    " + ListedText(shelf, file);
  const OwnFileState state = shelf.State(file);
  if (state == OwnFileState::Broken || state == OwnFileState::Unreadable) {
    text += "  (does not check)";
  }
  text = Fitted(text, width);
  // Pads a short entry with blanks to the full width.
  text.resize(width, ' ');
  return text;
}

std::vector<std::string> UnplayableMessage(const Shelf& shelf, int file, std::size_t width) {
  const OwnFileState state = shelf.State(file);
  if (state != OwnFileState::Broken && state != OwnFileState::Unreadable) return {};
  const std::string name(shelf.FileName(file));
  const std::string why =
      state == OwnFileState::Broken ? ": it does not check." : ": it cannot be read.";
  return {FittedUtf8("Cannot play " + name + why, width), FittedUtf8(shelf.Problem(file), width)};
}

std::vector<std::string> FittedMessage(std::vector<std::string> lines, std::size_t width) {
  for (std::string& line : lines) line = FittedUtf8(line, width);
  return lines;
}

}  // namespace launcher
