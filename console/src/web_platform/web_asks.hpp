#pragma once
// What the running program asks, handed to the page as it happens: the party deals a story's
// asks to the phones from it, the screen reader labels its text field with it.

#include "console/ask_observer.hpp"

namespace console {

// The one observer of the page's asks, for every program of the module.
AskObserver& PageAsks();

}  // namespace console
