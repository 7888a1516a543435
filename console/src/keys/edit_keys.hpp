#pragma once
// What each key does in the line editor. Pure: a key goes in, an editing action comes out.

#include <cstdint>

#include "console/key_event.hpp"

namespace console {

enum class EditAction : std::uint8_t {
  Type,          // the key's character goes into the line
  Enter,         // ends the line
  Backspace,     // deletes left of the cursor (under it at the start)
  Delete,        // deletes under the cursor
  Left,          // one position left
  Right,         // one position right; a blank at the end of the line
  Home,          // to the start of the line
  End,           // to the end of the line
  WordLeft,      // to the start of the previous word
  WordRight,     // to the start of the next word
  DeleteToEnd,   // deletes from the cursor to the end of the line
  ClearLine,     // deletes the whole line
  ToggleInsert,  // overwrite <-> insert
  Tab,           // blanks up to the next multiple of 8 in the line
  ResetMode,     // nothing but the switch back to overwrite
  Nothing,       // nothing at all
  Bell,          // the bell, nothing else
  Break,         // user break
};

struct EditKey {
  EditAction action = EditAction::Nothing;
  std::uint8_t code = 0;      // the character for Type
  bool to_overwrite = false;  // the key first switches back to overwrite mode
};

EditKey ClassifyEditKey(KeyEvent key);

}  // namespace console
