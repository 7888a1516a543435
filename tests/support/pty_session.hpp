#pragma once
// A program run on a pseudo-terminal, as a player's terminal window would run it: the test
// types bytes, reads what the program draws, resizes the window and waits for the end.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

class PtySession {
 public:
  struct Options {
    std::vector<std::string> argv;  // argv[0] is the program's path
    int columns = 80;
    int rows = 25;
    std::vector<std::string>
        environment{};  // "NAME=value" added to TERM=xterm-256color (or a TERM of their own),
                        // replacing an inherited setting of the same name
  };

  explicit PtySession(const Options& options);
  // Kills the program if it still runs.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  pid_t Pid() const { return pid_; }

  void Write(std::string_view bytes);

  // Every chunk the program writes is also handed to the listener (e.g. a VTermScreen).
  void OnOutput(std::function<void(std::string_view)> listener) { listener_ = std::move(listener); }

  // Reads what the program writes until done() holds (checked before each read) or the
  // timeout passes; returns whether done() held.
  bool ReadUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // As ReadUntil, but also returns (false, unless done() holds) once the program has ended,
  // after reading what it wrote last.
  bool ReadUntilOrEnd(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // Reads until the program's output contains `text`.
  bool ReadUntilContains(std::string_view text, std::chrono::milliseconds timeout);
  // Everything the program has written so far.
  const std::string& Output() const { return output_; }

  // Closes the terminal window: the program's side of the terminal hangs up.
  void HangUp();

  // Sets the window size; the kernel sends the program SIGWINCH.
  void Resize(int columns, int rows);

  // The terminal's settings now, read through the terminal's own side, and as they were
  // before the program started.
  termios Termios() const;
  const termios& TermiosAtStart() const { return termios_at_start_; }

  // Waits for the program to end, reading its output meanwhile; the wait status, or none when
  // the timeout passed first.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

 private:
  // Reads one chunk if the master is readable before the deadline; false when nothing came.
  bool ReadChunk(std::chrono::steady_clock::time_point deadline);

  int master_fd_ = -1;
  int slave_fd_ = -1;  // kept open so the terminal's settings can be read at any time
  int pid_fd_ = -1;
  pid_t pid_ = -1;
  termios termios_at_start_{};
  std::optional<int> status_;
  std::string output_;
  std::function<void(std::string_view)> listener_;
};

// Wait statuses in words, for assertion messages.
std::string DescribeWaitStatus(int status);

// Whether two sets of terminal modes are the same: flags, control characters and speeds.
bool SameTerminalModes(const termios& a, const termios& b);

}  // namespace support
