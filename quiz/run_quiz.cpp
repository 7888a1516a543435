/*
 * Plays a quiz script from start to end through one console::Runner: the opening, each question in
 * order, then the ending. A question loops over display, read and comparison until the answer is
 * right, and its praise follows. Since the runner is shared, a name read in the opening is still
 * there for later lines.
 */
#include "run_quiz.hpp"

#include "console/ask_observer.hpp"

namespace quiz {
namespace {

using namespace console::statements;

class QuizRunner {
 public:
  // Keeps a reference to the script, which must outlive the runner.
  QuizRunner(const QuizScript& script, console::Operations& out) : script_(script), runner_(out) {}

  void Run() {
    runner_.Run(script_.opening);
    for (const Question& question : script_.questions) Ask(question);
    runner_.Run(script_.ending);
  }

 private:
  // The question's display, read and comparison, and the wrong answer's path, until the answer
  // is right; then the right answer's path.
  void Ask(const Question& question) {
    const unsigned line = question.line;
    const console::Variable answer{"answer", console::ValueKind::Real};
    for (;;) {
      runner_.Run(Display(question));
      // There may be no observer. It is told of the question at each asking, before the read, so
      // also after a wrong answer.
      if (console::AskObserver* observer = console::CurrentAskObserver()) {
        observer->Question(question.question);
      }
      runner_.Run(Read("", NoOptions, answer, line));
      runner_.Run(Poll(line));  // the comparison
      // Exact equality of floats: the answer counts when it reads as the very same
      // single-precision value.
      if (runner_.variables()[answer.name].real == question.right_answer) break;
      runner_.Run({ClearScreen(line), PlayTune(script_.wrong_tune, line)});
      runner_.Run(question.wrong_lines);
      runner_.Run(Poll(line));  // the jump back to the display
    }
    // Both beeps are operations of one statement, so they share one poll.
    const console::Statement beeps{{console::BeepOperation{}, console::BeepOperation{}}, line};
    if (question.clears_before_beeps) {
      runner_.Run({ClearScreen(line), beeps});
    } else {
      runner_.Run({beeps, ClearScreen(line)});
    }
    runner_.Run(question.praise);
  }

  static console::Statements Display(const Question& question) {
    const unsigned line = question.line;
    console::Statements display = {Print("", EndLine, line),
                                   Print(question.question, EndLine, line)};
    if (question.instruction) display.push_back(Print(*question.instruction, EndLine, line));
    display.push_back(Print("", EndLine, line));
    for (const std::string& option : question.options) {
      // The empty text ending in NextZone moves to the second print zone before the option is
      // printed.
      display.push_back(Print({Text("", NextZone), Text(option, EndLine)}, line));
    }
    display.push_back(Print("", EndLine, line));
    return display;
  }

  const QuizScript& script_;
  console::Runner runner_;
};

}  // namespace

void RunQuiz(const QuizScript& script, console::Operations& out) {
  QuizRunner(script, out).Run();
}

}  // namespace quiz
