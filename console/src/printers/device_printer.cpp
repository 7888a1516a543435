/*
 * Sends printer bytes to the first port that opens, and turns errno values into run-time error
 * codes. Opening waits for the first write; the descriptor is then kept until destruction.
 */
#include "printers/device_printer.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "errors/run_time_error.hpp"
#include "process/fd_stream.hpp"

namespace console {

std::uint16_t PrinterErrorCode(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EACCES:
    case EPERM:
      return kDeviceUnavailable;
    case ETIMEDOUT:
    case EAGAIN:
    case EBUSY:
      return kDeviceTimeout;
    case ENOSPC:  // the printer port's driver reports paper out this way
      return kOutOfPaper;
    case EIO:
      return kDeviceFault;
    default:
      return kDeviceIoError;
  }
}

DevicePrinter::~DevicePrinter() {
  if (fd_ >= 0) ::close(fd_);
}

void DevicePrinter::Write(std::string_view bytes) {
  if (fd_ < 0) {
    // Only the last port's error is reported: EBUSY followed by ENOENT gives kDeviceUnavailable.
    // An empty list gives the same.
    int last_error = ENOENT;
    for (const std::string& port : ports_) {
      fd_ = ::open(port.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | open_flags_, 0666);
      if (fd_ >= 0) break;
      last_error = errno;
    }
    if (fd_ < 0) throw RunTimeError{PrinterErrorCode(last_error)};
  }
  // A failed write leaves fd_ open, so the next call writes to it again without trying the ports.
  if (!WriteAll(fd_, bytes)) throw RunTimeError{PrinterErrorCode(errno)};
}

}  // namespace console
