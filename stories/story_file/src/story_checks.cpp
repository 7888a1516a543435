// The checks of the whole file, once it is read: what is missing, and the words asked for that
// the story does not use.

#include <algorithm>

#include "story_parser.hpp"

namespace stories {

void Parser::CheckWhole(unsigned last_line) {
  if (title_line_ == 0) Problem(1, 0, "the story has no \"title:\" line");
  auto lists_colors = [](const std::vector<FrameStep>& steps) {
    return std::find(steps.begin(), steps.end(), FrameStep::Colors) != steps.end();
  };
  if (setup_written_ && lists_colors(setup_) && !input_colors_) {
    Problem(setup_line_, 0, "the setup sets the colours, but no \"colors:\" line gives them");
  }
  if (transition_written_ && lists_colors(transition_) && !story_colors_) {
    Problem(transition_line_, 0,
            "the transition sets the colours, but no \"story colors:\" line gives them");
  }
  if (group_count_ == 0) {
    Problem(story_line_ != 0 ? story_line_ : 1, 0,
            "the story asks for no words; add an \"ask:\" line and a \"words:\" line");
  } else if (group_open_) {
    Problem(last_group_line_, 0,
            "this prompt asks for no words; a \"words:\" or \"numbers:\" line follows it");
  }
  if (story_line_ == 0) {
    Problem(last_line, 0, "no \"story:\" line; the story text follows one");
    return;
  }
  // A word inside a brace that is not closed is not seen; its braces are the problem to mend.
  if (brace_problem_ || !story_has_text_) return;
  CheckUnusedWords();
}

void Parser::CheckUnusedWords() {
  for (const WordTable::Word& word : words_.Words()) {
    const std::string name(words_.Name(word));
    if (!word.used && word.unused_line == 0) {
      Problem(word.line, word.column - 1,
              "the word \"" + name +
                  "\" is asked for but never used in the story; if that is meant, say so in "
                  "a line \"unused: " +
                  name + "\"");
    } else if (word.used && word.unused_line != 0) {
      Problem(word.unused_line, 0,
              "the word \"" + name + "\" is used in the story, but this line says it is not");
    }
  }
}

}  // namespace stories
