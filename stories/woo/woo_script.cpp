/*
 * Lays out a word game as a list of steps: questions that fill named slots, a pause, then a
 * personal ad with the answers set into its text. Questions and ad are tied together by slot names
 * alone, so a name has to be spelled the same in the Word or Number that reads it and in the Slot
 * that shows it. The questions run at width 40 and the ad at width 80 in its own colours, which
 * are set back to 7 on 0 before the last pause.
 */
#include "woo/woo_script.hpp"

namespace stories {

StoryScript WooScript() {
  using namespace script;
  StoryScript story;
  // The order of this list is the order of play. Each Slot in the ad names an answer read by a
  // Group further up, so a question moved below the Line that shows it would come too late. For
  // example, the answer "Tom" read into person ends the heading "Female Companion Wanted, by Tom".
  // Both Enter pauses read into the same kReply slot, whose content no Line shows.
  story.steps = {
      ClearScreen(),
      SetWidth(40),
      PrintText("Personal Ad from a man", EndLine),
      PrintText("", EndLine),

      Group({false, {"Give me a name of a male in the room..."}, Reads({Word("person")})}),
      Group({false,
             {"", "", " Give me 7 adjectives..."},
             Reads({Word("adjective1"), Word("adjective2"), Word("adjective3"), Word("adjective4"),
                    Word("adjective5"), Word("adjective6"), Word("adjective7")})}),
      Group({true,
             {" Give me 3 Activities..."},
             Reads({Word("activity1"), Word("activity2"), Word("activity3")})}),
      Group({true,
             {" Give me 3 numbers 1 to 500..."},
             Reads({Number("number1"), Number("number2"), Number("number3")})}),
      Group({true, {" Give me 1 verb..."}, Reads({Word("verb")})}),
      Group({true,
             {" Give me 3 plural nouns..."},
             Reads({Word("pluralnoun1"), Word("pluralnoun2"), Word("pluralnoun3")})}),
      Group({true,
             {" Give me 7 singular nouns..."},
             Reads({Word("noun1"), Word("noun2"), Word("noun3"), Word("noun4"), Word("noun5"),
                    Word("noun6"), Word("noun7")})}),
      Group({true, {" Give me two colors..."}, Reads({Word("color1"), Word("color2")})}),

      SetColor(15, 4),
      SetWidth(80),
      Beep(),
      LineInput("Press Enter for the fun-part...", NoQuestionMark, Word(kReply)),
      ClearScreen(),

      Line({""}, EndLine),
      Line({"                 Female Companion Wanted, by ", Slot("person"), ""}, EndLine),
      Line({""}, EndLine),
      Line({""}, EndLine),
      Line({" UNATTACHED ", Slot("color1"), " male, ", Slot("number1"), ", ", Slot("number2"),
            " feet 9 inches tall, "},
           EndLine),
      Line({"", Slot("number3"), "-Lbs., seeks ", Slot("adjective1"), " thinking ", Slot("color2"),
            " female who is past"},
           EndLine),
      Line({"the ", Slot("noun1"), " playing stage, has a ", Slot("adjective2"), " sense of ",
            Slot("noun2"), " and"},
           EndLine),
      Line({"has the ", Slot("noun3"), " and ", Slot("noun4"), " to devote to a ",
            Slot("adjective3"), " relationship"},
           EndLine),
      Line({"should the situation arise. I value ", Slot("noun5"), " and good ", Slot("noun6"),
            " above"},
           EndLine),
      Line({"all in a relationship, and am looking for a woman who isn't afraid to"}, EndLine),
      Line({"express her ", Slot("pluralnoun1"), ", ", Slot("pluralnoun2"), " etc. I am an ",
            Slot("adjective4"), " ", Slot("noun7"), " lover, "},
           EndLine),
      Line({"enjoy ", Slot("activity1"), " and ", Slot("activity2"), " under the moonlight."},
           EndLine),
      Line({""}, EndLine),
      Line(
          {"If this appeals to you, and you enjoy ", Slot("activity3"), " with someone you like, "},
          EndLine),
      Line({"please give me a try."}, EndLine),
      Line({""}, EndLine),
      Line({""}, EndLine),
      Line({""}, EndLine),
      Line({""}, EndLine),

      SetColor(7, 0),
      LineInput("Press Enter to return to Menu...", NoQuestionMark, Word(kReply)),
      ClearScreen(),
      EndProgram(),
  };
  // Each call builds a new script and hands it over by value, so a caller may change its copy
  // without touching another.
  return story;
}

}  // namespace stories
