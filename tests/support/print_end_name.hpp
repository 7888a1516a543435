#pragma once
// The name of a print end, for the recorded statements of the script tests.

#include <string>

#include "console/print_end.hpp"

namespace support {

inline std::string PrintEndName(console::PrintEnd end) {
  switch (end) {
    case console::PrintEnd::EndLine:
      return "EndLine";
    case console::PrintEnd::Adjacent:
      return "Adjacent";
    case console::PrintEnd::NextZone:
      return "NextZone";
  }
  return "?";
}

}  // namespace support
