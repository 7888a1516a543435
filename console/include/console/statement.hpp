#pragma once
// The programs' statements as data: a statement is one poll (StatementHook, with the line that
// names it in an error report) and then its operations, each one of the console operations of
// console.hpp. The stories, the quiz and the menu turn their own data into statements and run
// them with one Runner, over the running console in a program or a recorder in the tests.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "console/console.hpp"
#include "console/key_event.hpp"

namespace console {

// A named value of the program that reads fill and prints show.
struct Variable {
  std::string name;
  ValueKind kind = ValueKind::Text;
  friend bool operator==(const Variable&, const Variable&) = default;
};

struct SetWidthOperation {
  int columns;
};
struct SetColorOperation {  // the border is never given and keeps its value
  int foreground;
  int background;
};
struct ClearScreenOperation {};
struct PrintTextOperation {
  std::string text;
  PrintEnd end;
};
struct PrintVariableOperation {  // a text as PrintText, an integer as PrintNumber
  std::string name;
  PrintEnd end;
  std::string after{};  // printed after a text's value, in the same item
};
struct PrintNumberOperation {
  std::int16_t value;
  PrintEnd end;
};
struct BeepOperation {};
struct ReadOperation {  // one LineInput of one field, into `variable`
  std::string prompt;
  InputOptions options = NoOptions;
  Variable variable;
};
struct PlayTuneOperation {
  std::string text;
};
struct EndProgramOperation {};
// A menu's: one key waited for, as ReadKey; the runner keeps it (Runner::LastKey).
struct ReadKeyOperation {};
// A menu's: another program run with the terminal handed over, as RunHandedOver; the runner
// keeps its wait status (Runner::LastStatus).
struct RunHandedOverOperation {
  std::vector<std::string> argv;
};
// A menu's: what a screen reader beside the screen is told, as TellMenu.
struct TellMenuOperation {
  std::string highlighted;
  std::string message;
};

using Operation = std::variant<SetWidthOperation, SetColorOperation, ClearScreenOperation,
                               PrintTextOperation, PrintVariableOperation, PrintNumberOperation,
                               BeepOperation, ReadOperation, PlayTuneOperation, EndProgramOperation,
                               ReadKeyOperation, RunHandedOverOperation, TellMenuOperation>;

// A statement without operations is a poll alone: a jump, or a comparison of the program's own.
struct Statement {
  std::vector<Operation> operations;
  unsigned line = 0;
};
using Statements = std::vector<Statement>;

// The console operations a statement runs on: the running console in a program, a recorder in
// the tests.
class Operations {
 public:
  virtual ~Operations() = default;
  virtual void StatementHook(unsigned line) = 0;
  virtual void SetWidth(int columns) = 0;
  virtual void SetColor(int foreground, int background) = 0;
  virtual void ClearScreen() = 0;
  virtual void PrintText(std::string_view text, PrintEnd end) = 0;
  virtual void PrintNumber(std::int16_t value, PrintEnd end) = 0;
  virtual void Beep() = 0;
  // One LineInput with one field.
  virtual void ReadText(std::string_view prompt, InputOptions options, std::string& value) = 0;
  virtual void ReadInteger(std::string_view prompt, InputOptions options, std::int16_t& value) = 0;
  virtual void ReadReal(std::string_view prompt, InputOptions options, float& value) = 0;
  virtual void PlayTune(std::string_view text) = 0;
  // Does not return in a program; a recorder may throw.
  virtual void EndProgram() = 0;
  // A menu's (program_menu.hpp).
  virtual KeyEvent ReadKey() = 0;
  virtual int RunHandedOver(const std::vector<std::string>& argv) = 0;
  virtual void TellMenu(std::string_view highlighted, std::string_view message) = 0;
};

// Forwards to the console of the running program.
Operations& RunningConsole();

// The values of a run's variables, each of the kind it is declared with.
class Variables {
 public:
  struct Value {
    Variable variable;
    std::string text;
    std::int16_t integer = 0;
    float real = 0;
  };

  // Declares the variable once, with its empty value; a second declaration of the same name
  // must give the same kind.
  Value& Declare(const Variable& variable);
  // The variable's value; std::invalid_argument when none has that name.
  Value& operator[](std::string_view name);

 private:
  std::vector<Value> values_;
  // By name, so that a story of thousands of words plays as fast as one of a few.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
};

// Runs statements, each with its poll first, keeping the values of the variables.
class Runner {
 public:
  explicit Runner(Operations& operations = RunningConsole()) : operations_(operations) {}

  void Run(const Statement& statement);
  void Run(const Statements& statements);
  Variables& variables() { return variables_; }
  // The key of the last ReadKey, the wait status of the last RunHandedOver.
  KeyEvent LastKey() const { return last_key_; }
  int LastStatus() const { return last_status_; }

 private:
  void Do(const Operation& operation);

  Operations& operations_;
  Variables variables_;
  KeyEvent last_key_{};
  int last_status_ = 0;
};

// The makers statements are written in, named as the operations they hold.
namespace statements {

using console::Adjacent;
using console::EndLine;
using console::NextZone;
using console::NoOptions;
using console::NoQuestionMark;

// The print operations of a statement that prints several items.
Operation Text(std::string_view text, PrintEnd end);
Operation Value(std::string_view variable, PrintEnd end);

Statement SetWidth(int columns, unsigned line = __builtin_LINE());
Statement SetColor(int foreground, int background, unsigned line = __builtin_LINE());
Statement ClearScreen(unsigned line = __builtin_LINE());
Statement Print(std::string_view text, PrintEnd end = EndLine, unsigned line = __builtin_LINE());
Statement Print(std::vector<Operation> items, unsigned line = __builtin_LINE());
Statement Beep(unsigned line = __builtin_LINE());
Statement Read(std::string_view prompt, InputOptions options, Variable variable,
               unsigned line = __builtin_LINE());
Statement PlayTune(std::string_view text, unsigned line = __builtin_LINE());
// The poll alone.
Statement Poll(unsigned line = __builtin_LINE());
Statement EndProgram(unsigned line = __builtin_LINE());
Statement ReadKey(unsigned line = __builtin_LINE());
Statement RunHandedOver(std::vector<std::string> argv, unsigned line = __builtin_LINE());
Statement TellMenu(std::string_view highlighted, std::string_view message,
                   unsigned line = __builtin_LINE());

}  // namespace statements

}  // namespace console
