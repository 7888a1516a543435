#include "keys/key_router.hpp"

namespace console {
namespace {

bool Has(KeyEvent key, std::uint8_t mod) {
  return (key.mods & mod) != 0;
}

// Pressed while paused, these neither end the pause nor reach the queue.
bool IsLockKey(KeyEvent key) {
  return key.key == kKeyCapsLock || key.key == kKeyNumLock || key.key == kKeyScrollLock;
}

}  // namespace

bool IsBreakKey(KeyEvent key) {
  if (Has(key, kModAlt)) return false;
  if (key.key == 3) return true;
  return Has(key, kModCtrl) && (key.key == kKeyPause || key.key == kKeyScrollLock);
}

bool IsPauseKey(KeyEvent key) {
  if (Has(key, kModAlt)) return false;
  if (key.key == kKeyF12) return key.mods == kModNone;
  if (key.key == kKeyPause) return !Has(key, kModCtrl);
  return key.key == kKeyNumLock && Has(key, kModCtrl);
}

bool IsEchoSwitchKey(KeyEvent key) {
  return Has(key, kModCtrl) && (key.key == kKeyF12 || key.key == kKeyPrintScreen);
}

// The pause is the router's to switch, in the order the keys come: a key in the same burst as
// the pause key ends it even before the poll has seen the pause begin, and the keys after
// that one are typed as usual.
KeyRoute KeyRouter::Route(KeyEvent key) {
  const bool paused = requests_.Paused();
  if (IsBreakKey(key)) {
    if (paused) {
      EndPause();
      return KeyRoute::Consumed;
    }
    // A request for the poll between statements, and a key in its place after the keys typed
    // before it, for a line being read.
    queue_.Push(key);
    requests_.RequestBreak();
    wakeup_.Notify();
    return KeyRoute::Queued;
  }
  if (IsPauseKey(key)) {
    if (!paused) {
      requests_.RequestPause();
      wakeup_.Notify();
    }
    return KeyRoute::Consumed;
  }
  if (IsEchoSwitchKey(key)) {
    // The key goes on as well: the line editor answers it with the bell.
    requests_.RequestEchoSwitch();
    Queue(key);
    return KeyRoute::Queued;
  }
  if (paused) {
    if (!IsLockKey(key)) EndPause();
    return KeyRoute::Consumed;
  }
  Queue(key);
  return KeyRoute::Queued;
}

void KeyRouter::EndPause() {
  requests_.EndPause();
  wakeup_.Notify();
}

void KeyRouter::Queue(KeyEvent key) {
  queue_.Push(key);
  wakeup_.Notify();
}

}  // namespace console
