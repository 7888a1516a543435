/*
 * Describes the help-wanted game as a list of steps: a headline, seven groups of questions, an
 * Enter prompt, the advertisement, and a second prompt before the end. The questions run at 40
 * columns and the advertisement at 80. Words pass from the first half to the second by slot name
 * alone, so a name in a story line has to match one in a read exactly.
 */
#include "jobsheet/jobsheet_script.hpp"

namespace stories {

StoryScript JobsheetScript() {
  using namespace script;
  StoryScript story;
  // The first group does not clear, which keeps the headline above its prompt; the other six do.
  // Slots are not printed in the order they are asked for: adjective10 appears before adjective7.
  // A blank row is a line with one empty literal, since a line without items would print nothing,
  // not even its end. With "cat" in noun5, the line ending in "-free." prints its first literal
  // and the word Adjacent, then the last literal with EndLine, giving "have to prove themselves
  // cat-free."
  story.steps = {
      ClearScreen(),
      SetWidth(40),
      PrintText(" HELP WANTED", EndLine),
      PrintText("", EndLine),
      PrintText("", EndLine),
      PrintText("", EndLine),

      Group({false,
             {"Please give me 11 adjectives..."},
             Reads({Word("adjective1"), Word("adjective2"), Word("adjective3"), Word("adjective4"),
                    Word("adjective5"), Word("adjective6"), Word("adjective7"), Word("adjective8"),
                    Word("adjective9"), Word("adjective10"), Word("adjective11")})}),
      Group({true,
             {"Give me 6 nouns..."},
             Reads({Word("noun1"), Word("noun2"), Word("noun3"), Word("noun4"), Word("noun5"),
                    Word("noun6")})}),
      Group({true, {"Give me one plural noun..."}, Reads({Word("pluralnoun")})}),
      Group({true, {"Give me 2 activities..."}, Reads({Word("activity1"), Word("activity2")})}),
      Group({true, {"Give me 1 number (1 to 500)..."}, Reads({Number("number")})}),
      Group({true, {"Give me one body-part name (plural)..."}, Reads({Word("bodyparts")})}),
      Group({true,
             {"Give me four verbs..."},
             Reads({Word("verb1"), Word("verb2"), Word("verb3"), Word("verb4")})}),

      ClearScreen(),
      SetWidth(80),
      Beep(),
      SetColor(3, 8),
      LineInput("Press Enter when ready for the story...", NoQuestionMark, Word(kReply)),
      ClearScreen(),

      Line({"Large Company seeks ", Slot("adjective1"), " individual with ", Slot("number"),
            " years ", Slot("activity1"), " experience."},
           EndLine),
      Line({""}, EndLine),
      Line({""}, EndLine),
      Line({"We are looking for a ", Slot("adjective2"), ", ", Slot("adjective3"),
            " person who is not afraid to ", Slot("verb1"), " on"},
           EndLine),
      Line({"their own without supervision. Candidate must be extremely ", Slot("adjective4"),
            ", and"},
           EndLine),
      Line({"be ready to ", Slot("verb2"), " when ", Slot("noun1"), " requires."}, EndLine),
      Line({""}, EndLine),
      Line({"You don't have to be a ", Slot("noun2"), ", with ", Slot("adjective5"), " ",
            Slot("noun3"), " to qualify, but some"},
           EndLine),
      Line({"experience with ", Slot("activity2"),
            " could be very helpful. Our image requires that"},
           EndLine),
      Line({"you be a ", Slot("adjective6"), " person, and on the job you will not be able to "},
           EndLine),
      Line({"", Slot("verb3"), " or ", Slot("verb4"), ", and you must have ", Slot("adjective10"),
            " ", Slot("bodyparts"), "."},
           EndLine),
      Line({""}, EndLine),
      Line({"So if you are seeking a ", Slot("adjective7"), " position with a ", Slot("adjective8"),
            " company, and would"},
           EndLine),
      Line({"like to reap the benefits of ", Slot("adjective9"), " ", Slot("pluralnoun"),
            ", this may be the position"},
           EndLine),
      Line({"for you. Applicants will be required to take a ", Slot("noun4"), " test, and will"},
           EndLine),
      Line({"have to prove themselves ", Slot("noun5"), "-free."}, EndLine),
      Line({""}, EndLine),
      Line({"This company is an ", Slot("adjective11"), " ", Slot("noun6"), " employer."}, EndLine),
      Line({""}, EndLine),
      Line({""}, EndLine),

      SetColor(7, 0),
      LineInput("Press Enter to return to Menu...", NoQuestionMark, Word(kReply)),
      ClearScreen(),
      EndProgram(),
  };
  // 28 reads fill 27 slots, because both Enter prompts share `reply`. `number` is the one integer
  // slot; the rest are text.
  return story;
}

}  // namespace stories
