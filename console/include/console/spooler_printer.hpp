#pragma once
// Printer echo handed to the system's print spooler: the echoed text is gathered and given to
// the spooler's command (`lp`, or `lp -d QUEUE`) as one job when echo is switched off or the
// program ends. The command is started directly with its arguments, never through a shell.

#include <string>
#include <string_view>
#include <vector>

#include "console/printer.hpp"

namespace console {

class SpoolerPrinter final : public Printer {
 public:
  // `command`: the program (looked up on PATH) and its arguments.
  explicit SpoolerPrinter(std::vector<std::string> command) : command_(std::move(command)) {}
  // Hands over what is still gathered; a failure here has no screen left to be reported on.
  ~SpoolerPrinter() override;
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  void Write(std::string_view bytes) override { job_.append(bytes); }
  // Throws RunTimeError: "Device unavailable" when the command cannot be started, "Device I/O
  // error" when it refuses the job.
  void EchoEnded() override;

 private:
  void Submit();

  std::vector<std::string> command_;
  std::string job_;
};

}  // namespace console
