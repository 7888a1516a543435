#include "run_quiz.hpp"

#include <string>
#include <type_traits>

namespace gramlet {
namespace {

class QuizRunner {
 public:
  QuizRunner(const QuizScript& script, QuizConsole& out) : script_(script), out_(out) {}

  void Run() {
    RunAll(script_.opening);
    for (const Question& question : script_.questions) Ask(question);
    RunAll(script_.ending);
  }

 private:
  void RunAll(const std::vector<Statement>& statements) {
    for (const Statement& statement : statements) Run(statement);
  }

  void Run(const Statement& statement) {
    out_.StatementHook(statement.line);
    std::visit(
        [&](const auto& action) {
          using Action = std::decay_t<decltype(action)>;
          if constexpr (std::is_same_v<Action, SetColorStatement>) {
            out_.SetColor(action.foreground, action.background);
          } else if constexpr (std::is_same_v<Action, SetWidthStatement>) {
            out_.SetWidth(action.columns);
          } else if constexpr (std::is_same_v<Action, ClearScreenStatement>) {
            out_.ClearScreen();
          } else if constexpr (std::is_same_v<Action, PrintStatement>) {
            Print(action.pieces);
          } else if constexpr (std::is_same_v<Action, ReadStatement>) {
            Read(action);
          } else if constexpr (std::is_same_v<Action, JumpStatement>) {
            // The poll was the whole statement.
          } else {
            static_assert(std::is_same_v<Action, EndProgramStatement>);
            out_.EndProgram();
          }
        },
        statement.action);
  }

  void Print(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
      out_.PrintText(piece.kind == Piece::Kind::Name ? std::string_view(name_) : piece.text,
                     piece.end);
    }
  }

  void Read(const ReadStatement& read) {
    std::string& into = read.into == ReadStatement::Into::Name ? name_ : reply_;
    out_.ReadText(read.prompt, read.options, into);
  }

  // The question's display, read and comparison, and the wrong answer's path, until the answer
  // is right; then the right answer's path.
  void Ask(const Question& question) {
    const unsigned line = question.line;
    float answer = 0;
    for (;;) {
      PrintLine("", console::EndLine, line);
      PrintLine(question.question, console::EndLine, line);
      if (question.instruction) PrintLine(*question.instruction, console::EndLine, line);
      PrintLine("", console::EndLine, line);
      for (std::string_view option : question.options) {
        out_.StatementHook(line);
        out_.PrintText("", console::NextZone);
        out_.PrintText(option, console::EndLine);
      }
      PrintLine("", console::EndLine, line);
      out_.StatementHook(line);
      out_.ReadReal("", console::NoOptions, answer);
      out_.StatementHook(line);  // the comparison
      if (answer == question.right_answer) break;
      out_.StatementHook(line);
      out_.ClearScreen();
      out_.StatementHook(line);
      out_.PlayTune(script_.wrong_tune);
      RunAll(question.wrong_lines);
      out_.StatementHook(line);  // the jump back to the display
    }
    if (question.clears_before_beeps) {
      out_.StatementHook(line);
      out_.ClearScreen();
    }
    out_.StatementHook(line);
    out_.Beep();
    out_.Beep();
    if (!question.clears_before_beeps) {
      out_.StatementHook(line);
      out_.ClearScreen();
    }
    RunAll(question.praise);
  }

  void PrintLine(std::string_view text, console::PrintEnd end, unsigned line) {
    out_.StatementHook(line);
    out_.PrintText(text, end);
  }

  const QuizScript& script_;
  QuizConsole& out_;
  std::string name_;
  std::string reply_;
};

}  // namespace

void RunQuiz(const QuizScript& script, QuizConsole& out) {
  QuizRunner(script, out).Run();
}

}  // namespace gramlet
