#include "terminal/terminal_session.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace console {
namespace {

// Signals after which the process ends: the terminal is given back first, then the signal
// takes its default course. The real-time signals end it too; they are added at run time.
constexpr std::array kFixedEndingSignals = {
    SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT,   SIGSEGV, SIGABRT, SIGBUS, SIGFPE,  SIGILL, SIGALRM,
    SIGUSR1,   SIGUSR2, SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGSYS, SIGTRAP, SIGIO,  SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Signals that stop the process: the terminal is given back for the time it is stopped.
constexpr std::array kStopSignals = {SIGTSTP, SIGTTIN, SIGTTOU};

// Raised by the processor (or abort()): they end the process even when ignored.
bool IsFault(int signal_number) {
  return signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE ||
         signal_number == SIGILL || signal_number == SIGABRT || signal_number == SIGTRAP ||
         signal_number == SIGSYS;
}

bool EndsTheProcess(int signal_number) {
  for (int fixed : kFixedEndingSignals) {
    if (fixed == signal_number) return true;
  }
  return signal_number >= SIGRTMIN && signal_number <= SIGRTMAX;
}

// What the signal handlers need. Signal handlers cannot be given a context, so the one active
// session lives here; only async-signal-safe calls touch it from a handler.
struct ActiveTerminal {
  std::atomic<bool> taken{false};     // a session exists (guards against a second one)
  std::atomic<bool> owed{false};      // the terminal still has to be given back
  std::atomic<bool> lent{false};      // given back for a stop that has not ended yet
  std::atomic<bool> stopping{false};  // a stop handler is on the stack: it takes the terminal
                                      // again itself, once it is back in place
  int fd = -1;
  termios saved{};
  termios raw{};
  int resize_write_fd = -1;
  std::string takeover;  // built before the handlers are installed, never changed while owed
  std::string restore;
  // The bytes that leave the screen shown now for the shell, in two buffers: the program's
  // flow fills the one not in use and then switches, so that a handler (which runs on that
  // flow, the console's other threads take no signal) always finds a whole one. -1: none.
  static constexpr std::size_t kLeaveCapacity = 240;
  std::array<std::array<char, kLeaveCapacity>, 2> leave{};
  std::array<std::size_t, 2> leave_size{};
  std::atomic<int> leave_current{-1};
  // The player's own cursor shape, given back after the restore where the terminal told it.
  std::array<char, 32> shape_back{};
  std::atomic<std::size_t> shape_back_size{0};
  std::array<struct sigaction, NSIG> previous{};  // by signal number
};
ActiveTerminal active;

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "flags are read in signal handlers");

void WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Async-signal-safe: the restore bytes, and the player's cursor shape where it is known.
void WriteRestore() {
  WriteAll(active.fd, active.restore.data(), active.restore.size());
  WriteAll(active.fd, active.shape_back.data(), active.shape_back_size.load());
}

// Async-signal-safe: write() and tcsetattr() only, and at most once. The screen is left for
// the shell first: where the alternate screen is ignored or missing, its rows stay.
void GiveBack() {
  if (!active.owed.exchange(false)) return;
  if (const int leave = active.leave_current.load(); leave >= 0) {
    WriteAll(active.fd, active.leave[leave].data(), active.leave_size[leave]);
  }
  WriteRestore();
  tcsetattr(active.fd, TCSAFLUSH, &active.saved);
}

// Async-signal-safe too. Taking the terminal again after a stop also asks for a full repaint,
// through the same pipe as a resize.
void TakeAgain() {
  if (!active.owed.load()) return;
  tcsetattr(active.fd, TCSAFLUSH, &active.raw);
  WriteAll(active.fd, active.takeover.data(), active.takeover.size());
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(active.resize_write_fd, &byte, 1);
}

void (*continue_seam)() = nullptr;

// The stop signal takes its default course (the process stops) with the terminal given back.
// Until the handler is in place again the signal stays blocked, except for the stop itself: one
// that comes after the continue then waits for the handler, and never stops the process with
// the terminal taken.
void OnStopSignal(int signal_number) {
  const int saved_errno = errno;
  active.stopping = true;
  if (active.owed.load()) {
    WriteRestore();
    tcsetattr(active.fd, TCSAFLUSH, &active.saved);
    active.lent = true;
  }
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  struct sigaction ours {};
  sigaction(signal_number, &default_action, &ours);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  // Raised while still blocked, so that one that came during this handler and this one stop
  // the process once.
  raise(signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);  // stops here until the continue signal
  sigprocmask(SIG_BLOCK, &just_this, nullptr);
  sigaction(signal_number, &ours, nullptr);
  active.stopping = false;
  // The system discards the stop in a process group that no shell waits on (a session leader
  // under tmux, xterm -e or ssh -t): then no continue signal comes, and the terminal is
  // taken again now, as it is after one.
  if (active.lent.exchange(false)) TakeAgain();
  errno = saved_errno;
}

void OnContinue(int) {
  const int saved_errno = errno;
  if (!active.stopping.load()) {
    active.lent = false;
    TakeAgain();
  }
  if (continue_seam != nullptr) continue_seam();
  errno = saved_errno;
}

void OnEndingSignal(int signal_number) {
  const int saved_errno = errno;
  GiveBack();
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  // Blocked while this handler runs, so it is delivered (with its default action) on return;
  // a fault re-faults at the same instruction anyway.
  raise(signal_number);
  errno = saved_errno;
}

// A fault that was ignored at start: one sent by another process stays ignored; a real one
// (or abort()) ends the process, so the terminal goes back first.
void OnIgnoredFault(int signal_number, siginfo_t* info, void*) {
  if (info != nullptr && info->si_code <= 0 && info->si_pid != getpid()) return;
  OnEndingSignal(signal_number);
}

void OnResize(int) {
  const int saved_errno = errno;
  const char byte = 1;
  // A full pipe already says "resized"; the byte may be dropped.
  [[maybe_unused]] const ssize_t written = write(active.resize_write_fd, &byte, 1);
  errno = saved_errno;
}

void GiveBackAtExit() {
  GiveBack();
}

// The modes a terminal had before this process first took it over. A later session on the same
// terminal (after a program that the menu started) must not take the modes that program left,
// which may be raw if it was killed.
bool OriginalModes(int fd, termios& modes) {
  static bool known = false;
  static dev_t device = 0;
  static termios original{};
  struct stat status {};
  const bool has_device = fstat(fd, &status) == 0;
  if (known && has_device && status.st_rdev == device) {
    modes = original;
    return true;
  }
  if (tcgetattr(fd, &modes) != 0) return false;
  if (has_device) {
    known = true;
    device = status.st_rdev;
    original = modes;
  }
  return true;
}

// The sequence that gives the player's cursor shape back, once the terminal has told it. The
// first session on a terminal that can answer asks; the answer holds for the whole process
// (a program the menu started gives the same shape back).
struct PlayersShape {
  bool asked = false;
  std::string back;
};
PlayersShape& Players() {
  static PlayersShape shape;
  return shape;
}

// How long the start waits for the answers at most, where the terminal answers nothing.
constexpr std::chrono::milliseconds kAnswerPatience{200};

// Only a terminal whose shapes are DECSCUSR's can be asked for its shape that way.
bool CanAskCursorShape(const TerminalCapabilities& capabilities) {
  const NumberedSequence& shape = capabilities.cursor_shape;
  return shape.present && shape.prefix == "\x1b[" && shape.suffix == " q" && shape.add == 0 &&
         !capabilities.cursor_shape_reset.empty();
}

bool SameTerminal(int a, int b) {
  struct stat first {};
  struct stat second {};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && S_ISCHR(first.st_mode) &&
         S_ISCHR(second.st_mode) && first.st_rdev == second.st_rdev;
}

// Sends the requests and reads the answers from `in` into `answers` until the device
// attributes have come (every terminal answers those, so the wait ends at once where the
// shape gets no answer), or the patience is over. The shape reported, if any.
std::optional<int> AskCursorShape(int out, int in, std::string& answers) {
  WriteAll(out, kStartRequests.data(), kStartRequests.size());
  const auto deadline = std::chrono::steady_clock::now() + kAnswerPatience;
  while (!DeviceAttributesAnswered(answers) && answers.size() < 4096) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd ready{in, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    char buffer[256];
    const ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    answers.append(buffer, static_cast<std::size_t>(got));
  }
  return ReportedCursorShape(answers);
}

std::system_error SystemError(const char* what) {
  return std::system_error(errno, std::generic_category(), what);
}

}  // namespace

std::string TakeoverBytes(const TerminalCapabilities& capabilities) {
  return capabilities.enter_screen + capabilities.hide_cursor + capabilities.autowrap_off;
}

std::string RestoreBytes(const TerminalCapabilities& capabilities) {
  return capabilities.autowrap_on + capabilities.show_cursor + capabilities.cursor_shape_reset +
         capabilities.reset_attributes + capabilities.exit_screen + capabilities.show_cursor;
}

void GiveTerminalBackAsFound(int fd, const TerminalCapabilities& capabilities) {
  termios modes{};
  const std::string restore = RestoreBytes(capabilities) + Players().back;
  WriteAll(fd, restore.data(), restore.size());
  if (OriginalModes(fd, modes)) tcsetattr(fd, TCSAFLUSH, &modes);
}

LocaleName NamedLocale() {
  std::string_view name;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') {
      name = value;
      break;
    }
  }
  if (name.empty() || name == "C" || name == "POSIX") return LocaleName::kAscii;
  // language_territory.codeset@modifier; the codeset as the C library compares it: letters
  // and digits only, in any case.
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos || name.find('/') != std::string_view::npos) {
    return LocaleName::kOther;
  }
  std::string_view codeset = name.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  std::string normalised;
  for (char c : codeset) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) normalised += c;
    if (c >= 'A' && c <= 'Z') normalised += static_cast<char>(c - 'A' + 'a');
  }
  return normalised == "utf8" ? LocaleName::kUtf8 : LocaleName::kOther;
}

bool LocaleIsUtf8() {
  // Loading a locale costs its files (the locale's LC_CTYPE, the archive, the converters'
  // cache): a name that tells needs none of them. An uninstalled UTF-8 name still means a
  // terminal set up for UTF-8, so it draws UTF-8 too.
  switch (NamedLocale()) {
    case LocaleName::kUtf8:
      return true;
    case LocaleName::kAscii:
      return false;
    case LocaleName::kOther:
      break;
  }
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

std::optional<int> ReportedCursorShape(std::string_view answers) {
  for (std::size_t at = answers.find("\x1bP"); at != std::string_view::npos;
       at = answers.find("\x1bP", at + 1)) {
    std::string_view rest = answers.substr(at + 2);
    if (rest.size() < 3 || (rest[0] != '0' && rest[0] != '1') || rest.substr(1, 2) != "$r") {
      continue;
    }
    rest.remove_prefix(3);
    const std::size_t end = rest.find("\x1b\\");
    if (end == std::string_view::npos) break;
    const std::string_view body = rest.substr(0, end);  // "4 q"
    if (body.size() == 3 && body[0] >= '0' && body[0] <= '6' && body.substr(1) == " q") {
      return body[0] - '0';
    }
  }
  return std::nullopt;
}

bool DeviceAttributesAnswered(std::string_view answers) {
  for (std::size_t at = answers.find("\x1b[?"); at != std::string_view::npos;
       at = answers.find("\x1b[?", at + 1)) {
    std::size_t i = at + 3;
    while (i < answers.size() && ((answers[i] >= '0' && answers[i] <= '9') || answers[i] == ';'))
      ++i;
    if (i < answers.size() && answers[i] == 'c') return true;
  }
  return false;
}

TerminalSession::TerminalSession(int fd, TerminalCapabilities capabilities, int answers_fd)
    : fd_(fd), capabilities_(std::move(capabilities)) {
  if (active.taken.exchange(true)) {
    throw std::logic_error("a terminal session is already active");
  }
  termios saved{};
  if (!OriginalModes(fd, saved)) {
    const auto error = SystemError("tcgetattr");
    active.taken = false;
    throw error;
  }
  int resize_pipe[2];
  if (pipe2(resize_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    const auto error = SystemError("pipe2");
    active.taken = false;
    throw error;
  }
  resize_read_fd_ = resize_pipe[0];

  active.fd = fd;
  active.saved = saved;
  active.leave_current = -1;
  active.resize_write_fd = resize_pipe[1];
  active.takeover = TakeoverBytes(capabilities_);
  active.restore = RestoreBytes(capabilities_);

  static std::once_flag at_exit_registered;
  std::call_once(at_exit_registered, [] { std::atexit(GiveBackAtExit); });

  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  active.raw = raw;

  // A signal that whoever started the process chose to ignore (nohup, `trap '' TERM`, a
  // background job of a shell without job control) stays ignored. A fault ends the process
  // whatever its disposition, so the terminal is given back on those in any case.
  auto install = [](int signal_number, void (*handler)(int), int flags,
                    std::initializer_list<int> blocked = {}) {
    struct sigaction& previous = active.previous[signal_number];
    sigaction(signal_number, nullptr, &previous);
    const bool ignored = previous.sa_handler == SIG_IGN;
    if (ignored && !IsFault(signal_number)) return;
    struct sigaction action {};
    if (ignored) {
      action.sa_sigaction = OnIgnoredFault;
      flags |= SA_SIGINFO;
    } else {
      action.sa_handler = handler;
    }
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int also : blocked) sigaddset(&action.sa_mask, also);
    sigaction(signal_number, &action, nullptr);
  };
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (EndsTheProcess(signal_number)) install(signal_number, OnEndingSignal, 0);
  }
  // One stop at a time: another stop signal waits until the handler of the first is back.
  for (int signal_number : kStopSignals)
    install(signal_number, OnStopSignal, SA_RESTART, {SIGTSTP, SIGTTIN, SIGTTOU});
  install(SIGCONT, OnContinue, SA_RESTART);
  install(SIGWINCH, OnResize, SA_RESTART);

  // Owed from here on: even a failed or partial change is undone from the saved copy.
  active.owed = true;
  tcsetattr(fd, TCSAFLUSH, &raw);
  WriteAll(fd, active.takeover.data(), active.takeover.size());

  // The player's cursor shape, asked in raw mode (the answers are neither echoed nor held
  // for a line) and before the keyboard is watched, so that they never reach it as keys.
  active.shape_back_size = 0;
  PlayersShape& players = Players();
  if (!CanAskCursorShape(capabilities_)) return;
  if (!players.asked && answers_fd >= 0 && SameTerminal(fd, answers_fd)) {
    players.asked = true;
    if (const std::optional<int> shape = AskCursorShape(fd, answers_fd, early_input_)) {
      players.back = capabilities_.cursor_shape.With(*shape);
    }
  }
  if (!players.back.empty() && players.back.size() <= active.shape_back.size()) {
    std::copy(players.back.begin(), players.back.end(), active.shape_back.begin());
    active.shape_back_size = players.back.size();
  }
}

TerminalSession::~TerminalSession() {
  GiveBack();
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (EndsTheProcess(signal_number))
      sigaction(signal_number, &active.previous[signal_number], nullptr);
  }
  for (int signal_number : kStopSignals)
    sigaction(signal_number, &active.previous[signal_number], nullptr);
  sigaction(SIGCONT, &active.previous[SIGCONT], nullptr);
  sigaction(SIGWINCH, &active.previous[SIGWINCH], nullptr);
  close(active.resize_write_fd);
  close(resize_read_fd_);
  active.resize_write_fd = -1;
  active.fd = -1;
  active.taken = false;
}

void SetContinueSeam(void (*seam)()) {
  continue_seam = seam;
}

bool TerminalSession::DrainResizes() {
  bool resized = false;
  char buffer[64];
  for (;;) {
    const ssize_t got = read(resize_read_fd_, buffer, sizeof buffer);
    if (got > 0) {
      resized = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return resized;
  }
}

void TerminalSession::LeaveWith(std::string_view bytes) {
  const int current = active.leave_current.load();
  if (bytes.size() > ActiveTerminal::kLeaveCapacity) {
    active.leave_current = -1;
    return;
  }
  if (current >= 0 && active.leave_size[current] == bytes.size() &&
      std::string_view(active.leave[current].data(), bytes.size()) == bytes) {
    return;
  }
  const int next = current == 0 ? 1 : 0;
  std::copy(bytes.begin(), bytes.end(), active.leave[next].begin());
  active.leave_size[next] = bytes.size();
  active.leave_current = next;
}

void TerminalSession::Restore() {
  GiveBack();
}

}  // namespace console
