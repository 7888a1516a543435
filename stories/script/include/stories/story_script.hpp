#pragma once
// A story game as data: the steps it runs, in order. Each read declares the slot it fills,
// name and kind, and the slot table follows from the reads. The scripts of the five games are
// built from the step makers below and run by RunStory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "console/statement.hpp"

namespace stories {

// A word is a text or an integer: a story reads no real number.
using console::ValueKind;

// One value entered by the player, as the read that fills it declares it: the name story lines
// print it by and the kind of field it is entered in. The runner keeps the values.
struct WordSlot {
  std::string name;
  ValueKind type = ValueKind::Text;
  friend bool operator==(const WordSlot&, const WordSlot&) = default;
};

// The throwaway text slot of every Enter prompt.
inline constexpr const char* kReply = "reply";

// One LineInput with a single field stored into the slot it declares.
struct Read {
  std::string prompt;
  console::InputOptions options = console::NoOptions;
  WordSlot slot;
};

// One category step of the input phase: an optional clear, its prompt lines (each printed with
// EndLine), then one read per slot.
struct PromptGroup {
  bool clears_first = false;
  std::vector<std::string> prompt_lines;
  std::vector<Read> reads;
};

// An item of a story line. A mark splits the line into two steps: StatementHook runs again
// there, and the item before it is still printed Adjacent.
struct StoryItem {
  // SlotAndBlank: a text slot and one blank after it, printed as one item, so that a word
  // that ends at the row's end moves to the next row with its blank, as a written word does.
  enum class Kind { Literal, Slot, SlotAndBlank, Mark };
  StoryItem(const char* literal) : kind(Kind::Literal), text(literal) {}
  StoryItem(Kind k, std::string t) : kind(k), text(std::move(t)) {}
  Kind kind;
  std::string text;  // the literal, or the slot's name
  friend bool operator==(const StoryItem&, const StoryItem&) = default;
};

// Items printed one after another: all but the last Adjacent, the last with `end`.
struct StoryLine {
  std::vector<StoryItem> items;
  console::PrintEnd end = console::PrintEnd::EndLine;
};

// A step is one console operation (a statement of its own), a read into a slot, a prompt group
// or a story line; RunStory turns each into its statements.
using StepAction = std::variant<console::Operation, Read, PromptGroup, StoryLine>;

// A step and the script line that writes it; the line names the statement in an error report.
struct Step {
  StepAction action;
  unsigned line = 0;
};

struct StoryScript {
  std::vector<Step> steps;
};

// The console operation of a step that is one, when it is of the kind asked for.
template <typename Op>
const Op* OperationOf(const Step& step) {
  const auto* operation = std::get_if<console::Operation>(&step.action);
  return operation == nullptr ? nullptr : std::get_if<Op>(operation);
}

// The slot table: every slot the reads declare, once, in the order of the first read into it,
// with the kind that read gives it.
std::vector<WordSlot> SlotTable(const StoryScript& script);

// The makers the scripts are written in, named as the steps they stand for.
namespace script {

using console::Adjacent;
using console::EndLine;
using console::NoOptions;
using console::NoQuestionMark;

Step SetWidth(int columns, unsigned line = __builtin_LINE());
Step SetColor(int foreground, int background, unsigned line = __builtin_LINE());
Step ClearScreen(unsigned line = __builtin_LINE());
Step Beep(unsigned line = __builtin_LINE());
// Takes the literal as written: a better match than the console operation that ADL also finds.
Step PrintText(const char* text, console::PrintEnd end, unsigned line = __builtin_LINE());
Step LineInput(std::string prompt, console::InputOptions options, WordSlot slot,
               unsigned line = __builtin_LINE());
Step Group(PromptGroup group, unsigned line = __builtin_LINE());
Step Line(std::vector<StoryItem> items, console::PrintEnd end, unsigned line = __builtin_LINE());
Step EndProgram(unsigned line = __builtin_LINE());

// A text slot and a 16-bit integer slot, as a read declares them.
WordSlot Word(std::string name);
WordSlot Number(std::string name);

// Reads LineInput("", none, field -> slot), one per slot, in order.
std::vector<Read> Reads(std::vector<WordSlot> slots);

StoryItem Slot(std::string name);
StoryItem SlotAndBlank(std::string name);
inline const StoryItem kMark{StoryItem::Kind::Mark, ""};

}  // namespace script

}  // namespace stories
