#include "menu_loop.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "console/program_menu.hpp"
#include "file_kinds.hpp"
#include "game_catalogue.hpp"
#include "game_outcome.hpp"
#include "menu_choice.hpp"
#include "menu_screen.hpp"
#include "own_file.hpp"
#include "plain_menu.hpp"
#include "shelf.hpp"
#include "shelf_entries.hpp"

namespace launcher {
namespace {

namespace st = console::statements;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// What both menus do with a choice: the games, the files of one's own and the shelf, each
// console step a statement of the runner.
class MenuLoop {
 public:
  MenuLoop(std::string directory, console::Operations& out)
      : directory_(std::move(directory)), runner_(out) {}

  console::Runner& Runner() { return runner_; }

  // Runs one game and gives the menu's message about it: none when it ended as games do.
  std::vector<std::string> RunGame(int game) {
    const std::string_view name = Games()[game].name;
    const std::string path = directory_ + "/" + std::string(name);
    runner_.Run(st::Poll());
    const console::ProgramFile file = console::CheckProgramFile(path);
    if (file != console::ProgramFile::Ready) return UnstartableMessage(name, path, file);
    runner_.Run(st::RunHandedOver({path}));
    return OutcomeMessage(name, runner_.LastStatus());
  }

  // Checks the file of one's own chosen and plays it, `wordgames play FILE`, as a game is
  // run. The file is checked here, so that the menu can tell what keeps it from playing, and
  // is handed to the player open, so that the file checked is the file played even if it is
  // replaced. The lines of a message about a file that does not play are cut to `width`.
  std::vector<std::string> RunOwnFile(Shelf& shelf, int file, std::size_t width = kBarWidth - 2) {
    runner_.Run(st::Poll());
    const std::string name(shelf.FileName(file));
    const console::HandedFile handed(shelf.Path(file));
    OwnFile own = ReadOwnFile(handed);
    runner_.Run(st::Poll());
    if (!own.readable) {
      shelf.Checked(file, OwnFileState::Unreadable, name + ": cannot be read: " + own.error);
    } else {
      const std::vector<text_file::Problem> problems = KindOf(name).check(own.bytes).problems;
      if (problems.empty()) {
        shelf.Checked(file, OwnFileState::Good);
      } else {
        shelf.Checked(file, OwnFileState::Broken, text_file::FormatProblem(name, problems.front()));
      }
    }
    own = {};
    std::vector<std::string> message = UnplayableMessage(shelf, file, width);
    if (message.empty()) {
      // Handed over open, so that the file played is the file checked.
      runner_.Run(st::RunHandedOver({console::ThisProgram(), "play", handed.HandedOverName()}));
      message = OwnFileOutcomeMessage(name, runner_.LastStatus());
    }
    return message;
  }

  Shelf FindShelf() {
    return Shelf::List(Folders(), [this] { runner_.Run(st::Poll()); });
  }

  // Why the menu does not remove the file: none when it is in the player's folder, the first of
  // the shelf's; the data folders and the installed stories are the system's, and so is the
  // player's folder when it is one of those too.
  std::vector<std::string> RefusalToRemove(const Shelf& shelf, int file) const {
    const std::vector<std::string> folders = Folders();
    const std::string_view folder = shelf.Folder(file);
    if (folder == folders.front() &&
        std::find(folders.begin() + 1, folders.end(), folders.front()) == folders.end()) {
      return {};
    }
    return {"Not removed: " + std::string(shelf.FileName(file)) +
                " is not in your own folder, it is in",
            std::string(folder)};
  }

  // Removes the file of one's own and gives the menu's message about it.
  std::vector<std::string> RemoveOwnFile(const Shelf& shelf, int file) {
    const std::string name(shelf.FileName(file));
    runner_.Run(st::Poll());
    const std::string problem = console::RemoveOwnFile(shelf.Path(file));
    if (!problem.empty()) return {name + ": not removed: " + problem};
    return {"Removed " + name + " from your folder."};
  }

 private:
  std::vector<std::string> Folders() const {
    return ShelfFolders(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                        std::getenv("XDG_DATA_DIRS"), directory_);
  }

  const std::string directory_;
  console::Runner runner_;
};

}  // namespace

void ScreenMenu(const std::string& directory, console::Operations& out) {
  MenuLoop menu(directory, out);
  console::Runner& runner = menu.Runner();
  runner.Run(st::Poll());
  ShelfView shelf{menu.FindShelf(), 0};
  runner.Run(st::SetWidth(80));
  int highlighted = 0;
  std::vector<std::string> message;  // whole, as a screen reader reads it; cut on the screen
  for (;;) {
    // Told before it is drawn: a screen reader beside the screen says what the last game
    // printed, then the entry, not the whole menu at each key.
    runner.Run(st::TellMenu(PlainMenuEntry(highlighted, shelf.shelf), Joined(message)));
    runner.Run(MenuScreen(highlighted, FittedMessage(message, kBarWidth - 2), shelf));
    runner.Run(st::ReadKey());
    const MenuStep step = ChooseFromKey(highlighted, runner.LastKey(), shelf.Count());
    runner.Run(st::Poll());
    highlighted = step.highlighted;
    shelf.first_shown = FirstShownOwnFile(shelf.first_shown, highlighted, shelf.Count());
    if (step.action == MenuAction::Quit) break;
    runner.Run(st::Poll());
    message.clear();
    if (step.action == MenuAction::Remove) {
      const int file = step.highlighted - kFirstOwnFileEntry;
      const std::string name(shelf.shelf.FileName(file));
      message = menu.RefusalToRemove(shelf.shelf, file);
      if (!message.empty()) continue;
      // Asked first: Y removes, any other key keeps the file.
      const std::vector<std::string> asked = {"Remove " + name + " for good?",
                                              "Press Y to remove it, any other key keeps it."};
      runner.Run(st::TellMenu(PlainMenuEntry(highlighted, shelf.shelf), Joined(asked)));
      runner.Run(MenuScreen(highlighted, FittedMessage(asked, kBarWidth - 2), shelf));
      runner.Run(st::ReadKey());
      const console::KeyEvent key = runner.LastKey();
      runner.Run(st::Poll());
      const bool yes = (key.key == 'y' || key.key == 'Y') &&
                       (key.mods == console::kModNone || key.mods == console::kModShift);
      if (!yes) {
        message = {"Kept " + name + "."};
        continue;
      }
      message = menu.RemoveOwnFile(shelf.shelf, file);
    } else if (step.action != MenuAction::Run) {
      continue;
    } else if (step.highlighted < kFirstOwnFileEntry) {
      message = menu.RunGame(step.highlighted);
    } else {
      const int file = step.highlighted - kFirstOwnFileEntry;
      message = menu.RunOwnFile(shelf.shelf, file, std::string::npos);
      // A file that did not play keeps what its check found.
      if (shelf.shelf.State(file) != OwnFileState::Good) continue;
    }
    // A file written while the menu waited shows up when the player comes back.
    runner.Run(st::Poll());
    shelf.shelf = menu.FindShelf();
    highlighted = std::min(highlighted, QuitEntry(shelf.Count()));
    shelf.first_shown = FirstShownOwnFile(shelf.first_shown, highlighted, shelf.Count());
  }
  runner.Run({st::SetColor(7, 0), st::ClearScreen()});
  runner.Run(st::EndProgram());
}

void PlainMenu(const std::string& directory, console::Operations& out) {
  MenuLoop menu(directory, out);
  console::Runner& runner = menu.Runner();
  runner.Run(st::Poll());
  Shelf shelf = menu.FindShelf();
  runner.Run(PlainMenuIntroduction());
  const console::Variable choice{"choice", console::ValueKind::Text};
  std::vector<std::string> message;
  for (;;) {
    runner.Run(PlainMenuList(message, shelf));
    std::optional<MenuStep> step;
    while (!step) {
      runner.Run(st::Read(PlainMenuPrompt(shelf.Count()), console::NoQuestionMark, choice));
      runner.Run(st::Poll());
      step = ChooseFromLine(runner.variables()[choice.name].text, shelf.Count());
    }
    if (step->action == MenuAction::Quit) break;
    runner.Run(st::Poll());
    if (step->highlighted < kFirstOwnFileEntry) {
      message = menu.RunGame(step->highlighted);
    } else {
      const int file = step->highlighted - kFirstOwnFileEntry;
      // Lines are not cut here: the whole problem is read out.
      message = menu.RunOwnFile(shelf, file, std::string::npos);
      // A file that did not play keeps what its check found.
      if (shelf.State(file) != OwnFileState::Good) continue;
    }
    runner.Run(st::Poll());
    shelf = menu.FindShelf();
  }
  runner.Run(st::EndProgram());
}

}  // namespace launcher
