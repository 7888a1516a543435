#pragma once
// The bytes of a story file, read without waiting on anything that is not a plain file.

#include <string>

namespace launcher {

struct StorySource {
  bool readable = false;
  std::string bytes;  // at most one byte more than a story file may have
  std::string error;  // why the file could not be read
};

StorySource ReadStorySource(const std::string& path);

// The same from a file already open, which stays open.
StorySource ReadStorySource(int fd);

}  // namespace launcher
