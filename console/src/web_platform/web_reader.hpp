#pragma once
// What a screen reader needs of the running program, handed to the page as it happens: the
// page keeps its accessibility tree, its live region and its text field from these.

#include "runtime/reader_observer.hpp"

namespace console {

// The one reader of the page, for every program of the module.
ReaderObserver& PageReader();

}  // namespace console
