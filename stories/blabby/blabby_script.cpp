/*
 * Builds one story as a list of steps: questions that store the typed words and numbers under
 * names, then a letter that prints them through slots of the same names. The order of the list is
 * the order of play, so a word has to be asked for before the line that uses it. A reply of "hug"
 * for verb1, for example, gives "including my spouse wants to hug me".
 */
#include "blabby/blabby_script.hpp"

namespace stories {

// Builds a new script on each call, with no input and no shared state.
StoryScript BlabbyScript() {
  using namespace script;
  StoryScript story;
  // Questions are asked at 40 columns and the letter is shown at 80, so the width changes between
  // the two parts. A slot's name must match a Word or Number above it exactly. Lines begin and end
  // with a literal, which is empty where a slot stands at the edge. Both prompts for Enter store
  // into the same reply, whose text no line prints. EndProgram has to stay last.
  story.steps = {
      SetColor(7, 0),
      SetWidth(40),
      ClearScreen(),
      PrintText("Dear Blabby", EndLine),
      PrintText("", EndLine),

      // The name is typed on the row of the question's second half.
      Group({false,
             {"Name of person present"},
             {Read{"in the room... ", NoQuestionMark, Word("person")}}}),
      Group({false,
             {"", "", "Give me six verbs..."},
             Reads({Word("verb1"), Word("verb2"), Word("verb3"), Word("verb4"), Word("verb5"),
                    Word("verb6")})}),
      Group({true,
             {"Give me five nouns..."},
             Reads({Word("noun1"), Word("noun2"), Word("noun3"), Word("noun4"), Word("noun5")})}),
      Group({true,
             {"Give me three adjectives..."},
             Reads({Word("adjective1"), Word("adjective2"), Word("adjective3")})}),
      Group({true,
             {"Give me 3 numbers (up to 500)..."},
             Reads({Number("number1"), Number("number2"), Number("number3")})}),
      Group({true, {"Give me two activities..."}, Reads({Word("activity1"), Word("activity2")})}),
      Group({true, {"Give me the name of a liquid..."}, Reads({Word("liquid")})}),

      Beep(),
      SetWidth(80),
      ClearScreen(),
      LineInput("OK, press Enter to see the results...", NoQuestionMark, Word(kReply)),
      ClearScreen(),

      Line({""}, EndLine),
      Line({""}, EndLine),
      SetColor(8, 2),
      ClearScreen(),
      Line({"                Dear Blabby, what can I do? By ", Slot("person"), kMark, ""}, EndLine),
      Line({""}, EndLine),
      Line({""}, EndLine),
      Line({"No one in my family, including my spouse wants to ", Slot("verb1"), " me "}, EndLine),
      Line({"due to my ", Slot("adjective1"), " breath, which I seemed to acquire at about "},
           EndLine),
      Line({"", Slot("number1"), " years of age.(I'm ", Slot("number2"),
            " now.) My dentist says I have "},
           EndLine),
      Line({"", Slot("adjective2"), " teeth, and I ", Slot("verb2"), " and ", Slot("verb3"), " ",
            Slot("number3"), " times per day."},
           EndLine),
      Line({"", Slot("noun1"), " and ", Slot("noun2"), " does no good. "}, EndLine),
      Line({""}, EndLine),
      Line({"I don't ", Slot("verb4"), " and stopped ", Slot("activity2"), " ", Slot("noun3"),
            " for a month hoping"},
           EndLine),
      Line({"that that may help, but my friends still tell me my breath smells like"}, EndLine),
      Line({"", Slot("adjective3"), " ", Slot("noun4"), ", please help."}, EndLine),
      Line({""}, EndLine),
      Line({"I feel like if I can't soon ", Slot("verb5"), " my ", Slot("noun5"), ", I'll just "},
           EndLine),
      Line({"have no choice but to ", Slot("verb6"), "."}, EndLine),
      Line({""}, EndLine),
      Line({""}, EndLine),

      SetColor(7, 0),
      LineInput("Press Enter to return to Menu...", NoQuestionMark, Word(kReply)),
      ClearScreen(),
      EndProgram(),
  };
  return story;
}

}  // namespace stories
