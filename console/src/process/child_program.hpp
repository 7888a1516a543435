#pragma once
// Another program started on the terminal this process has let go of, and waited for.

#include <signal.h>

#include <string>
#include <string_view>
#include <vector>

namespace console {

struct ChildEnd {
  int status = -1;        // its wait status, or -1 when it could not be started
  int ending_signal = 0;  // a signal that would have ended this process meanwhile, or 0
};

// Runs argv[0] with argv until it ends, as a shell runs its foreground job: the keys that
// signal are its business, and a signal that would end this process meanwhile goes on to it.
// It gets the dispositions this process was started with; `pipe_at_start` is SIGPIPE's.
// `keys_ahead`: keys this process holds that are the program's (process/keys_ahead.hpp),
// handed to it in a pipe it inherits.
ChildEnd RunChildProgram(const std::vector<std::string>& argv,
                         const struct sigaction& pipe_at_start, std::string_view keys_ahead = {});

}  // namespace console
