/*
 * Answers questions about processes by reading /proc/PID/stat afresh on each call, with nothing
 * cached. ChildrenOf and SessionMembers filter one walk over /proc, while Ended and WaitForEnd
 * look at a single process. Zombies count as ended throughout. A result is a snapshot, since
 * processes may start or end during the walk.
 */
#include "support/process_table.hpp"

#include <dirent.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace support {
namespace {

struct ProcessStatus {
  pid_t pid;
  char state;
  pid_t parent;
  pid_t session;
};

// Fields of /proc/PID/stat; the command name in parentheses may hold blanks.
std::optional<ProcessStatus> StatusOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(file, text)) return std::nullopt;
  // The search is for the last parenthesis because the name may contain some itself: "42 (a) b) S
  // 1 42 42" leaves " S 1 42 42", that is state S, parent 1, group 42, session 42.
  const std::size_t name_end = text.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(name_end + 1));
  ProcessStatus status{pid, '?', 0, 0};
  pid_t group = 0;
  fields >> status.state >> status.parent >> group >> status.session;
  if (!fields) return std::nullopt;
  return status;
}

template <class Keep>
std::vector<pid_t> LivingProcesses(Keep keep) {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return found;
  while (dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    // Skips entries that are not wholly a number, such as "self" and "meminfo".
    if (end == entry->d_name || *end != '\0') continue;
    const std::optional<ProcessStatus> status = StatusOf(static_cast<pid_t>(pid));
    // A process that ended after readdir listed it has no status and is passed over.
    if (status && status->state != 'Z' && keep(*status)) found.push_back(status->pid);
  }
  closedir(proc);
  return found;
}

}  // namespace

std::vector<pid_t> ChildrenOf(pid_t parent) {
  return LivingProcesses([&](const ProcessStatus& status) { return status.parent == parent; });
}

std::vector<pid_t> SessionMembers(pid_t session) {
  return LivingProcesses([&](const ProcessStatus& status) { return status.session == session; });
}

bool Ended(pid_t pid) {
  const std::optional<ProcessStatus> status = StatusOf(pid);
  return !status || status->state == 'Z';
}

bool WaitForEnd(pid_t pid, std::chrono::milliseconds timeout) {
  // Readable once the process has ended, whoever its parent is.
  const int pid_fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  // Without a descriptor, for instance because the process is already gone, the answer is
  // immediate and the timeout is not used.
  if (pid_fd < 0) return Ended(pid);
  pollfd ended{pid_fd, POLLIN, 0};
  const bool ready = poll(&ended, 1, static_cast<int>(timeout.count())) == 1;
  close(pid_fd);
  // After a timeout or an interrupted poll, the process table gives the final answer.
  return ready || Ended(pid);
}

}  // namespace support
