#include "terminal/terminfo_entry.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <mutex>
#include <string_view>

#include <curses.h>
#include <term.h>

#ifndef WORDGAMES_TINFO_LIBRARY
#define WORDGAMES_TINFO_LIBRARY "libtinfo.so.6"
#endif

namespace console {
namespace {

std::mutex& EntryMutex() {
  static std::mutex mutex;
  return mutex;
}

// terminfo's padding ($<5>, $<2*/>) is for real serial terminals; emulators need none.
std::string WithoutPadding(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

// The terminfo library, loaded while an entry is read and let go with it: a program with no
// terminal to describe never maps it, and one that has read its description keeps none of
// it in memory (only the few kilobytes of caches the library leaves on the heap). Under the
// leak checker it stays mapped, so that those caches stay reachable from its globals.
#ifdef WORDGAMES_TINFO_STAYS_LOADED
constexpr int kStaysLoaded = RTLD_NODELETE;
#else
constexpr int kStaysLoaded = 0;
#endif

struct TerminfoEntry::Library {
  void* handle = nullptr;
  decltype(&::setupterm) setupterm = nullptr;
  decltype(&::set_curterm) set_curterm = nullptr;
  decltype(&::del_curterm) del_curterm = nullptr;
  decltype(&::tigetstr) tigetstr = nullptr;
  decltype(&::tigetnum) tigetnum = nullptr;
  decltype(&::tigetflag) tigetflag = nullptr;
  decltype(&::tiparm) tiparm = nullptr;

  Library() {
    handle = dlopen(WORDGAMES_TINFO_LIBRARY, RTLD_LAZY | RTLD_LOCAL | kStaysLoaded);
    if (handle == nullptr) return;
    const bool found = Find(setupterm, "setupterm") && Find(set_curterm, "set_curterm") &&
                       Find(del_curterm, "del_curterm") && Find(tigetstr, "tigetstr") &&
                       Find(tigetnum, "tigetnum") && Find(tigetflag, "tigetflag") &&
                       Find(tiparm, "tiparm");
    if (!found) {
      dlclose(handle);
      handle = nullptr;
    }
  }
  ~Library() {
    if (handle != nullptr) dlclose(handle);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  template <class Function>
  bool Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
  }
};

TerminfoEntry::TerminfoEntry(const std::string& term) {
  EntryMutex().lock();
  library_ = std::make_unique<Library>();
  if (library_->handle == nullptr) return;  // no terminfo library: no entry is known
  null_fd_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // The library's current entry, put back afterwards: set_curterm answers the one it replaces.
  previous_ = library_->set_curterm(nullptr);
  library_->set_curterm(static_cast<TERMINAL*>(previous_));
  int error = 0;
  loaded_ = library_->setupterm(term.c_str(), null_fd_, &error) == OK && error == 1;
}

TerminfoEntry::~TerminfoEntry() {
  if (library_->handle != nullptr) {
    auto* previous = static_cast<TERMINAL*>(previous_);
    TERMINAL* current = library_->set_curterm(previous);
    if (current != previous && current != nullptr) library_->del_curterm(current);
  }
  if (null_fd_ >= 0) ::close(null_fd_);
  library_.reset();
  EntryMutex().unlock();
}

std::string TerminfoEntry::String(const char* name) const {
  if (!loaded_) return "";
  const char* value = library_->tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return WithoutPadding(value);
}

int TerminfoEntry::Number(const char* name) const {
  if (!loaded_) return -1;
  const int value = library_->tigetnum(name);
  return value < 0 ? -1 : value;
}

bool TerminfoEntry::Flag(const char* name) const {
  return loaded_ && library_->tigetflag(name) > 0;
}

std::string TerminfoEntry::Expand(const std::string& pattern, long first, long second) const {
  if (!loaded_ || pattern.empty()) return "";
  const char* expanded = library_->tiparm(pattern.c_str(), first, second);
  return expanded == nullptr ? "" : WithoutPadding(expanded);
}

}  // namespace console
