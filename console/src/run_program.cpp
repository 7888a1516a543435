// Running a program on this process's own terminal, keyboard, sound and printer.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "console/byte_stream.hpp"
#include "console/console.hpp"
#include "console/console_runtime.hpp"
#include "console/device_printer.hpp"
#include "console/keyboard_watcher.hpp"
#include "console/terminal_display.hpp"
#include "console/terminal_session.hpp"

namespace console {
namespace {

// A keyboard nobody can type on: there is no terminal at all.
class NoKeyboard final : public Keyboard {
 public:
  std::optional<KeyEvent> TakeKey() override { return std::nullopt; }
  bool KeyWaiting() override { return false; }
  void DiscardTypeAhead() override {}
  KeyRequests& Requests() override { return requests_; }

 private:
  KeyRequests requests_;
};

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// The terminal, keyboard and streams of this process, taken over for one program's run and
// given back, in reverse order, when it goes out of scope.
class ProcessPlatform {
 public:
  ProcessPlatform()
      : input_is_console_(::isatty(STDIN_FILENO) == 1),
        output_is_console_(::isatty(STDOUT_FILENO) == 1),
        controlling_terminal_(output_is_console_ && input_is_console_
                                  ? -1
                                  : ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)),
        standard_output_(STDOUT_FILENO) {
    // The screen is standard output when that is the terminal, else the controlling terminal;
    // with neither, it exists only as the model.
    const int screen_fd = output_is_console_ ? STDOUT_FILENO : controlling_terminal_.Get();
    const int keyboard_fd = input_is_console_ ? STDIN_FILENO : controlling_terminal_.Get();
    if (screen_fd >= 0) {
      session_ = std::make_unique<TerminalSession>(screen_fd);
      display_ = std::make_unique<TerminalDisplay>(*session_);
    } else {
      display_ = std::make_unique<NullDisplay>();
    }
    if (keyboard_fd >= 0) {
      keyboard_ = std::make_unique<KeyboardWatcher>(keyboard_fd,
                                                    session_ ? session_->ResizeFd() : -1, wakeup_);
    } else {
      keyboard_ = std::make_unique<NoKeyboard>();
    }
    if (!input_is_console_) redirected_input_ = std::make_unique<FdReader>(STDIN_FILENO);
  }

  ~ProcessPlatform() {
    standard_output_.Flush();
    keyboard_.reset();  // the watcher stops reading before the terminal's modes go back
    display_.reset();
    session_.reset();
  }

  ProcessPlatform(const ProcessPlatform&) = delete;
  ProcessPlatform& operator=(const ProcessPlatform&) = delete;

  ConsolePorts Ports() {
    return ConsolePorts{
        .display = *display_,
        .keyboard = *keyboard_,
        .redirected_input = redirected_input_.get(),
        .standard_output = standard_output_,
        .printer = printer_,
        .wakeup = wakeup_,
        .input_is_console = input_is_console_,
        .output_is_console = output_is_console_,
        // A terminal has no 25-row text screen to take over: start blank at 80 columns.
        .start = {.width = 80, .row = 1, .column = 1, .redirected = !output_is_console_},
    };
  }

 private:
  bool input_is_console_;
  bool output_is_console_;
  FileDescriptor controlling_terminal_;
  Wakeup wakeup_;
  FdWriter standard_output_;
  DevicePrinter printer_;
  std::unique_ptr<TerminalSession> session_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<ByteReader> redirected_input_;
};

}  // namespace

int RunProgram(std::string_view name, void (*script)()) {
  try {
    ProcessPlatform platform;
    Console console(platform.Ports(), name);
    return console.Run(script);
  } catch (const std::exception& error) {
    // Only a fault of the program itself gets here; the terminal is already given back.
    std::fprintf(stderr, "%.*s: internal error: %s\n", static_cast<int>(name.size()), name.data(),
                 error.what());
    return 70;
  }
}

}  // namespace console
