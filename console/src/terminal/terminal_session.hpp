#pragma once
// Taking over a terminal for the screen and giving it back exactly as found: raw keyboard
// mode, the alternate screen, no cursor, no autowrap. The terminal is given back on every way
// out: destruction, exit(), and the signals that end the process.

#include <optional>
#include <string>
#include <string_view>

#include "render/terminal_renderer.hpp"
#include "terminal/measure_terminal.hpp"

namespace console {

// The bytes that take the terminal over: the alternate screen where it has one, no cursor, no
// autowrap (the last cell of the last row never scrolls).
std::string TakeoverBytes(const TerminalCapabilities& capabilities);

// The bytes that undo the takeover, in reverse order of taking it. The cursor is shown twice:
// leaving the alternate screen may bring back a cursor state saved while a program that was
// killed had it hidden.
std::string RestoreBytes(const TerminalCapabilities& capabilities);

// What the name of the user's locale for characters (LC_ALL, else LC_CTYPE, else LANG) says
// of its character set.
enum class LocaleName {
  kUtf8,   // a UTF-8 name (".UTF-8", ".utf8"), installed or not
  kAscii,  // C, POSIX or none at all: the C library's own ASCII
  kOther,  // another character set, or one the name does not tell
};
LocaleName NamedLocale();

// Whether the user's locale speaks UTF-8. Decided from the name where that tells; only a
// locale named otherwise is loaded, setting LC_CTYPE (and nothing else) from the environment.
bool LocaleIsUtf8();

// Gives the terminal on fd back as this process first found it, whatever another program left
// on it: the restore bytes of its description and the first modes.
void GiveTerminalBackAsFound(int fd, const TerminalCapabilities& capabilities);

// A seam for tests: `seam` runs at the end of the continue signal's handler, the moment a stop
// that comes just after a continue would arrive. Async-signal-safe calls only.
void SetContinueSeam(void (*seam)());

// Sent at the start where the terminal can shape its cursor: a status request for the shape
// (DECRQSS for DECSCUSR), then one for the device's attributes, which every terminal answers.
inline constexpr std::string_view kStartRequests = "\x1bP$q q\x1b\\\x1b[c";

// What a terminal answered to those: the shape it reports (CSI Ps SP q's Ps), and whether
// its device attributes have come, which ends the wait for the answers.
std::optional<int> ReportedCursorShape(std::string_view answers);
bool DeviceAttributesAnswered(std::string_view answers);

class TerminalSession {
 public:
  // Takes over the terminal on fd, described by `capabilities`. Throws std::system_error
  // when fd is no terminal, and std::logic_error while another session is active (signals can
  // restore only one). `answers_fd`, where the same terminal's input is read, is asked the
  // player's cursor shape (once a process), which the end then gives back.
  TerminalSession(int fd, TerminalCapabilities capabilities, int answers_fd = -1);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  int Fd() const { return fd_; }

  // Becomes readable when the window changed size; DrainResizes empties it.
  int ResizeFd() const { return resize_read_fd_; }
  // Reads what the resize signal left; true when the window changed size since the last call.
  bool DrainResizes();

  std::optional<TerminalSize> Size() const { return MeasureTerminal(fd_); }
  const TerminalCapabilities& Capabilities() const { return capabilities_; }

  // The bytes that leave the screen shown now for whatever comes next (the shell, another
  // program): written first whenever the terminal is given back at an end, a signal's
  // included. Longer ones than a cursor move and an erasure are not kept.
  void LeaveWith(std::string_view bytes);

  // What the terminal sent while the start waited for its answers, answers and all (the key
  // decoder knows them for no keys): keys typed meanwhile are not lost. Empty after the call.
  std::string TakeEarlyInput() { return std::move(early_input_); }

  // Gives the terminal back now; later calls and the destructor do nothing more.
  void Restore();

 private:
  int fd_;
  int resize_read_fd_ = -1;
  TerminalCapabilities capabilities_;
  std::string early_input_;
};

}  // namespace console
