/*
 * Runs cupsd as a child process on a loopback port and lets a test print through it to a PDF
 * queue. The constructor checks what is needed, then Start writes the configuration files, spawns
 * the scheduler, polls it until it answers and adds the queue. A non-empty why_not_ marks failure,
 * so check Running() before relying on the other calls. Client hands the port to CUPS commands
 * through CUPS_SERVER, and CompletedJobs parses what such a command prints, while JobDocument,
 * Pdfs and ErrorLog look straight into the folder.
 */
#include "support/private_spooler.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace support {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kScheduler = "/usr/sbin/cupsd";
constexpr const char* kPdfBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* kPdfPrinterDescription = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// The PDF printer of device cups-pdf:/NAME reads its settings from here, and from nowhere else.
constexpr const char* kPdfConfigFolder = "/etc/cups";

// A port nobody listens on now: the kernel's pick for a socket bound to port 0.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  // The zeroed address leaves sin_port at 0, which asks the kernel to choose; getsockname then
  // tells which port it chose, in network byte order. On failure the function returns 0, which the
  // constructor takes as "no port".
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

// A file that is missing or cannot be opened gives an empty string, so ErrorLog can be called
// before cupsd has written anything.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The first check that fails decides the reason, and Start runs only when they have all passed.
// port_ is set inside its condition because Start writes it into cupsd.conf.
PrivateSpooler::PrivateSpooler() {
  if (::geteuid() != 0) {
    why_not_ = "the PDF printer's backend runs only under a scheduler started as root";
  } else if (!fs::exists(kScheduler)) {
    why_not_ = std::string(kScheduler) + " is not installed (package cups)";
  } else if (!fs::exists(kPdfBackend) || !fs::exists(kPdfPrinterDescription)) {
    why_not_ = "the PDF printer is not installed (package printer-driver-cups-pdf)";
  } else if (!fs::is_directory(kPdfConfigFolder)) {
    why_not_ = std::string(kPdfConfigFolder) + " is missing";
  } else if ((port_ = FreePort()) == 0) {
    why_not_ = "no free port on 127.0.0.1";
  } else if (!Start()) {
    // Start gives its own reason where it can; the general text only fills a gap. why_not_ must
    // end up non-empty here, or Running() would report success.
    if (why_not_.empty()) why_not_ = "cupsd did not start";
    why_not_ += "; its log:\n" + ErrorLog();
  }
}

bool PrivateSpooler::Start() {
  const fs::path root = folder_.Path();
  for (const char* sub : {"spool", "tmp", "cache", "state", "log"})
    fs::create_directory(root / sub);
  // The scheduler runs its filters as an unprivileged user, who must reach the configuration
  // and write temporary files.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(root / "tmp", fs::perms::all | fs::perms::sticky_bit);
  // The PDF printer's own instance, named after this spooler's folder, which no other has.
  const std::string instance = root.filename().string();
  const fs::path pdf_config = fs::path(kPdfConfigFolder) / ("cups-pdf-" + instance + ".conf");
  // O_EXCL makes the open fail if the file already exists, so another instance's settings are not
  // overwritten. pdf_config_ is set only after this succeeds, and the destructor removes just what
  // that member names.
  const int config_fd = ::open(pdf_config.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (config_fd < 0) {
    why_not_ = pdf_config.string() + " could not be made";
    return false;
  }
  ::close(config_fd);
  pdf_config_ = pdf_config;
  for (const char* sub : {"pdf", "pdf-spool", "pdf-log"}) fs::create_directory(root / sub);
  // "Out" is the folder that Pdfs() lists. The unnamed stream is closed at the end of the
  // statement, so the text is on file before the scheduler starts; the same holds for the two
  // files below.
  std::ofstream(pdf_config) << "Out " << (root / "pdf").string() << "\nSpool "
                            << (root / "pdf-spool").string() << "\nLog "
                            << (root / "pdf-log").string() << "\n";
  // PreserveJobFiles keeps the received documents that JobDocument reads. No authentication is
  // asked for, so the lpadmin call below runs without a password prompt.
  std::ofstream(root / "cupsd.conf")
      << "Listen 127.0.0.1:" << port_ << "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
      << "PreserveJobFiles Yes\nDefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow "
         "all\n</Location>\n"
      << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
  // RequestRoot and ErrorLog must match the paths used in JobDocument and ErrorLog(). ServerBin
  // and DataDir point at the installed CUPS, whose filters and backends this scheduler shares.
  std::ofstream(root / "cups-files.conf")
      << "ServerRoot " << root.string() << "\nRequestRoot " << (root / "spool").string()
      << "\nTempDir " << (root / "tmp").string() << "\nCacheDir " << (root / "cache").string()
      << "\nStateDir " << (root / "state").string() << "\nErrorLog "
      << (root / "log/error_log").string() << "\nAccessLog " << (root / "log/access_log").string()
      << "\nPageLog " << (root / "log/page_log").string()
      << "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nSandboxing Relaxed\n";

  const std::string config = (root / "cupsd.conf").string();
  const std::string files_config = (root / "cups-files.conf").string();
  // With -f cupsd stays in the foreground, so pid_ is the scheduler itself and waitpid and SIGTERM
  // reach it.
  std::vector<char*> argv = {const_cast<char*>("cupsd"),
                             const_cast<char*>("-f"),
                             const_cast<char*>("-c"),
                             const_cast<char*>(config.c_str()),
                             const_cast<char*>("-s"),
                             const_cast<char*>(files_config.c_str()),
                             nullptr};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int spawned = ::posix_spawn(&pid_, kScheduler, &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    // After a failed spawn the value of pid_ is unspecified; -1 keeps the destructor from
    // signalling some other process.
    pid_ = -1;
    why_not_ = "cupsd could not be started";
    return false;
  }

  for (auto give_up = std::chrono::steady_clock::now() + 30s;;) {
    int status = 0;
    // Looking for an early exit first ends the wait at once on a bad start, instead of after the
    // full 30 seconds. This call also reaps the child, so pid_ is reset and the destructor does
    // not signal a number that may be in use again.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      why_not_ = "cupsd ended at its start";
      return false;
    }
    if (Client({"lpstat", "-r"}).starts_with("scheduler is running")) break;
    if (std::chrono::steady_clock::now() >= give_up) {
      why_not_ = "cupsd did not answer on " + Server();
      return false;
    }
    std::this_thread::sleep_for(100ms);
  }
  // The part after "cups-pdf:/" selects the settings file, so it must be the same instance name as
  // in pdf_config. -E after -p enables the queue and lets it accept jobs. The command's output is
  // dropped; the lpstat query that follows decides whether it worked.
  Client(
      {"lpadmin", "-p", kQueue, "-E", "-v", "cups-pdf:/" + instance, "-P", kPdfPrinterDescription});
  if (Client({"lpstat", "-p", kQueue}).find("enabled") == std::string::npos) {
    why_not_ = "the PDF queue could not be set up";
    return false;
  }
  return true;
}

PrivateSpooler::~PrivateSpooler() {
  // cupsd is ended and reaped here, before the members are destroyed, so it no longer writes into
  // folder_ when that goes. This also covers a Start that failed after the spawn.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  std::error_code ignored;
  if (!pdf_config_.empty()) fs::remove(pdf_config_, ignored);
}

std::string PrivateSpooler::Client(const std::vector<std::string>& command) const {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // An inherited CUPS_SERVER is left out, since with two entries of one name the first would win
    // and send the command to another scheduler.
    if (!std::string_view(*entry).starts_with("CUPS_SERVER=")) environment.emplace_back(*entry);
  }
  environment.push_back("CUPS_SERVER=" + Server());
  std::vector<char*> envp;
  // Pointers are taken only once the vector is complete: growing it could move the strings and
  // leave earlier pointers dangling.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments = command;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  pid_t child = -1;
  // The program is looked up on PATH, so command[0] may be a bare name such as "lpstat". Its error
  // messages go into the same pipe as its output.
  const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    // Reading to the end before waiting keeps a child with much output from blocking on a full
    // pipe. The end is seen because the parent has closed its own writing end above.
    for (ssize_t got; (got = ::read(pipe_fds[0], buffer, sizeof buffer)) != 0;) {
      if (got < 0) {
        if (errno == EINTR) continue;
        break;
      }
      output.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(pipe_fds[0]);
  return output;
}

std::vector<std::string> PrivateSpooler::CompletedJobs(std::size_t count,
                                                       std::chrono::seconds timeout) const {
  std::vector<std::string> jobs;
  for (auto give_up = std::chrono::steady_clock::now() + timeout;;) {
    // Each round asks for the whole list again, so earlier results are dropped to avoid
    // duplicates. At least one query is made even with a zero timeout, and after a timeout the
    // result may hold fewer than `count` jobs.
    jobs.clear();
    std::istringstream lines(Client({"lpstat", "-W", "completed", "-o", kQueue}));
    for (std::string line; std::getline(lines, line);) {
      // A line starting "wordgames-pdf-3 " yields "wordgames-pdf-3": the text up to the first
      // blank.
      if (line.starts_with(std::string(kQueue) + "-"))
        jobs.push_back(line.substr(0, line.find(' ')));
    }
    if (jobs.size() >= count || std::chrono::steady_clock::now() >= give_up) return jobs;
    std::this_thread::sleep_for(200ms);
  }
}

std::string PrivateSpooler::ErrorLog() const {
  return Contents(folder_.Path() / "log/error_log");
}

std::optional<std::string> PrivateSpooler::JobDocument(int id) const {
  char name[32];
  // The spool file name holds the job number padded to five digits and the document number: job 7
  // gives "d00007-001", the first document of that job.
  std::snprintf(name, sizeof name, "d%05d-001", id);
  const fs::path file = folder_.Path() / "spool" / name;
  std::error_code error;
  if (!fs::exists(file, error)) return std::nullopt;
  return Contents(file);
}

std::vector<fs::path> PrivateSpooler::Pdfs() const {
  std::vector<fs::path> pdfs;
  std::error_code error;
  // With the error code given, a folder that cannot be opened yields an empty range, and so an
  // empty result instead of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path() / "pdf", error)) {
    if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  }
  std::sort(pdfs.begin(), pdfs.end(), [](const fs::path& a, const fs::path& b) {
    return fs::last_write_time(a) < fs::last_write_time(b);
  });
  return pdfs;
}

}  // namespace support
