/*
 * Turns keys and typed lines into menu steps without drawing or running anything; the caller
 * carries out the step and passes the new highlight back in. Entries are numbered from 0 in one
 * sequence of games, own files and Quit, so Quit moves down as files are added. FirstShownOwnFile
 * then scrolls the file list to follow the highlight.
 */
#include "menu_choice.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace launcher {

MenuStep ChooseFromKey(int highlighted, console::KeyEvent key) {
  return ChooseFromKey(highlighted, key, 0);
}

MenuStep ChooseFromKey(int highlighted, console::KeyEvent key, int stories) {
  const int quit = QuitEntry(stories);
  const int count = quit + 1;
  constexpr std::uint32_t kEnter = 13;
  constexpr std::uint32_t kEsc = 27;
  // This key depends on the number of games alone: with five games it is '6', however many own
  // files are listed. Own files therefore have no digit and are reached by moving the highlight.
  constexpr std::uint32_t kQuitKey = '1' + kQuitEntry;
  if (key.mods == console::kModNone || key.mods == console::kModShift) {
    if (key.key >= '1' && key.key < kQuitKey) {
      return {MenuAction::Run, static_cast<int>(key.key - '1')};
    }
    if (key.key == kQuitKey || key.key == 'q' || key.key == 'Q' || key.key == kEsc) {
      return {MenuAction::Quit, quit};
    }
  }
  // Shift is accepted only for the digits, Q and Esc above; from here on a key with any modifier
  // leaves the highlight where it is.
  if (key.mods != console::kModNone) return {MenuAction::Stay, highlighted};
  switch (key.key) {
    case console::kKeyDelete: {
      const bool own_file = highlighted >= kFirstOwnFileEntry && highlighted < quit;
      return {own_file ? MenuAction::Remove : MenuAction::Stay, highlighted};
    }
    case console::kKeyUp:
      // Adding count - 1 instead of subtracting 1 keeps the remainder from going negative, so Up
      // on entry 0 wraps to Quit.
      return {MenuAction::Stay, (highlighted + count - 1) % count};
    case console::kKeyDown:
      return {MenuAction::Stay, (highlighted + 1) % count};
    case console::kKeyHome:
      return {MenuAction::Stay, 0};
    case console::kKeyEnd:
      return {MenuAction::Stay, quit};
    case kEnter:
      return {highlighted == quit ? MenuAction::Quit : MenuAction::Run, highlighted};
    // A page at a time, but stopping at the first and the last story on the way into and
    // out of the list: the list scrolls with the highlight, so every story comes into view.
    case console::kKeyPageUp:
    case console::kKeyPageDown: {
      if (stories == 0) return {MenuAction::Stay, highlighted};
      const bool down = key.key == console::kKeyPageDown;
      const int last_story = quit - 1;
      int target = std::clamp(highlighted + (down ? kOwnFilesShown : -kOwnFilesShown), 0, quit);
      // With five games a page is 6 and the first file is entry 5, so PgDn from 0 aims at 6 but
      // stops at 5. With 20 files, PgDn from 22 stops at 24, the last file, and only the next one
      // reaches Quit at 25. The strict comparisons let the highlight leave a stop it is already
      // on.
      for (const int stop : {kFirstOwnFileEntry, last_story}) {
        if (down && highlighted < stop && target > stop) target = stop;
        if (!down && highlighted > stop && target < stop) target = stop;
      }
      return {MenuAction::Stay, target};
    }
    default:
      return {MenuAction::Stay, highlighted};
  }
}

std::optional<MenuStep> ChooseFromLine(std::string_view line, int stories) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  line = line.substr(first, line.find_last_not_of(' ') - first + 1);
  const int quit = QuitEntry(stories);
  if (line == "q" || line == "Q") return MenuStep{MenuAction::Quit, quit};
  // Digits only: a sign, a blank or a letter among them is no choice.
  if (line.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  // Leading zeros are dropped before the length is measured, so "007" means 7; zeros alone choose
  // nothing, as entries are typed from 1.
  const std::size_t significant = line.find_first_not_of('0');
  if (significant == std::string_view::npos) return std::nullopt;
  line.remove_prefix(significant);
  // Nine digits at most keep the sum below from overflowing an int.
  if (line.size() > 9) return std::nullopt;  // more entries than any menu has
  int number = 0;
  for (char digit : line) number = number * 10 + (digit - '0');
  if (number > quit + 1) return std::nullopt;
  const int entry = number - 1;
  return MenuStep{entry == quit ? MenuAction::Quit : MenuAction::Run, entry};
}

std::string NumberKeys() {
  return "Press 1 to " + std::to_string(kQuitEntry + 1);
}

int FirstShownOwnFile(int first_shown, int highlighted, int stories) {
  // The last start that still fills the window, or 0 when all files fit; the clamp also pulls the
  // window back after the list has become shorter.
  const int last_first = std::max(0, stories - kOwnFilesShown);
  int first = std::clamp(first_shown, 0, last_first);
  const int story = highlighted - kFirstOwnFileEntry;
  if (story >= 0 && story < stories) {
    if (story < first) first = story;
    // With a window of 6 starting at 0, highlighting file 8 moves the start to 3, so files 3 to 8
    // show. A highlight on a game or Quit leaves the window alone.
    if (story >= first + kOwnFilesShown) first = story - kOwnFilesShown + 1;
  }
  return first;
}

}  // namespace launcher
