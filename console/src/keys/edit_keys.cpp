// The line editor's key table.
#include "keys/edit_keys.hpp"

namespace console {
namespace {

constexpr EditKey Act(EditAction action, bool to_overwrite = false) {
  return EditKey{action, 0, to_overwrite};
}

// Typing leaves the mode alone, so insert mode lasts from one character to the next.
constexpr EditKey TypeCode(std::uint8_t code) {
  return EditKey{EditAction::Type, code, false};
}

bool IsAltBellCharacter(std::uint32_t code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
         (code >= '0' && code <= '9') || code == '-' || code == '=';
}

EditKey ClassifyCharacter(std::uint8_t code, std::uint8_t mods) {
  // Alt is tested before the control codes, so Alt with code 3 does nothing instead of breaking.
  if ((mods & kModAlt) != 0) {
    return Act(IsAltBellCharacter(code) ? EditAction::Bell : EditAction::Nothing);
  }
  if (code >= 32) return TypeCode(code);
  switch (code) {
    case 2:
      return Act(EditAction::WordLeft, true);
    case 3:
      return Act(EditAction::Break);
    // Ctrl with a letter arrives as the letter's place in the alphabet: Ctrl+E is 5 and acts as
    // Ctrl+End does below.
    case 5:
      return Act(EditAction::DeleteToEnd, true);
    case 6:
      return Act(EditAction::WordRight, true);
    // Ctrl+H arrives as 8 and deletes like the Backspace key, without leaving insert mode.
    case 8:
      return Act(EditAction::Backspace);
    case 9:
      // A Tab that arrives with Shift is the Shift+Tab key.
      return Act((mods & kModShift) != 0 ? EditAction::Bell : EditAction::Tab);
    case 10:
      return Act(EditAction::ResetMode, true);
    case 11:
      return Act(EditAction::Home, true);
    case 13:
      return Act(EditAction::Enter, true);
    case 14:
      return Act(EditAction::End, true);
    case 18:
      return Act(EditAction::ToggleInsert);
    case 20:
      return Act(EditAction::Nothing);
    case 21:
    case 27:
      return Act(EditAction::ClearLine, true);
    case 28:
      return Act(EditAction::Right, true);
    case 29:
      return Act(EditAction::Left, true);
    case 0:
    case 7:
    case 12:
    case 30:
    case 31:
      return Act(EditAction::Bell);
    default:
      // 1, 4, 15, 16, 17, 19 and 22 to 26 become part of the line.
      return TypeCode(code);
  }
}

}  // namespace

EditKey ClassifyEditKey(KeyEvent key) {
  // Characters are settled by code alone; what follows sees only keys without one.
  if (key.IsCharacter()) return ClassifyCharacter(static_cast<std::uint8_t>(key.key), key.mods);

  const bool ctrl = (key.mods & kModCtrl) != 0;
  // Comes before the Alt test, so Alt+F1 rings the bell while Alt+Left is silent. The range test
  // needs the twelve key values to be consecutive.
  if (key.key >= kKeyF1 && key.key <= kKeyF12) {
    return Act(key.mods == kModNone ? EditAction::Nothing : EditAction::Bell);
  }
  if ((key.mods & kModAlt) != 0) return Act(EditAction::Nothing);
  switch (key.key) {
    case kKeyUp:
    case kKeyDown:
      return Act(ctrl ? EditAction::Nothing : EditAction::Bell);
    case kKeyLeft:
      return Act(ctrl ? EditAction::WordLeft : EditAction::Left, true);
    case kKeyRight:
      return Act(ctrl ? EditAction::WordRight : EditAction::Right, true);
    case kKeyHome:
      return ctrl ? Act(EditAction::Bell) : Act(EditAction::Home, true);
    case kKeyEnd:
      return Act(ctrl ? EditAction::DeleteToEnd : EditAction::End, true);
    case kKeyInsert:
      // Must not ask for overwrite first: the toggle would then start from overwrite each time and
      // could never turn insert mode off.
      return Act(ctrl ? EditAction::Nothing : EditAction::ToggleInsert);
    case kKeyDelete:
      return Act(ctrl ? EditAction::Nothing : EditAction::Delete);
    case kKeyPageUp:
    case kKeyPageDown:
    case kKeyShiftTab:
    case kKeyUnmappable:
      return Act(EditAction::Bell);
    case kKeyBackspace:
      // The decoder turns a plain byte 127 into the Backspace key, so character 127 is typed with
      // Ctrl+Backspace.
      return ctrl ? TypeCode(127) : Act(EditAction::Backspace);
    case kKeyPrintScreen:
      return Act(ctrl ? EditAction::Bell : EditAction::Nothing);
    // Lock keys, Pause and unknown sequences end here in silence, unlike a character that code
    // page 437 lacks, which rings the bell above.
    default:
      return Act(EditAction::Nothing);
  }
}

}  // namespace console
