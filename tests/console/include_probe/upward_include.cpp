// Built with the include folders of input/: the runtime above it is out of reach, so this file
// must not compile.
#include "runtime/console_runtime.hpp"

int UpwardIncludeProbe() {
  return 0;
}
