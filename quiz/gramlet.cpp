#include "gramlet.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "console/statement.hpp"
#include "run_quiz.hpp"

namespace quiz {
namespace {

// The first two questions are padded with blanks; their instruction lines are one character
// wider than the 40-column screen, so the last blank wraps onto a row of its own.
constexpr std::string_view kNounQuestion = "Which of these is a noun?    ";
constexpr std::string_view kNounInstruction = "Type in 1, 2, 3 or 4.                    ";
constexpr std::string_view kVerbQuestion = "Which one is a verb?         ";
constexpr std::string_view kVerbInstruction = "Type in 1,2,3 or 4.                      ";
// Too wide for the rest of the farewell row: it starts on the next row and wraps over two.
constexpr std::string_view kFarewellBlanks =
    "                                                       ";
static_assert(kNounQuestion.size() == 29 && kVerbQuestion.size() == 29);
static_assert(kNounInstruction.size() == 41 && kVerbInstruction.size() == 41);
static_assert(kFarewellBlanks.size() == 55);

// The same four words answer every question.
constexpr std::array<std::string_view, 4> kOptions = {"1. Fast", "2. Tree", "3. Run", "4. Swiftly"};

}  // namespace

// One statement a line: the line names the statement in an error report.
QuizScript GramletScript() {
  using namespace script;
  QuizScript quiz;
  quiz.wrong_tune = "l8 B-EF2C";
  quiz.opening = {
      SetColor(3, 8),
      SetWidth(40),
      ClearScreen(),
      Print(""),
      ReadName("What is your name? ", NoQuestionMark),
      Print(""),
      Print("This will help you identify "),
      Print({Text("certain parts of speech...", Adjacent), Name(EndLine)}),
      Print(""),
      Print(""),
  };

  Question noun{
      .question = kNounQuestion,
      .instruction = kNounInstruction,
      .options = kOptions,
      .right_answer = 2,
      .praise =
          {
              Print({Text("You're right ", NextZone), Name(EndLine)}),
              Print("Ready to go on now..."),
              Print(""),
              Print(""),
          },
      .wrong_lines =
          {
              Print(""),
              Print({Text("Sorry, ", Adjacent), Name(Adjacent),
                     Text(" try again, have to start ", EndLine)}),
              Print("over until we get them all."),
              Print(""),
              Print("A noun represents a person, "),
              Print("place, or thing."),
          },
  };
  Question verb{
      .question = kVerbQuestion,
      .instruction = kVerbInstruction,
      .options = kOptions,
      .right_answer = 3,
      .praise =
          {
              Print({Text("Excellent, let's keep it up ", Adjacent), Name(Adjacent),
                     Text(".", EndLine)}),
              Print(""),
          },
      .wrong_lines =
          {
              Print("Sorry, incorrect"),
              Print(""),
              Print("A verb is an 'action' word...walk, jump,"),
              Print({Text("smile, etc. Have to try again ", Adjacent), Name(Adjacent),
                     Text("...", EndLine)}),
              Print(""),
          },
  };
  // The adverb's praise stands apart from the next question and jumps to it; the praise clears
  // the screen before the beeps, unlike the others.
  Question adverb{
      .question = "Which of the following is an adverb?",
      .instruction = "Type in 1,2,3 or 4.",
      .options = kOptions,
      .right_answer = 4,
      .praise =
          {
              Print("Very good, keep it up! "),
              Print({Text("You're doing fine, ", Adjacent), Name(Adjacent), Text("!", EndLine)}),
              Jump(),
          },
      .wrong_lines =
          {
              Print("No, an adverb modifies or describes "),
              Print("a verb, usually ends in 'ly'."),
          },
      .clears_before_beeps = true,
  };
  // The adjective has no instruction line; its praise is the ending.
  Question adjective{
      .question = "Which one is an adjective?",
      .instruction = std::nullopt,
      .options = kOptions,
      .right_answer = 1,
      .praise = {},
      .wrong_lines =
          {
              Print(""),
              Print("Sorry that's not correct, "),
              Print("and adjective modifies or"),
              Print("describes a noun..."),
              Print("big, small, smooth, etc."),
          },
  };
  quiz.questions = {noun, verb, adverb, adjective};

  quiz.ending = {
      Print("Well, you've completed this "),
      Print("little quiz, now you're ready"),
      Print({Text("to play the game. Have fun! ", Adjacent), Name(Adjacent), Text("...", EndLine)}),
      Print(""),
      Print(""),
      Print(""),
      Print(""),
      Print({Text("", NextZone), Text("Bye! ", Adjacent), Name(Adjacent),
             Text(kFarewellBlanks, EndLine)}),
      // Green on blue reaches only rows that scroll in during the empty lines below.
      SetColor(2, 9),
      Print(""),
      Print(""),
      Print(""),
      Print(""),
      Print(""),
      Print(""),
      Print(""),
      Print(""),
      SetColor(7, 0),
      ReadReply("Press Enter to continue...", NoQuestionMark),
      ClearScreen(),
      EndProgram(),
  };
  return quiz;
}

void Quiz() {
  const QuizScript quiz = GramletScript();
  RunQuiz(quiz);
}

}  // namespace quiz
