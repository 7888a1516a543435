#pragma once
// One played session of each game: the keys typed. What standard output receives when they are
// typed with the output redirected is the kept transcript GAME.redirected.

#include <ostream>
#include <string>
#include <vector>

namespace stories::testing {

struct Session {
  std::string game;
  std::string input;  // the bytes of standard input: entries ending in a carriage return
};

// Entries typed one after another, each ended by Enter.
std::string Keys(const std::vector<std::string>& entries);

std::vector<Session> Sessions();

// Names the session in test output instead of dumping its bytes.
inline void PrintTo(const Session& session, std::ostream* out) {
  *out << session.game;
}

}  // namespace stories::testing
