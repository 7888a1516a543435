#pragma once
// The plain line mode's output on a terminal: the redirected output's code page 437 bytes
// shown as the screen renderer shows them (each glyph in the locale's encoding), with only the
// line ends and the bell left as control bytes.

#include <string_view>

#include "console/byte_stream.hpp"
#include "console/terminal_capabilities.hpp"

namespace console {

class PlainTerminalOutput final : public ByteWriter {
 public:
  // `terminal` receives the encoded bytes; `capabilities` say how glyphs are encoded.
  PlainTerminalOutput(ByteWriter& terminal, const TerminalCapabilities& capabilities)
      : terminal_(terminal), capabilities_(capabilities) {}

  // Carriage return, line feed and bell go as they are; a tab becomes the blanks to the next
  // tab stop, a vertical tab or form feed a new line; every other byte is its glyph.
  void Write(std::string_view bytes) override;
  void Flush() override { terminal_.Flush(); }

 private:
  ByteWriter& terminal_;
  const TerminalCapabilities& capabilities_;
  int column_ = 1;  // where the next glyph lands, for the tab stops
};

}  // namespace console
