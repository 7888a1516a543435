#include "story_commands.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/console_tunes.hpp"
#include "console/program_menu.hpp"
#include "quiz_file.hpp"
#include "run_quiz.hpp"
#include "stories/run_story.hpp"
#include "stories/story_file.hpp"
#include "story_source.hpp"

namespace launcher {
namespace {

void Say(const std::string& line) {
  // Problems and usage go to stderr, which leaves stdout alone.
  std::fputs((line + "\n").c_str(), stderr);
}

// A file whose name ends in .quiz is a quiz; any other a story. The menu hands its file over
// open: the name it was opened by tells.
bool IsQuiz(std::string_view path) {
  return path.ends_with(".quiz") || console::OpenedName(std::string(path)).ends_with(".quiz");
}

// The problems, and for `check` the warnings too, in the order of their places in the file.
void SayProblems(const std::string& path, const std::vector<text_file::Problem>& problems,
                 const std::vector<text_file::Problem>& warnings) {
  const auto before = [](const text_file::Problem& a, const text_file::Problem& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  };
  auto warning = warnings.begin();
  for (const text_file::Problem& problem : problems) {
    for (; warning != warnings.end() && before(*warning, problem); ++warning) {
      Say(text_file::FormatWarning(path, *warning));
    }
    Say(text_file::FormatProblem(path, problem));
  }
  for (; warning != warnings.end(); ++warning) Say(text_file::FormatWarning(path, *warning));
}

// Reads and checks one file, reporting its problems (and, unless it is to be played, its
// warnings); the file's exit code, which warnings alone do not change.
int CheckOne(const std::string& path, stories::StoryFile& story, quiz::QuizFile& quiz, bool play) {
  const StorySource source = ReadStorySource(path);
  if (!source.readable) {
    Say(path + ": cannot be read: " + source.error);
    return kStoryUnreadable;
  }
  std::vector<text_file::Problem> problems;
  std::vector<text_file::Problem> warnings;
  if (IsQuiz(path)) {
    quiz = quiz::ParseQuizFile(source.bytes);
    problems = quiz.problems;
    warnings = quiz.warnings;
  } else {
    story = play ? stories::ParseStoryFile(source.bytes) : stories::CheckStoryFile(source.bytes);
    problems = story.problems;
    warnings = story.warnings;
  }
  SayProblems(path, problems, play ? std::vector<text_file::Problem>{} : warnings);
  return problems.empty() ? kStoryGood : kStoryHasProblems;
}

int Check(int argc, const char* const* argv) {
  if (argc < 3) {
    Say("usage: wordgames check FILE...");
    return kStoryUnreadable;
  }
  int result = kStoryGood;
  for (int i = 2; i < argc; ++i) {
    // Made anew for each file, so nothing of the last one is carried over.
    stories::StoryFile story;
    quiz::QuizFile quiz;
    const int code = CheckOne(argv[i], story, quiz, false);
    // The codes rise with how bad the result is, so the largest one wins: results 1, 0 and 2 give
    // 2. A bad file does not stop the check of the next.
    if (code > result) result = code;
  }
  return result;
}

int Play(int argc, const char* const* argv) {
  // One file exactly; a wrong count gives code 2, the same as a file that cannot be read.
  if (argc != 3) {
    Say("usage: wordgames play FILE");
    return kStoryUnreadable;
  }
  stories::StoryFile story;
  quiz::QuizFile quiz;
  const int code = CheckOne(argv[2], story, quiz, true);
  if (code != kStoryGood) return code;
  // The same test on the same path as in CheckOne, so this picks the object that was filled there.
  if (IsQuiz(argv[2])) {
    return console::RunProgram(
        "QUIZ", [&quiz] { quiz::RunQuiz(quiz.script); }, console::WithTunes);
  }
  // The script is captured by reference and belongs to this function, so it has to outlive the
  // run.
  return console::RunProgram("STORY", [&story] { stories::RunStory(story.script); });
}

}  // namespace

std::optional<int> RunStoryCommand(int argc, const char* const* argv) {
  // Nothing, rather than an error, for no command or an unknown one. Once play or check is named,
  // a code is returned even when its files are missing.
  if (argc < 2) return std::nullopt;
  const std::string_view command = argv[1];
  if (command == "play") return Play(argc, argv);
  if (command == "check") return Check(argc, argv);
  return std::nullopt;
}

}  // namespace launcher
