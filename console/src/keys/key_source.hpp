#pragma once
// Keys for the line editor, from the keyboard or from redirected standard input.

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
};

}  // namespace console
