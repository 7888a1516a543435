/*
 * Turns run-time error codes into report texts; kBreak has no case and takes the default.
 */
#include "errors/run_time_error.hpp"

namespace console {

// The views point at string literals, so they stay valid for the whole run.
std::string_view ErrorMessage(std::uint16_t code) {
  switch (code) {
    case kIllegalFunctionCall:
      return "Illegal function call";
    case kDeviceTimeout:
      return "Device timeout";
    case kDeviceFault:
      return "Device fault";
    case kOutOfPaper:
      return "Out of paper";
    case kDeviceIoError:
      return "Device I/O error";
    case kInputPastEndOfFile:
      return "Input past end of file";
    case kDeviceUnavailable:
      return "Device unavailable";
    default:
      return "Unprintable error";
  }
}

}  // namespace console
