#pragma once
// Standard output for a terminal that is shown lines instead of a screen (one that cannot place
// its cursor): the codes of redirected output, with every code page 437 glyph written in the
// terminal's character set, as the screen would show it, instead of as its raw byte.

#include <string_view>

#include "console/byte_stream.hpp"
#include "console/terminal_capabilities.hpp"

namespace console {

class TerminalLineWriter final : public ByteWriter {
 public:
  // `out` and `capabilities` (its `utf8` and `locale_glyphs`) must outlive the writer.
  TerminalLineWriter(ByteWriter& out, const TerminalCapabilities& capabilities)
      : out_(out), capabilities_(capabilities) {}
  void Write(std::string_view bytes) override;
  void Flush() override { out_.Flush(); }

 private:
  ByteWriter& out_;
  const TerminalCapabilities& capabilities_;
};

}  // namespace console
