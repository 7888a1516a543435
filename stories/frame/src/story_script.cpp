/*
 * Turns the calls a script is written with into plain data, and derives the slot table from that
 * data. Each step maker pairs its action with a script line, which the runner later reports
 * through StatementHook. SlotTable collects the slots from the reads, so a slot exists as soon as
 * some read names it.
 */
#include "stories/story_script.hpp"

#include <unordered_set>
#include <utility>

namespace stories {
namespace script {

Step SetWidth(int columns, unsigned line) {
  return {SetWidthStep{columns}, line};
}

Step SetColor(int foreground, int background, unsigned line) {
  return {SetColorStep{foreground, background}, line};
}

Step ClearScreen(unsigned line) {
  return {ClearScreenStep{}, line};
}

Step Beep(unsigned line) {
  return {BeepStep{}, line};
}

Step PrintText(const char* text, console::PrintEnd end, unsigned line) {
  return {PrintTextStep{text, end}, line};
}

Step LineInput(std::string prompt, console::InputOptions options, WordSlot slot, unsigned line) {
  return {LineInputStep{Read{std::move(prompt), options, std::move(slot)}}, line};
}

Step Group(PromptGroup group, unsigned line) {
  return {std::move(group), line};
}

Step Line(std::vector<StoryItem> items, console::PrintEnd end, unsigned line) {
  return {StoryLine{std::move(items), end}, line};
}

Step EndProgram(unsigned line) {
  return {EndProgramStep{}, line};
}

WordSlot Word(std::string name) {
  return WordSlot{std::move(name), FieldType::Text};
}

WordSlot Number(std::string name) {
  return WordSlot{std::move(name), FieldType::Integer};
}

// The prompts are empty because the group's prompt lines do the asking; the order of the slots is
// the order of entry.
std::vector<Read> Reads(std::vector<WordSlot> slots) {
  std::vector<Read> reads;
  for (WordSlot& slot : slots) reads.push_back(Read{"", NoOptions, std::move(slot)});
  return reads;
}

StoryItem Slot(std::string name) {
  return StoryItem{StoryItem::Kind::Slot, std::move(name)};
}

}  // namespace script

std::vector<WordSlot> SlotTable(const StoryScript& script) {
  std::vector<WordSlot> table;
  // The views point at names inside `script`, which stay put while `table` grows.
  std::unordered_set<std::string_view> declared;  // a story file may ask for thousands
  auto declare = [&](const Read& read) {
    // The first read into a name decides its place and kind; later ones are skipped, so two Enter
    // prompts into `reply` give one entry.
    if (declared.insert(read.slot.name).second) table.push_back(read.slot);
  };
  for (const Step& step : script.steps) {
    if (const auto* input = std::get_if<LineInputStep>(&step.action)) declare(input->read);
    if (const auto* group = std::get_if<PromptGroup>(&step.action)) {
      for (const Read& read : group->reads) declare(read);
    }
  }
  return table;
}

// Builds the whole table on each call, which makes it costly inside a loop.
std::optional<WordSlot> FindSlot(const StoryScript& script, std::string_view name) {
  for (WordSlot& slot : SlotTable(script)) {
    if (slot.name == name) return std::move(slot);
  }
  return std::nullopt;
}

}  // namespace stories
