#include "gramlet.hpp"

#include <string>
#include <string_view>

#include "console/console.hpp"

namespace gramlet {
namespace {

using namespace console;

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

constexpr std::string_view kWrongTune = "l8 B-EF2C";

// The same four words answer every question, each from the second print zone; four
// statements, each with its own hook.
void ShowOptions() {
  for (std::string_view option : {"1. Fast", "2. Tree", "3. Run", "4. Swiftly"}) {
    StatementHook();
    PrintText("", NextZone);
    PrintText(option, EndLine);
  }
}

// The end of every question: an empty line, the answer read as a single-precision number and
// compared exactly; a wrong one clears the screen and plays the melody. Each statement has its
// own hook, the comparison included.
bool AnsweredRight(float& answer, float right) {
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  LineInput("", NoOptions, {answer});
  StatementHook();
  if (answer == right) return true;
  StatementHook();
  ClearScreen();
  StatementHook();
  PlayTune(kWrongTune);
  return false;
}

}  // namespace

// Straight code: every statement is preceded by its StatementHook, the answer tests and the
// bare jumps back to a question included, so the break, pause and printer keys act between any
// two statements and an error report names the statement that failed.
void Quiz() {
  std::string name;
  float answer1 = 0;
  float answer2 = 0;
  float answer3 = 0;
  float answer4 = 0;
  std::string reply;

  StatementHook();
  SetColor(3, 8);
  StatementHook();
  SetWidth(40);
  StatementHook();
  ClearScreen();
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  LineInput("What is your name? ", NoQuestionMark, {name});
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("This will help you identify ", EndLine);
  StatementHook();
  PrintText("certain parts of speech...", Adjacent);
  PrintText(name, EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);

  // The noun: the explanation of a wrong answer stays above the repeated question.
  for (;;) {
    StatementHook();
    PrintText("", EndLine);
    StatementHook();
    PrintText(kNounQuestion, EndLine);
    StatementHook();
    PrintText(kNounInstruction, EndLine);
    StatementHook();
    PrintText("", EndLine);
    ShowOptions();
    if (AnsweredRight(answer1, 2)) break;
    StatementHook();
    PrintText("", EndLine);
    StatementHook();
    PrintText("Sorry, ", Adjacent);
    PrintText(name, Adjacent);
    PrintText(" try again, have to start ", EndLine);
    StatementHook();
    PrintText("over until we get them all.", EndLine);
    StatementHook();
    PrintText("", EndLine);
    StatementHook();
    PrintText("A noun represents a person, ", EndLine);
    StatementHook();
    PrintText("place, or thing.", EndLine);
    StatementHook();
  }
  StatementHook();
  Beep();
  Beep();
  StatementHook();
  ClearScreen();
  StatementHook();
  PrintText("You're right ", NextZone);
  PrintText(name, EndLine);
  StatementHook();
  PrintText("Ready to go on now...", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);

  // The verb.
  for (;;) {
    StatementHook();
    PrintText("", EndLine);
    StatementHook();
    PrintText(kVerbQuestion, EndLine);
    StatementHook();
    PrintText(kVerbInstruction, EndLine);
    StatementHook();
    PrintText("", EndLine);
    ShowOptions();
    if (AnsweredRight(answer2, 3)) break;
    StatementHook();
    PrintText("Sorry, incorrect", EndLine);
    StatementHook();
    PrintText("", EndLine);
    StatementHook();
    PrintText("A verb is an 'action' word...walk, jump,", EndLine);
    StatementHook();
    PrintText("smile, etc. Have to try again ", Adjacent);
    PrintText(name, Adjacent);
    PrintText("...", EndLine);
    StatementHook();
    PrintText("", EndLine);
    StatementHook();
  }
  StatementHook();
  Beep();
  Beep();
  StatementHook();
  ClearScreen();
  StatementHook();
  PrintText("Excellent, let's keep it up ", Adjacent);
  PrintText(name, Adjacent);
  PrintText(".", EndLine);
  StatementHook();
  PrintText("", EndLine);

  // The adverb; its praise clears the screen before the beeps, unlike the others.
  for (;;) {
    StatementHook();
    PrintText("", EndLine);
    StatementHook();
    PrintText("Which of the following is an adverb?", EndLine);
    StatementHook();
    PrintText("Type in 1,2,3 or 4.", EndLine);
    StatementHook();
    PrintText("", EndLine);
    ShowOptions();
    if (AnsweredRight(answer3, 4)) break;
    StatementHook();
    PrintText("No, an adverb modifies or describes ", EndLine);
    StatementHook();
    PrintText("a verb, usually ends in 'ly'.", EndLine);
    StatementHook();
  }
  StatementHook();
  ClearScreen();
  StatementHook();
  Beep();
  Beep();
  StatementHook();
  PrintText("Very good, keep it up! ", EndLine);
  StatementHook();
  PrintText("You're doing fine, ", Adjacent);
  PrintText(name, Adjacent);
  PrintText("!", EndLine);
  StatementHook();

  // The adjective, which has no instruction line.
  for (;;) {
    StatementHook();
    PrintText("", EndLine);
    StatementHook();
    PrintText("Which one is an adjective?", EndLine);
    StatementHook();
    PrintText("", EndLine);
    ShowOptions();
    if (AnsweredRight(answer4, 1)) break;
    StatementHook();
    PrintText("", EndLine);
    StatementHook();
    PrintText("Sorry that's not correct, ", EndLine);
    StatementHook();
    PrintText("and adjective modifies or", EndLine);
    StatementHook();
    PrintText("describes a noun...", EndLine);
    StatementHook();
    PrintText("big, small, smooth, etc.", EndLine);
    StatementHook();
  }
  StatementHook();
  Beep();
  Beep();
  StatementHook();
  ClearScreen();
  StatementHook();
  PrintText("Well, you've completed this ", EndLine);
  StatementHook();
  PrintText("little quiz, now you're ready", EndLine);
  StatementHook();
  PrintText("to play the game. Have fun! ", Adjacent);
  PrintText(name, Adjacent);
  PrintText("...", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", NextZone);
  PrintText("Bye! ", Adjacent);
  PrintText(name, Adjacent);
  PrintText(kFarewellBlanks, EndLine);
  // Green on blue reaches only rows that scroll in during the empty lines below.
  StatementHook();
  SetColor(2, 9);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  SetColor(7, 0);
  StatementHook();
  LineInput("Press Enter to continue...", NoQuestionMark, {reply});
  StatementHook();
  ClearScreen();
  StatementHook();
  EndProgram();
}

}  // namespace gramlet
