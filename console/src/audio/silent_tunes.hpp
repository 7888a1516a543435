#pragma once
// For RunScripted and the tests: the tune player on this system's tick thread, with no sound.

#include "runtime/console_runtime.hpp"

namespace console {

void WithSilentTunes(Console& console, TuneTiming timing);

}  // namespace console
