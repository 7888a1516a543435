#pragma once
// Running a built program as its own process, in a new session without a controlling
// terminal, with pipes for standard input, output and error.

#include <string>

namespace stories::testing {

struct ProgramResult {
  std::string output;  // standard output
  std::string errors;  // standard error
  int exit_code = -1;  // -1 when the program did not exit normally
};

ProgramResult RunProgramWithPipes(const std::string& path, const std::string& input);

}  // namespace stories::testing
