#pragma once
// One entry of the terminfo database, read by name. Kept apart from everything else: the
// library's header defines a macro for every capability name. The library itself is loaded
// only while an entry is held.

#include <memory>
#include <string>

namespace console {

class TerminfoEntry {
 public:
  // Loads the entry of `term`; Loaded() says whether the database knows it. Entries are read
  // one at a time (the library keeps its current one in a global): hold one briefly.
  explicit TerminfoEntry(const std::string& term);
  ~TerminfoEntry();
  TerminfoEntry(const TerminfoEntry&) = delete;
  TerminfoEntry& operator=(const TerminfoEntry&) = delete;

  bool Loaded() const { return loaded_; }
  // A string capability, padding removed; empty where the entry lacks it.
  std::string String(const char* name) const;
  // A number capability; -1 where the entry lacks it.
  int Number(const char* name) const;
  bool Flag(const char* name) const;
  // A parameterised string with its parameters filled in, padding removed.
  std::string Expand(const std::string& pattern, long first, long second = 0) const;

 private:
  struct Library;
  std::unique_ptr<Library> library_;
  void* previous_ = nullptr;  // the library's current entry before this one
  int null_fd_ = -1;
  bool loaded_ = false;
};

}  // namespace console
