// Random key streams into the line editor and into whole line reads on a screen model: no
// crash, the line never longer than 255, the cursor inside the line and on the screen, the
// screen showing exactly the line with the cursor at its place, and no variable touched before
// a line is accepted.
//
// Input: four bytes of setup (width, start place, redirection, options, fields), then keys.
// Keys come one at a time; between two 0xFE they are typed ahead as one burst. 0xFF k [c] is a
// non-character key, or with k & 0x1F >= 20 the character c, with the modifiers k >> 5; every
// other byte is a character.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "errors/run_time_error.hpp"
#include "input/line_editor.hpp"
#include "input/line_input.hpp"
#include "support/recording_screen_output.hpp"
#include "support/scripted_key_source.hpp"

namespace {

using console::KeyEvent;
using console::LineEditor;
using console::TextScreen;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

struct Setup {
  int width = 40;
  int row = 1;
  int column = 1;
  bool redirected = false;
  bool input_is_keyboard = true;
  console::InputOptions options = console::NoOptions;
  std::vector<int> kinds;  // 0 text, 1 integer, 2 real
  std::size_t prompt_length = 0;
};

Setup ReadSetup(const std::uint8_t* data) {
  Setup setup;
  setup.width = (data[0] & 1) != 0 ? 80 : 40;
  setup.redirected = (data[0] & 2) != 0;
  setup.input_is_keyboard = (data[0] & 4) == 0;
  if ((data[0] & 8) != 0) setup.options = setup.options | console::NoQuestionMark;
  if ((data[0] & 16) != 0) setup.options = setup.options | console::StayOnLine;
  const int fields = (data[0] >> 5) % 3 + 1;
  setup.row = data[1] % TextScreen::kRows + 1;
  setup.prompt_length = data[1] % 50;
  setup.column = data[2] % (setup.width + 1) + 1;
  for (int i = 0; i < fields; ++i) setup.kinds.push_back((data[3] >> (2 * i)) % 3);
  return setup;
}

void LoadKeys(support::ScriptedKeySource& keys, const std::uint8_t* data, std::size_t size) {
  std::vector<KeyEvent> burst;
  bool ahead = false;
  auto end_burst = [&] {
    if (!burst.empty()) keys.Burst(burst);
    burst.clear();
  };
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = data[i];
    if (byte == 0xFE) {
      if (ahead) end_burst();
      ahead = !ahead;
      continue;
    }
    if (byte != 0xFF) {
      burst.push_back(KeyEvent{byte});
    } else if (i + 1 < size) {
      const std::uint8_t k = data[++i];
      const auto mods = static_cast<std::uint8_t>(k >> 5);
      const int index = k & 0x1F;
      if (index < 20) {
        burst.push_back(KeyEvent{console::kKeyUp + index, mods});
      } else if (i + 1 < size) {
        burst.push_back(KeyEvent{data[++i], mods});
      }
    }
    if (!ahead) end_burst();
  }
  end_burst();
}

void RequireCursorOnScreen(const TextScreen& screen) {
  Require(screen.CursorRow() >= 1 && screen.CursorRow() <= TextScreen::kRows);
  Require(screen.CursorColumn() >= 1 && screen.CursorColumn() <= screen.Width() + 1);
}

// The editor alone: buffer limits, and the screen showing the line with the cursor in place.
void FuzzEditor(const Setup& setup, const std::uint8_t* data, std::size_t size) {
  support::RecordingScreenOutput output;
  TextScreen screen(output, {.width = setup.width, .row = setup.row, .column = setup.column});
  support::ScriptedKeySource keys;
  LoadKeys(keys, data, size);
  LineEditor editor(screen, keys, true);

  bool started = false;
  int start_row = 0;
  int start_column = 0;
  unsigned long start_scroll = 0;
  std::size_t longest = 0;
  auto check = [&] {
    const std::string& line = editor.Line();
    Require(line.size() <= LineEditor::kMaxLength);
    Require(editor.Cursor() <= line.size());
    RequireCursorOnScreen(screen);
    if (!started) {
      // The first wait of a read is at the start position of the empty line.
      Require(line.empty());
      start_row = screen.CursorRow();
      start_column = screen.CursorColumn();
      start_scroll = screen.ScrollCount();
      Require(start_column <= screen.Width());
      longest = 0;
      started = true;
      return;
    }
    const int width = screen.Width();
    const int row0 = start_row - static_cast<int>(screen.ScrollCount() - start_scroll);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const int offset = start_column - 1 + static_cast<int>(i);
      Require(screen.At(row0 + offset / width, offset % width + 1).code ==
              static_cast<std::uint8_t>(line[i]));
    }
    // What a longer line covered before is blank now.
    longest = std::max(longest, line.size());
    for (std::size_t i = line.size(); i < longest; ++i) {
      const int offset = start_column - 1 + static_cast<int>(i);
      Require(screen.At(row0 + offset / width, offset % width + 1).code == ' ');
    }
    const int offset = start_column - 1 + static_cast<int>(editor.Cursor());
    int row = row0 + offset / width;
    int column = offset % width + 1;
    if (editor.Cursor() == line.size() && editor.Cursor() > 0 && offset % width == 0) {
      --row;
      column = width + 1;
    }
    Require(screen.CursorRow() == row && screen.CursorColumn() == column);
  };
  keys.on_wait = check;
  try {
    while (!keys.Exhausted()) {
      started = false;
      const console::EditedLine line = editor.Edit();
      Require(line.text == editor.Line());
      Require(line.cursor_at_enter <= line.text.size());
      RequireCursorOnScreen(screen);
      screen.NewLine();
    }
  } catch (const console::RunTimeError& error) {
    Require(error.code == console::kInputPastEndOfFile);
  } catch (const console::UserBreak&) {
    Require(editor.Cursor() == editor.Line().size());
  }
}

// Whole reads: the variables keep their values until a line is accepted.
void FuzzRead(const Setup& setup, const std::uint8_t* data, std::size_t size) {
  support::RecordingScreenOutput output;
  TextScreen screen(output, {.width = setup.width,
                             .row = setup.row,
                             .column = setup.column,
                             .redirected = setup.redirected});
  support::ScriptedKeySource keys;
  LoadKeys(keys, data, size);

  std::string texts[3] = {"\x01sentinel", "\x01sentinel", "\x01sentinel"};
  std::int16_t integers[3] = {-12345, -12345, -12345};
  float reals[3] = {-1.25f, -1.25f, -1.25f};
  std::vector<console::InputField> fields;
  for (std::size_t i = 0; i < setup.kinds.size(); ++i) {
    if (setup.kinds[i] == 0) fields.emplace_back(texts[i]);
    if (setup.kinds[i] == 1) fields.emplace_back(integers[i]);
    if (setup.kinds[i] == 2) fields.emplace_back(reals[i]);
  }
  auto unchanged = [&] {
    for (int i = 0; i < 3; ++i) {
      if (texts[i] != "\x01sentinel" || integers[i] != -12345 || reals[i] != -1.25f) return false;
    }
    return true;
  };
  keys.on_wait = [&] {
    Require(unchanged());
    RequireCursorOnScreen(screen);
  };
  const std::string prompt(setup.prompt_length, 'p');
  try {
    while (!keys.Exhausted()) {
      console::ReadLine(
          screen, keys,
          console::Connection::Decide(setup.input_is_keyboard, !screen.Redirected(), false), prompt,
          setup.options, fields);
      RequireCursorOnScreen(screen);
      for (const std::string& text : texts) Require(text.size() <= LineEditor::kMaxLength);
      for (int i = 0; i < 3; ++i) {
        texts[i] = "\x01sentinel";
        integers[i] = -12345;
        reals[i] = -1.25f;
      }
    }
  } catch (const console::RunTimeError& error) {
    Require(error.code == console::kInputPastEndOfFile);
    Require(unchanged());
  } catch (const console::UserBreak&) {
    Require(unchanged());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const Setup setup = ReadSetup(data);
  FuzzEditor(setup, data + 4, size - 4);
  FuzzRead(setup, data + 4, size - 4);
  return 0;
}
