/*
 * Ties each file suffix to the functions that check and play such a file. Both take the raw bytes,
 * so a check leaves no parsed story or quiz behind for the play that may follow. The suffix lookup
 * is shared by IsOwnFileName, which rejects an unknown name, and KindOf, which falls back to a
 * default.
 */
#include "file_kinds.hpp"

#include <array>
#include <string>
#include <utility>

#include "console/program_menu.hpp"
#include "quiz_file.hpp"
#include "quiz_program.hpp"
#include "stories/game_stories.hpp"
#include "stories/story_file.hpp"

namespace launcher {
namespace {

// A file of one's own is played under the name of its kind, which its reports show.
constexpr std::array<FileKind, 2> kKinds{{
    {".story",
     [](std::string_view bytes) {
       stories::StoryFile file = stories::CheckStoryFile(bytes);
       return FileCheck{std::move(file.problems), std::move(file.warnings)};
     },
     [](std::string_view bytes) { return stories::RunStoryProgram("STORY", bytes); }},
    {".quiz",
     [](std::string_view bytes) {
       quiz::QuizFile file = quiz::ParseQuizFile(bytes);
       return FileCheck{std::move(file.problems), std::move(file.warnings)};
     },
     [](std::string_view bytes) { return quiz::RunQuizProgram("QUIZ", bytes); }},
}};

// The pointer leads into the constant table, so it stays valid for the whole run; null means no
// suffix matched.
const FileKind* KindBySuffix(std::string_view name) {
  for (const FileKind& kind : kKinds) {
    if (name.ends_with(kind.suffix)) return &kind;
  }
  return nullptr;
}

}  // namespace

std::span<const FileKind> FileKinds() {
  return kKinds;
}

bool IsOwnFileName(std::string_view name) {
  return KindBySuffix(name) != nullptr;
}

const FileKind& KindOf(std::string_view path) {
  if (const FileKind* kind = KindBySuffix(path)) return *kind;
  if (const FileKind* kind = KindBySuffix(console::OpenedName(std::string(path)))) return *kind;
  return kKinds.front();
}

}  // namespace launcher
