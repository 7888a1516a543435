/*
 * Walks a script once in step order and gathers a sentence for each inconsistency. Checker starts
 * with every slot of SlotTable at a count of zero and raises the counts as reads go by. At a story
 * line, a missing name therefore means that no read declares it, and a zero that its read comes
 * later. Repeated reads and the script's ending are checked after the walk, so their sentences
 * come last.
 */
#include "stories/script_check.hpp"

#include <map>
#include <utility>

namespace stories {
namespace {

class Checker {
 public:
  explicit Checker(const StoryScript& script) : script_(script) {
    for (const WordSlot& slot : SlotTable(script)) reads_.emplace(slot.name, 0);
  }

  std::vector<std::string> Run() {
    for (const Step& step : script_.steps) Visit(step.action);
    // The counts are final only after the walk. The map is sorted, so these problems come in the
    // order of the slot names.
    for (const auto& [name, count] : reads_) {
      // Every Enter prompt reads into reply, so that slot may be read many times.
      if (name != kReply && count > 1) {
        Problem("slot " + name + " is read " + std::to_string(count) + " times");
      }
    }
    CheckEnd();
    return problems_;
  }

 private:
  void Problem(std::string text) { problems_.push_back(std::move(text)); }

  void CountRead(const Read& read) { ++reads_[read.slot.name]; }

  void CheckEnterPrompt(const Read& read) {
    if (read.slot.type != ValueKind::Text) Problem("reply is read as a number");
    if (read.options != console::NoQuestionMark) {
      Problem("Enter prompt \"" + read.prompt + "\" shows a question mark");
    }
  }

  void Visit(const StepAction& action) {
    if (const auto* read = std::get_if<Read>(&action)) {
      CountRead(*read);
      if (read->slot.name == kReply) CheckEnterPrompt(*read);
    }
    if (const auto* group = std::get_if<PromptGroup>(&action)) {
      if (group->reads.empty()) Problem("a prompt group without reads");
      for (const Read& read : group->reads) {
        if (read.slot.name == kReply) Problem("a prompt group reads into reply");
        CountRead(read);
      }
    }
    if (const auto* line = std::get_if<StoryLine>(&action)) CheckLine(*line);
  }

  void CheckLine(const StoryLine& line) {
    const auto& items = line.items;
    if (items.empty()) Problem("a story line without items");
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind == StoryItem::Kind::Mark) {
        // The size test comes before items[i + 1] and keeps it in range. Of two marks in a row
        // between A and B, only the first is reported, as the second has an item after it.
        if (i == 0 || i + 1 == items.size() || items[i + 1].kind == StoryItem::Kind::Mark) {
          Problem("a mark that does not stand between two items");
        }
      }
      if (items[i].kind != StoryItem::Kind::Slot &&
          items[i].kind != StoryItem::Kind::SlotAndBlank) {
        continue;
      }
      // find, not [], so that an unknown name is not added to the counts and taken for a slot
      // later.
      auto found = reads_.find(items[i].text);
      if (found == reads_.end()) {
        Problem("story prints " + items[i].text + ", which no read declares");
      } else if (items[i].text == kReply) {
        Problem("story prints reply");
      } else if (found->second == 0) {
        Problem("story prints " + items[i].text + " before it is read");
      }
    }
  }

  void CheckEnd() {
    const auto& steps = script_.steps;
    // The size test comes first: back() and size() - 2 need at least two steps.
    if (steps.size() < 2 || OperationOf<console::EndProgramOperation>(steps.back()) == nullptr ||
        OperationOf<console::ClearScreenOperation>(steps[steps.size() - 2]) == nullptr) {
      Problem("the script does not end with ClearScreen() and EndProgram()");
    }
    // Written as i + 1 < size() because size() - 1 would wrap round for a script without steps.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
      if (OperationOf<console::EndProgramOperation>(steps[i]) != nullptr) {
        Problem("EndProgram() before the last step");
      }
    }
  }

  // A reference, so the script must outlive the checker; CheckScript uses the checker within one
  // expression.
  const StoryScript& script_;
  std::map<std::string, int> reads_;  // each slot of the table to the reads into it so far
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckScript(const StoryScript& script) {
  return Checker(script).Run();
}

std::optional<WordSlot> FindSlot(const StoryScript& script, std::string_view name) {
  for (WordSlot& slot : SlotTable(script)) {
    // The table is a copy made for this call, so its slot can be moved out without touching the
    // script.
    if (slot.name == name) return std::move(slot);
  }
  return std::nullopt;
}

}  // namespace stories
