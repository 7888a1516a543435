/*
 * Turns a script's steps into a flat list of console statements and runs them. Turner follows one
 * rule throughout: an operation goes into the statement begun last, so a Start must come before
 * the first Put. A statement carries the line of its step, and those of one group or story line
 * share it. RunStory tells the observer the groups, then declares the slots on the runner, and
 * runs the statements last, since they name variables.
 */
#include "stories/run_story.hpp"

#include "console/ask_observer.hpp"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace stories {
namespace {

console::Variable VariableOf(const WordSlot& slot) {
  return {slot.name, slot.type};
}

console::Operation ReadOf(const Read& read) {
  return console::ReadOperation{read.prompt, read.options, VariableOf(read.slot)};
}

// Writes the statements of one script in the order they run.
class Turner {
 public:
  console::Statements Turn(const StoryScript& script) {
    for (const Step& step : script.steps) Add(step);
    // Moves the list out, so a Turner serves for one Turn; StoryStatements makes a new one for
    // each script.
    return std::move(statements_);
  }

 private:
  void Start(unsigned line) { statements_.push_back({{}, line}); }
  // Built in place: a variant moved out of a temporary here makes g++ 12 under the
  // sanitizers warn of uninitialised storage that is not.
  template <class Alternative>
  void Put(Alternative&& operation) {
    // back() needs a statement already begun; on an empty list it would be undefined behaviour.
    statements_.back().operations.emplace_back(std::forward<Alternative>(operation));
  }

  void Add(const Step& step) {
    std::visit(
        [&](const auto& action) {
          using Action = std::decay_t<decltype(action)>;
          if constexpr (std::is_same_v<Action, console::Operation>) {
            // The program ends right after the step before, with no poll between them.
            const bool ends = std::holds_alternative<console::EndProgramOperation>(action);
            // A clear followed by EndProgram gives one statement of two operations, under the
            // clear's line. An EndProgram that comes first has no statement to join and begins its
            // own.
            if (!ends || statements_.empty()) Start(step.line);
            Put(action);
          } else if constexpr (std::is_same_v<Action, Read>) {
            Start(step.line);
            Put(ReadOf(action));
          } else if constexpr (std::is_same_v<Action, PromptGroup>) {
            AddGroup(action, step.line);
          } else {
            static_assert(std::is_same_v<Action, StoryLine>);
            AddLine(action, step.line);
          }
        },
        step.action);
  }

  // A group that clears, with two prompt lines and three reads, becomes 1 + 2 + 3 = 6 statements.
  void AddGroup(const PromptGroup& group, unsigned line) {
    const std::size_t before = statements_.size();
    if (group.clears_first) {
      Start(line);
      Put(console::ClearScreenOperation{});
    }
    for (const std::string& prompt : group.prompt_lines) {
      Start(line);
      Put(console::PrintTextOperation{prompt, console::EndLine});
    }
    for (const Read& read : group.reads) {
      Start(line);
      Put(ReadOf(read));
    }
    if (statements_.size() == before) Start(line);  // an empty group still polls once
  }

  // Items printed one after another, all but the last Adjacent; a mark starts a statement.
  void AddLine(const StoryLine& story_line, unsigned line) {
    // Begun before the items are looked at, so a line without items still leaves one statement.
    Start(line);
    for (std::size_t i = 0; i < story_line.items.size(); ++i) {
      const StoryItem& item = story_line.items[i];
      if (item.kind == StoryItem::Kind::Mark) {
        Start(line);
        continue;
      }
      // The end goes by the item's place in the whole line, not in its statement: for A, mark, B
      // the first statement prints A Adjacent, and the second prints B with the line's end.
      const console::PrintEnd end =
          i + 1 == story_line.items.size() ? story_line.end : console::Adjacent;
      if (item.kind == StoryItem::Kind::Literal) {
        Put(console::PrintTextOperation{item.text, end});
      } else if (item.kind == StoryItem::Kind::SlotAndBlank) {
        Put(console::PrintVariableOperation{item.text, end, " "});
      } else {
        Put(console::PrintVariableOperation{item.text, end});
      }
    }
  }

  console::Statements statements_;
};

}  // namespace

console::Statements StoryStatements(const StoryScript& script) {
  return Turner().Turn(script);
}

std::vector<console::AskGroup> AskGroups(const StoryScript& script) {
  std::vector<console::AskGroup> groups;
  for (const Step& step : script.steps) {
    const auto* group = std::get_if<PromptGroup>(&step.action);
    // Reads that are steps of their own, such as Enter prompts, are no groups and are passed over
    // too.
    if (group == nullptr || group->reads.empty()) continue;
    console::AskGroup& ask = groups.emplace_back();
    for (const std::string& line : group->prompt_lines) {
      if (line.empty()) continue;
      // The blank goes in only between lines that have text: "A", "", "B" gives "A B".
      if (!ask.prompt.empty()) ask.prompt += ' ';
      ask.prompt += line;
    }
    const Read& first = group->reads.front();
    ask.entry_prompt = first.prompt;
    // Only the first read gives the entry prompt: "Name" becomes "Name? " unless its options hold
    // NoQuestionMark.
    if ((first.options & console::NoQuestionMark) == 0) ask.entry_prompt += "? ";
    for (const Read& read : group->reads) ask.slots.push_back(VariableOf(read.slot));
  }
  return groups;
}

void RunStory(const StoryScript& script, console::Operations& out) {
  if (console::AskObserver* observer = console::CurrentAskObserver()) {
    observer->Asks(AskGroups(script));
  }
  console::Runner runner(out);
  // SlotTable gives each name once, so no variable is declared twice.
  for (const WordSlot& slot : SlotTable(script)) runner.variables().Declare(VariableOf(slot));
  runner.Run(StoryStatements(script));
}

}  // namespace stories
