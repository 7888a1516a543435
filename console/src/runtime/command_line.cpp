#include "console/command_line.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {

const std::string_view kGameKeys =
    "Type each answer at the \"? \" prompt and press Enter; a comma separates entries, so an "
    "answer with a comma goes in double quotes (\"salt, pepper\"). Left, Right, Home and End "
    "move in the line, Ins switches to inserting (a cursor key switches back), Backspace and "
    "Del delete, Esc clears the line. Ctrl+C stops the game, F12 pauses it, Ctrl+F12 turns "
    "printer echo on and off.";

namespace {

// The text broken into lines of at most `width` characters, at blanks.
std::string Wrapped(std::string_view text, std::size_t width = 78) {
  std::string result;
  std::size_t line_length = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line_length > 0 && line_length + 1 + word.size() > width) {
      result += '\n';
      line_length = 0;
    } else if (line_length > 0) {
      result += ' ';
      ++line_length;
    }
    result += word;
    line_length += word.size();
  }
  return result + "\n";
}

}  // namespace

// Every help fits an 80 x 24 window with the shell's next prompt below it: at most 23 lines
// of at most 80 columns, so that its first line never scrolls away.
std::string HelpText(const ProgramHelp& help) {
  const std::string command(help.command);
  std::string text = "Usage: " + command + " [--plain]\n";
  text += help.usage_extra;
  text += "       " + command + " --help | --version\n";
  text += Wrapped(help.summary) + "\n";
  text += Wrapped(help.keys) + "\n";
  text +=
      "  --plain    play in plain lines, without drawing the screen (for screen\n"
      "             readers, braille displays and logs); also WORDGAMES_PLAIN=1\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n\n"
      "Environment:\n"
      "  WORDGAMES_SOUND=off    no melodies on the sound device (the timing stays)\n"
      "  WORDGAMES_PRINTER=...  where printer echo goes: a file or device path, lp,\n"
      "                         or lp -d QUEUE for the print spooler\n\n";
  text += "The manual page: man " + command + "\n";
  text += VersionText(help.command);
  return text;
}

std::string VersionText(std::string_view command) {
  return std::string(command) + " (wordgames) " WORDGAMES_VERSION "\n";
}

std::optional<int> HandleCommandLine(const std::vector<std::string>& arguments,
                                     const ProgramHelp& help, std::string& out, std::string& errors,
                                     const Subcommands& subcommands) {
  const std::string command(help.command);
  const auto refuse = [&](const std::string& argument) {
    errors += command + ": unknown argument '" + argument + "' (see " + command + " --help)\n";
    return 2;
  };
  // The switches count wherever they stand before "--", as with the usual command-line
  // tools (`wordgames check --help` is help); "--" ends them, so that what follows, like
  // every argument that is no switch, is an operand: a subcommand and its files, which may
  // then start with a dash.
  std::vector<std::string> operands;
  bool switches_ended = false;
  for (const std::string& argument : arguments) {
    if (switches_ended || argument == "-" || !argument.starts_with('-')) {
      operands.push_back(argument);
    } else if (argument == "--") {
      switches_ended = true;
    } else if (argument == "--help") {
      out += HelpText(help);
      return 0;
    } else if (argument == "--version") {
      out += VersionText(help.command);
      return 0;
    } else if (argument == "--plain") {
      ::setenv("WORDGAMES_PLAIN", "1", 1);
    } else {
      return refuse(argument);
    }
  }
  if (operands.empty()) return std::nullopt;
  if (subcommands) {
    if (std::optional<int> code = subcommands(operands)) return code;
  }
  return refuse(operands.front());
}

// Standard output and errors through stdio, and no stream anywhere on the way: a stream links
// the C++ library's locale machinery (its facets, their tables and relocations) into every
// program, which then loads it at every start although no game ever formats through it.
std::optional<int> HandleCommandLine(int argc, char** argv, const ProgramHelp& help,
                                     const Subcommands& subcommands) {
  if (argc <= 1) return std::nullopt;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string out;
  std::string errors;
  std::optional<int> code = HandleCommandLine(arguments, help, out, errors, subcommands);
  // A help or version that did not reach its reader (a full disk, a closed output) is a
  // failure, as it is for any tool whose output is its work.
  if (!out.empty()) {
    errno = 0;
    const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size() &&
                         std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    if (!written) {
      const int error = errno;
      errors += std::string(help.command) + ": write error";
      if (error != 0) errors += std::string(": ") + std::strerror(error);
      errors += "\n";
      code = 1;
    }
  }
  std::fwrite(errors.data(), 1, errors.size(), stderr);
  return code;
}

}  // namespace console
