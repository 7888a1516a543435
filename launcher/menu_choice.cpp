#include "menu_choice.hpp"

namespace launcher {

MenuStep ChooseFromKey(int highlighted, console::KeyEvent key) {
  constexpr std::uint32_t kEnter = 13;
  constexpr std::uint32_t kEsc = 27;
  if (key.mods == console::kModNone || key.mods == console::kModShift) {
    if (key.key >= '1' && key.key <= '6') {
      return {MenuAction::Run, static_cast<int>(key.key - '1')};
    }
    if (key.key == '7' || key.key == 'q' || key.key == 'Q' || key.key == kEsc) {
      return {MenuAction::Quit, kQuitEntry};
    }
  }
  if (key.mods != console::kModNone) return {MenuAction::Stay, highlighted};
  switch (key.key) {
    case console::kKeyUp:
      return {MenuAction::Stay, (highlighted + kEntryCount - 1) % kEntryCount};
    case console::kKeyDown:
      return {MenuAction::Stay, (highlighted + 1) % kEntryCount};
    case console::kKeyHome:
      return {MenuAction::Stay, 0};
    case console::kKeyEnd:
      return {MenuAction::Stay, kQuitEntry};
    case kEnter:
      return {highlighted == kQuitEntry ? MenuAction::Quit : MenuAction::Run, highlighted};
    default:
      return {MenuAction::Stay, highlighted};
  }
}

}  // namespace launcher
