/*
 * Carries out a list of drawing statements on a ScreenConsole. The makers in the namespace screen
 * pack each operation with its source line, and RunStatements later unpacks them in order, calling
 * the hook with that line before the operation. ProgramScreen gives the implementation that passes
 * the calls on to the running program's console, and another ScreenConsole can take its place.
 */
#include "screen_statements.hpp"

#include <type_traits>
#include <utility>

namespace launcher {
namespace {

class ProgramScreenConsole final : public ScreenConsole {
 public:
  // The console:: in these bodies is needed: a bare name would find the member itself, and the
  // call would recurse without end.
  void StatementHook(unsigned line) override { console::StatementHook(line); }
  void SetColor(int foreground, int background) override {
    console::SetColor(foreground, background);
  }
  void SetWidth(int columns) override { console::SetWidth(columns); }
  void ClearScreen() override { console::ClearScreen(); }
  void PrintText(std::string_view text, console::PrintEnd end) override {
    console::PrintText(text, end);
  }
};

}  // namespace

ScreenConsole& ProgramScreen() {
  // Made on the first call and kept until the program ends, so the reference stays valid; it holds
  // no data.
  static ProgramScreenConsole program;
  return program;
}

void RunStatements(const ScreenStatements& statements, ScreenConsole& out) {
  for (const ScreenStatement& statement : statements) {
    out.StatementHook(statement.line);
    std::visit(
        [&](const auto& action) {
          using Action = std::decay_t<decltype(action)>;
          if constexpr (std::is_same_v<Action, SetColorStatement>) {
            out.SetColor(action.foreground, action.background);
          } else if constexpr (std::is_same_v<Action, SetWidthStatement>) {
            out.SetWidth(action.columns);
          } else if constexpr (std::is_same_v<Action, ClearScreenStatement>) {
            out.ClearScreen();
          } else {
            // The last branch takes what is left over. If ScreenAction gains another type, this
            // stops the build instead of treating it as a print.
            static_assert(std::is_same_v<Action, PrintStatement>);
            // The text is passed as a view into the statement, so it lasts only as long as the
            // list does.
            out.PrintText(action.text, action.end);
          }
        },
        statement.action);
  }
}

namespace screen {

// The default for line is worked out where the maker is called, so a helper that wraps a maker has
// to pass the line on, or its own line is recorded.
ScreenStatement SetColor(int foreground, int background, unsigned line) {
  return {SetColorStatement{foreground, background}, line};
}

ScreenStatement SetWidth(int columns, unsigned line) {
  return {SetWidthStatement{columns}, line};
}

ScreenStatement ClearScreen(unsigned line) {
  return {ClearScreenStatement{}, line};
}

ScreenStatement Print(std::string text, console::PrintEnd end, unsigned line) {
  return {PrintStatement{std::move(text), end}, line};
}

}  // namespace screen

}  // namespace launcher
