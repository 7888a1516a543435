#pragma once
// Operations beyond the games' own, for a program that lets the player choose the others.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_event.hpp"

namespace console {

// Whether the program plays in plain lines (plain mode: a terminal that cannot place its
// cursor, or WORDGAMES_PLAIN): the screen is not drawn, and keys come as typed lines, so a
// menu is a numbered list to choose from by number.
bool PlaysInLines();

// Waits for one key as the line editor does (the screen shown, pause and printer echo acted
// on); a user break stops the program as at any statement.
KeyEvent ReadKey();

// For a screen reader beside the drawn menu (the browser's page): the entry in the bar and the
// whole message about the last choice (UTF-8, lines joined by "\n", not cut to the screen),
// told before the menu is drawn for its next ReadKey. Where no reader listens it does nothing.
void TellMenu(std::string_view highlighted, std::string_view message);

// Hands the terminal to another program until it ends, then takes it back and redraws the
// screen. Returns the program's wait status, or -1 when it could not be started.
int RunHandedOver(const std::vector<std::string>& argv);

// What the platform knows of the programs it runs; each platform defines these.

// This program, to start again with RunHandedOver: a name that stays the same program when
// its file has been replaced or removed meanwhile (as a package upgrade does).
std::string ThisProgram();

// The folder this program's file is in, where the programs it starts are installed beside it;
// an empty text when the system does not say.
std::string ThisProgramFolder();

// Whether RunHandedOver can start the program at `path`: it is there, and it is a file the
// system runs.
enum class ProgramFile { Ready, Missing, NotExecutable };
ProgramFile CheckProgramFile(const std::string& path);

// The name by which a program started with RunHandedOver reads `fd`, a file this program has
// open, which it opened as `path`: the same file, even when `path` names another one by then.
std::string HandedOverFile(int fd, const std::string& path);

// A file of one's own, opened to be read whole and then handed open to the program that plays
// it (RunHandedOver, by HandedOverName), so that the file played is the file read even when its
// name is given to another file meanwhile. Opened without waiting on anything that is not a
// plain file (a named pipe); closed when this goes.
class HandedFile {
 public:
  explicit HandedFile(std::string path);
  ~HandedFile();
  HandedFile(const HandedFile&) = delete;
  HandedFile& operator=(const HandedFile&) = delete;

  // Its bytes, at most `limit`; false, with the reason in `error`, when it cannot be read.
  bool Read(std::size_t limit, std::string& bytes, std::string& error) const;
  // The name by which a program started with RunHandedOver reads this same file.
  std::string HandedOverName() const;

 private:
  std::string path_;
  int fd_ = -1;  // where the platform keeps the file open
  int open_error_ = 0;
};

// The name a file handed over so was opened by (`path` itself for any other name), to tell
// its kind by.
std::string OpenedName(const std::string& path);

// Removes the file of the player's own at `path`: an empty text once it is gone, else the
// system's words for why it is not. Where the platform keeps such files elsewhere as well (the
// browser's storage), it forgets it there too. The caller decides which files may go.
std::string RemoveOwnFile(const std::string& path);

// The system's words for a signal that ended a program ("Killed"); empty when it has none.
std::string SignalDescription(int signal_number);

}  // namespace console
