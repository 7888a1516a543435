#pragma once
// Keys for the line editor, from the keyboard or from redirected standard input.

#include <cstddef>
#include <string_view>

#include "console/key_event.hpp"

namespace console {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Shows the screen, then sleeps until a key comes, acting on pause and printer-echo requests
  // meanwhile. A user break (Ctrl+C, or the Break key) comes back as the character 3, so the
  // editor can put its cursor at the end of the line before the program stops. From
  // redirected input, the end of the stream throws RunTimeError{kInputPastEndOfFile}.
  virtual KeyEvent WaitKey() = 0;
  // Whether another key is already there (typed ahead), without waiting.
  virtual bool KeyWaiting() = 0;
  // The line editor tells, right before it waits, the line it edits (code page 437) and where
  // its cursor stands, and tells each key it refuses with the bell: for a screen reader.
  virtual void Editing(std::string_view /*line*/, std::size_t /*cursor*/, bool /*insert*/) {}
  virtual void KeyRefused() {}
};

}  // namespace console
