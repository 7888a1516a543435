/*
 * Turns a colour's name or number into 0 to 15, and a whole setting into a foreground and a
 * background. ReadColors splits the line at a lone "on" and looks up each half through
 * ColorByName. Positions stay indices into the whole line, so a problem lands on the half it is
 * about. A setting whose two halves are both colours is returned even when a problem was added
 * about the pair.
 */
#include "text_file/colours.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "text_file/setting_text.hpp"

namespace text_file {
namespace {

// A name's index is its colour number, so the order must stay as it is.
constexpr std::array<const char*, 16> kNames = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white"};

constexpr const char* kChoices =
    "; use black, blue, green, cyan, red, magenta, brown, light grey, dark grey, light blue, "
    "light green, light cyan, light red, light magenta, yellow, white or 0 to 15";

// The index of the word "on" that stands alone between blanks, from `from` on.
std::size_t WordOn(std::string_view text, std::size_t from) {
  const std::string lower = Lower(text);
  for (std::size_t at = lower.find("on", from); at != std::string::npos;
       at = lower.find("on", at + 1)) {
    // The size test comes first in the second half, so that lower[at + 2] is not read past the
    // end. The "on" in "bronze" is passed over, as an "r" stands before it.
    if ((at == 0 || IsBlank(lower[at - 1])) && (at + 2 == lower.size() || IsBlank(lower[at + 2]))) {
      return at;
    }
  }
  return std::string::npos;
}

void UnknownColour(const TextLine& line, std::size_t at, std::size_t length,
                   ProblemList& problems) {
  problems.Add(
      line.number, at,
      "unknown colour \"" + QuotedSource(line.SourceOf(at, at + length)) + "\"" + kChoices);
}

}  // namespace

std::optional<int> ColorByName(std::string_view text) {
  std::string name = Key(text);
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Both spellings have four letters, so the replacement leaves the length and the loop's index
    // valid.
    if (name.compare(i, 4, "gray") == 0) name.replace(i, 4, "grey");
  }
  for (int i = 0; i < 16; ++i) {
    if (name == kNames[static_cast<std::size_t>(i)]) return i;
  }
  // Two digits at most keep std::stoi within range: "07" gives 7, while "16" falls through to
  // nothing.
  if (!name.empty() && name.size() <= 2 &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int number = std::stoi(name);
    if (number < 16) return number;
  }
  return std::nullopt;
}

std::optional<Colors> ReadColors(const TextLine& line, std::size_t from, std::size_t end,
                                 ProblemList& problems) {
  const std::string_view text = std::string_view(line.bytes).substr(0, end);
  const std::size_t on = WordOn(text, from);
  if (on == std::string::npos) {
    problems.Add(line.number, from,
                 "write the colours as FOREGROUND on BACKGROUND, e.g. yellow on blue");
    return std::nullopt;
  }
  const std::string_view foreground = TrimEnd(text.substr(from, on - from));
  const std::size_t background_at = SkipBlanks(text, on + 2);
  const std::string_view background = TrimEnd(text.substr(background_at));
  const std::optional<int> fg = ColorByName(foreground);
  const std::optional<int> bg = ColorByName(background);
  if (!fg) UnknownColour(line, from, foreground.size(), problems);
  if (!bg) {
    // background[0] exists here, because an empty half gives no colour. "red on 12" passes this
    // test as a number and meets the next: 12 & 7 is 4, the same as red.
    UnknownColour(line, background_at, background.size(), problems);
  } else if (*bg > 7 && !(background[0] >= '0' && background[0] <= '9')) {
    // By number a background of 8 to 15 is taken as the screen takes it: as 0 to 7.
    problems.Add(
        line.number, background_at,
        "a background can only be one of the first eight colours, black to light grey (0 to 7)");
  } else if (fg && *fg == (*bg & 7)) {
    problems.Add(line.number, from,
                 "the text would not show: foreground and background are the same");
  }
  if (!fg || !bg) return std::nullopt;
  return Colors{*fg, *bg};
}

}  // namespace text_file
