#include "stories/story_script.hpp"

#include <utility>

namespace stories {
namespace script {

Step SetWidth(int columns, Here where) {
  return {SetWidthStep{columns}, where};
}

Step SetColor(int foreground, int background, Here where) {
  return {SetColorStep{foreground, background}, where};
}

Step ClearScreen(Here where) {
  return {ClearScreenStep{}, where};
}

Step Beep(Here where) {
  return {BeepStep{}, where};
}

Step PrintText(const char* text, console::PrintEnd end, Here where) {
  return {PrintTextStep{text, end}, where};
}

Step LineInput(std::string prompt, console::InputOptions options, std::string slot, Here where) {
  return {LineInputStep{Read{std::move(prompt), options, std::move(slot)}}, where};
}

Step Group(PromptGroup group, Here where) {
  return {std::move(group), where};
}

Step Line(std::vector<StoryItem> items, console::PrintEnd end, Here where) {
  return {StoryLine{std::move(items), end}, where};
}

Step EndProgram(Here where) {
  return {EndProgramStep{}, where};
}

std::vector<Read> Reads(const std::vector<std::string>& slots) {
  std::vector<Read> reads;
  for (const std::string& slot : slots) reads.push_back(Read{"", NoOptions, slot});
  return reads;
}

StoryItem Slot(std::string name) {
  return StoryItem{StoryItem::Kind::Slot, std::move(name)};
}

}  // namespace script

const WordSlot* FindSlot(const StoryScript& script, std::string_view name) {
  for (const WordSlot& slot : script.slots) {
    if (slot.name == name) return &slot;
  }
  return nullptr;
}

}  // namespace stories
