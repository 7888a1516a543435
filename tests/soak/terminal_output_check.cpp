#include "terminal_output_check.hpp"

#include <cstdint>

namespace soak {
namespace {

std::string Fault(std::string_view output, std::size_t at, std::string_view what) {
  const std::size_t from = at < 16 ? 0 : at - 16;
  std::string context;
  for (unsigned char c : output.substr(from, 32)) {
    if (c >= 0x20 && c < 0x7F) {
      context += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789abcdef";
      context += "\\x";
      context += kHex[c >> 4];
      context += kHex[c & 15];
    }
  }
  return std::string(what) + " at byte " + std::to_string(at) + ": ..." + context + "...";
}

// Length of the escape sequence at `at` (output[at] is ESC), or 0 when it is not one.
std::size_t EscapeLength(std::string_view output, std::size_t at) {
  std::size_t i = at + 1;
  if (i >= output.size()) return 0;
  const unsigned char kind = static_cast<unsigned char>(output[i]);
  if (kind == '[') {
    // CSI: parameter bytes, intermediate bytes, one final byte.
    ++i;
    while (i < output.size() && output[i] >= 0x30 && output[i] <= 0x3F) ++i;
    while (i < output.size() && output[i] >= 0x20 && output[i] <= 0x2F) ++i;
    if (i >= output.size() || output[i] < 0x40 || output[i] > 0x7E) return 0;
    return i + 1 - at;
  }
  if (kind == '(' || kind == ')' || kind == '#') {  // character set, line size
    return i + 1 < output.size() && output[i + 1] > 0x20 && output[i + 1] < 0x7F ? 3 : 0;
  }
  if (kind == '7' || kind == '8' || kind == '=' || kind == '>') return 2;
  if (kind == 'P') {
    // A device control string (the status request at the start): printable bytes up to the
    // string terminator, ESC backslash.
    for (++i; i < output.size() && output[i] >= 0x20 && output[i] < 0x7F; ++i) {
    }
    return i + 1 < output.size() && output[i] == 0x1B && output[i + 1] == '\\' ? i + 2 - at : 0;
  }
  return 0;
}

// Length of the UTF-8 character at `at` when it is a valid, printable one, or 0.
std::size_t CharacterLength(std::string_view output, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(output[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > output.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  if (code >= 0x80 && code <= 0x9F) return 0;  // C1 controls
  return length;
}

}  // namespace

std::optional<std::string> FirstForeignByte(std::string_view output) {
  std::size_t at = 0;
  while (at < output.size()) {
    const unsigned char c = static_cast<unsigned char>(output[at]);
    // Besides escapes, the controls the renderer sends: carriage return, line feed, the bell
    // and backspace, which is the terminal description's step left (cub1). A glyph sent as a
    // raw control instead shows as a wrong cell in the screen comparisons.
    if (c == '\r' || c == '\n' || c == '\a' || c == '\b') {
      ++at;
    } else if (c == 0x1B) {
      const std::size_t length = EscapeLength(output, at);
      if (length == 0) return Fault(output, at, "an escape that is no whole sequence");
      at += length;
    } else {
      const std::size_t length = CharacterLength(output, at);
      if (length == 0) return Fault(output, at, "a byte that is no printable UTF-8 character");
      at += length;
    }
  }
  return std::nullopt;
}

}  // namespace soak
