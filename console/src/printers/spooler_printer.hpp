#pragma once
// Printer echo handed to the system's print spooler: the echoed text is gathered and given to
// the spooler's command (`lp`, or `lp -d QUEUE`) as one job when echo is switched off or the
// program ends. The command is started directly with its arguments, never through a shell.
// The spooler reads text as UTF-8, so the job is the screen's glyphs in UTF-8, not the code
// page 437 bytes a printer port gets.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/printer.hpp"

namespace console {

class SpoolerPrinter final : public Printer {
 public:
  // `command`: the program (looked up on PATH) and its arguments.
  explicit SpoolerPrinter(std::vector<std::string> command) : command_(std::move(command)) {}
  // Hands over what is still gathered when Finish was not called; a failure is lost then.
  ~SpoolerPrinter() override;
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  void Write(std::string_view bytes) override { job_ += SpooledText(bytes); }
  // Throws RunTimeError: "Device unavailable" when the command cannot be started, "Device I/O
  // error" when it refuses the job.
  void EchoEnded() override;
  // The last job; on failure the message names the command and, on the lines after, repeats
  // what it said.
  std::string Finish() override;

  // Echoed code page 437 bytes as the text of a job: each glyph in UTF-8; line ends, tabs and
  // form feeds as they are; the controls that only move the screen's cursor or ring its bell
  // (7, 11, 28 to 31) left out, as a text document has nothing they could do.
  static std::string SpooledText(std::string_view echoed);

 private:
  // Throws as EchoEnded; `said` gets what the command wrote on its standard error.
  void Submit(std::string& said);

  std::vector<std::string> command_;
  std::string job_;
};

}  // namespace console
