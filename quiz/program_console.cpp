/*
 * Joins the quiz's console interface to the program's real console: the overrides pass their
 * arguments straight on and keep no state, and callers get the object only as a QuizConsole.
 */
#include <memory>

#include "quiz_console.hpp"

namespace gramlet {
namespace {

class ProgramQuizConsole final : public QuizConsole {
 public:
  // The console:: prefix is needed here and below: without it the call would find this method
  // itself and recurse without end.
  void StatementHook(unsigned line) override { console::StatementHook(line); }
  void SetColor(int foreground, int background) override {
    console::SetColor(foreground, background);
  }
  void SetWidth(int columns) override { console::SetWidth(columns); }
  void ClearScreen() override { console::ClearScreen(); }
  void PrintText(std::string_view text, console::PrintEnd end) override {
    console::PrintText(text, end);
  }
  void Beep() override { console::Beep(); }
  void ReadText(std::string_view prompt, console::InputOptions options,
                std::string& value) override {
    // The field wraps the caller's variable, so the answer is delivered through value.
    console::LineInput(prompt, options, {console::InputField(value)});
  }
  void ReadReal(std::string_view prompt, console::InputOptions options, float& value) override {
    console::LineInput(prompt, options, {console::InputField(value)});
  }
  void PlayTune(std::string_view text) override { console::PlayTune(text); }
  void EndProgram() override { console::EndProgram(); }
};

}  // namespace

std::unique_ptr<QuizConsole> MakeProgramConsole() {
  return std::make_unique<ProgramQuizConsole>();
}

}  // namespace gramlet
