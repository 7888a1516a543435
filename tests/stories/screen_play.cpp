/*
 * Turns a script into the keys that answer it, plays the game on those keys and keeps a copy of
 * the screen at each wait for a key. PlayInput walks the steps in script order and writes one
 * entry for each read; PlayOnScreen feeds that text to the game and collects the shots. AtPrompt
 * then picks a shot by the text before the cursor, and PlayGame and Closing are shortcuts over
 * these. Rows and columns count from 1, while the vectors and strings behind them count from 0.
 */
#include "screen_play.hpp"

#include <stdexcept>

#include "testing/scripted_run.hpp"

namespace stories::testing {

// For "ab  " the last non-blank is at index 1, so two characters are kept. A row of blanks gives
// an empty string.
std::string ScreenShot::Text(int row) const {
  const std::string& text = Row(row);
  const auto last = text.find_last_not_of(' ');
  return last == std::string::npos ? "" : text.substr(0, last + 1);
}

int ScreenShot::FindRow(std::string_view start) const {
  for (int row = 1; row <= static_cast<int>(rows.size()); ++row) {
    if (Row(row).starts_with(start)) return row;
  }
  return 0;
}

// The keys have to match the reads one for one, because a missing or extra entry would shift all
// the answers after it.
std::string PlayInput(const StoryScript& script, const std::map<std::string, std::string>& entries,
                      const std::vector<std::string>& replies) {
  std::string input;
  std::size_t next_reply = 0;
  auto add = [&](const Read& read) {
    if (read.slot.name == kReply) {
      input += next_reply < replies.size() ? replies[next_reply] : "";
      ++next_reply;
    } else if (auto found = entries.find(read.slot.name); found != entries.end()) {
      input += found->second;
    } else {
      input += read.slot.type == ValueKind::Integer ? "1" : "w";
    }
    // Enter closes each entry, even an empty reply.
    input += '\r';
  };
  for (const Step& step : script.steps) {
    if (const auto* group = std::get_if<PromptGroup>(&step.action)) {
      for (const Read& read : group->reads) add(read);
    } else if (const auto* read = std::get_if<Read>(&step.action)) {
      add(*read);
    }
  }
  return input;
}

std::vector<ScreenShot> PlayOnScreen(const Game& game, const std::string& input, int start_width) {
  std::vector<ScreenShot> shots;
  console::ScriptedRun run;
  run.input = input;
  run.start_width = start_width;
  // The lambda writes to the local vector by reference, which works because the run is over before
  // this function returns.
  run.on_key_wait = [&shots](const console::TextScreen& screen) {
    ScreenShot shot;
    shot.width = screen.Width();
    shot.cursor_row = screen.CursorRow();
    shot.cursor_column = screen.CursorColumn();
    for (int row = 1; row <= console::TextScreen::kRows; ++row) {
      shot.rows.push_back(console::ScreenRow(screen, row));
      std::vector<std::uint8_t> attrs;
      for (int column = 1; column <= screen.Width(); ++column) {
        attrs.push_back(screen.At(row, column).attribute);
      }
      shot.attrs.push_back(std::move(attrs));
    }
    shots.push_back(std::move(shot));
  };
  const console::ScriptedResult result = console::RunScripted(game.program, game.run, run);
  // A run that broke off still has shots up to that point. Throwing keeps a test from taking them
  // for a whole game.
  if (result.error_code != 0) {
    throw std::runtime_error(game.name + " stopped with error " +
                             std::to_string(result.error_code));
  }
  return shots;
}

ScreenShot AtPrompt(const std::vector<ScreenShot>& shots, std::string_view prompt) {
  for (const ScreenShot& shot : shots) {
    // With an 11-character prompt in columns 1 to 11 the cursor is in column 12, so end is 11 and
    // the compared text starts at index 0.
    const int end = shot.cursor_column - 1;  // columns before the cursor
    // A prompt longer than the text before the cursor would make the start position negative, so
    // such shots are passed over first.
    if (end < static_cast<int>(prompt.size()) || end > shot.width) continue;
    if (std::string_view(shot.Row(shot.cursor_row)).substr(end - prompt.size(), prompt.size()) ==
        prompt) {
      return shot;
    }
  }
  throw std::runtime_error("never waited at \"" + std::string(prompt) + "\"");
}

// Text longer than the width is cut to it, so the result has exactly `width` characters.
std::string Padded(std::string_view text, int width) {
  std::string row(text);
  row.resize(static_cast<std::size_t>(width), ' ');
  return row;
}

std::vector<ScreenShot> PlayGame(const std::string& game,
                                 const std::map<std::string, std::string>& entries) {
  const Game& played = GameNamed(game);
  return PlayOnScreen(played, PlayInput(played.script(), entries));
}

ScreenShot Closing(const std::vector<ScreenShot>& shots) {
  return AtPrompt(shots, "Press Enter to return to Menu...");
}

}  // namespace stories::testing
