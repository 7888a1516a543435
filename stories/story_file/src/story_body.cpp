// The story text: paragraphs, kept lines, the steps that stand alone on a line (each read by
// the entry of its name in one table), and pages.

#include <algorithm>
#include <array>

#include "story_parser.hpp"
#include "text_file/nearest_name.hpp"

namespace stories {

using namespace script;
using text_file::Key;
using text_file::SkipBlanks;
using text_file::TrimEnd;

namespace {

// In the manual's order: a misspelt name is offered the first of the nearest.
constexpr std::array<Parser::StepEntry, 4> kSteps = {{
    {"clear screen", false, &Parser::ClearStep},
    {"press enter", false, &Parser::PressEnterStep},
    {"colors", true, &Parser::ColorsStep},
    {"colours", true, &Parser::ColorsStep},
}};

}  // namespace

// Gives the end of the message for an unknown word: an offer of the nearest step name, or nothing.
// `open` and `close` are the places of the two braces, which must stand alone on the line, as a
// step does.
std::string Parser::NearStep(std::string_view line, std::size_t open, std::size_t close) {
  if (SkipBlanks(line, 0) != open || SkipBlanks(line, close + 1) != line.size()) return "";
  const std::string_view inner = line.substr(open + 1, close - open - 1);
  const std::size_t colon = inner.find(':');
  const auto nearest =
      text_file::NearestName(Key(inner.substr(0, colon)), text_file::KeysOf(kSteps));
  if (!nearest) return "";
  const auto entry = std::find_if(kSteps.begin(), kSteps.end(),
                                  [&](const StepEntry& e) { return e.key == *nearest; });
  // The offer has to fit what was written: colors is offered only if the braces hold a colon, and
  // clear screen only if they do not.
  if (entry->takes_value != (colon != std::string_view::npos)) return "";
  return "; did you mean {" + std::string(entry->key) + (entry->takes_value ? ": ...}?" : "}?");
}

// Tries a line as blank, as a page break, as a step and last as text. Braces that name no step
// fall through to the text, where they are read as a player's word.
void Parser::StoryTextLine(const TextLine& line) {
  const std::string_view text = line.bytes;
  const std::size_t start = SkipBlanks(text, 0);
  if (start == text.size()) {  // a blank line: an empty row, but none at a page's start
    EndParagraph();
    // Added as blank, so it does not raise page.kept, and EndPage cuts it off again if nothing
    // follows it.
    if (build_ && !pages_.back().lines.empty()) AddLine(KeptLine({}), line.number, true);
    return;
  }
  const std::string_view trimmed = TrimEnd(text.substr(start));
  // Hyphens alone, at least three: "---" ends the page, "--" is text.
  if (trimmed.size() >= 3 && trimmed.find_first_not_of('-') == std::string_view::npos) {
    EndPage(line.number);
    // Checking needs only the page being read.
    if (!build_) pages_.clear();
    // A page is pushed at once, as the lines that follow use pages_.back().
    pages_.push_back(Page{line.number, {}, 0});
    return;
  }
  if (StoryStepLine(line, start, trimmed)) return;
  // Step lines have returned by now, so a page of steps alone counts as having no text.
  pages_.back().has_text = story_has_text_ = true;
  if (text[start] == '|') {
    KeptTextLine(line, start);
  } else {
    ParagraphTextLine(line, start);
  }
}

void Parser::KeptTextLine(const TextLine& line, std::size_t start) {
  // The open paragraph goes in first, or it would land after this line.
  EndParagraph();
  if (text_file::TabIn(line, start + 1, "a kept line", problems_)) return;
  std::vector<TextPiece> pieces;
  // Pieces also runs when only checking, with no list to fill, because it finds the problems of
  // the line.
  if (Pieces(line, start + 1, build_ ? &pieces : nullptr, true) && build_) {
    AddLine(KeptLine(pieces), line.number);
  }
}

void Parser::ParagraphTextLine(const TextLine& line, std::size_t start) {
  // Zero means that no paragraph is open. The number of its first line stands for the whole
  // paragraph.
  if (paragraph_line_ == 0) {
    paragraph_line_ = line.number;
  } else if (build_) {
    // The line break becomes a blank, so "the old" and "house" do not run together.
    paragraph_.push_back({false, " "});
  }
  std::vector<TextPiece> pieces;
  if (Pieces(line, start, build_ ? &pieces : nullptr)) {
    if (build_) paragraph_.insert(paragraph_.end(), pieces.begin(), pieces.end());
  } else {
    // One bad line drops the whole paragraph in EndParagraph, but its later lines are still read
    // for their own problems.
    paragraph_bad_ = true;
  }
}

bool Parser::StoryStepLine(const TextLine& line, std::size_t start, std::string_view trimmed) {
  // The first brace after the opening one must be the last character, so "{a} {b}" is no step.
  if (trimmed.size() < 3 || trimmed.front() != '{' || trimmed.back() != '}' ||
      trimmed.find_first_of("{}", 1) != trimmed.size() - 1) {
    return false;
  }
  const std::string_view inner = trimmed.substr(1, trimmed.size() - 2);
  const std::size_t colon = inner.find(':');
  const std::string key = Key(inner.substr(0, colon));
  const bool has_value = colon != std::string_view::npos;
  const auto entry = std::find_if(kSteps.begin(), kSteps.end(), [&](const StepEntry& e) {
    return e.key == key && e.takes_value == has_value;
  });
  // Returns before EndParagraph, so a line that turns out to be text can still continue the open
  // paragraph.
  if (entry == kSteps.end()) return false;
  EndParagraph();
  // For "{colors: 7}" at start 0 the colon is at 6 in `inner`, so the value runs from 0 + 1 + 6 +
  // 1 = 8 up to the closing brace at 10. Without a value both ends are the closing brace.
  const std::size_t value_at = has_value ? start + 1 + colon + 1 : start + trimmed.size() - 1;
  (this->*entry->read)(line, value_at, start + trimmed.size() - 1);
  return true;
}

void Parser::ClearStep(const TextLine& line, std::size_t, std::size_t) {
  if (build_) AddStep(ClearScreen(line.number));
}

void Parser::PressEnterStep(const TextLine& line, std::size_t, std::size_t) {
  if (build_) AddStep(LineInput(kPagePrompt, NoQuestionMark, Word(kReply), line.number));
}

void Parser::ColorsStep(const TextLine& line, std::size_t value_at, std::size_t value_end) {
  std::optional<text_file::Colors> colors;
  unsigned given_on = 0;
  ReadColors(line, value_at, value_end, colors, given_on);
  if (build_ && colors) AddStep(SetColor(colors->foreground, colors->background, line.number));
}

void Parser::AddLine(StoryLine line, unsigned number, bool blank) {
  Page& page = pages_.back();
  // The number is passed on because the maker's default would be the line of this call, not the
  // line in the story file.
  page.lines.push_back(Line(std::move(line.items), line.end, number));
  // `kept` counts up to the last line that is not blank: text, blank, text, blank gives 3.
  if (!blank) page.kept = page.lines.size();
}

void Parser::AddStep(Step step) {
  Page& page = pages_.back();
  page.lines.push_back(std::move(step));
  // A step counts as content, so blank lines before it stay.
  page.kept = page.lines.size();
}

void Parser::EndParagraph() {
  if (paragraph_line_ == 0) return;
  if (!paragraph_bad_ && build_) AddLine(ParagraphLine(paragraph_), paragraph_line_);
  // Cleared for a bad paragraph too, so that it does not spoil the next one.
  paragraph_.clear();
  paragraph_line_ = 0;
  paragraph_bad_ = false;
}

void Parser::EndPage(unsigned line) {
  // Must come before the cut below, since the last paragraph may still have to be added and raise
  // `kept`.
  EndParagraph();
  Page& page = pages_.back();
  page.lines.resize(page.kept);  // blank lines at the end of a page are dropped
  if (!page.has_text) {
    // A break_line of 0 means that no page break opened this page, so the problem goes to the line
    // passed in.
    Problem(page.break_line != 0 ? page.break_line : line, 0,
            page.break_line != 0 ? "an empty page: no text after this page break"
                                 : "the story has no text");
  }
}

}  // namespace stories
