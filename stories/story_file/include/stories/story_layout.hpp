#pragma once
// How the text of a story file becomes story lines for the 80-column screen.

#include <string>
#include <vector>

#include "stories/story_script.hpp"

namespace stories {

// A piece of story text: a literal or a word of the player's, in the order written.
struct TextPiece {
  bool is_word = false;
  std::string text;                  // the literal, or the word's name
  ValueKind type = ValueKind::Text;  // of a word: as its "words:" or "numbers:" line asks
  bool is_mark = false;              // {|}: the line goes on in a step of its own
};

// A paragraph, its lines already joined: every word of the text becomes an item of its own
// that ends with one blank, so that the screen's fit rule moves a word that does not fit the
// rest of a row to the next row; a player's word with a blank after it takes the blank along
// in the same way. Runs of blanks count as one; blanks at either end are dropped.
// A number prints with a sign place before it and a blank after, and these stand for the
// blanks written around it.
StoryLine ParagraphLine(const std::vector<TextPiece>& pieces);

// A line kept as written: its literals exactly, blanks included, each between two words
// one item, as the five games print their story lines; an empty literal ({""}) is an item of
// its own, and a mark ({|}) a mark.
StoryLine KeptLine(const std::vector<TextPiece>& pieces);

}  // namespace stories
