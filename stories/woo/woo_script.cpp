#include "woo/woo_script.hpp"

namespace stories {

StoryScript WooScript() {
  using namespace script;
  StoryScript story;
  story.slots = {
      {"person", Text},      {"adjective1", Text},  {"adjective2", Text}, {"adjective3", Text},
      {"adjective4", Text},  {"adjective5", Text},  {"adjective6", Text}, {"adjective7", Text},
      {"activity1", Text},   {"activity2", Text},   {"activity3", Text},  {"number1", Integer},
      {"number2", Integer},  {"number3", Integer},  {"verb", Text},       {"pluralnoun1", Text},
      {"pluralnoun2", Text}, {"pluralnoun3", Text}, {"noun1", Text},      {"noun2", Text},
      {"noun3", Text},       {"noun4", Text},       {"noun5", Text},      {"noun6", Text},
      {"noun7", Text},       {"color1", Text},      {"color2", Text},     {kReply, Text},
  };
  story.steps = {
      ClearScreen(),
      SetWidth(40),
      PrintText("Personal Ad from a man", EndLine),
      PrintText("", EndLine),

      Group({false, {"Give me a name of a male in the room..."}, Reads({"person"})}),
      Group({false,
             {"", "", " Give me 7 adjectives..."},
             Reads({"adjective1", "adjective2", "adjective3", "adjective4", "adjective5",
                    "adjective6", "adjective7"})}),
      Group({true, {" Give me 3 Activities..."}, Reads({"activity1", "activity2", "activity3"})}),
      Group({true, {" Give me 3 numbers 1 to 500..."}, Reads({"number1", "number2", "number3"})}),
      Group({true, {" Give me 1 verb..."}, Reads({"verb"})}),
      Group({true,
             {" Give me 3 plural nouns..."},
             Reads({"pluralnoun1", "pluralnoun2", "pluralnoun3"})}),
      Group({true,
             {" Give me 7 singular nouns..."},
             Reads({"noun1", "noun2", "noun3", "noun4", "noun5", "noun6", "noun7"})}),
      Group({true, {" Give me two colors..."}, Reads({"color1", "color2"})}),

      SetColor(15, 4),
      SetWidth(80),
      Beep(),
      LineInput("Press Enter for the fun-part...", NoQuestionMark, kReply),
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
      LineInput("Press Enter to return to Menu...", NoQuestionMark, kReply),
      ClearScreen(),
      EndProgram(),
  };
  return story;
}

}  // namespace stories
