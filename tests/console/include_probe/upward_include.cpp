// Built with the include folders of input/: the frame above it is out of reach, so this file
// must not compile.
#include "frame/console_runtime.hpp"

int UpwardIncludeProbe() {
  return 0;
}
