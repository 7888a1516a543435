#include "stories/story_script.hpp"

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

Step LineInput(std::string prompt, console::InputOptions options, std::string slot, unsigned line) {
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
