/*
 * Cuts names and values out of a settings line and brings names to one form for comparing. The
 * values are views into the caller's line, each with its index there, so that problems can be
 * placed; the line must outlive them.
 */
#include "text_file/setting_text.hpp"

namespace text_file {

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Key(std::string_view written) {
  std::string key;
  for (char c : TrimEnd(written.substr(SkipBlanks(written, 0)))) {
    if (IsBlank(c)) {
      // A run of blanks or tabs becomes one space, since a second one finds the key already ending
      // in a space.
      if (!key.ends_with(' ')) key += ' ';
    } else {
      key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return key;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

SettingValue PlainValueOf(std::string_view line, std::size_t value_at, std::size_t end) {
  // Cutting only the end keeps indices valid for the full line. `value_at` must not lie beyond the
  // cut, or the substr below throws; a value of blanks alone comes out empty, at the cut.
  line = line.substr(0, end);
  const std::size_t from = SkipBlanks(line, value_at);
  return {from, TrimEnd(line.substr(from))};
}

SettingValue ValueOf(std::string_view line, std::size_t value_at, std::size_t end) {
  const SettingValue plain = PlainValueOf(line, value_at, end);
  const std::string_view value = plain.text;
  // Three characters are the least that hold two quotes and a blank between them. The value moves
  // one on in the line to skip its opening quote.
  if (value.size() >= 3 && value.front() == '"' && value.back() == '"' &&
      (IsBlank(value[1]) || IsBlank(value[value.size() - 2]))) {
    return {plain.from + 1, value.substr(1, value.size() - 2)};
  }
  return plain;
}

bool UnclosedQuote(const TextLine& line, const SettingValue& value, ProblemList& problems) {
  if (!value.text.starts_with('"') || line.bytes.find('"', value.from + 1) != std::string::npos) {
    return false;
  }
  problems.Add(line.number, value.from, "a quote that is not closed on its line");
  return true;
}

}  // namespace text_file
