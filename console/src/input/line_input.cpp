// Line input: prompt, edit, convert, and ask again until the line suits its fields.
#include "input/line_input.hpp"

#include <cstddef>
#include <utility>
#include <variant>
#include <vector>

#include "input/field_conversion.hpp"
#include "input/line_editor.hpp"

namespace console {
namespace {

// Prompts and messages go through the character writer: to the screen, or to standard output
// when it is redirected.
void Write(TextScreen& screen, std::string_view text) {
  for (char c : text) screen.PutChar(static_cast<std::uint8_t>(c));
}

void LineBreak(TextScreen& screen) {
  screen.PutChar(13);
}

void Store(std::span<const InputField> fields, std::vector<FieldValue>& values) {
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
    const InputField& field = fields[i];
    switch (field.kind()) {
      case ValueKind::Text:
        *field.text() = std::move(std::get<std::string>(values[i]));
        break;
      case ValueKind::Integer:
        *field.integer() = std::get<std::int16_t>(values[i]);
        break;
      case ValueKind::Real:
        *field.real() = std::get<float>(values[i]);
        break;
    }
  }
}

}  // namespace

void ReadLine(TextScreen& screen, KeySource& keys, const Connection& connection,
              std::string_view prompt, InputOptions options, std::span<const InputField> fields) {
  std::vector<ValueKind> kinds;
  kinds.reserve(fields.size());
  for (const InputField& field : fields) kinds.push_back(field.kind());

  const bool redirected = !connection.OutputIsScreen();
  const bool input_is_keyboard = connection.KeysFromKeyboard();
  const bool terminal_shows_line = connection.TerminalShowsLines();
  LineEditor editor(screen, keys, connection.TypingShown());
  for (;;) {
    Write(screen, prompt);
    if ((options & NoQuestionMark) == 0) Write(screen, "? ");

    const EditedLine line = editor.Edit();
    if (redirected && terminal_shows_line) {
      // The terminal echoed the line and ended it; StayOnLine cannot hold there.
      screen.OutputLineEnded();
    } else if (redirected) {
      // Standard output never saw the echo: it gets the line now, after the part that the
      // final redraw wrote from the cursor on.
      if (line.cursor_at_enter < line.text.size()) {
        Write(screen, std::string_view(line.text).substr(line.cursor_at_enter));
      }
      Write(screen, line.text);
    }
    if ((options & StayOnLine) == 0 && !(redirected && terminal_shows_line)) {
      LineBreak(screen);
      if (redirected && input_is_keyboard) screen.EchoNewLine();
    }

    Conversion conversion = ConvertLine(line.text, kinds);
    if (conversion.status == ConversionStatus::Accepted) {
      Store(fields, conversion.values);
      return;
    }
    if (const std::string_view note = RefusalNote(conversion.status); !note.empty()) {
      LineBreak(screen);
      Write(screen, note);
    }
    LineBreak(screen);
    Write(screen, kRedoFromStart);
    LineBreak(screen);
  }
}

}  // namespace console
