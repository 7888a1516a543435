// The line editor: the edit buffer, its keys, and its echo on the text screen.
#include "input/line_editor.hpp"

#include <algorithm>

#include "errors/run_time_error.hpp"

namespace console {
namespace {

bool IsWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

LineEditor::LineEditor(TextScreen& screen, KeySource& keys, bool echo)
    : screen_(screen), keys_(keys), echo_(echo) {}

EditedLine LineEditor::Edit() {
  line_.clear();
  cursor_ = 0;
  insert_ = false;
  run_.clear();
  StartDisplay();
  for (;;) {
    const EditKey key = ClassifyEditKey(WaitKey());
    if (key.action == EditAction::Type) {
      run_.push_back(static_cast<char>(key.code));
      if (run_.size() == kMaxRun || !keys_.KeyWaiting()) FlushRun();
      continue;
    }
    FlushRun();
    if (key.to_overwrite) insert_ = false;
    if (key.action == EditAction::Enter) {
      // The line is drawn out to its end once more; later output starts at the cursor.
      Redraw(cursor_, line_.size());
      return EditedLine{line_, cursor_};
    }
    if (key.action == EditAction::Break) {
      cursor_ = line_.size();
      PlaceCursor();
      throw UserBreak{};
    }
    Handle(key);
  }
}

// The cursor shows only while a key is awaited, its shape telling the mode.
KeyEvent LineEditor::WaitKey() {
  ShowCursor(insert_ ? CursorShape::HalfBlock : CursorShape::Underline);
  if (echo_) keys_.Editing(line_, cursor_, insert_);
  KeyEvent key;
  try {
    key = keys_.WaitKey();
  } catch (...) {
    // A run typed ahead of the end of the input still reaches the screen before the report.
    ShowCursor(CursorShape::Hidden);
    FlushRun();
    throw;
  }
  ShowCursor(CursorShape::Hidden);
  return key;
}

void LineEditor::ShowCursor(CursorShape shape) {
  if (echo_) screen_.SetCursorShape(shape);
}

void LineEditor::Handle(EditKey key) {
  switch (key.action) {
    case EditAction::Backspace:
      if (cursor_ > 0) {
        --cursor_;
        Erase(cursor_, 1);
      } else if (!line_.empty()) {
        Erase(0, 1);
      }
      break;
    case EditAction::Delete:
      if (cursor_ < line_.size()) Erase(cursor_, 1);
      break;
    case EditAction::Left:
      if (cursor_ > 0) --cursor_;
      PlaceCursor();
      break;
    case EditAction::Right:
      if (cursor_ < line_.size()) {
        ++cursor_;
        PlaceCursor();
      } else {
        PutRun(" ");
      }
      break;
    case EditAction::Home:
      cursor_ = 0;
      PlaceCursor();
      break;
    case EditAction::End:
      cursor_ = line_.size();
      PlaceCursor();
      break;
    case EditAction::WordLeft:
      WordLeft();
      break;
    case EditAction::WordRight:
      WordRight();
      break;
    case EditAction::DeleteToEnd:
      Erase(cursor_, line_.size() - cursor_);
      break;
    case EditAction::ClearLine:
      cursor_ = 0;
      Erase(0, line_.size());
      break;
    case EditAction::ToggleInsert:
      insert_ = !insert_;
      break;
    case EditAction::Tab:
      PutRun(std::string(8 - cursor_ % 8, ' '));
      break;
    case EditAction::Bell:
      keys_.KeyRefused();
      screen_.Beep();
      break;
    case EditAction::ResetMode:
    case EditAction::Nothing:
    case EditAction::Type:
    case EditAction::Enter:
    case EditAction::Break:
      break;
  }
}

void LineEditor::FlushRun() {
  if (run_.empty()) return;
  const std::string run = std::move(run_);
  run_.clear();
  PutRun(run);
}

// A run goes in whole or not at all.
void LineEditor::PutRun(std::string_view run) {
  const std::size_t old_length = line_.size();
  const std::size_t new_length =
      insert_ ? old_length + run.size() : std::max(old_length, cursor_ + run.size());
  if (new_length > kMaxLength) {
    keys_.KeyRefused();
    screen_.Beep();
    return;
  }
  if (insert_) {
    line_.insert(cursor_, run);
  } else {
    line_.replace(cursor_, std::min(run.size(), old_length - cursor_), run);
  }
  const std::size_t from = cursor_;
  cursor_ += run.size();
  Redraw(from, old_length);
}

void LineEditor::Erase(std::size_t from, std::size_t count) {
  if (count == 0) {
    PlaceCursor();
    return;
  }
  const std::size_t old_length = line_.size();
  line_.erase(from, count);
  Redraw(from, old_length);
}

void LineEditor::WordLeft() {
  while (cursor_ > 0 && !IsWordCharacter(line_[cursor_ - 1])) --cursor_;
  while (cursor_ > 0 && IsWordCharacter(line_[cursor_ - 1])) --cursor_;
  PlaceCursor();
}

void LineEditor::WordRight() {
  while (cursor_ < line_.size() && IsWordCharacter(line_[cursor_])) ++cursor_;
  while (cursor_ < line_.size() && !IsWordCharacter(line_[cursor_])) ++cursor_;
  PlaceCursor();
}

// A prompt that filled its row leaves a wrap due: the blank written there takes the wrap (and
// any scroll) now, so the line starts at column 1 of the next row.
void LineEditor::StartDisplay() {
  if (!echo_) return;
  // A scroll still due from the program's start happens at the first output to the screen;
  // setting the colours it already has makes it happen now, before the start row is taken.
  screen_.SetColor(screen_.Foreground());
  if (screen_.CursorColumn() > screen_.Width()) {
    screen_.EchoChar(' ');
    screen_.SetCursor(screen_.CursorRow(), 1);
  }
  start_row_ = screen_.CursorRow();
  start_column_ = screen_.CursorColumn();
  start_scroll_ = screen_.ScrollCount();
}

// Draws the line from `from` to its end and blanks what the old, longer line covered.
// Writing goes through the echo's deferred wrap, so a growing line scrolls the window.
void LineEditor::Redraw(std::size_t from, std::size_t old_length) {
  if (!echo_) return;
  const std::size_t end = std::max(line_.size(), old_length);
  if (from < end) {
    const Place place = WritePlace(from);
    screen_.SetCursor(place.row, place.column);
    for (std::size_t i = from; i < end; ++i) {
      screen_.EchoChar(i < line_.size() ? static_cast<std::uint8_t>(line_[i]) : ' ');
    }
  }
  PlaceCursor();
}

void LineEditor::PlaceCursor() {
  if (!echo_) return;
  const Place place = cursor_ < line_.size() ? CellOf(cursor_) : WritePlace(cursor_);
  screen_.SetCursor(place.row, place.column);
}

// The window scrolls under a long line; the start row follows it.
int LineEditor::StartRow() const {
  return start_row_ - static_cast<int>(screen_.ScrollCount() - start_scroll_);
}

LineEditor::Place LineEditor::CellOf(std::size_t position) const {
  const int width = screen_.Width();
  const int offset = start_column_ - 1 + static_cast<int>(position);
  return Place{StartRow() + offset / width, offset % width + 1};
}

// Where the writer stands before the character at `position`: past the margin of the row
// above when that character begins a row, as after printing up to the margin.
LineEditor::Place LineEditor::WritePlace(std::size_t position) const {
  const int width = screen_.Width();
  const int offset = start_column_ - 1 + static_cast<int>(position);
  if (position > 0 && offset % width == 0) return Place{StartRow() + offset / width - 1, width + 1};
  return CellOf(position);
}

}  // namespace console
