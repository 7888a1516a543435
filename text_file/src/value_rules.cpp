/*
 * Runs a setting's value through the checks its rule asks for, stopping at the first that fails,
 * so one call adds one problem at most. The caller keeps `given_on` between calls, one for each
 * setting.
 */
#include "text_file/value_rules.hpp"

#include <string>

namespace text_file {

bool TabIn(const TextLine& line, std::size_t from, std::string_view what, ProblemList& problems) {
  // Searches to the end of the line, not of the value, so a tab after the value counts too.
  const std::size_t tab = line.bytes.find('\t', from);
  if (tab == std::string::npos) return false;
  problems.Add(line.number, tab, "a tab in " + std::string(what) + "; write blanks instead");
  return true;
}

ValueCheck CheckValue(const ValueRule& rule, const TextLine& line, const SettingValue& value,
                      unsigned& given_on, ProblemList& problems) {
  if (!rule.twice.empty() && given_on != 0) {
    problems.Add(line.number, value.from, std::string(rule.twice) + std::to_string(given_on));
    return ValueCheck::Refused;
  }
  // Set before the checks below, so a first value refused as empty still makes the next one a
  // repeat.
  given_on = line.number;
  if (!rule.empty.empty() && value.text.empty()) {
    problems.Add(line.number, value.from, std::string(rule.empty));
    return ValueCheck::Refused;
  }
  if (!rule.tab_in.empty() && TabIn(line, value.from, rule.tab_in, problems)) {
    return ValueCheck::Refused;
  }
  if (rule.longest != 0 && value.text.size() > rule.longest) {
    // Placed at the first character too many: with a longest of 40, that is 40 past the value's
    // start.
    problems.Add(line.number, value.from + rule.longest,
                 "the " + std::string(rule.noun) + " is " + std::to_string(value.text.size()) +
                     " characters long; " + std::string(rule.fits));
    return ValueCheck::TooLong;
  }
  return ValueCheck::Good;
}

}  // namespace text_file
