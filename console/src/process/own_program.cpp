// The programs as this system knows them: the kernel's links to this process's executable and
// to its open files stay the same file when the file's name is replaced or removed.
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "console/program_menu.hpp"

namespace console {
namespace {

constexpr const char* kThisProgram = "/proc/self/exe";
constexpr const char* kOpenFiles = "/proc/self/fd/";

}  // namespace

std::string ThisProgram() {
  return kThisProgram;
}

std::string ThisProgramFolder() {
  std::array<char, 4096> buffer{};
  const ssize_t length = ::readlink(kThisProgram, buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  const std::string path(buffer.data(), static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

ProgramFile CheckProgramFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return ProgramFile::Missing;
  if (!S_ISREG(info.st_mode) || ::access(path.c_str(), X_OK) != 0) {
    return ProgramFile::NotExecutable;
  }
  return ProgramFile::Ready;
}

std::string RemoveOwnFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return {};
  return ::strerror(errno);
}

std::string HandedOverFile(int fd, const std::string&) {
  return kOpenFiles + std::to_string(fd);
}

std::string OpenedName(const std::string& path) {
  if (!path.starts_with(kOpenFiles)) return path;
  std::error_code error;
  const std::string opened = std::filesystem::read_symlink(path, error).string();
  return error ? path : opened;
}

std::string SignalDescription(int signal_number) {
  // sigdescr_np, unlike strsignal, keeps no state and so is safe beside other threads.
  const char* description = ::sigdescr_np(signal_number);
  return description != nullptr ? description : "";
}

}  // namespace console
