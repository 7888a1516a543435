#pragma once
// Where printer echo goes, as the player's WORDGAMES_PRINTER setting says.

#include <memory>

#include "console/printer.hpp"

namespace console {

// Unset or empty: the printer ports. "lp" or "lp -d QUEUE": the print spooler. A value whose
// first word is lp in any other form names no printer ("Device unavailable" at the first
// echo). Anything else: a device or file path, appended to.
std::unique_ptr<Printer> PrinterFromSetting(const char* setting);

}  // namespace console
