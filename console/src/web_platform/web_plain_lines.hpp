#pragma once
// The plain page: the console's plain line mode in the browser. The page shows the printed
// lines as text and hands over each line the player typed in its own text field, as a
// terminal in its own line mode does; the module reads those lines as standard input.

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "keys/keyboard.hpp"
#include "streams/byte_stream.hpp"
#include "wait/wakeup.hpp"

namespace console {

// The typed lines, in code page 437, each ended by a line feed.
class PageLines final : public ByteReader {
 public:
  PageLines(Wakeup& wakeup, KeyRequests& requests) : wakeup_(wakeup), requests_(requests) {}
  std::optional<std::uint8_t> ReadByte() override;
  bool ByteWaiting() override { return !bytes_.empty(); }
  // Sleeps until the page hands over a line, or until a key request (the break) comes.
  bool WaitForByte(int wake_fd) override;
  // A character of a typed line from the page (10 ends it); one that code page 437 lacks
  // rings the bell and is left out, as a terminal's line is read.
  void Take(char32_t character);

 private:
  Wakeup& wakeup_;
  KeyRequests& requests_;
  std::deque<std::uint8_t> bytes_;
};

// The printed lines, code page 437 bytes with "\r\n" line ends, handed to the page.
class PageLineOutput final : public ByteWriter {
 public:
  void Write(std::string_view bytes) override;
  void Flush() override {}
};

// Whether the module was asked for plain lines (--plain, or WORDGAMES_PLAIN=1).
bool PlainPageRequested();

// The plain page's lines, made at the first call; the page's characters go to them.
PageLines& ThePageLines(Wakeup& wakeup, KeyRequests& requests);

}  // namespace console
