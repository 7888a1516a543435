#include "blabby/blabby_script.hpp"

namespace stories {

StoryScript BlabbyScript() {
  using namespace script;
  StoryScript story;
  story.slots = {
      {"person", Text},     {"verb1", Text},      {"verb2", Text},      {"verb3", Text},
      {"verb4", Text},      {"verb5", Text},      {"verb6", Text},      {"noun1", Text},
      {"noun2", Text},      {"noun3", Text},      {"noun4", Text},      {"noun5", Text},
      {"adjective1", Text}, {"adjective2", Text}, {"adjective3", Text}, {"number1", Integer},
      {"number2", Integer}, {"number3", Integer}, {"activity1", Text},  {"activity2", Text},
      {"liquid", Text},     {kReply, Text},
  };
  story.steps = {
      SetColor(7, 0),
      SetWidth(40),
      ClearScreen(),
      PrintText("Dear Blabby", EndLine),
      PrintText("", EndLine),

      // The name is typed on the row of the question's second half.
      Group(
          {false, {"Name of person present"}, {Read{"in the room... ", NoQuestionMark, "person"}}}),
      Group({false,
             {"", "", "Give me six verbs..."},
             Reads({"verb1", "verb2", "verb3", "verb4", "verb5", "verb6"})}),
      Group(
          {true, {"Give me five nouns..."}, Reads({"noun1", "noun2", "noun3", "noun4", "noun5"})}),
      Group({true,
             {"Give me three adjectives..."},
             Reads({"adjective1", "adjective2", "adjective3"})}),
      Group({true, {"Give me 3 numbers (up to 500)..."}, Reads({"number1", "number2", "number3"})}),
      Group({true, {"Give me two activities..."}, Reads({"activity1", "activity2"})}),
      Group({true, {"Give me the name of a liquid..."}, Reads({"liquid"})}),

      Beep(),
      SetWidth(80),
      ClearScreen(),
      LineInput("OK, press Enter to see the results...", NoQuestionMark, kReply),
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
      LineInput("Press Enter to return to Menu...", NoQuestionMark, kReply),
      ClearScreen(),
      EndProgram(),
  };
  return story;
}

}  // namespace stories
