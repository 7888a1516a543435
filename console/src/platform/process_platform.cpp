#include "platform/process_platform.hpp"

#include <fcntl.h>
#include <unistd.h>

#include "input/locale_line_reader.hpp"
#include "process/child_program.hpp"
#include "process/keys_ahead.hpp"
#include "process/signal_forwarding.hpp"
#include "terminal/keyboard_watcher.hpp"
#include "terminal/line_mode_keyboard.hpp"

namespace console {
namespace {

// The description of the process's terminal: a standard stream, or the controlling terminal.
// With no terminal at all there is nothing to describe, no terminfo or locale to read; plain
// mode, when asked for, holds all the same.
TerminalDescription DescribeAnyTerminal(bool input_is_console, bool output_is_console) {
  if (!input_is_console && !output_is_console) {
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
      TerminalDescription none;
      none.addressable = !PlainModeRequested();
      return none;
    }
    ::close(tty);
  }
  return DescribeTerminal();
}

}  // namespace

ProcessPlatform::ProcessPlatform(Printer& printer)
    : ProcessPlatform(printer, ::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1) {}

ProcessPlatform::ProcessPlatform(Printer& printer, bool input_is_terminal, bool output_is_terminal)
    : description_(DescribeAnyTerminal(input_is_terminal, output_is_terminal)),
      connection_(
          Connection::Decide(input_is_terminal, output_is_terminal, !description_.addressable)),
      controlling_terminal_(connection_.BorrowsControllingTerminal()
                                ? ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)
                                : -1),
      standard_output_(STDOUT_FILENO),
      printer_(printer),
      keys_handed_over_(TakeKeysHandedOver()) {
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
    session_ =
        std::make_unique<TerminalSession>(screen_fd_, description_.capabilities, keyboard_fd_);
    // Whichever session has the terminal when it is given back leaves the last screen: the
    // display keeps the bytes for that ready after every frame, since a signal may end it.
    terminal_display_ =
        std::make_unique<TerminalDisplay>(*session_, [this](std::string_view bytes) {
          if (session_) session_->LeaveWith(bytes);
        });
    display_ = terminal_display_.get();
  } else {
    display_ = &null_display_;
  }
  StartKeyboard();
  if (connection_.InputIsTerminalLines()) {
    // The bell sounds on the terminal the line was typed on, after what was written before it.
    const int bell_fd = connection_.TerminalShowsLines() ? STDOUT_FILENO : STDIN_FILENO;
    redirected_input_ = std::make_unique<LocaleLineReader>(
        std::make_unique<FdReader>(STDIN_FILENO), description_.locale_characters, [this, bell_fd] {
          standard_output_.Flush();
          WriteAll(bell_fd, "\a");
        });
  } else if (!connection_.KeysFromKeyboard()) {
    redirected_input_ = std::make_unique<FdReader>(STDIN_FILENO);
  }
}

ProcessPlatform::~ProcessPlatform() {
  standard_output_.Flush();
  keyboard_.Replace(nullptr);  // the watcher stops reading before the terminal's modes go back
  terminal_display_.reset();
  session_.reset();
  ::sigaction(SIGPIPE, &old_pipe_, nullptr);
}

int ProcessPlatform::HandOver(const std::vector<std::string>& argv) {
  standard_output_.Flush();
  // Keys typed with the choice that this program has not taken are the program's: read from
  // the terminal already, they would be lost to it.
  std::vector<KeyEvent> keys_ahead;
  if (const std::unique_ptr<Keyboard> keyboard =
          keyboard_.Replace(std::make_unique<NoKeyboard>())) {
    keyboard->StopReading();
    while (const std::optional<KeyEvent> key = keyboard->TakeKey()) keys_ahead.push_back(*key);
  }
  session_.reset();
  const ChildEnd end = RunChildProgram(argv, old_pipe_, EncodeKeys(keys_ahead));
  if (end.ending_signal != 0) {
    if (screen_fd_ >= 0) GiveTerminalBackAsFound(screen_fd_, description_.capabilities);
    EndBySignal(end.ending_signal);
  }
  if (screen_fd_ >= 0) {
    session_ =
        std::make_unique<TerminalSession>(screen_fd_, description_.capabilities, keyboard_fd_);
  }
  StartKeyboard();
  display_->Resized();
  return end.status;
}

void ProcessPlatform::StartKeyboard() {
  if (keyboard_fd_ >= 0) {
    keyboard_.Replace(std::make_unique<KeyboardWatcher>(
        keyboard_fd_, session_ ? session_->ResizeFd() : -1, wakeup_, description_.locale_characters,
        session_ ? session_->TakeEarlyInput() : std::string(), std::move(keys_handed_over_)));
    keys_handed_over_.clear();
  } else if (connection_.Plain()) {
    // The terminal's line mode makes its interrupt key a signal: the user's break.
    keyboard_.Replace(std::make_unique<LineModeKeyboard>(wakeup_));
  } else {
    keyboard_.Replace(std::make_unique<NoKeyboard>());
  }
}

ConsolePorts ProcessPlatform::Ports() {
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
      .start = {.redirected = !connection_.OutputIsScreen()},
  };
}

}  // namespace console
