#include "story_commands.hpp"

#include <cstdio>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "stories/run_story.hpp"
#include "stories/story_file.hpp"
#include "story_source.hpp"

namespace launcher {
namespace {

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
}

// Reads and checks one file, reporting its problems; the file's exit code.
int CheckOne(const std::string& path, stories::StoryFile& story, bool play) {
  const StorySource source = ReadStorySource(path);
  if (!source.readable) {
    Say(path + ": cannot be read: " + source.error);
    return kStoryUnreadable;
  }
  story = play ? stories::ParseStoryFile(source.bytes) : stories::CheckStoryFile(source.bytes);
  for (const stories::StoryProblem& problem : story.problems) {
    Say(stories::FormatProblem(path, problem));
  }
  return story.problems.empty() ? kStoryGood : kStoryHasProblems;
}

int Check(int argc, const char* const* argv) {
  if (argc < 3) {
    Say("usage: wordgames check FILE...");
    return kStoryUnreadable;
  }
  int result = kStoryGood;
  for (int i = 2; i < argc; ++i) {
    stories::StoryFile story;
    const int code = CheckOne(argv[i], story, false);
    if (code > result) result = code;
  }
  return result;
}

int Play(int argc, const char* const* argv) {
  if (argc != 3) {
    Say("usage: wordgames play FILE");
    return kStoryUnreadable;
  }
  stories::StoryFile story;
  const int code = CheckOne(argv[2], story, true);
  if (code != kStoryGood) return code;
  return console::RunProgram("STORY", [&story] { stories::RunStory(story.script); });
}

}  // namespace

std::optional<int> RunStoryCommand(int argc, const char* const* argv) {
  if (argc < 2) return std::nullopt;
  const std::string_view command = argv[1];
  if (command == "play") return Play(argc, argv);
  if (command == "check") return Check(argc, argv);
  return std::nullopt;
}

}  // namespace launcher
