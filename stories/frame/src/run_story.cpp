#include "stories/run_story.hpp"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace stories {
namespace {

// The slot values of one run.
class SlotValues {
 public:
  explicit SlotValues(const std::vector<WordSlot>& table) : slots_(table) {}

  WordSlot& operator[](std::string_view name) {
    for (WordSlot& slot : slots_) {
      if (slot.name == name) return slot;
    }
    throw std::invalid_argument("no word slot named " + std::string(name));
  }

 private:
  std::vector<WordSlot> slots_;
};

void DoRead(const Read& read, SlotValues& values) {
  WordSlot& slot = values[read.slot];
  if (slot.type == FieldType::Integer) {
    console::LineInput(read.prompt, read.options, {console::InputField(slot.number)});
  } else {
    console::LineInput(read.prompt, read.options, {console::InputField(slot.text)});
  }
}

void DoGroup(const PromptGroup& group, const Step& step, SlotValues& values) {
  bool hook_due = false;  // the step's own hook has run already
  auto hook = [&] {
    if (hook_due) console::StatementHook(step.where);
    hook_due = true;
  };
  if (group.clears_first) {
    hook();
    console::ClearScreen();
  }
  for (const std::string& line : group.prompt_lines) {
    hook();
    console::PrintText(line, console::EndLine);
  }
  for (const Read& read : group.reads) {
    hook();
    DoRead(read, values);
  }
}

void DoLine(const StoryLine& line, const Step& step, SlotValues& values) {
  for (std::size_t i = 0; i < line.items.size(); ++i) {
    const StoryItem& item = line.items[i];
    if (item.kind == StoryItem::Kind::Mark) {
      console::StatementHook(step.where);
      continue;
    }
    const console::PrintEnd end = i + 1 == line.items.size() ? line.end : console::Adjacent;
    if (item.kind == StoryItem::Kind::Literal) {
      console::PrintText(item.text, end);
      continue;
    }
    const WordSlot& slot = values[item.text];
    if (slot.type == FieldType::Integer) {
      console::PrintNumber(slot.number, end);
    } else {
      console::PrintText(slot.text, end);
    }
  }
}

}  // namespace

void RunStory(const StoryScript& script) {
  SlotValues values(script.slots);
  for (const Step& step : script.steps) {
    // The program ends right after the closing clear, with no poll between them.
    if (!std::holds_alternative<EndProgramStep>(step.action)) console::StatementHook(step.where);
    std::visit(
        [&](const auto& action) {
          using Action = std::decay_t<decltype(action)>;
          if constexpr (std::is_same_v<Action, SetWidthStep>) {
            console::SetWidth(action.columns);
          } else if constexpr (std::is_same_v<Action, SetColorStep>) {
            console::SetColor(action.foreground, action.background);
          } else if constexpr (std::is_same_v<Action, ClearScreenStep>) {
            console::ClearScreen();
          } else if constexpr (std::is_same_v<Action, BeepStep>) {
            console::Beep();
          } else if constexpr (std::is_same_v<Action, PrintTextStep>) {
            console::PrintText(action.text, action.end);
          } else if constexpr (std::is_same_v<Action, LineInputStep>) {
            DoRead(action.read, values);
          } else if constexpr (std::is_same_v<Action, PromptGroup>) {
            DoGroup(action, step, values);
          } else if constexpr (std::is_same_v<Action, StoryLine>) {
            DoLine(action, step, values);
          } else {
            static_assert(std::is_same_v<Action, EndProgramStep>);
            console::EndProgram();
          }
        },
        step.action);
  }
}

}  // namespace stories
