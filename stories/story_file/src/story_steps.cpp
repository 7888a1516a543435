// The steps a story file that checks becomes: the opening, the groups of prompts, the turn to
// the story, its pages and the close.

#include "story_parser.hpp"

namespace stories {

using namespace script;

void Parser::BuildSteps(unsigned last_line) {
  BuildOpening();
  BuildTransition();
  BuildPages(last_line);
}

void Parser::BuildOpening() {
  std::vector<Step>& steps = script_.steps;
  const unsigned top = title_line_;
  for (const FrameStep step : setup_) {
    const unsigned line = setup_line_ != 0 ? setup_line_ : top;
    if (step == FrameStep::Width) steps.push_back(SetWidth(40, line));
    if (step == FrameStep::Clear) steps.push_back(ClearScreen(line));
    if (step == FrameStep::Colors && input_colors_) {
      steps.push_back(
          SetColor(input_colors_->foreground, input_colors_->background, input_colors_line_));
    }
  }
  steps.push_back({console::PrintTextOperation{title_, console::EndLine}, top});
  for (int i = 0; i < title_lines_; ++i) steps.push_back(PrintText("", EndLine, top));
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    // The first group shares the screen with the title; each later one has a screen of its own.
    AskGroup& group = groups_[i];
    std::vector<Read> reads = Reads(std::move(group.words));
    if (group.entry_prompt && !reads.empty()) {
      reads.front().prompt = std::move(*group.entry_prompt);
      reads.front().options = NoQuestionMark;
    }
    steps.push_back(Group(
        {group.clears.value_or(i != 0), std::move(group.prompts), std::move(reads)}, group.line));
  }
}

void Parser::BuildTransition() {
  std::vector<Step>& steps = script_.steps;
  for (const FrameStep step : transition_) {
    const unsigned line = transition_line_ != 0 ? transition_line_ : story_line_;
    if (step == FrameStep::Clear) steps.push_back(ClearScreen(line));
    if (step == FrameStep::Width) steps.push_back(SetWidth(80, line));
    if (step == FrameStep::Bell) steps.push_back(Beep(line));
    if (step == FrameStep::Colors && story_colors_) {
      steps.push_back(
          SetColor(story_colors_->foreground, story_colors_->background, story_colors_line_));
    }
  }
  steps.push_back(LineInput(begin_prompt_.value_or(kBeginPrompt), NoQuestionMark, Word(kReply),
                            begin_prompt_line_ != 0 ? begin_prompt_line_ : story_line_));
}

void Parser::BuildPages(unsigned last_line) {
  std::vector<Step>& steps = script_.steps;
  for (Page& page : pages_) {
    if (page.break_line != 0) {
      steps.push_back(LineInput(kPagePrompt, NoQuestionMark, Word(kReply), page.break_line));
    }
    const unsigned first = page.break_line != 0 ? page.break_line : story_line_;
    steps.push_back(ClearScreen(first));
    for (Step& line : page.lines) steps.push_back(std::move(line));
    // One empty row between the last line of text and the prompt below it.
    steps.push_back(Line({""}, EndLine, steps.back().line));
  }
  steps.push_back(SetColor(7, 0, last_line));
  steps.push_back(LineInput(kClosingPrompt, NoQuestionMark, Word(kReply), last_line));
  steps.push_back(ClearScreen(last_line));
  steps.push_back(EndProgram(last_line));
}

}  // namespace stories
