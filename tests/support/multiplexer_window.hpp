#pragma once
// Real terminal multiplexers (tmux, GNU screen) run headless for the tests: a program plays in
// one of their windows, typed to and read back through their own commands. Each runs on a
// socket of its own in a private folder, and is ended, and waited for, with the test: a
// server still going away when the next one starts on the same socket answers "server exited
// unexpectedly" and shows nothing.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// What a command run without a shell wrote to its standard output, and its wait status.
struct CommandOutput {
  int status = -1;
  std::string out;
};
// `environment` entries ("NAME=value") replace or add to this process's own.
CommandOutput RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment = {});

// Whether `program` is on PATH.
bool Installed(const std::string& program);

// A fresh folder (mode 700) removed with everything in it at the end.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& Path() const { return path_; }
  // The file's contents, empty when it is not there.
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

// A window of a multiplexer with a program in it.
class MultiplexedWindow {
 public:
  virtual ~MultiplexedWindow() = default;
  // Types the characters as a player would ("\r" is Enter).
  virtual void Type(std::string_view keys) = 0;
  // The rows the window shows, trailing blanks removed.
  virtual std::vector<std::string> Rows() = 0;

  // Reads the window until `done` holds for its rows or the timeout passes; whether it held.
  bool WaitUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                 std::chrono::milliseconds timeout);
  // Waits until some row contains `text`.
  bool WaitUntilShown(std::string_view text, std::chrono::milliseconds timeout);
  // The rows last read by WaitUntil.
  const std::vector<std::string>& LastRows() const { return last_rows_; }

 private:
  std::vector<std::string> last_rows_;
};

struct WindowOptions {
  std::vector<std::string> argv;  // the window's program, run without a shell
  // "NAME=value" for the multiplexer, which its windows inherit (but for TERM, which the
  // multiplexer sets), and for the window's program only, over what the multiplexer gives it.
  std::vector<std::string> environment{};
  std::vector<std::string> window_environment{};
};

// A tmux server of its own with one pane of the given size.
class TmuxWindow : public MultiplexedWindow {
 public:
  TmuxWindow(const WindowOptions& options, int columns, int rows);
  ~TmuxWindow() override;
  TmuxWindow(const TmuxWindow&) = delete;
  TmuxWindow& operator=(const TmuxWindow&) = delete;

  // Whether the server came up with the pane.
  bool Started() const { return server_pid_ > 0; }
  void Type(std::string_view keys) override;
  std::vector<std::string> Rows() override;
  // The rows with their attributes as SGR sequences (capture-pane -e); with their trailing
  // blanks too when `whole` (capture-pane -N).
  std::vector<std::string> RowsWithAttributes(bool whole = false);
  // A tmux format about the pane, e.g. "#{cursor_x}".
  std::string Format(const std::string& format);

 private:
  std::vector<std::string> Tmux(std::vector<std::string> arguments) const;

  TemporaryFolder folder_;
  std::string socket_;
  pid_t server_pid_ = -1;
};

// A GNU screen session of its own, with its default settings (the window is 80 x 24), and the
// bytes its window's program wrote logged to `LogFile()`.
class ScreenWindow : public MultiplexedWindow {
 public:
  explicit ScreenWindow(const WindowOptions& options);
  ~ScreenWindow() override;
  ScreenWindow(const ScreenWindow&) = delete;
  ScreenWindow& operator=(const ScreenWindow&) = delete;

  bool Started() const { return server_pid_ > 0; }
  void Type(std::string_view keys) override;  // -X stuff
  std::vector<std::string> Rows() override;   // -X hardcopy
  // Ends the log and returns what the program wrote.
  std::string Logged();

 private:
  CommandOutput Screen(std::vector<std::string> arguments) const;

  TemporaryFolder folder_;
  std::string name_;
  std::vector<std::string> environment_;
  pid_t server_pid_ = -1;
  int hardcopies_ = 0;
};

}  // namespace support
