#pragma once
// Printer echo's device: the first parallel or USB printer port that can be opened for writing,
// or the one device or file the player named, opened for appending and created if missing.

#include <fcntl.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/printer.hpp"

namespace console {

class DevicePrinter final : public Printer {
 public:
  // The ports tried, in order, when the first byte is echoed.
  static std::vector<std::string> DefaultPorts() { return {"/dev/usb/lp0", "/dev/lp0"}; }

  explicit DevicePrinter(std::vector<std::string> ports = DefaultPorts())
      : ports_(std::move(ports)) {}
  static DevicePrinter Appending(std::string path) {
    DevicePrinter printer({std::move(path)});
    printer.open_flags_ = O_APPEND | O_CREAT;
    return printer;
  }
  ~DevicePrinter() override;
  DevicePrinter(DevicePrinter&& other) noexcept
      : ports_(std::move(other.ports_)),
        open_flags_(other.open_flags_),
        fd_(std::exchange(other.fd_, -1)) {}
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  void Write(std::string_view bytes) override;

 private:
  std::vector<std::string> ports_;
  int open_flags_ = 0;
  int fd_ = -1;
};

// The run-time error code for a failed printer write with this errno.
std::uint16_t PrinterErrorCode(int error_number);

}  // namespace console
