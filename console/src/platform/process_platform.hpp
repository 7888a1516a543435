#pragma once
// The terminal, keyboard and streams of this process, wired to a console for one program's
// run.

#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "process/descriptors.hpp"
#include "process/fd_stream.hpp"
#include "process/wakeup_counter.hpp"
#include "render/display.hpp"
#include "render/plain_terminal_output.hpp"
#include "runtime/console_runtime.hpp"
#include "runtime/printer.hpp"
#include "streams/byte_stream.hpp"
#include "streams/connection.hpp"
#include "terminal/replaceable_keyboard.hpp"
#include "terminal/terminal_description.hpp"
#include "terminal/terminal_display.hpp"
#include "terminal/terminal_session.hpp"
#include "wait/wakeup.hpp"

namespace console {

// Taken over for one program's run and given back, in reverse order, when it goes out of
// scope.
class ProcessPlatform {
 public:
  // `printer`: where printer echo goes; it outlives the platform, so that its last job is
  // handed over, and any failure told, once the terminal is the shell's again.
  explicit ProcessPlatform(Printer& printer);
  ProcessPlatform(Printer& printer, bool input_is_terminal, bool output_is_terminal);
  ~ProcessPlatform();
  ProcessPlatform(const ProcessPlatform&) = delete;
  ProcessPlatform& operator=(const ProcessPlatform&) = delete;

  // Gives the terminal to another program until it ends, then takes it back and redraws.
  // Returns the program's wait status, or -1 when it could not be started. A signal that
  // would end this process meanwhile goes on to the program; once it has ended, the terminal
  // is given back and this process ends by the same signal.
  int HandOver(const std::vector<std::string>& argv);

  ConsolePorts Ports();

 private:
  void StartKeyboard();

  TerminalDescription description_;
  Connection connection_;  // decided once, from the descriptors and the description
  FileDescriptor controlling_terminal_;
  struct sigaction old_pipe_ {};
  int screen_fd_ = -1;
  int keyboard_fd_ = -1;
  WakeupCounter wakeup_counter_;
  Wakeup wakeup_{&wakeup_counter_};
  FdWriter standard_output_;
  std::unique_ptr<PlainTerminalOutput> plain_terminal_output_;
  Printer& printer_;
  std::unique_ptr<TerminalSession> session_;
  NullDisplay null_display_;
  std::unique_ptr<TerminalDisplay> terminal_display_;
  Display* display_ = nullptr;
  ReplaceableKeyboard keyboard_;
  std::unique_ptr<ByteReader> redirected_input_;
  // Keys the program that started this one had taken from the terminal for it: its keyboard
  // routes them first.
  std::vector<KeyEvent> keys_handed_over_;
};

}  // namespace console
