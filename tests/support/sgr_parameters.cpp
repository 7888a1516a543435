/*
 * Scans terminal output for SGR sequences and flattens their numbers into one list, which can then
 * be searched for colour codes.
 */
#include "support/sgr_parameters.hpp"

namespace support {

std::vector<int> SgrParameters(const std::string& bytes) {
  std::vector<int> parameters;
  for (std::size_t i = bytes.find("\x1b["); i != std::string::npos;
       i = bytes.find("\x1b[", i + 1)) {
    std::size_t end = i + 2;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';'))
      ++end;
    // A sequence with another final byte, one cut short, or a private one such as ESC[?25h, which
    // stops at the '?', adds nothing.
    if (end >= bytes.size() || bytes[end] != 'm') continue;
    const std::string fields = bytes.substr(i + 2, end - i - 2);
    std::size_t start = 0;
    for (;;) {
      const std::size_t semicolon = fields.find(';', start);
      // At the last field the count is npos - start, which substr cuts to the rest: "1;;31" gives
      // 1, 0, 31.
      const std::string field = fields.substr(start, semicolon - start);
      parameters.push_back(field.empty() ? 0 : std::stoi(field));
      if (semicolon == std::string::npos) break;
      start = semicolon + 1;
    }
  }
  return parameters;
}

bool SetsAColour(const std::vector<int>& parameters) {
  for (int parameter : parameters) {
    if ((parameter >= 30 && parameter <= 49) || (parameter >= 90 && parameter <= 107)) return true;
  }
  return false;
}

}  // namespace support
