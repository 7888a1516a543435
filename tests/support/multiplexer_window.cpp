/*
 * Drives tmux and GNU screen from outside through short-lived commands, all of them started by
 * RunCommand. Each window class starts a detached server in its own TemporaryFolder, finds out the
 * server's process id, and from then on types and reads by sending further commands to that
 * server. MultiplexedWindow builds its waiting on the virtual Rows(), read again and again until a
 * condition holds. The destructors end the server and wait until its process is gone; only then
 * does the folder disappear. A failed start does not throw but leaves the process id at -1, so
 * Started() has to be checked.
 */
#include "support/multiplexer_window.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace support {
namespace {

using namespace std::chrono_literals;

// How long a multiplexer may take to answer, start or go away on a loaded machine.
constexpr auto kCommandPatience = 30s;
constexpr auto kServerPatience = 10s;
// Between two looks at a window that gives no notice of its changes.
constexpr auto kPollInterval = 20ms;

// Reads errno on entry, so it must be called directly after the failed call.
[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// An entry without '=' is returned whole, as find then gives npos.
std::string NameOf(const std::string& entry) {
  return entry.substr(0, entry.find('='));
}

// This process's environment with `changes` applied, and without the variables that tell a
// multiplexer it runs inside another one.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string name = NameOf(*entry);
    if (name == "TMUX" || name == "TMUX_PANE" || name == "STY" || name == "WINDOW") continue;
    bool changed = false;
    // Inherited entries that a change names are left out here and the changes appended below, so
    // the old and the new value never stand side by side.
    for (const std::string& change : changes) changed |= NameOf(change) == name;
    if (!changed) result.emplace_back(*entry);
  }
  result.insert(result.end(), changes.begin(), changes.end());
  return result;
}

// Empty lines stay as empty rows, so an index into the result remains a row of the window. The
// newline at the end of the text adds no further row. Without trim only carriage returns are
// removed.
std::vector<std::string> SplitRows(const std::string& text, bool trim = true) {
  std::vector<std::string> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && (line.back() == '\r' || (trim && line.back() == ' '))) line.pop_back();
    rows.push_back(std::move(line));
  }
  return rows;
}

bool Alive(pid_t pid) {
  // Signal 0 delivers nothing and only checks that the process exists; EPERM means it does, but
  // belongs to someone else. The test for pid > 0 matters because kill takes 0 and negative
  // numbers as groups of processes, and -1 stands here for a server that never started.
  return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

// Waits for a process that is not ours (a multiplexer's server) to end; kills it if it will not.
void AwaitEnd(pid_t pid) {
  // Polls because waitpid works only for child processes. For a pid of -1 it returns at once.
  // After SIGKILL it waits without a deadline, since callers rely on the process being gone.
  const auto deadline = std::chrono::steady_clock::now() + kServerPatience;
  while (Alive(pid) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPollInterval);
  }
  if (Alive(pid)) kill(pid, SIGKILL);
  while (Alive(pid)) std::this_thread::sleep_for(kPollInterval);
}

// The window's program with its own environment, through env(1).
std::vector<std::string> WindowCommand(const WindowOptions& options) {
  std::vector<std::string> command;
  // The entries take effect inside the window, after the multiplexer has set its own variables, so
  // they can replace even TERM. {"A=1"} with the program p becomes env A=1 p; without entries the
  // program is run directly.
  if (!options.window_environment.empty()) {
    command.push_back("env");
    command.insert(command.end(), options.window_environment.begin(),
                   options.window_environment.end());
  }
  command.insert(command.end(), options.argv.begin(), options.argv.end());
  return command;
}

std::string UniqueName(const char* what) {
  // The process id keeps test programs running side by side apart, the counter the windows within
  // one of them.
  static int count = 0;
  return std::string(what) + "-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

}  // namespace

CommandOutput RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment) {
  if (argv.empty()) throw std::invalid_argument("RunCommand needs a program");
  int pipe_fds[2];
  // Close-on-exec keeps both original ends out of the command. The copy made by adddup2 below does
  // not have the flag and becomes its standard output.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) ThrowErrno("pipe2");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  // posix_spawnp wants writable, null-terminated pointer arrays, hence the copies. The pointers
  // refer into these strings, so the vectors must not change once the pointers are collected.
  std::vector<std::string> arguments = argv;
  std::vector<char*> argument_pointers;
  for (std::string& argument : arguments) argument_pointers.push_back(argument.data());
  argument_pointers.push_back(nullptr);
  std::vector<std::string> entries = EnvironmentWith(environment);
  std::vector<char*> entry_pointers;
  for (std::string& entry : entries) entry_pointers.push_back(entry.data());
  entry_pointers.push_back(nullptr);

  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr,
                                   argument_pointers.data(), entry_pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  // As long as this process kept its own writing end open, read would never report the end of the
  // output.
  close(pipe_fds[1]);
  CommandOutput output;
  // Nothing was started, so there is nothing to wait for. The status stays at -1, which callers
  // see as a failure like any other non-zero status.
  if (spawned != 0) {
    close(pipe_fds[0]);
    return output;
  }
  // A server the command starts keeps no copy of the pipe (it is closed on exec and tmux and
  // screen close their descriptors), so the end of the output is the end of the command.
  const auto deadline = std::chrono::steady_clock::now() + kCommandPatience;
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{pipe_fds[0], POLLIN, 0};
    // Time that has run out is passed as 0; a negative value would make poll wait forever.
    const int polled = poll(&ready, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (polled < 0 && errno == EINTR) continue;
    // On a timeout or a poll error the command is killed but still collected by waitpid below;
    // output read so far is kept.
    if (polled <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output.out.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_fds[0]);
  int status = 0;
  // Collects the child so that it does not linger as a zombie, trying again when a signal
  // interrupts the wait. The result is the raw wait status, not the exit code: on Linux, exit code
  // 1 arrives as 256.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  output.status = status;
  return output;
}

bool Installed(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wordgames-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so pattern must be writable and holds the real
  // path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) ThrowErrno("mkdtemp");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code remove_all reports a failure there instead of throwing, which would end the
  // program from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::Read(const std::string& name) const {
  std::ifstream file(path_ + "/" + name, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

bool MultiplexedWindow::WaitUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                                  std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Reads before looking at the clock, so even a timeout of zero gets one look. The rows are
    // kept so that a test can show them when the wait fails.
    last_rows_ = Rows();
    if (done(last_rows_)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool MultiplexedWindow::WaitUntilShown(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [text](const std::vector<std::string>& rows) {
        // Rows are searched one at a time, so a text that wraps onto a second row is not found.
        for (const std::string& row : rows) {
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeout);
}

TmuxWindow::TmuxWindow(const WindowOptions& options, int columns, int rows)
    : socket_(folder_.Path() + "/tmux") {
  // A user's own tmux.conf has no say; the pane's command runs without a shell.
  std::vector<std::string> command = {"tmux",
                                      "-S",
                                      socket_,
                                      "-f",
                                      "/dev/null",
                                      "new-session",
                                      "-d",
                                      "-x",
                                      std::to_string(columns),
                                      "-y",
                                      std::to_string(rows),
                                      "--"};
  const std::vector<std::string> program = WindowCommand(options);
  command.insert(command.end(), program.begin(), program.end());
  std::vector<std::string> environment = {"TERM=xterm-256color"};
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  if (RunCommand(command, environment).status != 0) return;
  // The server runs on its own after the command returns, so it has to be asked for its process
  // id, which the destructor needs to wait for its end.
  const std::vector<std::string> pid = Tmux({"display-message", "-p", "#{pid}"});
  if (!pid.empty() && !pid[0].empty()) server_pid_ = std::stoi(pid[0]);
}

TmuxWindow::~TmuxWindow() {
  // Members are destroyed after this body, so the folder with the socket is still there while the
  // server shuts down.
  RunCommand({"tmux", "-S", socket_, "kill-server"});
  AwaitEnd(server_pid_);
}

std::vector<std::string> TmuxWindow::Tmux(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {"tmux", "-S", socket_});
  return SplitRows(RunCommand(arguments).out);
}

void TmuxWindow::Type(std::string_view keys) {
  // With -l the text is sent as characters, so "Enter" is five letters and not a key; -- lets it
  // begin with a dash.
  Tmux({"send-keys", "-l", "--", std::string(keys)});
}

std::vector<std::string> TmuxWindow::Rows() {
  return Tmux({"capture-pane", "-p"});
}

std::vector<std::string> TmuxWindow::RowsWithAttributes(bool whole) {
  if (whole) {
    // Does not go through Tmux(), whose trimming would take away the blanks that -N keeps.
    return SplitRows(RunCommand({"tmux", "-S", socket_, "capture-pane", "-p", "-e", "-N"}).out,
                     /*trim=*/false);
  }
  return Tmux({"capture-pane", "-p", "-e"});
}

std::string TmuxWindow::Format(const std::string& format) {
  const std::vector<std::string> lines = Tmux({"display-message", "-p", format});
  return lines.empty() ? std::string() : lines[0];
}

ScreenWindow::ScreenWindow(const WindowOptions& options)
    : name_(UniqueName("wordgames")),
      environment_{"SCREENDIR=" + folder_.Path(), "TERM=xterm-256color"} {
  // Kept as a member because each later command needs the same SCREENDIR to find the session.
  environment_.insert(environment_.end(), options.environment.begin(), options.environment.end());
  std::vector<std::string> command = {"screen", "-L", "-Logfile", folder_.Path() + "/log",
                                      "-dmS",   name_};
  const std::vector<std::string> program = WindowCommand(options);
  command.insert(command.end(), program.begin(), program.end());
  if (RunCommand(command, environment_).status != 0) return;
  // The session's socket is named PID.NAME.
  const auto deadline = std::chrono::steady_clock::now() + kServerPatience;
  // The socket may appear only after the command has returned, so the folder is searched
  // repeatedly. From a name such as 4711.wordgames-99-1, atoi takes the digits before the dot; the
  // log file in the same folder does not match the ending.
  while (server_pid_ <= 0 && std::chrono::steady_clock::now() < deadline) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path(), error)) {
      const std::string file = entry.path().filename().string();
      if (file.ends_with("." + name_)) server_pid_ = std::atoi(file.c_str());
    }
    if (server_pid_ <= 0) std::this_thread::sleep_for(kPollInterval);
  }
}

ScreenWindow::~ScreenWindow() {
  if (server_pid_ > 0) Screen({"quit"});
  AwaitEnd(server_pid_);
}

CommandOutput ScreenWindow::Screen(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {"screen", "-S", name_, "-X"});
  return RunCommand(arguments, environment_);
}

void ScreenWindow::Type(std::string_view keys) {
  Screen({"stuff", std::string(keys)});
}

std::vector<std::string> ScreenWindow::Rows() {
  // screen writes the copy after its command returns: it is complete when all rows are there.
  const std::string name = "hardcopy-" + std::to_string(++hardcopies_);
  const std::string path = folder_.Path() + "/" + name;
  Screen({"hardcopy", path});
  const auto deadline = std::chrono::steady_clock::now() + kServerPatience;
  for (;;) {
    const std::string copy = folder_.Read(name);
    std::vector<std::string> rows = SplitRows(copy);
    // The window has 24 rows; the final newline shows that the last one is not cut off halfway.
    if (rows.size() >= 24 && copy.ends_with('\n')) {
      std::filesystem::remove(path);
      return rows;
    }
    // On a timeout the caller gets whatever has been written, possibly no rows at all.
    if (std::chrono::steady_clock::now() >= deadline) return rows;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Logging is not turned on again, so what the program writes afterwards is missing from later
// calls too.
std::string ScreenWindow::Logged() {
  Screen({"log", "off"});
  Rows();  // commands are done in turn: once the copy is there, the log is closed
  return folder_.Read("log");
}

}  // namespace support
