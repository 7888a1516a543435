// The module's programs: in the program folder by their names, started by name in the same
// flow, one inside the other.
#include "web_platform/module_programs.hpp"

#include <sys/stat.h>

#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/program_menu.hpp"
#include "console/web_programs.hpp"

namespace console {
namespace {

std::vector<WebProgram>& Programs() {
  static std::vector<WebProgram> programs;
  return programs;
}

// The programs running, the innermost last.
std::vector<std::string>& Running() {
  static std::vector<std::string> running;
  return running;
}

std::string FileOf(std::string_view name) {
  return std::string(kWebProgramFolder) + "/" + std::string(name);
}

}  // namespace

void SetWebPrograms(std::span<const WebProgram> programs) {
  Programs().assign(programs.begin(), programs.end());
  // The folder is there, so that what a program finds beside it (the installed stories) is
  // found by its path as on a system.
  ::mkdir("/usr", 0755);
  ::mkdir(kWebProgramFolder, 0755);
}

int RunNested(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  const std::string_view path = argv[0];
  const std::string_view name = path.substr(path.rfind('/') + 1);
  for (const WebProgram& program : Programs()) {
    if (name != program.name) continue;
    std::vector<std::string> copies(argv);
    std::vector<char*> arguments;
    for (std::string& argument : copies) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    Running().emplace_back(name);
    const int code = program.main(static_cast<int>(copies.size()), arguments.data());
    Running().pop_back();
    return (code & 0xFF) << 8;
  }
  return -1;
}

int StartWebProgram(std::string_view name) {
  const int status = RunNested({FileOf(name)});
  return status < 0 ? 127 : (status >> 8) & 0xFF;
}

std::string ThisProgram() {
  return Running().empty() ? std::string() : FileOf(Running().back());
}

std::string ThisProgramFolder() {
  return kWebProgramFolder;
}

ProgramFile CheckProgramFile(const std::string& path) {
  for (const WebProgram& program : Programs()) {
    if (path == FileOf(program.name)) return ProgramFile::Ready;
  }
  return ProgramFile::Missing;
}

// The page's file system reopens no descriptor by name, and nothing replaces its files while
// a program runs: the program started reads the file by its path.
std::string HandedOverFile(int, const std::string& path) {
  return path;
}

std::string OpenedName(const std::string& path) {
  return path;
}

// The browser's C library has no sigdescr_np; its one flow has no other thread either.
std::string SignalDescription(int signal_number) {
  const char* description = ::strsignal(signal_number);
  return description != nullptr ? description : "";
}

}  // namespace console
