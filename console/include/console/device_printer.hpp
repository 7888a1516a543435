#pragma once
// Printer echo's device: the first parallel or USB printer port that can be opened for writing.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer.hpp"

namespace console {

class DevicePrinter final : public Printer {
 public:
  // The ports tried, in order, when the first byte is echoed.
  static std::vector<std::string> DefaultPorts() { return {"/dev/usb/lp0", "/dev/lp0"}; }

  explicit DevicePrinter(std::vector<std::string> ports = DefaultPorts())
      : ports_(std::move(ports)) {}
  ~DevicePrinter() override;
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  void Write(std::string_view bytes) override;

 private:
  std::vector<std::string> ports_;
  int fd_ = -1;
};

// The run-time error code for a failed printer write with this errno.
std::uint16_t PrinterErrorCode(int error_number);

}  // namespace console
