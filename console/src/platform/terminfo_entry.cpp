/*
 * Loads one terminal's terminfo entry and answers capability queries from it. Curses keeps the
 * current entry in the global cur_term, so the constructor locks a process-wide mutex that the
 * destructor releases after restoring the earlier entry; a second object on the same thread
 * meanwhile would deadlock.
 */
#include "platform/terminfo_entry.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <mutex>
#include <string_view>

#include <curses.h>
#include <term.h>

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
        // For "ab$<5>c", i jumps from 2 to 5 and the loop steps on to "c", giving "abc"; an
        // unclosed "$<" is copied as it stands.
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

TerminfoEntry::TerminfoEntry(const std::string& term) {
  EntryMutex().lock();
  null_fd_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  previous_ = cur_term;
  int error = 0;
  // With an error pointer, setupterm returns on failure instead of ending the process.
  loaded_ = setupterm(term.c_str(), null_fd_, &error) == OK && error == 1;
}

TerminfoEntry::~TerminfoEntry() {
  auto* previous = static_cast<TERMINAL*>(previous_);
  // After a failed load cur_term may still be the earlier entry, which must not be freed.
  if (cur_term != previous && cur_term != nullptr) del_curterm(cur_term);
  set_curterm(previous);
  if (null_fd_ >= 0) ::close(null_fd_);
  EntryMutex().unlock();
}

std::string TerminfoEntry::String(const char* name) const {
  if (!loaded_) return "";
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return WithoutPadding(value);
}

int TerminfoEntry::Number(const char* name) const {
  if (!loaded_) return -1;
  const int value = tigetnum(name);
  // tigetnum's -2 (not a numeric capability) and -1 (absent) both become -1.
  return value < 0 ? -1 : value;
}

bool TerminfoEntry::Flag(const char* name) const {
  return loaded_ && tigetflag(name) > 0;
}

std::string TerminfoEntry::Expand(const std::string& pattern, long first, long second) const {
  if (!loaded_ || pattern.empty()) return "";
  const char* expanded = tiparm(pattern.c_str(), first, second);
  return expanded == nullptr ? "" : WithoutPadding(expanded);
}

}  // namespace console
