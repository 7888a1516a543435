#include "stories/story_layout.hpp"

namespace stories {

StoryLine ParagraphLine(const std::vector<TextPiece>& pieces) {
  StoryLine line;
  std::string word;              // the literal word being gathered
  bool blank_due = false;        // a blank was written since the last thing printed
  bool after_text_word = false;  // the last item printed is a text word
  auto flush = [&](bool with_blank) {
    if (word.empty()) return;
    if (with_blank) word += ' ';
    line.items.emplace_back(StoryItem::Kind::Literal, std::move(word));
    word.clear();
    after_text_word = false;
  };
  // A blank before the next printed thing, which is a number when `number_next` is set.
  auto place_blank = [&](bool number_next) {
    if (!blank_due) return;
    blank_due = false;
    if (!word.empty()) {
      flush(!number_next);
    } else if (after_text_word && !number_next) {
      // The player's word takes the blank with it, as a written word does.
      line.items.back().kind = StoryItem::Kind::SlotAndBlank;
      after_text_word = false;
    }
  };
  for (const TextPiece& piece : pieces) {
    if (piece.is_word) {
      const bool number = piece.type == ValueKind::Integer;
      place_blank(number);
      flush(false);
      line.items.push_back(script::Slot(piece.text));
      after_text_word = !number;
      continue;
    }
    for (const char c : piece.text) {
      if (c == ' ' || c == '\t') {
        if (!word.empty() || !line.items.empty()) blank_due = true;
        continue;
      }
      place_blank(false);
      word += c;
    }
  }
  flush(false);
  if (line.items.empty()) line.items.emplace_back(StoryItem::Kind::Literal, "");
  line.end = console::EndLine;
  return line;
}

StoryLine KeptLine(const std::vector<TextPiece>& pieces) {
  StoryLine line;
  for (const TextPiece& piece : pieces) {
    if (piece.is_mark) {
      line.items.push_back(script::kMark);
    } else if (piece.is_word) {
      line.items.push_back(script::Slot(piece.text));
    } else {
      line.items.emplace_back(StoryItem::Kind::Literal, piece.text);
    }
  }
  if (line.items.empty()) line.items.emplace_back(StoryItem::Kind::Literal, "");
  line.end = console::EndLine;
  return line;
}

}  // namespace stories
