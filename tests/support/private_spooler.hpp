#pragma once
// A print spooler of the test's own: cupsd with its configuration, spool and logs in a
// temporary folder, listening on a free port of 127.0.0.1, with one queue on the PDF printer.
// The PDF printer is an instance of its own too, which writes its PDFs, spool and log into that
// folder: nothing outside it is written or removed but the instance's configuration file,
// which the PDF printer reads only from the system's CUPS folder and which goes with the
// spooler. Where it cannot be started (no cupsd, no PDF printer, not root), it says why.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/temporary_folder.hpp"

namespace support {

class PrivateSpooler {
 public:
  static constexpr const char* kQueue = "wordgames-pdf";

  PrivateSpooler();
  // Stops cupsd and removes its folder and the PDF printer's configuration.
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
  // The document of job `id` as the spooler received it (it keeps every job's file); none
  // when it has no such file.
  std::optional<std::string> JobDocument(int id) const;
  // The PDFs the queue's jobs have become so far, oldest first.
  std::vector<std::filesystem::path> Pdfs() const;

 private:
  bool Start();

  TemporaryFolder folder_{"wordgames-cups"};
  std::filesystem::path pdf_config_;  // set once this spooler has made it
  int port_ = 0;
  pid_t pid_ = -1;
  std::string why_not_;
};

}  // namespace support
