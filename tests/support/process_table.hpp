#pragma once
// The processes of this machine as /proc lists them, for tests that must know which
// processes a program started and whether they are gone.

#include <sys/types.h>

#include <chrono>
#include <vector>

namespace support {

// The living (not yet ended) processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent);
// The living processes of the session `session`.
std::vector<pid_t> SessionMembers(pid_t session);
// Whether the process has ended: gone, or a zombie nobody has waited for.
bool Ended(pid_t pid);
// Waits until the process has ended, or the timeout has passed; whether it ended.
bool WaitForEnd(pid_t pid, std::chrono::milliseconds timeout);

}  // namespace support
