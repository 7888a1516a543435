#pragma once
// Running a program's script in-process on a console with no terminal: its keys come from a
// byte string, as redirected standard input, and the screen stays a model that a test can
// look at. The tests of the programs use it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/console_runtime.hpp"
#include "screen/text_screen.hpp"

namespace console {

struct ScriptedRun {
  std::string input;               // the bytes of standard input, one key each
  bool output_redirected = false;  // printed output goes to ScriptedResult::output
  int start_width = TextScreen::kMaxWidth;
  // Gives the console its tune player (WithSilentTunes, in console_sound) for a script that
  // plays melodies.
  void (*tunes)(Console& console, TuneTiming timing) = nullptr;
  bool instant_tunes = true;  // melodies keep their tick counts but take no real time
  // Called each time the program is about to wait for a key, with the screen as it is then.
  std::function<void(const TextScreen&)> on_key_wait;
  // Told what a screen reader beside the screen needs (runtime/reader_observer.hpp).
  ReaderObserver* reader = nullptr;
};

struct ScriptedResult {
  std::string output;             // standard output's bytes
  int exit_code = -1;             // what RunProgram would return
  std::uint16_t error_code = 0;   // 0 for a normal end; the run-time error or break code
  std::string final_screen_text;  // the 25 rows of the screen at the end, one line each
};

ScriptedResult RunScripted(std::string_view name, void (*script)(), const ScriptedRun& run);

// The rows of a screen as text (code page 437 bytes, trailing blanks kept), one per row.
std::string ScreenRow(const TextScreen& screen, int row);

}  // namespace console
