#pragma once
// Where printer echo goes, as the player's WORDGAMES_PRINTER setting says.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/printer.hpp"

namespace console {

// Unset or empty: the printer ports. "lp" or "lp -d QUEUE": the print spooler. A value whose
// first word is lp in any other form names no printer ("Device unavailable" at the first
// echo). Anything else: a device or file path, appended to.
std::unique_ptr<Printer> PrinterFromSetting(const char* setting);

// The setting's words, split at blanks (spaces, tabs, line ends) as a shell would split it
// without its quoting, which the setting has none of.
std::vector<std::string> SettingWords(std::string_view setting);

}  // namespace console
