/*
 * Holds one process-wide observer pointer, null until set; setting replaces it without taking
 * ownership.
 */
#include "console/ask_observer.hpp"

namespace console {
namespace {

AskObserver*& Observer() {
  static AskObserver* observer = nullptr;
  return observer;
}

}  // namespace

void SetAskObserver(AskObserver* observer) {
  Observer() = observer;
}

AskObserver* CurrentAskObserver() {
  return Observer();
}

}  // namespace console
