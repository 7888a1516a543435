#pragma once
// The command line every program of the suite understands: --help and --version answer on
// standard output without touching the terminal, --plain asks for plain line output, "--"
// ends the switches, and anything else is refused, unless the program takes it as one of its
// own subcommands.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// What --help says about one program.
struct ProgramHelp {
  std::string_view command;           // the executable's name
  std::string_view summary;           // what it is, in one line
  std::string_view keys;              // the keys, in one short paragraph
  std::string_view usage_extra = {};  // further usage lines (subcommands), each ending in \n
};

// The keys of the line prompts the games read.
extern const std::string_view kGameKeys;

// A program's own subcommands: given the operands (the arguments that are no switch, and all
// those after "--", in their order), an exit code when they named a subcommand (which has then
// run), or nothing.
using Subcommands = std::function<std::optional<int>(const std::vector<std::string>& arguments)>;

// The exit code when the program is not to run (0 after --help or --version, 2 for an argument
// refused), or nothing when it is; what is for standard output and standard error is appended
// to `out` and `errors`. --plain sets WORDGAMES_PLAIN=1 in this process's environment, so
// programs started from this one play plainly too.
std::optional<int> HandleCommandLine(const std::vector<std::string>& arguments,
                                     const ProgramHelp& help, std::string& out, std::string& errors,
                                     const Subcommands& subcommands = {});
// The same on main's arguments, written to standard output and standard error; an output
// that cannot be written is said on standard error and gives exit code 1.
std::optional<int> HandleCommandLine(int argc, char** argv, const ProgramHelp& help,
                                     const Subcommands& subcommands = {});

std::string HelpText(const ProgramHelp& help);
std::string VersionText(std::string_view command);

}  // namespace console
