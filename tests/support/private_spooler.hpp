#pragma once
// A print spooler of the test's own: cupsd with its configuration, spool and logs in a
// temporary folder, listening on a free port of 127.0.0.1, with one queue on the PDF printer.
// Where it cannot be started (no cupsd, no PDF printer, not root), it says why.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temporary_folder.hpp"

namespace support {

class PrivateSpooler {
 public:
  static constexpr const char* kQueue = "wordgames-pdf";

  PrivateSpooler();
  // Stops cupsd and removes the PDFs its jobs left.
  ~PrivateSpooler();
  PrivateSpooler(const PrivateSpooler&) = delete;
  PrivateSpooler& operator=(const PrivateSpooler&) = delete;

  bool Running() const { return why_not_.empty(); }
  const std::string& WhyNotRunning() const { return why_not_; }
  // The value of CUPS_SERVER that reaches it.
  std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }

  // Runs a CUPS client command (e.g. {"lpstat", "-t"}) against this spooler; its output.
  std::string Client(const std::vector<std::string>& command) const;
  // The queue's completed jobs ("wordgames-pdf-1" ...), waiting until there are at least
  // `count` of them or the timeout passes.
  std::vector<std::string> CompletedJobs(std::size_t count, std::chrono::seconds timeout) const;
  // cupsd's error log, for failure messages.
  std::string ErrorLog() const;

 private:
  bool Start();

  TemporaryFolder folder_{"wordgames-cups"};
  int port_ = 0;
  pid_t pid_ = -1;
  std::filesystem::file_time_type started_{};
  std::string why_not_;
};

}  // namespace support
