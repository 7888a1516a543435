#pragma once
// What a screen reader beside the drawn screen needs to know of the running program, told as
// it happens: the text the program prints (not the line editor's echo of typed keys), what a
// line input asks for, the line being edited at each key wait, the menu entry in the bar, and
// the bells that refuse a key. The platform that shows the screen to such a reader implements
// it (the browser's page); elsewhere nobody listens.

#include <cstddef>
#include <string_view>

namespace console {

// A key wait, and the line being edited at it (empty and not `editing` where the program
// waits for a single key).
struct KeyWaitLine {
  bool editing = false;
  std::string_view line;  // code page 437
  std::size_t cursor = 0;
  bool insert = false;
};

class ReaderObserver {
 public:
  virtual ~ReaderObserver() = default;
  // Code page 437 bytes as they would be written to redirected standard output: printed items,
  // prompts and the runtime's messages, with "\r\n" where a line ends.
  virtual void Printed(std::string_view bytes) = 0;
  // A line input begins: its prompt (without the "? ") and whether its first field is a number.
  virtual void Asking(std::string_view prompt, bool number) = 0;
  virtual void KeyWait(const KeyWaitLine& line) = 0;
  // The entry in the menu's bar and the menu's whole message (lines joined by "\n", UTF-8),
  // told before the menu is drawn for its next key: what is printed after it is the menu's.
  virtual void Menu(std::string_view highlighted, std::string_view message) = 0;
  // The bell rung for a key the line editor refuses.
  virtual void KeyRefused() = 0;
};

}  // namespace console
