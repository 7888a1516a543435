/*
 * Describes the car advertisement game as data: a table of typed slots, then the steps that fill
 * and print them. The player answers seven groups of questions at 40 columns, presses Enter, and
 * reads the advertisement at 80. Reads and story lines refer to slots by name, so adding a word
 * means touching three places: the table, a group and a line.
 */
#include "motorad/motorad_script.hpp"

namespace stories {

StoryScript MotoradScript() {
  using namespace script;
  StoryScript story;
  // The kind of each slot is set here, since the reads below give names only. Seven of the 30 are
  // integers, number1 to number6 and year; `reply` is listed too because both Enter prompts store
  // into it.
  story.slots = {
      {"adjective1", Text}, {"adjective2", Text},  {"adjective3", Text}, {"adjective4", Text},
      {"adjective5", Text}, {"adjective6", Text},  {"adjective7", Text}, {"adjective8", Text},
      {"adjective9", Text}, {"adjective10", Text}, {"verb1", Text},      {"verb2", Text},
      {"verb3", Text},      {"verb4", Text},       {"number1", Integer}, {"number2", Integer},
      {"number3", Integer}, {"number4", Integer},  {"number5", Integer}, {"number6", Integer},
      {"noun1", Text},      {"noun2", Text},       {"noun3", Text},      {"color1", Text},
      {"color2", Text},     {"color3", Text},      {"color4", Text},     {"substance", Text},
      {"year", Integer},    {kReply, Text},
  };
  // The title is printed after the second clear, and the first group leaves the screen alone so
  // that the title stays above its prompt; the six later groups each clear. Two story lines hold a
  // mark, where the statement hook runs again in mid-row. In the line with the colors, color2 is
  // printed Adjacent, the mark runs the hook, and " with " follows on the same row; only " and the
  // upholstery" gets EndLine. Lines that begin with a slot have an empty literal in front, which
  // adds no text.
  story.steps = {
      ClearScreen(),
      SetWidth(40),
      SetColor(10, 5),
      ClearScreen(),
      PrintText("Car for Sale", EndLine),
      PrintText("", EndLine),

      Group({false,
             {"Give me 10 adjectives..."},
             Reads({"adjective1", "adjective2", "adjective3", "adjective4", "adjective5",
                    "adjective6", "adjective7", "adjective8", "adjective9", "adjective10"})}),
      Group({true, {"Give me 4 verbs..."}, Reads({"verb1", "verb2", "verb3", "verb4"})}),
      Group({true,
             {"Give me 6 numbers (1 to 500)..."},
             Reads({"number1", "number2", "number3", "number4", "number5", "number6"})}),
      Group({true, {"Give me 3 nouns..."}, Reads({"noun1", "noun2", "noun3"})}),
      Group({true, {"Give me 4 colors..."}, Reads({"color1", "color2", "color3", "color4"})}),
      Group({true, {"Give me a substance..."}, Reads({"substance"})}),
      Group({true, {"Give me a year..."}, Reads({"year"})}),

      ClearScreen(),
      SetWidth(80),
      Beep(),
      LineInput("Please press Enter to let the story begin...", NoQuestionMark, kReply),
      ClearScreen(),

      Line({"Automobile for Sale"}, EndLine),
      Line({""}, EndLine),
      Line({""}, EndLine),
      Line({"For Sale, ", Slot("year"), " Studebaker."}, EndLine),
      Line({""}, EndLine),
      Line({""}, EndLine),
      Line({"This automobile is in ", Slot("adjective1"), " condition. I am the original owner,"},
           EndLine),
      Line({"and have had it for ", Slot("number1"), " years. It is ", Slot("color1"), " and ",
            Slot("color2"), kMark, " with ", Slot("color3"), " trim. The interior is ",
            Slot("color4"), " and the upholstery"},
           EndLine),
      Line({"is made of ", Slot("adjective2"), " ", Slot("substance"), "."}, EndLine),
      Line({""}, EndLine),
      Line({"The car has had the ", Slot("noun1"), " changed every ", Slot("number2"),
            " miles, by a"},
           EndLine),
      Line({"", Slot("adjective3"), " ", Slot("noun2"), ". It has only been in ",
            Slot("adjective4"), " accidents ", Slot("number3"), " times."},
           EndLine),
      Line({""}, EndLine),
      Line({"Options on this car include a ", Slot("adjective5"), " radio, ", Slot("adjective6"),
            " wheels, a factory-"},
           EndLine),
      Line({"installed ", Slot("verb1"), " control. It also sports a V -", Slot("number4"),
            " engine, "},
           EndLine),
      Line({"a ", Slot("number5"), "- speed transmission, and ", Slot("adjective7"), " brakes."},
           EndLine),
      Line({""}, EndLine),
      Line({"The only reason I'm selling the car is that I'm going to ", Slot("verb2"), " "},
           EndLine),
      Line({"", Slot("noun3"), " next year, and so would only be able to ", Slot("verb3"),
            " it about "},
           EndLine),
      Line({"once every ", Slot("number6"), " days."}, EndLine),
      Line({""}, EndLine),
      Line({"So, if you're interested in a ", Slot("adjective8"), " machine, that's really ",
            Slot("adjective9"), kMark, " and ", Slot("adjective10"), " don't ", Slot("verb4"),
            " this opportunity!."},
           EndLine),
      Line({""}, EndLine),
      Line({""}, EndLine),

      SetColor(7, 0),
      LineInput("Press Enter to return to Menu...", NoQuestionMark, kReply),
      ClearScreen(),
      EndProgram(),
  };
  // The closing clear has to stay directly before EndProgram, which gets no hook of its own.
  return story;
}

}  // namespace stories
