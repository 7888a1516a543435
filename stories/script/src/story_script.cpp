/*
 * Makes the steps of a story and derives the slot table from the reads among them. Each step maker
 * wraps its arguments in the StepAction alternative it stands for and passes the line on, which by
 * default is the line of the call. The makers check nothing: a wrong name or order passes through
 * them unchanged.
 */
#include "stories/story_script.hpp"

#include <unordered_set>
#include <utility>

namespace stories {
namespace script {

Step SetWidth(int columns, unsigned line) {
  return {console::SetWidthOperation{columns}, line};
}

Step SetColor(int foreground, int background, unsigned line) {
  return {console::SetColorOperation{foreground, background}, line};
}

Step ClearScreen(unsigned line) {
  return {console::ClearScreenOperation{}, line};
}

Step Beep(unsigned line) {
  return {console::BeepOperation{}, line};
}

Step PrintText(const char* text, console::PrintEnd end, unsigned line) {
  return {console::PrintTextOperation{text, end}, line};
}

Step LineInput(std::string prompt, console::InputOptions options, WordSlot slot, unsigned line) {
  return {Read{std::move(prompt), options, std::move(slot)}, line};
}

Step Group(PromptGroup group, unsigned line) {
  return {std::move(group), line};
}

Step Line(std::vector<StoryItem> items, console::PrintEnd end, unsigned line) {
  return {StoryLine{std::move(items), end}, line};
}

Step EndProgram(unsigned line) {
  return {console::EndProgramOperation{}, line};
}

WordSlot Word(std::string name) {
  return WordSlot{std::move(name), ValueKind::Text};
}

WordSlot Number(std::string name) {
  return WordSlot{std::move(name), ValueKind::Integer};
}

std::vector<Read> Reads(std::vector<WordSlot> slots) {
  std::vector<Read> reads;
  for (WordSlot& slot : slots) reads.push_back(Read{"", NoOptions, std::move(slot)});
  return reads;
}

StoryItem Slot(std::string name) {
  return StoryItem{StoryItem::Kind::Slot, std::move(name)};
}

StoryItem SlotAndBlank(std::string name) {
  return StoryItem{StoryItem::Kind::SlotAndBlank, std::move(name)};
}

}  // namespace script

std::vector<WordSlot> SlotTable(const StoryScript& script) {
  std::vector<WordSlot> table;
  // The views point at names inside the script, which stays unchanged during the call. Views of
  // the table's own strings could dangle when the table grows.
  std::unordered_set<std::string_view> declared;  // a story file may ask for thousands
  auto declare = [&](const Read& read) {
    // The first read decides the kind: a name read as Text and later as Integer stays Text in the
    // table.
    if (declared.insert(read.slot.name).second) table.push_back(read.slot);
  };
  for (const Step& step : script.steps) {
    if (const auto* read = std::get_if<Read>(&step.action)) declare(*read);
    if (const auto* group = std::get_if<PromptGroup>(&step.action)) {
      // Reads of a group count at the place of their group, so the table keeps the order in which
      // the player is asked.
      for (const Read& read : group->reads) declare(read);
    }
  }
  return table;
}

}  // namespace stories
