/*
 * Plays a script in one pass over its steps. RunStory builds a Runner, whose SlotValues holds a
 * value for each slot, and Run picks the action for each step. DoRead stores what the player
 * enters and DoLine prints it later, so a slot's read has to come earlier in the script than the
 * line that uses it. Input and output go through StoryConsole, which lets the same path drive the
 * real console or a recording one.
 */
#include "stories/run_story.hpp"

#include "stories/story_console.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace stories {
namespace {

// The slot values of one run, one for each slot of the script's table.
class SlotValues {
 public:
  struct Value {
    WordSlot slot;
    std::string text;         // of a text slot
    std::int16_t number = 0;  // of an integer slot
  };

  explicit SlotValues(const StoryScript& script) {
    for (WordSlot& slot : SlotTable(script)) {
      values_.emplace_back();
      values_.back().slot = std::move(slot);
    }
    // A separate loop, because the views may be taken only once `values_` has its final size:
    // growing the vector moves the names, and a view of a short one would dangle.
    for (std::size_t i = 0; i < values_.size(); ++i) index_.emplace(values_[i].slot.name, i);
  }

  // An unknown name throws when the step that uses it is reached, not when the run starts.
  Value& operator[](std::string_view name) {
    const auto found = index_.find(name);
    if (found == index_.end()) {
      throw std::invalid_argument("no word slot named " + std::string(name));
    }
    return values_[found->second];
  }

 private:
  std::vector<Value> values_;
  // By name, so that a story of many words plays as fast as one of a few; the names live in
  // `values_`, which is never resized afterwards.
  std::unordered_map<std::string_view, std::size_t> index_;
};

// Runs the steps of one script on one console.
class Runner {
 public:
  Runner(const StoryScript& script, StoryConsole& out) : values_(script), out_(out) {}

  void Run(const Step& step);

 private:
  void DoRead(const Read& read);
  void DoGroup(const PromptGroup& group, const Step& step);
  void DoLine(const StoryLine& line, const Step& step);

  SlotValues values_;
  StoryConsole& out_;
};

void Runner::DoRead(const Read& read) {
  // The kind comes from the slot table, not from this read. A second read into the same name, as
  // with `reply`, overwrites the first value.
  SlotValues::Value& value = values_[read.slot.name];
  if (value.slot.type == FieldType::Integer) {
    out_.ReadInteger(read.prompt, read.options, value.number);
  } else {
    out_.ReadText(read.prompt, read.options, value.text);
  }
}

// Each clear, prompt line and read gets one hook, the first of them from Run. A group with a
// clear, one prompt line and four reads has six operations: one hook from Run and five from here.
void Runner::DoGroup(const PromptGroup& group, const Step& step) {
  bool hook_due = false;  // the step's own hook has run already
  auto hook = [&] {
    if (hook_due) out_.StatementHook(step.line);
    hook_due = true;
  };
  if (group.clears_first) {
    hook();
    out_.ClearScreen();
  }
  for (const std::string& line : group.prompt_lines) {
    hook();
    out_.PrintText(line, console::EndLine);
  }
  for (const Read& read : group.reads) {
    hook();
    DoRead(read);
  }
}

void Runner::DoLine(const StoryLine& line, const Step& step) {
  for (std::size_t i = 0; i < line.items.size(); ++i) {
    const StoryItem& item = line.items[i];
    if (item.kind == StoryItem::Kind::Mark) {
      out_.StatementHook(step.line);
      continue;
    }
    // Marks count as items, so the text before one is Adjacent and the row goes on after the hook.
    // A mark in last place would leave the line's own `end` unused.
    const console::PrintEnd end = i + 1 == line.items.size() ? line.end : console::Adjacent;
    if (item.kind == StoryItem::Kind::Literal) {
      out_.PrintText(item.text, end);
      continue;
    }
    const SlotValues::Value& value = values_[item.text];
    if (value.slot.type == FieldType::Integer) {
      out_.PrintNumber(value.number, end);
    } else {
      out_.PrintText(value.text, end);
    }
  }
}

void Runner::Run(const Step& step) {
  // The program ends right after the closing clear, with no poll between them.
  if (!std::holds_alternative<EndProgramStep>(step.action)) out_.StatementHook(step.line);
  std::visit(
      [&](const auto& action) {
        using Action = std::decay_t<decltype(action)>;
        if constexpr (std::is_same_v<Action, SetWidthStep>) {
          out_.SetWidth(action.columns);
        } else if constexpr (std::is_same_v<Action, SetColorStep>) {
          out_.SetColor(action.foreground, action.background);
        } else if constexpr (std::is_same_v<Action, ClearScreenStep>) {
          out_.ClearScreen();
        } else if constexpr (std::is_same_v<Action, BeepStep>) {
          out_.Beep();
        } else if constexpr (std::is_same_v<Action, PrintTextStep>) {
          out_.PrintText(action.text, action.end);
        } else if constexpr (std::is_same_v<Action, LineInputStep>) {
          DoRead(action.read);
        } else if constexpr (std::is_same_v<Action, PromptGroup>) {
          DoGroup(action, step);
        } else if constexpr (std::is_same_v<Action, StoryLine>) {
          DoLine(action, step);
        } else {
          // A new kind of step fails to compile here until it gets a branch above.
          static_assert(std::is_same_v<Action, EndProgramStep>);
          out_.EndProgram();
        }
      },
      step.action);
}

}  // namespace

// Each call starts with a new Runner, so no words carry over from an earlier run.
void RunStory(const StoryScript& script, StoryConsole& out) {
  Runner runner(script, out);
  for (const Step& step : script.steps) runner.Run(step);
}

void RunStory(const StoryScript& script) {
  // The temporary console lives until the end of this full expression, and so for the whole run.
  RunStory(script, *MakeProgramConsole());
}

}  // namespace stories
