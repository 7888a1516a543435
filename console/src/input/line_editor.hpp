#pragma once
// The keyboard line editor: one line typed and edited on the text screen until Enter.

#include <cstddef>
#include <string>
#include <string_view>

#include "keys/edit_keys.hpp"
#include "keys/key_source.hpp"
#include "screen/text_screen.hpp"

namespace console {

struct EditedLine {
  std::string text;
  std::size_t cursor_at_enter = 0;  // where the cursor stood in the line when Enter came
};

class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;
  static constexpr std::size_t kMaxRun = 16;  // typed-ahead characters put in together

  // With echo off nothing of the line is shown (input and output both redirected).
  LineEditor(TextScreen& screen, KeySource& keys, bool echo);

  // Edits a fresh line from the screen cursor until Enter and returns it. The screen cursor
  // is left where the line's cursor stood at Enter. Throws UserBreak on Ctrl+C (cursor at the
  // end of the line first) and lets the key source's RunTimeError through.
  EditedLine Edit();

  // The line as it stands; for observers while a key is awaited.
  const std::string& Line() const { return line_; }
  std::size_t Cursor() const { return cursor_; }
  bool InsertMode() const { return insert_; }

 private:
  struct Place {
    int row;
    int column;
  };

  KeyEvent WaitKey();
  void ShowCursor(CursorShape shape);
  void Handle(EditKey key);
  void PutRun(std::string_view run);
  void FlushRun();
  void Erase(std::size_t from, std::size_t count);
  void WordLeft();
  void WordRight();

  void StartDisplay();
  void Redraw(std::size_t from, std::size_t old_length);
  void PlaceCursor();
  int StartRow() const;
  Place CellOf(std::size_t position) const;
  Place WritePlace(std::size_t position) const;

  TextScreen& screen_;
  KeySource& keys_;
  bool echo_;
  std::string line_;
  std::size_t cursor_ = 0;
  bool insert_ = false;
  std::string run_;
  int start_row_ = 1;
  int start_column_ = 1;
  unsigned long start_scroll_ = 0;
};

}  // namespace console
