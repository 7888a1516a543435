#pragma once
// One played session of each game, with its redirected output as the document lays it out:
// the keys typed and the bytes that standard output receives.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace stories::testing {

struct Session {
  std::string game;
  std::string input;     // the bytes of standard input: entries ending in a carriage return
  std::string expected;  // standard output's bytes
};

// Entries typed one after another, each ended by Enter.
std::string Keys(const std::vector<std::string>& entries);

// A transcript in readable form: each "$" and line break stands for CR LF (the "$" shows where
// trailing blanks end), <BEL> for the bell byte.
std::string Transcript(std::string_view readable);

// Replaces the digits of "at address XXXX:XXXX" by X once they have the report's form.
std::string MaskReportAddress(std::string output);

std::vector<Session> Sessions();

// Names the session in test output instead of dumping its bytes.
inline void PrintTo(const Session& session, std::ostream* out) {
  *out << session.game;
}

}  // namespace stories::testing
