// The braces of a line of story text: a player's word ({noun}), {|} and {""} in a kept line,
// and the doubled braces that stand for one.

#include "story_parser.hpp"
#include "text_file/kept_width.hpp"

namespace stories {

using text_file::QuotedSource;
using text_file::SkipBlanks;
using text_file::TrimEnd;

// What Pieces and Brace share while they read one line. `literal` gathers characters until an item
// in braces or the line's end flushes them, so a run of text becomes one piece. Without `pieces`
// the line is only checked.
struct Parser::PieceState {
  std::vector<TextPiece>* pieces = nullptr;
  std::string literal;
  bool good = true;
  bool item_before = false;                 // an item of the line before this place
  std::size_t mark_at = std::string::npos;  // a {|} that waits for an item after it
  text_file::KeptWidth width{kStoryColumns};

  // Each literal character, {""} and known word passes here, which also ends the wait of a mark
  // for the item after it.
  void Item() {
    item_before = true;
    mark_at = std::string::npos;
  }
  void Literal(char c, std::size_t at) {
    Item();
    width.Add(c, at);
    if (pieces != nullptr) literal += c;
  }
  void Flush() {
    // Empty text makes no piece here, so an empty literal comes only from a written {""}.
    if (pieces != nullptr && !literal.empty()) pieces->push_back({false, std::move(literal)});
    literal.clear();
  }
};

bool Parser::Pieces(const TextLine& line, std::size_t from, std::vector<TextPiece>* pieces,
                    bool kept) {
  const std::string_view text = line.bytes;
  PieceState state;
  state.pieces = pieces;
  for (std::size_t at = from; at < text.size(); ++at) {
    const char c = text[at];
    // Doubled braces are tested first: "{{{noun}}}" gives a literal {, the word noun and a literal
    // }.
    if ((c == '{' || c == '}') && at + 1 < text.size() && text[at + 1] == c) {
      state.Literal(c, at);
      ++at;
    } else if (c == '}') {
      Problem(line.number, at, "a \"}\" without \"{\"; write }} for a brace in the text");
      state.good = false;
    } else if (c != '{') {
      state.Literal(c, at);
    } else if (const std::size_t close = text.find_first_of("{}", at + 1);
               close == std::string_view::npos || text[close] == '{') {
      Problem(line.number, at, "a \"{\" that is not closed on its line; write {{ for a brace");
      state.good = false;
      brace_problem_ = true;
      // With no brace left there is nothing more to check. If another { follows, reading goes on,
      // so in "{a {b}" the word b is still looked up.
      if (close == std::string_view::npos) break;
    } else {
      Brace(line, at, close, state, kept);
      // Leaves `at` on the closing brace, and the loop then steps past it.
      at = close;
    }
  }
  state.Flush();
  // Still set only if no item came after the last mark.
  if (state.mark_at != std::string::npos) {
    Problem(line.number, state.mark_at, "a {|} stands between two items of its line");
    state.good = false;
  }
  // The words of a paragraph can move to the next row, so only a kept line is measured.
  if (kept) state.width.Warn(line.number, warnings_);
  return state.good;
}

void Parser::Brace(const TextLine& line, std::size_t at, std::size_t close, PieceState& state,
                   bool kept) {
  const std::string_view text = line.bytes;
  const std::size_t name_at = SkipBlanks(text, at + 1);
  // SkipBlanks stops at the closing brace at the latest, so the length cannot go below zero. "{
  // noun }" reads as noun.
  const std::string_view name = TrimEnd(text.substr(name_at, close - name_at));
  if (name == "|" || name == "\"\"") {
    if (!kept) {
      Problem(line.number, at,
              "{" + std::string(name) +
                  "} stands only in a line kept as written, one that starts with |");
      state.good = false;
    } else if (name == "|") {
      // The first test catches a mark at the start of the line, the second a mark right after
      // another, as in "a{|}{|}b".
      if (!state.item_before || state.mark_at != std::string::npos) {
        Problem(line.number, at, "a {|} stands between two items of its line");
        state.good = false;
      }
      state.mark_at = at;
      // The text before the mark has to be pushed before the mark itself.
      state.Flush();
      if (state.pieces != nullptr) state.pieces->push_back({false, "", ValueKind::Text, true});
    } else {
      // {""} counts as an item, so it may stand on either side of a mark.
      state.Item();
      state.Flush();
      if (state.pieces != nullptr) state.pieces->push_back({false, ""});
    }
    return;
  }
  if (name.empty()) {
    Problem(line.number, name_at, "an empty {}: put the name of a word between the braces");
    state.good = false;
    return;
  }
  WordTable::Word* word = words_.Find(name);
  if (word == nullptr) {
    Problem(line.number, name_at,
            "the story uses {" + QuotedSource(line.SourceOf(name_at, name_at + name.size())) +
                "}, which no \"words:\" or \"numbers:\" line asks for" + NearStep(text, at, close));
    state.good = false;
    return;
  }
  // Set before the return below, so a word counts as used even when the line is only checked.
  word->used = true;
  state.Item();
  if (state.pieces == nullptr) return;
  state.Flush();
  state.pieces->push_back({true, std::string(name), words_.Type(*word)});
}

}  // namespace stories
