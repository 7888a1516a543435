#pragma once
// Playing a game in-process on the screen model and looking at the screen where it waits.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "screen/text_screen.hpp"
#include "story_catalog.hpp"

namespace stories::testing {

// The screen as it was at one key wait.
struct ScreenShot {
  int width = 0;
  int cursor_row = 0;
  int cursor_column = 0;
  std::vector<std::string> rows;                 // rows[0] is row 1; each `width` characters
  std::vector<std::vector<std::uint8_t>> attrs;  // attributes, likewise

  const std::string& Row(int row) const { return rows.at(row - 1); }
  // The row without its trailing blanks.
  std::string Text(int row) const;
  std::uint8_t Attr(int row, int column) const { return attrs.at(row - 1).at(column - 1); }
  // The first row whose text starts with `start`, or 0.
  int FindRow(std::string_view start) const;
};

// Entries for every read of the game: `entries` by slot name, "w" for any other text slot, "1"
// for any other integer slot, `replies` in turn (then Enter alone) for the Enter prompts.
std::string PlayInput(const StoryScript& script, const std::map<std::string, std::string>& entries,
                      const std::vector<std::string>& replies = {});

// Runs the game with its output on the screen and returns the screen at every key wait.
std::vector<ScreenShot> PlayOnScreen(const Game& game, const std::string& input,
                                     int start_width = 80);

// The first wait at which `prompt` stands right before the cursor: the read is about to take
// its first key. A copy, since the shots are often a temporary.
ScreenShot AtPrompt(const std::vector<ScreenShot>& shots, std::string_view prompt);

// The named game played with these entries (the others left empty or 0), a screen at each wait.
std::vector<ScreenShot> PlayGame(const std::string& game,
                                 const std::map<std::string, std::string>& entries);

// The screen at the closing prompt "Press Enter to return to Menu...".
ScreenShot Closing(const std::vector<ScreenShot>& shots);

// A row of the expected screen: text padded with blanks to the width.
std::string Padded(std::string_view text, int width = 80);

}  // namespace stories::testing
