// The key table of the line editor: every key and its alternative, and whether it first
// switches back to overwrite mode.
#include "keys/edit_keys.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace console {
namespace {

using A = EditAction;

// One row gives a key and the full answer expected for it. The character code of a typed key is
// not part of it; the tests further down check that.
struct KeyCase {
  // Used only in failure messages, to tell which row went wrong.
  const char* name;
  KeyEvent key;
  EditAction action;
  // True when the key also switches insert mode off before its action is carried out.
  bool to_overwrite;
};

// Keeps the rows short: a key without modifiers needs only its code.
KeyEvent Ch(std::uint32_t code, std::uint8_t mods = kModNone) {
  return KeyEvent{code, mods};
}

// A modifier can change the action of a key: Left moves by a character, also with Shift, by a word
// with Ctrl, and does nothing with Alt. In these rows the keys that move the cursor, end or clear
// the line, or delete to its end go back to overwrite mode. Backspace, Del, Tab, Ins, and the keys
// that ring or do nothing leave the mode alone. A key and its control code, such as Home and
// Ctrl+K, must agree in both columns.
const std::vector<KeyCase> kKeyCases = {
    {"Enter", Ch(13), A::Enter, true},
    {"Backspace key", Ch(kKeyBackspace), A::Backspace, false},
    {"Ctrl+H", Ch(8), A::Backspace, false},
    {"Del", Ch(kKeyDelete), A::Delete, false},
    {"Left", Ch(kKeyLeft), A::Left, true},
    {"Shift+Left", Ch(kKeyLeft, kModShift), A::Left, true},
    {"code 29", Ch(29), A::Left, true},
    {"Right", Ch(kKeyRight), A::Right, true},
    {"code 28", Ch(28), A::Right, true},
    {"Home", Ch(kKeyHome), A::Home, true},
    {"Ctrl+K", Ch(11), A::Home, true},
    {"End", Ch(kKeyEnd), A::End, true},
    {"Ctrl+N", Ch(14), A::End, true},
    {"Ctrl+Left", Ch(kKeyLeft, kModCtrl), A::WordLeft, true},
    {"Ctrl+B", Ch(2), A::WordLeft, true},
    {"Ctrl+Right", Ch(kKeyRight, kModCtrl), A::WordRight, true},
    {"Ctrl+F", Ch(6), A::WordRight, true},
    {"Ctrl+End", Ch(kKeyEnd, kModCtrl), A::DeleteToEnd, true},
    {"Ctrl+E", Ch(5), A::DeleteToEnd, true},
    {"Esc", Ch(27), A::ClearLine, true},
    {"Ctrl+U", Ch(21), A::ClearLine, true},
    {"Ins", Ch(kKeyInsert), A::ToggleInsert, false},
    {"Ctrl+R", Ch(18), A::ToggleInsert, false},
    {"Tab", Ch(9), A::Tab, false},
    {"Ctrl+J", Ch(10), A::ResetMode, true},
    {"Ctrl+T", Ch(20), A::Nothing, false},
    {"Ctrl+C", Ch(3), A::Break, false},
    // The bell keys.
    {"Up", Ch(kKeyUp), A::Bell, false},
    {"Down", Ch(kKeyDown), A::Bell, false},
    {"PgUp", Ch(kKeyPageUp), A::Bell, false},
    {"PgDn", Ch(kKeyPageDown), A::Bell, false},
    {"Ctrl+Home", Ch(kKeyHome, kModCtrl), A::Bell, false},
    {"Ctrl+PgUp", Ch(kKeyPageUp, kModCtrl), A::Bell, false},
    {"Ctrl+PgDn", Ch(kKeyPageDown, kModCtrl), A::Bell, false},
    {"Shift+Tab", Ch(kKeyShiftTab), A::Bell, false},
    {"Tab with Shift", Ch(9, kModShift), A::Bell, false},
    {"Ctrl+G", Ch(7), A::Bell, false},
    {"Ctrl+L", Ch(12), A::Bell, false},
    {"code 30", Ch(30), A::Bell, false},
    {"code 31", Ch(31), A::Bell, false},
    {"Ctrl+2", Ch(0), A::Bell, false},
    {"Ctrl+PrtSc", Ch(kKeyPrintScreen, kModCtrl), A::Bell, false},
    {"Alt+a", Ch('a', kModAlt), A::Bell, false},
    {"Alt+Z", Ch('Z', kModAlt), A::Bell, false},
    {"Alt+7", Ch('7', kModAlt), A::Bell, false},
    {"Alt+minus", Ch('-', kModAlt), A::Bell, false},
    {"Alt+equals", Ch('=', kModAlt), A::Bell, false},
    {"Shift+F1", Ch(kKeyF1, kModShift), A::Bell, false},
    {"Ctrl+F5", Ch(kKeyF1 + 4, kModCtrl), A::Bell, false},
    {"Alt+F12", Ch(kKeyF12, kModAlt), A::Bell, false},
    {"unmappable character", Ch(kKeyUnmappable), A::Bell, false},
    // Keys that do nothing at all.
    {"F1", Ch(kKeyF1), A::Nothing, false},
    {"F12", Ch(kKeyF12), A::Nothing, false},
    {"Alt+Backspace", Ch(kKeyBackspace, kModAlt), A::Nothing, false},
    {"Alt+Left", Ch(kKeyLeft, kModAlt), A::Nothing, false},
    {"Ctrl+Up", Ch(kKeyUp, kModCtrl), A::Nothing, false},
    {"Ctrl+Down", Ch(kKeyDown, kModCtrl), A::Nothing, false},
    {"keypad 5", Ch(kKeyKeypad5), A::Nothing, false},
    {"PrtSc alone", Ch(kKeyPrintScreen), A::Nothing, false},
    {"Pause", Ch(kKeyPause), A::Nothing, false},
    {"Scroll Lock", Ch(kKeyScrollLock), A::Nothing, false},
    {"unknown sequence", Ch(kKeyUnknown), A::Nothing, false},
    {"Alt+comma", Ch(',', kModAlt), A::Nothing, false},
    {"Alt+Enter", Ch(13, kModAlt), A::Nothing, false},
};

TEST(EditKeysTest, EveryKeyOfTheTable) {
  // The checks are not fatal, so one run reports every wrong row.
  for (const KeyCase& c : kKeyCases) {
    const EditKey key = ClassifyEditKey(c.key);
    EXPECT_EQ(key.action, c.action) << c.name;
    EXPECT_EQ(key.to_overwrite, c.to_overwrite) << c.name;
  }
}

TEST(EditKeysTest, TypedCharactersCarryTheirCode) {
  // These control codes have no editing action and are entered as characters; 127 is entered too,
  // unlike code 8, which deletes.
  std::vector<std::uint32_t> typed = {1, 4, 15, 16, 17, 19, 22, 23, 24, 25, 26, 127};
  // The 32-bit counter can reach 256 and end the loop; an 8-bit one would wrap to 0 after 255 and
  // never stop.
  for (std::uint32_t code = 32; code <= 255; ++code) typed.push_back(code);
  for (std::uint32_t code : typed) {
    const EditKey key = ClassifyEditKey(KeyEvent{code});
    EXPECT_EQ(key.action, A::Type) << code;
    // The code must come through unchanged, since the action alone does not say which character to
    // enter.
    EXPECT_EQ(key.code, code);
    EXPECT_FALSE(key.to_overwrite) << code;
  }
  // Shift gives the shifted character itself; it is typed like any other.
  EXPECT_EQ(ClassifyEditKey(KeyEvent{'A', kModShift}).action, A::Type);
}

// Ctrl turns the deleting key into a typed character. The code is then 127 and not that of the
// key, so it has to be replaced on the way.
TEST(EditKeysTest, CtrlBackspaceEntersCode127) {
  const EditKey key = ClassifyEditKey(KeyEvent{kKeyBackspace, kModCtrl});
  EXPECT_EQ(key.action, A::Type);
  EXPECT_EQ(key.code, 127);
}

// Every control character has a row: none falls through to typing by accident.
TEST(EditKeysTest, EveryControlCharacterIsAccountedFor) {
  // The same control codes as in the typed list above, without 127, which lies outside the range
  // checked here. A change to one list belongs in the other as well.
  const std::vector<std::uint32_t> entered = {1, 4, 15, 16, 17, 19, 22, 23, 24, 25, 26};
  for (std::uint32_t code = 0; code < 32; ++code) {
    const bool is_entered = std::find(entered.begin(), entered.end(), code) != entered.end();
    // Comparing the two truth values checks both directions: the 11 listed codes must be typed,
    // and the other 21 below 32 must not be. Code 20, for example, does nothing and would fail
    // here if it were entered as text.
    EXPECT_EQ(ClassifyEditKey(KeyEvent{code}).action == A::Type, is_entered) << code;
  }
}

}  // namespace
}  // namespace console
