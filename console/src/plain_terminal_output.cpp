/*
 * Turns output bytes into plain terminal text, built in one string and written once per call,
 * while column_ carries the 1-based column from one call to the next.
 */
#include "console/plain_terminal_output.hpp"

#include <cstdint>
#include <string>

#include "console/terminal_renderer.hpp"

namespace console {

void PlainTerminalOutput::Write(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char byte : bytes) {
    const auto code = static_cast<std::uint8_t>(byte);
    switch (code) {
      case 7:
        out += byte;
        break;
      case 10:
      case 13:
        out += byte;
        column_ = 1;
        break;
      case 11:
      case 12:
        out += "\r\n";
        column_ = 1;
        break;
      case 9: {
        // Stops lie at columns 9, 17 and so on: column 8 gives 15 / 8 * 8 + 1 = 9, so one space.
        const int next_stop = (column_ + 7) / 8 * 8 + 1;
        out.append(static_cast<std::size_t>(next_stop - column_), ' ');
        column_ = next_stop;
        break;
      }
      default:
        out += TerminalGlyph(capabilities_, code);
        ++column_;
        break;
    }
  }
  terminal_.Write(out);
}

}  // namespace console
