#pragma once
// Readable KeyEvents in test failure messages.

#include <ostream>

#include "console/key_event.hpp"

namespace console {

inline void PrintTo(const KeyEvent& event, std::ostream* os) {
  *os << "{key 0x" << std::hex << event.key << std::dec;
  if (event.mods & kModShift) *os << " Shift";
  if (event.mods & kModAlt) *os << " Alt";
  if (event.mods & kModCtrl) *os << " Ctrl";
  *os << "}";
}

}  // namespace console
