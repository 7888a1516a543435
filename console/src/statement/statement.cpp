/*
 * Runs program statements that are held as data. The builders at the end make the statements, a
 * Runner walks through their operations, and each operation becomes a call on an Operations
 * interface, which RunningConsole implements by forwarding to the console's functions. Variables
 * join reads to prints: a read declares its variable and fills it, and a later print finds it by
 * name. A print of a variable therefore has to run after something has declared it.
 */
#include "console/statement.hpp"

#include "console/ask_observer.hpp"
#include "console/program_menu.hpp"

#include <stdexcept>
#include <type_traits>
#include <utility>

namespace console {
namespace {

// Holds no state of its own. The console:: qualifiers are needed: inside a member of the same
// name, an unqualified call would find the member itself and recurse without end.
class RunningConsoleOperations final : public Operations {
 public:
  void StatementHook(unsigned line) override { console::StatementHook(line); }
  void SetWidth(int columns) override { console::SetWidth(columns); }
  void SetColor(int foreground, int background) override {
    console::SetColor(foreground, background);
  }
  void ClearScreen() override { console::ClearScreen(); }
  void PrintText(std::string_view text, PrintEnd end) override { console::PrintText(text, end); }
  void PrintNumber(std::int16_t value, PrintEnd end) override { console::PrintNumber(value, end); }
  void Beep() override { console::Beep(); }
  // The three reads differ just in the type of the value they wrap: each makes a line input with a
  // single field bound to the caller's variable, which must outlive the call.
  void ReadText(std::string_view prompt, InputOptions options, std::string& value) override {
    console::LineInput(prompt, options, {InputField(value)});
  }
  void ReadInteger(std::string_view prompt, InputOptions options, std::int16_t& value) override {
    console::LineInput(prompt, options, {InputField(value)});
  }
  void ReadReal(std::string_view prompt, InputOptions options, float& value) override {
    console::LineInput(prompt, options, {InputField(value)});
  }
  void PlayTune(std::string_view text) override { console::PlayTune(text); }
  void EndProgram() override { console::EndProgram(); }
  KeyEvent ReadKey() override { return console::ReadKey(); }
  int RunHandedOver(const std::vector<std::string>& argv) override {
    return console::RunHandedOver(argv);
  }
  void TellMenu(std::string_view highlighted, std::string_view message) override {
    console::TellMenu(highlighted, message);
  }
};

}  // namespace

// Created at the first call and shared by all callers, who get a reference and must not delete it.
Operations& RunningConsole() {
  static RunningConsoleOperations running;
  return running;
}

// Declaring the same name again with the same kind returns the existing entry with its value kept,
// so a read that is repeated reuses its variable. A different kind is refused with
// invalid_argument.
Variables::Value& Variables::Declare(const Variable& variable) {
  // The index to store is the size before the push, which is where the new value will land. If the
  // name is already there, emplace leaves its index alone.
  const auto [found, added] = index_.emplace(variable.name, values_.size());
  if (added) {
    // A new variable starts with empty text and zero numbers, so printing it before any input
    // still has a defined result.
    values_.push_back(Value{variable, {}, 0, 0});
    return values_.back();
  }
  Value& value = values_[found->second];
  if (value.variable.kind != variable.kind) {
    throw std::invalid_argument("variable " + variable.name + " declared with two kinds");
  }
  return value;
}

// Unlike a std::map, this lookup never adds an entry: an unknown name throws.
Variables::Value& Variables::operator[](std::string_view name) {
  const auto found = index_.find(name);
  if (found == index_.end()) {
    throw std::invalid_argument("no variable named " + std::string(name));
  }
  return values_[found->second];
}

void Runner::Run(const Statement& statement) {
  // The hook comes before the operations and runs once per statement, however many operations it
  // has, even none. An exception from it keeps the whole statement from running.
  operations_.StatementHook(statement.line);
  for (const Operation& operation : statement.operations) Do(operation);
}

void Runner::Run(const Statements& statements) {
  for (const Statement& statement : statements) Run(statement);
}

// Picks the call by the operation's type at compile time. Exceptions from the calls pass through,
// so the operations after a failing one do not run.
void Runner::Do(const Operation& operation) {
  Operations& out = operations_;
  // Fetched again for every operation, so an observer set or removed between two operations takes
  // effect at the next.
  AskObserver* const observer = CurrentAskObserver();
  std::visit(
      [&](const auto& op) {
        using Op = std::decay_t<decltype(op)>;
        if constexpr (std::is_same_v<Op, SetWidthOperation>) {
          out.SetWidth(op.columns);
        } else if constexpr (std::is_same_v<Op, SetColorOperation>) {
          out.SetColor(op.foreground, op.background);
        } else if constexpr (std::is_same_v<Op, ClearScreenOperation>) {
          out.ClearScreen();
        } else if constexpr (std::is_same_v<Op, PrintTextOperation>) {
          out.PrintText(op.text, op.end);
        } else if constexpr (std::is_same_v<Op, PrintVariableOperation>) {
          const Variables::Value& value = variables_[op.name];
          switch (value.variable.kind) {
            case ValueKind::Text:
              if (op.after.empty()) {
                out.PrintText(value.text, op.end);
              } else {
                // Text and suffix go out in one call, as a single item. Two calls would let a new
                // row start between them.
                out.PrintText(value.text + op.after, op.end);
              }
              break;
            case ValueKind::Integer:
              out.PrintNumber(value.integer, op.end);
              break;
            case ValueKind::Real:
              // No program prints a real, and the console has no such print.
              throw std::invalid_argument("variable " + op.name + " is a real");
          }
        } else if constexpr (std::is_same_v<Op, PrintNumberOperation>) {
          out.PrintNumber(op.value, op.end);
        } else if constexpr (std::is_same_v<Op, BeepOperation>) {
          out.Beep();
        } else if constexpr (std::is_same_v<Op, ReadOperation>) {
          // Declared before the observer is told, so a clash of kinds throws before any reading is
          // announced. The input is then written straight into the stored value.
          Variables::Value& value = variables_.Declare(op.variable);
          if (observer != nullptr) observer->Reading(op.variable);
          switch (op.variable.kind) {
            case ValueKind::Text:
              out.ReadText(op.prompt, op.options, value.text);
              break;
            case ValueKind::Integer:
              out.ReadInteger(op.prompt, op.options, value.integer);
              break;
            case ValueKind::Real:
              out.ReadReal(op.prompt, op.options, value.real);
              break;
          }
        } else if constexpr (std::is_same_v<Op, PlayTuneOperation>) {
          out.PlayTune(op.text);
        } else if constexpr (std::is_same_v<Op, ReadKeyOperation>) {
          // Kept in the runner until the next key is read. If the wait ends in an exception such
          // as UserBreak, the earlier key remains.
          last_key_ = out.ReadKey();
        } else if constexpr (std::is_same_v<Op, RunHandedOverOperation>) {
          last_status_ = out.RunHandedOver(op.argv);
        } else if constexpr (std::is_same_v<Op, TellMenuOperation>) {
          out.TellMenu(op.highlighted, op.message);
        } else {
          // The last branch accepts just the end of the program, so a new operation type without a
          // branch of its own fails to compile instead of ending the program.
          static_assert(std::is_same_v<Op, EndProgramOperation>);
          out.EndProgram();
        }
      },
      operation);
}

namespace statements {

// Copies the text into the operation, so a statement may be kept and run after the caller's string
// is gone. The other builders that take a string_view do the same.
Operation Text(std::string_view text, PrintEnd end) {
  return PrintTextOperation{std::string(text), end};
}

// Stores the name, not the value: the variable is looked up when the statement runs, so it prints
// what was read last.
Operation Value(std::string_view variable, PrintEnd end) {
  return PrintVariableOperation{std::string(variable), end};
}

Statement SetWidth(int columns, unsigned line) {
  return {{SetWidthOperation{columns}}, line};
}

Statement SetColor(int foreground, int background, unsigned line) {
  return {{SetColorOperation{foreground, background}}, line};
}

Statement ClearScreen(unsigned line) {
  return {{ClearScreenOperation{}}, line};
}

Statement Print(std::string_view text, PrintEnd end, unsigned line) {
  return {{PrintTextOperation{std::string(text), end}}, line};
}

// Several items share one line number, so the hook runs once for the whole print and not once per
// item.
Statement Print(std::vector<Operation> items, unsigned line) {
  return {std::move(items), line};
}

Statement Beep(unsigned line) {
  return {{BeepOperation{}}, line};
}

Statement Read(std::string_view prompt, InputOptions options, Variable variable, unsigned line) {
  return {{ReadOperation{std::string(prompt), options, std::move(variable)}}, line};
}

Statement PlayTune(std::string_view text, unsigned line) {
  return {{PlayTuneOperation{std::string(text)}}, line};
}

// A statement without operations: running it calls the statement hook and nothing else.
Statement Poll(unsigned line) {
  return {{}, line};
}

Statement EndProgram(unsigned line) {
  return {{EndProgramOperation{}}, line};
}

Statement ReadKey(unsigned line) {
  return {{ReadKeyOperation{}}, line};
}

Statement RunHandedOver(std::vector<std::string> argv, unsigned line) {
  return {{RunHandedOverOperation{std::move(argv)}}, line};
}

Statement TellMenu(std::string_view highlighted, std::string_view message, unsigned line) {
  return {{TellMenuOperation{std::string(highlighted), std::string(message)}}, line};
}

}  // namespace statements

}  // namespace console
