// Running a program on this process's own terminal, keyboard, sound and printer.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "frame/console_runtime.hpp"
#include "input/locale_line_reader.hpp"
#include "platform/fd_stream.hpp"
#include "platform/keyboard_watcher.hpp"
#include "platform/line_mode_keyboard.hpp"
#include "platform/printer_setting.hpp"
#include "platform/terminal_description.hpp"
#include "platform/terminal_display.hpp"
#include "platform/terminal_session.hpp"
#include "render/plain_terminal_output.hpp"

namespace console {
namespace {

// The keyboard the console reads, whose watcher can be stopped while another program has the
// terminal and started again afterwards.
class ReplaceableKeyboard final : public Keyboard {
 public:
  void Replace(std::unique_ptr<Keyboard> keyboard) { keyboard_ = std::move(keyboard); }
  std::optional<KeyEvent> TakeKey() override { return keyboard_->TakeKey(); }
  bool KeyWaiting() override { return keyboard_->KeyWaiting(); }
  void DiscardTypeAhead() override { keyboard_->DiscardTypeAhead(); }
  KeyRequests& Requests() override { return keyboard_->Requests(); }
  void WaitForKey(Wakeup& wakeup, const std::function<bool()>& ready) override {
    keyboard_->WaitForKey(wakeup, ready);
  }
  void WatchAgain() override { keyboard_->WatchAgain(); }

 private:
  std::unique_ptr<Keyboard> keyboard_;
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

// The description of the process's terminal: a standard stream, or the controlling terminal.
// With no terminal at all there is nothing to describe, no terminfo or locale to read.
TerminalDescription DescribeAnyTerminal(bool input_is_console, bool output_is_console) {
  if (!input_is_console && !output_is_console) {
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return TerminalDescription{};
    ::close(tty);
  }
  return DescribeTerminal();
}

// Signals that end the process by default and that a person or a supervisor sends to end
// it. INT and QUIT are left out: while a program runs they stay ignored, as a shell does.
constexpr std::array kForwardedSignals = {SIGTERM, SIGHUP,  SIGALRM,   SIGUSR1, SIGUSR2,
                                          SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPWR};

std::atomic<pid_t> forward_to{0};      // the program running on the terminal
std::atomic<int> forwarded_signal{0};  // the first ending signal that came meanwhile
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "read in a signal handler");

void ForwardToProgram(int signal_number) {
  const int saved_errno = errno;
  int none = 0;
  forwarded_signal.compare_exchange_strong(none, signal_number);
  const pid_t program = forward_to.load();
  if (program > 0) ::kill(program, signal_number);
  errno = saved_errno;
}

[[noreturn]] void EndBySignal(int signal_number) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal_number);
  ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);
}

// The ending signals passed on to a program while it has the terminal. A signal ignored at
// start stays ignored, here and in the program. They are blocked across the fork, so that one
// sent before the program's pid is known, or to the child before it has its own dispositions,
// is not lost.
class SignalForwarding {
 public:
  SignalForwarding() {
    forwarded_signal = 0;
    forward_to = 0;
    sigemptyset(&forwarded_);
    for (std::size_t i = 0; i < kForwardedSignals.size(); ++i) {
      const int signal_number = kForwardedSignals[i];
      ::sigaction(signal_number, nullptr, &previous_[i]);
      if (previous_[i].sa_handler == SIG_IGN) continue;
      struct sigaction forward {};
      forward.sa_handler = ForwardToProgram;
      forward.sa_flags = SA_RESTART;
      sigemptyset(&forward.sa_mask);
      ::sigaction(signal_number, &forward, nullptr);
      sigaddset(&forwarded_, signal_number);
    }
    ::pthread_sigmask(SIG_BLOCK, &forwarded_, &old_mask_);
  }
  ~SignalForwarding() { Stop(); }
  SignalForwarding(const SignalForwarding&) = delete;
  SignalForwarding& operator=(const SignalForwarding&) = delete;

  // In the child, before exec: async-signal-safe calls only.
  void RestoreInChild() {
    for (std::size_t i = 0; i < kForwardedSignals.size(); ++i)
      ::sigaction(kForwardedSignals[i], &previous_[i], nullptr);
    ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  }

  void Started(pid_t program) {
    forward_to = program;
    ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    // Taken by another thread before the pid was known.
    if (const int early = forwarded_signal.load(); early != 0) ::kill(program, early);
  }

  // Puts the dispositions back; the ending signal that came meanwhile, or 0.
  int Stop() {
    if (stopped_) return forwarded_signal.load();
    stopped_ = true;
    forward_to = 0;
    for (std::size_t i = 0; i < kForwardedSignals.size(); ++i)
      ::sigaction(kForwardedSignals[i], &previous_[i], nullptr);
    ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    return forwarded_signal.load();
  }

 private:
  std::array<struct sigaction, kForwardedSignals.size()> previous_{};
  sigset_t forwarded_;
  sigset_t old_mask_;
  bool stopped_ = false;
};

// The terminal, keyboard and streams of this process, taken over for one program's run and
// given back, in reverse order, when it goes out of scope.
class ProcessPlatform {
 public:
  // `printer`: where printer echo goes; it outlives the platform, so that its last job is
  // handed over, and any failure told, once the terminal is the shell's again.
  explicit ProcessPlatform(Printer& printer)
      : ProcessPlatform(printer, ::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1) {}

  ProcessPlatform(Printer& printer, bool input_is_terminal, bool output_is_terminal)
      : description_(DescribeAnyTerminal(input_is_terminal, output_is_terminal)),
        connection_(
            Connection::Decide(input_is_terminal, output_is_terminal, !description_.addressable)),
        controlling_terminal_(connection_.BorrowsControllingTerminal()
                                  ? ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)
                                  : -1),
        standard_output_(STDOUT_FILENO),
        printer_(printer) {
    // The screen is standard output when that is the terminal, else the controlling terminal;
    // with neither, it exists only as the model. A terminal that cannot place its cursor is
    // not taken over at all: the program plays as lines of text on it, the way its
    // redirected output reads, and reads lines in the terminal's own line mode.
    // Standard output that goes away (a pipe whose reader ended) must not kill the program
    // with the terminal still taken over; its writes simply go nowhere.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old_pipe_);
    // On a terminal the plain lines show their glyphs as the locale encodes them; a file or a
    // pipe keeps the code page 437 bytes.
    if (connection_.output == Connection::Output::TerminalLines) {
      plain_terminal_output_ =
          std::make_unique<PlainTerminalOutput>(standard_output_, description_.capabilities);
    }
    screen_fd_ = connection_.OutputIsScreen() ? STDOUT_FILENO : controlling_terminal_.Get();
    keyboard_fd_ = connection_.KeysFromKeyboard() ? STDIN_FILENO : controlling_terminal_.Get();
    if (screen_fd_ >= 0) {
      session_ = std::make_unique<TerminalSession>(screen_fd_, description_.capabilities);
      terminal_display_ = std::make_unique<TerminalDisplay>(*session_);
      display_ = terminal_display_.get();
    } else {
      display_ = &null_display_;
    }
    StartKeyboard();
    if (connection_.InputIsTerminalLines()) {
      // The bell sounds on the terminal the line was typed on, after what was written before it.
      const int bell_fd = connection_.TerminalShowsLines() ? STDOUT_FILENO : STDIN_FILENO;
      redirected_input_ =
          std::make_unique<LocaleLineReader>(std::make_unique<FdReader>(STDIN_FILENO),
                                             description_.locale_characters, [this, bell_fd] {
                                               standard_output_.Flush();
                                               WriteAll(bell_fd, "\a");
                                             });
    } else if (!connection_.KeysFromKeyboard()) {
      redirected_input_ = std::make_unique<FdReader>(STDIN_FILENO);
    }
  }

  ~ProcessPlatform() {
    standard_output_.Flush();
    keyboard_.Replace(nullptr);  // the watcher stops reading before the terminal's modes go back
    LeaveScreen();
    terminal_display_.reset();
    session_.reset();
    ::sigaction(SIGPIPE, &old_pipe_, nullptr);
  }

  // Gives the terminal to another program until it ends, then takes it back and redraws.
  // Returns the program's wait status, or -1 when it could not be started. A signal that
  // would end this process meanwhile goes on to the program; once it has ended, the terminal
  // is given back and this process ends by the same signal.
  int HandOver(const std::vector<std::string>& argv) {
    standard_output_.Flush();
    keyboard_.Replace(std::make_unique<NoKeyboard>());
    LeaveScreen();
    session_.reset();
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
      arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    // As a shell does for its foreground job: the keys that signal are the child's business.
    struct sigaction ignore {};
    struct sigaction old_interrupt {};
    struct sigaction old_quit {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &old_interrupt);
    ::sigaction(SIGQUIT, &ignore, &old_quit);
    SignalForwarding forwarding;
    const pid_t parent = ::getpid();
    int status = -1;
    const pid_t child = ::fork();
    if (child == 0) {
      // The program gets the signal dispositions this process was started with.
      ::sigaction(SIGINT, &old_interrupt, nullptr);
      ::sigaction(SIGQUIT, &old_quit, nullptr);
      ::sigaction(SIGPIPE, &old_pipe_, nullptr);  // an ignored signal would outlive the exec
      forwarding.RestoreInChild();
      // Should this process vanish without a word (SIGKILL), the program hears a hang-up.
      ::prctl(PR_SET_PDEATHSIG, SIGHUP);
      if (::getppid() != parent) ::raise(SIGHUP);
      ::execv(arguments[0], arguments.data());
      ::_exit(127);
    }
    if (child > 0) {
      forwarding.Started(child);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      if (WIFEXITED(status) && WEXITSTATUS(status) == 127) status = -1;
    }
    const int ending_signal = forwarding.Stop();
    ::sigaction(SIGINT, &old_interrupt, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    if (ending_signal != 0) {
      if (screen_fd_ >= 0) GiveTerminalBackAsFound(screen_fd_, description_.capabilities);
      EndBySignal(ending_signal);
    }
    if (screen_fd_ >= 0) {
      session_ = std::make_unique<TerminalSession>(screen_fd_, description_.capabilities);
    }
    StartKeyboard();
    display_->Resized();
    return status;
  }

  ProcessPlatform(const ProcessPlatform&) = delete;
  ProcessPlatform& operator=(const ProcessPlatform&) = delete;

  // Without an alternate screen the last screen stays on the terminal, and what comes next
  // (the shell, another program) starts on a fresh row below it. Done also where the
  // description has one: GNU screen (altscreen off by default) and xterm with titeInhibit
  // ignore it, and where it works this only moves the cursor on a screen about to go.
  void LeaveScreen() {
    if (terminal_display_) terminal_display_->LeaveBelow();
  }

  void StartKeyboard() {
    if (keyboard_fd_ >= 0) {
      keyboard_.Replace(std::make_unique<KeyboardWatcher>(keyboard_fd_,
                                                          session_ ? session_->ResizeFd() : -1,
                                                          wakeup_, description_.locale_characters));
    } else if (connection_.Plain()) {
      // The terminal's line mode makes its interrupt key a signal: the user's break.
      keyboard_.Replace(std::make_unique<LineModeKeyboard>(wakeup_));
    } else {
      keyboard_.Replace(std::make_unique<NoKeyboard>());
    }
  }

  ConsolePorts Ports() {
    return ConsolePorts{
        .display = *display_,
        .keyboard = keyboard_,
        .redirected_input = redirected_input_.get(),
        .standard_output = plain_terminal_output_ ? *plain_terminal_output_
                                                  : static_cast<ByteWriter&>(standard_output_),
        .printer = printer_,
        .wakeup = wakeup_,
        .connection = connection_,
        // A terminal has no 25-row text screen to take over: start blank at 80 columns.
        .start = {.width = 80, .row = 1, .column = 1, .redirected = !connection_.OutputIsScreen()},
    };
  }

 private:
  TerminalDescription description_;
  Connection connection_;  // decided once, from the descriptors and the description
  FileDescriptor controlling_terminal_;
  struct sigaction old_pipe_ {};
  int screen_fd_ = -1;
  int keyboard_fd_ = -1;
  Wakeup wakeup_;
  FdWriter standard_output_;
  std::unique_ptr<PlainTerminalOutput> plain_terminal_output_;
  Printer& printer_;
  std::unique_ptr<TerminalSession> session_;
  NullDisplay null_display_;
  std::unique_ptr<TerminalDisplay> terminal_display_;
  Display* display_ = nullptr;
  ReplaceableKeyboard keyboard_;
  std::unique_ptr<ByteReader> redirected_input_;
};

// A descriptor 0, 1 or 2 closed at start (`game <&-`) would be taken by the first file this
// process opens, which would then be read or written as standard input or output. Each closed
// one gets /dev/null instead, as shells and daemons do: closed input reads as empty input.
void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", (fd == STDIN_FILENO ? O_RDONLY : O_WRONLY));
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace

int RunProgram(std::string_view name, void (*script)(), void (*setup)(Console&)) {
  OpenClosedStandardDescriptors();
  try {
    int exit_code = 0;
    std::string unseen;
    const std::unique_ptr<Printer> printer = PrinterFromSetting(std::getenv("WORDGAMES_PRINTER"));
    {
      ProcessPlatform platform(*printer);
      Console console(platform.Ports(), name);
      if (setup != nullptr) setup(console);
      console.SetHandOver(
          [&](const std::vector<std::string>& argv) { return platform.HandOver(argv); });
      exit_code = console.Run(script);
      unseen = console.UnseenMessage();
    }
    // The terminal is the shell's again: what the alternate screen took with it goes here.
    if (!unseen.empty()) WriteAll(STDOUT_FILENO, unseen + "\n");
    // A job lost at the end has no screen left to stop the program on: it is told, and the
    // exit code stays what it is.
    if (const std::string failure = printer->Finish(); !failure.empty()) {
      WriteAll(STDERR_FILENO, std::string(program_invocation_short_name) + ": " + failure + "\n");
    }
    return exit_code;
  } catch (const std::exception& error) {
    // Only a fault of the program itself gets here; the terminal is already given back.
    std::fprintf(stderr, "%.*s: internal error: %s\n", static_cast<int>(name.size()), name.data(),
                 error.what());
    return 70;
  }
}

}  // namespace console
