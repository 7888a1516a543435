// Story files: every kind of mistake reported at its place, the script a good file gives, the
// shipped stories, and how paragraphs and kept lines come out on the 80-column screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "games/game_files.hpp"
#include "screen_play.hpp"
#include "stories/run_story.hpp"
#include "stories/script_check.hpp"
#include "stories/story_file.hpp"
#include "stories/story_pages.hpp"

namespace stories {
namespace {

// One word for a step that is a console operation, prompts and colours spelt out.
std::string OperationShape(const console::Operation& operation) {
  // std::visit calls the generic lambda with the alternative the variant holds. op arrives as a
  // const reference, so decay_t strips that before the type comparisons; without it no branch
  // would match and the last else would answer for every operation. The return type is spelt out
  // because some branches return a literal and others a std::string.
  return std::visit(
      [](const auto& op) -> std::string {
        using Op = std::decay_t<decltype(op)>;
        if constexpr (std::is_same_v<Op, console::SetWidthOperation>) {
          return "width " + std::to_string(op.columns);
        } else if constexpr (std::is_same_v<Op, console::SetColorOperation>) {
          return "color " + std::to_string(op.foreground) + " " + std::to_string(op.background);
        } else if constexpr (std::is_same_v<Op, console::ClearScreenOperation>) {
          return "clear";
        } else if constexpr (std::is_same_v<Op, console::BeepOperation>) {
          return "beep";
        } else if constexpr (std::is_same_v<Op, console::PrintTextOperation>) {
          return "print " + op.text;
        } else if constexpr (std::is_same_v<Op, console::EndProgramOperation>) {
          return "end";
        } else {
          // An operation without a shape here does not stop the compilation; it shows up as this
          // text in a failed comparison.
          return "other operation";
        }
      },
      operation);
}

// One line for each step of a script, prompts, colours and items spelt out.
std::vector<std::string> ScriptShape(const StoryScript& script) {
  std::vector<std::string> shape;
  for (const Step& step : script.steps) {
    std::visit(
        [&](const auto& action) {
          using A = std::decay_t<decltype(action)>;
          // console::Operation is itself a variant, so these steps go through a second visit in
          // OperationShape.
          if constexpr (std::is_same_v<A, console::Operation>) {
            shape.push_back(OperationShape(action));
          } else if constexpr (std::is_same_v<A, Read>) {
            shape.push_back("enter " + action.prompt);
          } else if constexpr (std::is_same_v<A, PromptGroup>) {
            // The prompt lines come first, each after a slash, then the reads. A group that asks
            // "A number..." for count becomes "group clears / A number... ? count"; a read with an
            // entry prompt gives the quoted prompt and then the name, with no blank between them.
            std::string group = action.clears_first ? "group clears" : "group";
            for (const std::string& prompt : action.prompt_lines) group += " / " + prompt;
            for (const Read& read : action.reads) {
              // A read with a prompt of its own, shown without "? ": "prompt"name.
              group += read.options == console::NoQuestionMark ? " \"" + read.prompt + "\""
                                                               : std::string(" ? ");
              group += read.slot.name;
            }
            shape.push_back(group);
          } else {
            // This last branch does not swallow unknown types: a new kind of step fails to compile
            // until it gets a shape of its own.
            static_assert(std::is_same_v<A, StoryLine>);
            std::string line = "line";
            // Literal text stands in square brackets so that its blanks can be seen: "A {noun}
            // {{braces}}." becomes "line [A ] {noun}[ ] [{braces}.]". A line whose one item is
            // empty gives "line []".
            for (const StoryItem& item : action.items) {
              // A slot with its blank in the same item: {name}[ ]; a mark: |.
              line += item.kind == StoryItem::Kind::Slot           ? " {" + item.text + "}"
                      : item.kind == StoryItem::Kind::SlotAndBlank ? " {" + item.text + "}[ ]"
                      : item.kind == StoryItem::Kind::Mark         ? std::string(" |")
                                                                   : " [" + item.text + "]";
            }
            shape.push_back(line);
          }
        },
        step.action);
  }
  return shape;
}

using testing::AtPrompt;
using testing::Closing;
using testing::Padded;
using testing::ScreenShot;

// A small good file that the broken ones of the table change.
const std::string kHeader =
    "title: Tiny\n"
    "ask: Give me a noun...\n"
    "words: noun\n"
    "story:\n";

struct BrokenCase {
  // The ending of the generated test name, so it has to be unique in the table and made of plain
  // letters or digits.
  const char* name;
  std::string text;
  std::string expected;  // the first problem, as check prints it for the file "t.story"
};

// GoogleTest finds this function by the argument's type and prints the name alone. The texts hold
// control characters and invalid UTF-8, and the one of TooLarge is longer than the size limit of a
// story file.
void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.name;
}

class BrokenFile : public ::testing::TestWithParam<BrokenCase> {};

// The ASSERT has to come before front(), which needs a problem to read. Only the first problem is
// compared, so a text may cause further ones without failing its case.
TEST_P(BrokenFile, ReportsTheProblemAtItsPlace) {
  const StoryFile file = ParseStoryFile(GetParam().text);
  ASSERT_FALSE(file.problems.empty());
  EXPECT_EQ(text_file::FormatProblem("t.story", file.problems.front()), GetParam().expected);
  EXPECT_TRUE(file.script.steps.empty()) << "a file with problems gives no steps to play";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFile,
    ::testing::Values(
        BrokenCase{"UnknownWord", kHeader + "A {noun} and a {nuon}.\n",
                   "t.story:5:17: the story uses {nuon}, which no \"words:\" or \"numbers:\" "
                   "line asks for"},
        BrokenCase{"WordNeverUsed",
                   "title: Tiny\nask: Two nouns...\nwords: noun, other\nstory:\nA {noun}.\n",
                   "t.story:3:14: the word \"other\" is asked for but never used in the story; if "
                   "that is meant, say so in a line \"unused: other\""},
        BrokenCase{"DuplicateName",
                   "title: Tiny\nask: Nouns...\nwords: noun\nask: More...\nnumbers: noun\n"
                   "story:\n{noun}\n",
                   "t.story:5:10: the word \"noun\" is asked for twice; the first time on line 3"},
        BrokenCase{"MissingTitle", "ask: A noun...\nwords: noun\nstory:\n{noun}\n",
                   "t.story:1:1: the story has no \"title:\" line"},
        BrokenCase{"UnclosedBrace", kHeader + "A {noun and more\n",
                   "t.story:5:3: a \"{\" that is not closed on its line; write {{ for a brace"},
        BrokenCase{"LoneClosingBrace", kHeader + "{noun} }\n",
                   "t.story:5:8: a \"}\" without \"{\"; write }} for a brace in the text"},
        BrokenCase{"EmptyBraces", kHeader + "{noun} {}\n",
                   "t.story:5:9: an empty {}: put the name of a word between the braces"},
        BrokenCase{"PromptTooLong",
                   "title: Tiny\nask: " + std::string(41, 'x') + "\nwords: noun\nstory:\n{noun}\n",
                   "t.story:2:46: the prompt is 41 characters long; 40 fit on a row of the input "
                   "screen"},
        BrokenCase{"TitleTooLong",
                   "title: " + std::string(45, 't') + "\n" + kHeader.substr(12) + "{noun}\n",
                   "t.story:1:48: the title is 45 characters long; 40 fit on a row of the input "
                   "screen"},
        BrokenCase{"CharacterNotOnTheScreen", kHeader + "It costs 5 \xE2\x82\xAC, {noun}.\n",
                   "t.story:5:12: the screen cannot show '\xE2\x82\xAC' (U+20AC)"},
        BrokenCase{"CurlyQuote", kHeader + "{noun} \xE2\x80\x9Cyes\xE2\x80\x9D\n",
                   "t.story:5:8: the screen cannot show '\xE2\x80\x9C' (U+201C)"},
        BrokenCase{"NotUtf8", kHeader + "{noun} caf\xE9\n",
                   "t.story:5:11: not UTF-8: the byte E9 is not part of a character; save the "
                   "file as UTF-8"},
        BrokenCase{"OverlongUtf8", kHeader + "{noun} \xC0\xAF\n",
                   "t.story:5:8: not UTF-8: the bytes C0 AF are not part of a character; save "
                   "the file as UTF-8"},
        BrokenCase{"ControlCharacter", kHeader + "{noun}\x07\n",
                   "t.story:5:7: the control character U+0007 cannot stand in a story"},
        BrokenCase{"CarriageReturnsAlone",
                   "title: Tiny\rask: A noun...\rwords: noun\rstory:\r{noun}\r",
                   "t.story:1:1: the lines end with carriage returns alone (old Mac line ends); "
                   "save the file with line feeds (Unix) or carriage return and line feed "
                   "(Windows)"},
        BrokenCase{"SettingQuotedAsWritten",
                   "t\xC3\xAFtle: Tiny\n" + kHeader.substr(12) + "{noun}\n",
                   "t.story:1:1: unknown setting \"t\xC3\xAFtle:\"; did you mean \"title:\"?"},
        BrokenCase{"UnknownSetting", "title: Tiny\nauthor: me\n" + kHeader.substr(12) + "{noun}\n",
                   "t.story:2:1: unknown setting \"author:\"; the settings are title, title "
                   "lines, colors, story colors, setup, ask, entry prompt, clear screen, words, "
                   "numbers, unused, transition, begin prompt and story"},
        BrokenCase{"LineWithoutSetting",
                   "title: Tiny\njust words\n" + kHeader.substr(12) + "{noun}\n",
                   "t.story:2:1: expected a setting such as \"title:\", \"ask:\", \"words:\" or "
                   "\"story:\""},
        BrokenCase{"WordsBeforeAsk", "title: Tiny\nwords: noun\nstory:\nx\n",
                   "t.story:2:1: words asked for before any \"ask:\" line; the prompt comes first"},
        BrokenCase{"AskWithoutWords", "title: Tiny\nask: Give me...\nstory:\nx\n",
                   "t.story:2:1: this prompt asks for no words; a \"words:\" or \"numbers:\" line "
                   "follows it"},
        BrokenCase{"BadName", "title: Tiny\nask: A noun...\nwords: 1noun\nstory:\nx\n",
                   "t.story:3:8: \"1noun\" is not a word name; use letters, digits and _, "
                   "starting with a letter"},
        BrokenCase{"ReplyName", "title: Tiny\nask: A noun...\nwords: reply\nstory:\nx\n",
                   "t.story:3:8: \"reply\" cannot be a word name: the Enter prompts use it"},
        BrokenCase{"UnknownColour", "colors: pink on blue\n" + kHeader + "{noun}\n",
                   "t.story:1:9: unknown colour \"pink\"; use black, blue, green, cyan, red, "
                   "magenta, brown, light grey, dark grey, light blue, light green, light cyan, "
                   "light red, light magenta, yellow, white or 0 to 15"},
        BrokenCase{"BrightBackground", "story colors: red on yellow\n" + kHeader + "{noun}\n",
                   "t.story:1:22: a background can only be one of the first eight colours, black "
                   "to light grey (0 to 7)"},
        BrokenCase{"SameColours", "colors: 3 on cyan\n" + kHeader + "{noun}\n",
                   "t.story:1:9: the text would not show: foreground and background are the "
                   "same"},
        BrokenCase{"ColoursWithoutOn", "colors: red\n" + kHeader + "{noun}\n",
                   "t.story:1:9: write the colours as FOREGROUND on BACKGROUND, e.g. yellow on "
                   "blue"},
        BrokenCase{"EmptyPage", kHeader + "{noun}\n---\n\n",
                   "t.story:6:1: an empty page: no text after this page break"},
        BrokenCase{"NoStoryText", kHeader + "\n\n", "t.story:4:1: the story has no text"},
        BrokenCase{"NoStoryLine", "title: Tiny\nask: A noun...\nwords: noun\n",
                   "t.story:3:1: no \"story:\" line; the story text follows one"},
        BrokenCase{"TextAfterStory",
                   "title: Tiny\nask: A noun...\nwords: noun\nstory: {noun}\n{noun}\n",
                   "t.story:4:8: \"story:\" stands alone on its line; the story starts on the "
                   "next"},
        BrokenCase{"TabInKeptLine", kHeader + "{noun}\n|\tx\n",
                   "t.story:6:2: a tab in a kept line; write blanks instead"},
        BrokenCase{"UnusedWordIsUsed", kHeader.substr(0, 47) + "unused: noun\nstory:\n{noun}\n",
                   "t.story:4:1: the word \"noun\" is used in the story, but this line says it "
                   "is not"},
        BrokenCase{"UnusedWordNotAskedFor",
                   kHeader.substr(0, 47) + "unused: nuon\nstory:\n{noun}\n",
                   "t.story:4:9: \"nuon\" is not asked for above; \"unused:\" names words of the "
                   "\"words:\" and \"numbers:\" lines before it"},
        BrokenCase{"UnusedSaysNothingOfTheOthers",
                   "title: T\nask: Two...\nwords: a b\nask: Three...\nwords: c\nunused: a\n"
                   "story:\n{c}\n",
                   "t.story:3:10: the word \"b\" is asked for but never used in the story; if that "
                   "is meant, say so in a line \"unused: b\""},
        BrokenCase{"PromptAfterTheEntryPrompt",
                   "title: T\nask: Name of\nentry prompt: \"the one... \"\nask: more\n"
                   "words: noun\nstory:\n{noun}\n",
                   "t.story:4:1: a prompt after the \"entry prompt:\" of its group; the entry "
                   "prompt comes last"},
        BrokenCase{"EntryPromptWithoutGroup",
                   "title: T\nentry prompt: x\n" + kHeader.substr(12) + "{noun}\n",
                   "t.story:2:1: an \"entry prompt:\" without its group; it follows the \"ask:\" "
                   "lines of a group, before its words"},
        BrokenCase{"ClearScreenNeitherYesNorNo",
                   kHeader.substr(0, 47) + "clear screen: maybe\nstory:\n{noun}\n",
                   "t.story:4:15: write \"clear screen: yes\" or \"clear screen: no\""},
        BrokenCase{"UnknownSetupStep", "setup: clear, bell\n" + kHeader + "{noun}\n",
                   "t.story:1:15: \"bell\" is not a step of the setup; its steps are clear, "
                   "width and colors"},
        BrokenCase{"SetupWithoutWidth", "setup: clear\n" + kHeader + "{noun}\n",
                   "t.story:1:8: the setup has width once and colors at most once"},
        BrokenCase{"TransitionColoursNotGiven",
                   "transition: clear, width, colors, bell\n" + kHeader + "{noun}\n",
                   "t.story:1:1: the transition sets the colours, but no \"story colors:\" line "
                   "gives them"},
        BrokenCase{"TitleLinesOutOfRange", "title lines: 5\n" + kHeader + "{noun}\n",
                   "t.story:1:14: \"title lines:\" is a number of empty lines from 0 to 3"},
        BrokenCase{"BeginPromptTooLong",
                   "begin prompt: " + std::string(80, 'p') + "\n" + kHeader + "{noun}\n",
                   "t.story:1:94: the prompt is 80 characters long; 79 fit on a row before the "
                   "cursor"},
        BrokenCase{"MarkAtTheStart", kHeader + "|{|}{noun}\n",
                   "t.story:5:2: a {|} stands between two items of its line"},
        BrokenCase{"MarkAtTheEnd", kHeader + "|{noun} {|}\n",
                   "t.story:5:9: a {|} stands between two items of its line"},
        BrokenCase{"MarkInAParagraph", kHeader + "A {noun}{|} more.\n",
                   "t.story:5:9: {|} stands only in a line kept as written, one that starts "
                   "with |"},
        BrokenCase{"EmptyLiteralInAParagraph", kHeader + "{\"\"}{noun}\n",
                   "t.story:5:1: {\"\"} stands only in a line kept as written, one that starts "
                   "with |"},
        BrokenCase{"StoryColoursNotKnown", kHeader + "{noun}\n{colors: pink on red}\n",
                   "t.story:6:10: unknown colour \"pink\"; use black, blue, green, cyan, red, "
                   "magenta, brown, light grey, dark grey, light blue, light green, light cyan, "
                   "light red, light magenta, yellow, white or 0 to 15"},
        BrokenCase{"UnclosedQuote", "title: \"The School Play\n" + kHeader.substr(12) + "{noun}\n",
                   "t.story:1:8: a quote that is not closed on its line"},
        BrokenCase{"UnclosedQuoteWithABlankInside",
                   "title:  \" The School Play\n" + kHeader.substr(12) + "{noun}\n",
                   "t.story:1:9: a quote that is not closed on its line"},
        BrokenCase{"UnclosedQuoteOfAPrompt",
                   "title: Tiny\nask: \"Give me 2 nouns...\nwords: noun\nstory:\n{noun}\n",
                   "t.story:2:6: a quote that is not closed on its line"},
        BrokenCase{
            "UnclosedQuoteOfABeginPrompt",
            kHeader.substr(0, kHeader.size() - 7) + "begin prompt: \"Go on \nstory:\n{noun}\n",
            "t.story:4:15: a quote that is not closed on its line"},
        BrokenCase{"SettingTwoEditsAway", "title lnes: 2\n" + kHeader + "{noun}\n",
                   "t.story:1:1: unknown setting \"title lnes:\"; did you mean \"title lines:\"?"},
        BrokenCase{"SettingWithLettersSwapped", "unsued: noun\n" + kHeader + "{noun}\n",
                   "t.story:1:1: unknown setting \"unsued:\"; did you mean \"unused:\"?"},
        BrokenCase{"SettingNearTwoTakesTheManualsFirst",
                   "colous: red on blue\n" + kHeader + "{noun}\n",
                   "t.story:1:1: unknown setting \"colous:\"; did you mean \"colors:\"?"},
        BrokenCase{"SettingOfManyWordsNearOne",
                   kHeader.substr(0, kHeader.size() - 7) + "Begin  Promt: Go\nstory:\n{noun}\n",
                   "t.story:4:1: unknown setting \"Begin  Promt:\"; did you mean \"begin "
                   "prompt:\"?"},
        BrokenCase{"StepMisspelt", kHeader + "{noun}\n{clear scren}\nMore.\n",
                   "t.story:6:2: the story uses {clear scren}, which no \"words:\" or "
                   "\"numbers:\" line asks for; did you mean {clear screen}?"},
        BrokenCase{"ColourStepMisspelt", kHeader + "{noun}\n{colurs: red on blue}\nMore.\n",
                   "t.story:6:2: the story uses {colurs: red on blue}, which no \"words:\" or "
                   "\"numbers:\" line asks for; did you mean {colors: ...}?"},
        BrokenCase{"TooLarge", std::string(kMaxStoryFileBytes + 1, 'x'),
                   "t.story:1:1: the file is larger than 1 MiB; a story is much shorter"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(StoryFile, ReportsEveryProblemInTheOrderOfTheFile) {
  const StoryFile file = ParseStoryFile("ask: A noun...\nwords: noun noun\nstory:\n{x} and {y\n");
  std::vector<std::string> lines;
  for (const text_file::Problem& problem : file.problems)
    lines.push_back(text_file::FormatProblem("f", problem));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "f:1:1: the story has no \"title:\" line",
                       "f:2:13: the word \"noun\" is asked for twice; the first time on line 2",
                       "f:4:2: the story uses {x}, which no \"words:\" or \"numbers:\" line asks "
                       "for",
                       "f:4:9: a \"{\" that is not closed on its line; write {{ for a brace",
                   }));
}

// Each mistake of a line is told, not only its first; text is quoted as the file has it,
// control characters and bytes that are not UTF-8 written visibly.
TEST(StoryFile, ReportsEveryProblemOfALineAndQuotesItsOwnText) {
  // Columns count characters, not bytes. The three bytes of the euro sign take column 8 alone, so
  // the stray byte E9 after the word "and" is at column 14. A byte that is not UTF-8 takes one
  // column too: in the last braces the two-byte letter is at 24, t at 25 and E9 at 26.
  const StoryFile file =
      ParseStoryFile(kHeader + "{noun} \xE2\x82\xAC and \xE9 {n\x01un} {\xC3\xA9t\xE9} }\n");
  std::vector<std::string> lines;
  for (const text_file::Problem& problem : file.problems)
    lines.push_back(text_file::FormatProblem("f", problem));
  // A bad character inside braces gives two reports: one for the name, at its first letter, and
  // one for the character itself. The first writes what cannot be shown as \x01 or \xE9 and leaves
  // the accented letter as it is.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "f:5:8: the screen cannot show '\xE2\x82\xAC' (U+20AC)",
                       "f:5:14: not UTF-8: the byte E9 is not part of a character; save the file "
                       "as UTF-8",
                       "f:5:17: the story uses {n\\x01un}, which no \"words:\" or \"numbers:\" "
                       "line asks for",
                       "f:5:18: the control character U+0001 cannot stand in a story",
                       "f:5:24: the story uses {\xC3\xA9t\\xE9}, which no \"words:\" or "
                       "\"numbers:\" line asks for",
                       "f:5:26: not UTF-8: the byte E9 is not part of a character; save the file "
                       "as UTF-8",
                       "f:5:29: a \"}\" without \"{\"; write }} for a brace in the text",
                   }));
}

// A misspelt setting is offered the one meant; what follows from it is told too, after it.
TEST(StoryFile, AMisspeltSettingIsOfferedTheOneMeant) {
  const StoryFile file =
      CheckStoryFile("title: Tiny\nask: Nouns...\nwrods: noun\nstory:\n{noun}\n");
  std::vector<std::string> said;
  for (const text_file::Problem& problem : file.problems) {
    said.push_back(text_file::FormatProblem("t.story", problem));
  }
  EXPECT_EQ(said, (std::vector<std::string>{
                      "t.story:2:1: this prompt asks for no words; a \"words:\" or \"numbers:\" "
                      "line follows it",
                      "t.story:3:1: unknown setting \"wrods:\"; did you mean \"words:\"?",
                      "t.story:5:2: the story uses {noun}, which no \"words:\" or \"numbers:\" "
                      "line asks for",
                  }));
}

// Only the first problems are kept and told, however many a file has.
TEST(StoryFile, ManyProblemsGiveTheFirstHundredAndALineThatSaysSo) {
  std::string text = "title: Many\nask: Words...\nwords:";
  // All 5000 words go on one "words:" line and the story uses only the last, so 4999 of them are
  // unused.
  for (int i = 0; i < 5000; ++i) text += " w" + std::to_string(i);
  text += "\nstory:\n{w4999}\n";
  const StoryFile file = CheckStoryFile(text);
  // One hundred problems are kept, and the entry after them is the notice that the rest are left
  // out, hence 101.
  ASSERT_EQ(file.problems.size(), 101u);
  EXPECT_EQ(text_file::FormatProblem("f", file.problems[0]),
            "f:3:8: the word \"w0\" is asked for but never used in the story; if that is "
            "meant, say so in a line \"unused: w0\"");
  // The column of w99: w0 starts at 8, the ten words w0 to w9 take three characters each with
  // their blank, and the 89 words w10 to w98 take four, so 8 + 30 + 356 = 394.
  EXPECT_EQ(text_file::FormatProblem("f", file.problems[99]),
            "f:3:" + std::to_string(8 + 3 * 10 + 4 * 89) +
                ": the word \"w99\" is asked for but never used in the story; if that is meant, "
                "say so in a line \"unused: w99\"");
  EXPECT_EQ(file.problems[100].message, "too many problems; the rest are left out");
}

// The steps a small good file gives: the steps every story shares around its groups and pages.
TEST(StoryFile, GivesTheFrameOfTheGamesAroundItsGroupsAndPages) {
  // Spellings and line ends vary on purpose: a byte order mark before the first setting, CR LF,
  // "colours" beside "colors", "number" for a single word, and colours in capitals or as a number.
  // Two "ask:" lines with no words between them make one group with two prompt lines.
  const StoryFile file = ParseStoryFile(
      "\xEF\xBB\xBFtitle: Tiny \xC3\xA9t\xC3\xA9\r\n"  // a byte order mark, CR LF, accented letters
      "colors: light green on 5\r\n"
      "story colours: White on RED\r\n"
      "ask: Give me a noun...\r\n"
      "ask: or two\r\n"
      "words: noun\r\n"
      "ask: A number...\r\n"
      "number: count\r\n"
      "story:\r\n"
      "A {noun} {{braces}}.\r\n"
      "---\r\n"
      "|{count}\r\n");
  // GoogleTest builds the streamed message only when the assertion fails, so front() is not
  // reached for an empty list.
  ASSERT_TRUE(file.problems.empty()) << text_file::FormatProblem("f", file.problems.front());
  // The file is UTF-8, but the script holds bytes of the screen's code page: the two bytes C3 A9
  // of the accented e become the single byte 82.
  EXPECT_EQ(file.title, "Tiny \x82t\x82");  // code page 437 bytes
  EXPECT_EQ(CheckScript(file.script), std::vector<std::string>{});
  // FindSlot gives an optional, so it is asserted before the dereference that follows. The slot's
  // type comes from the setting: a name under "number:" is an Integer, one under "words:" a Text.
  ASSERT_TRUE(FindSlot(file.script, "count").has_value());
  EXPECT_EQ(FindSlot(file.script, "count")->type, ValueKind::Integer);
  EXPECT_EQ(FindSlot(file.script, "noun")->type, ValueKind::Text);

  const std::vector<std::string> shape = ScriptShape(file.script);
  // The first group shares its screen with the title and does not clear; the second does. Colours
  // resolve to numbers, so light green on 5 gives 10 5 and White on RED gives 15 4. Each page ends
  // with an empty line, an Enter prompt and a clear. After the last page the colours go back to 7
  // 0 before the closing prompt, and "end" is the final step.
  EXPECT_EQ(shape, (std::vector<std::string>{
                       "width 40",
                       "color 10 5",
                       "clear",
                       "print Tiny \x82t\x82",
                       "print ",
                       "group / Give me a noun... / or two ? noun",
                       "group clears / A number... ? count",
                       "clear",
                       "width 80",
                       "color 15 4",
                       "beep",
                       "enter Please press Enter for the story to begin",
                       "clear",
                       "line [A ] {noun}[ ] [{braces}.]",
                       "line []",
                       "enter Press Enter to continue",
                       "clear",
                       "line {count}",
                       "line []",
                       "color 7 0",
                       "enter Press Enter to return to Menu...",
                       "clear",
                       "end",
                   }));
  EXPECT_EQ(StoryPages(file.script).size(), 2u);
}

// The settings and story lines that say how the five games differ from the frame above: the
// order of the opening and transition steps, the empty lines after the title, blanks kept by
// quotes, an entry typed on its prompt's row, groups that clear or not, words asked for and
// not used, marks and empty items in kept lines, and steps of their own in the story.
TEST(StoryFile, SaysEveryStepOfTheFrameWhereAGameNeedsIt) {
  // Setup and transition steps are taken in the order written, and a repeated step is kept:
  // "clear, width, colors, clear" clears twice. "bell" becomes a beep and "title lines: 3" three
  // empty prints. A background given as the number 8 is accepted, although a bright one given by
  // name is refused.
  const StoryFile file = ParseStoryFile(
      "title: \" HELP\"\n"
      "title lines: 3\n"
      "colors: light grey on black\n"
      "story colors: cyan on 8\n"
      "setup: clear, width, colors, clear\n"
      "transition: colors, clear, width, bell\n"
      "begin prompt: Press Enter for the fun-part...\n"
      "ask: Name of person present\n"
      "entry prompt: \"in the room... \"\n"
      "clear screen: yes\n"
      "word: person\n"
      "ask:\n"
      "ask: \"Give me a measurement \"\n"
      "clear screen: no\n"
      "words: measure liquid\n"
      "unused: liquid\n"
      "story:\n"
      "|\n"
      "{colors: dark grey on green}\n"
      "{clear screen}\n"
      "|By {person}{|}{\"\"}\n"
      "|\n"
      "{press enter}\n"
      "|{\"\"}{measure} \n");
  ASSERT_TRUE(file.problems.empty()) << text_file::FormatProblem("f", file.problems.front());
  // The quotes hold a blank, so they are taken off and the blank in front stays part of the title.
  EXPECT_EQ(file.title, " HELP");
  EXPECT_EQ(CheckScript(file.script), std::vector<std::string>{});
  // The clears are the reverse of the defaults in the test above: the first group clears because
  // it says yes, the second does not because it says no. The bare "ask:" gives an empty prompt
  // line, seen as two slashes with nothing between them. liquid is still read, although the story
  // does not use it. {press enter} gives an empty line and the prompt, and the blank after
  // {measure} survives as an item.
  EXPECT_EQ(ScriptShape(file.script),
            (std::vector<std::string>{
                "clear",
                "width 40",
                "color 7 0",
                "clear",
                "print  HELP",
                "print ",
                "print ",
                "print ",
                "group clears / Name of person present \"in the room... \"person",
                "group /  / Give me a measurement  ? measure ? liquid",
                "color 3 8",
                "clear",
                "width 80",
                "beep",
                "enter Press Enter for the fun-part...",
                "clear",
                "line []",
                "color 8 2",
                "clear",
                "line [By ] {person} | []",
                "line []",
                "enter Press Enter to continue",
                "line [] {measure} [ ]",
                "line []",
                "color 7 0",
                "enter Press Enter to return to Menu...",
                "clear",
                "end",
            }));
  // The Enter prompt inside the page goes on below it: no clear after it.
  EXPECT_EQ(StoryPages(file.script).size(), 2u);
}

// What files meant before these settings, they still mean: quotes without a blank inside them
// are part of the text, a bright background by name is refused, a step written inside a line
// of text is a word the story does not ask for.
TEST(StoryFile, QuotesAndBracesKeepTheirOldMeaningWhereTheyHadOne) {
  // Neither pair of quotes has a blank inside, so both stay as characters of the title and the
  // prompt. The quotes around {noun} are plain story text.
  const StoryFile quoted =
      ParseStoryFile("title: \"Fridge\"\nask: \"Give\"\nwords: noun\nstory:\n|\"{noun}\"\n");
  ASSERT_TRUE(quoted.problems.empty()) << text_file::FormatProblem("f", quoted.problems.front());
  EXPECT_EQ(quoted.title, "\"Fridge\"");
  // TitleOfHeaderLine takes a single line instead of a whole file and has to follow the same quote
  // rule as the parser: "Fridge" keeps its quotes, while " Fridge " loses them and keeps both
  // blanks.
  EXPECT_EQ(TitleOfHeaderLine("title: \"Fridge\"").title, "\"Fridge\"");
  EXPECT_EQ(TitleOfHeaderLine("title: \" Fridge \"").title, " Fridge ");
  const std::vector<std::string> shape = ScriptShape(quoted.script);
  EXPECT_NE(std::find(shape.begin(), shape.end(), "group / \"Give\" ? noun"), shape.end());

  // {clear screen} is a step when it has a line to itself, as in the test above. After {noun} on
  // the same line it is looked up as a word name, which starts at column 9.
  const StoryFile inline_step = ParseStoryFile(kHeader + "{noun} {clear screen}\n");
  ASSERT_FALSE(inline_step.problems.empty());
  EXPECT_EQ(text_file::FormatProblem("t.story", inline_step.problems.front()),
            "t.story:5:9: the story uses {clear screen}, which no \"words:\" or \"numbers:\" "
            "line asks for");
}

// Paragraph text made into items: one per word with its blank, numbers taking the blanks
// written around them.
TEST(StoryFile, ParagraphWordsAreItemsOfTheirOwn) {
  // Blanks at the start and end of the paragraph go, and a run of blanks or a line end counts as
  // one blank, so "Two" keeps one of its three. Blanks next to {n} belong to the number: "then"
  // has none after it, although a line end stands there. Of the two slots written together, only
  // the second has a line end behind it and becomes a SlotAndBlank.
  const StoryFile file = ParseStoryFile(
      "title: T\nask: a\nwords: w\nask: b\nnumbers: n\nstory:\n"
      "  Two   {w}, then\n  {n} more {w}{w}\nand x{n}.  \n");
  ASSERT_TRUE(file.problems.empty()) << file.problems.front().message;
  // A page refers to its lines by pointer, so file has to stay in scope while pages is used.
  const auto pages = StoryPages(file.script);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<StoryItem> expected = {"Two ",
                                           script::Slot("w"),
                                           ", ",
                                           "then",
                                           script::Slot("n"),
                                           "more ",
                                           script::Slot("w"),
                                           script::SlotAndBlank("w"),
                                           "and ",
                                           "x",
                                           script::Slot("n"),
                                           "."};
  EXPECT_EQ(pages[0].lines.front()->items, expected);
}

// A script a file gives, played as the tests play the games.
const StoryScript* played = nullptr;
// Game::run is a plain function pointer, so its lambda cannot capture the script; played carries
// it instead. Only one script can be set at a time, and it has to outlive the play. The script
// entry is null, so this Game is fit only for code that goes through run.
testing::Game FileGame(const StoryScript& script) {
  played = &script;
  return {"story", "STORY", nullptr, [] { RunStory(*played); }};
}

// entries maps word names to what is typed for them; a test needs to name only the words whose
// value matters to it.
std::vector<ScreenShot> PlayFile(const StoryScript& script,
                                 const std::map<std::string, std::string>& entries) {
  return testing::PlayOnScreen(FileGame(script), testing::PlayInput(script, entries));
}

// ADD_FAILURE marks the test as failed but does not leave the function, which has a value to
// return; an ASSERT compiles only in one that returns void. After a failure the test goes on with
// a script that has no steps.
StoryScript Parsed(const std::string& text) {
  StoryFile file = ParseStoryFile(text);
  if (!file.problems.empty()) {
    ADD_FAILURE() << text_file::FormatProblem("story", file.problems.front());
  }
  // A member of a local object is copied on return unless it is moved explicitly.
  return std::move(file.script);
}

TEST(StoryFileScreen, ALongWordMovesToTheNextRow) {
  const StoryScript script =
      Parsed("title: Fit\ncolors: yellow on blue\nask: A word...\nwords: w\nstory:\n" +
             std::string(70, 'a') + " {w} end.\n");
  // "aaa... " takes 71 columns: a word of 8 and its blank still fit. A word of 9 would end at
  // column 80, but it moves on with its blank, as a written word does, so that no row starts
  // with a blank; one of 10 does not fit at all.
  const ScreenShot eight = Closing(PlayFile(script, {{"w", "12345678"}}));
  // Row keeps trailing blanks and Text leaves them out. The row is exactly full: 70 letters, a
  // blank, 8 characters and a blank make 80 columns.
  EXPECT_EQ(eight.Row(1), std::string(70, 'a') + " 12345678 ");
  EXPECT_EQ(eight.Text(2), "end.");
  for (const std::string word : {"123456789", "1234567890"}) {
    const ScreenShot shot = Closing(PlayFile(script, {{"w", word}}));
    EXPECT_EQ(shot.Text(1), std::string(70, 'a')) << word;
    EXPECT_EQ(shot.Text(2), word + " end.") << word;
    // The moved word makes the page two rows long. The empty line that ends a page is row 3, and
    // the closing prompt follows on row 4.
    EXPECT_EQ(shot.Text(3), "") << word;
    EXPECT_EQ(shot.Text(4), "Press Enter to return to Menu...") << word;
    // The high digit is the background and the low one the foreground: blue is 1 and yellow is 14,
    // so the attribute is 1E.
    EXPECT_EQ(shot.Attr(1, 1), 0x1E);  // the input colours stay for the story
  }
  // A written word in the same place moves whole too.
  const ScreenShot written =
      Closing(PlayFile(Parsed("title: Fit\nask: A word...\nwords: w\nstory:\n" +
                              std::string(70, 'a') + " 123456789 end {w}.\n"),
                       {{"w", "x"}}));
  // Here 123456789 is story text; x is typed only because a word asked for has to be used
  // somewhere.
  EXPECT_EQ(written.Text(1), std::string(70, 'a'));
  EXPECT_EQ(written.Text(2), "123456789 end x.");
}

TEST(StoryFileScreen, InputScreensHaveTheTitleAndOneGroupEach) {
  const StoryScript script = Parsed(
      "title: Two Groups\ncolors: 0 on 7\nask: First...\nwords: a b\nask: Then a number...\n"
      "number: n\nstory:\n{a}{b}{n}\n");
  // The map is empty because this test looks at the input screens, where the typed values do not
  // matter. The first shot already shows the title, its empty row, the prompt and the question
  // mark.
  const auto shots = PlayFile(script, {});
  EXPECT_EQ(shots.front().width, 40);
  EXPECT_EQ(shots.front().Text(1), "Two Groups");
  EXPECT_EQ(shots.front().Text(2), "");
  EXPECT_EQ(shots.front().Text(3), "First...");
  EXPECT_EQ(shots.front().Text(4), "?");
  EXPECT_EQ(shots.front().Attr(1, 1), 0x70);
  // The second group has a screen of its own, cleared.
  const auto second = std::find_if(shots.begin(), shots.end(), [](const ScreenShot& shot) {
    // The title is not repeated after the clear, so the second prompt is the first row of its
    // screen. That tells it apart from the screen of the first group, which has the title there.
    return shot.Text(1) == "Then a number...";
  });
  ASSERT_NE(second, shots.end());
  EXPECT_EQ(second->Text(2), "?");
  // Row 3 held "First..." on the screen before, so it is empty only if the second group cleared.
  EXPECT_EQ(second->Text(3), "");
}

// A story file written as motorad is, its lines kept: the same story page as the game.
std::string MotoradAsFile() {
  // The page is compared with the game's row by row, so each blank, comma and empty row counts,
  // down to the blank after "engine,". The | that starts a kept line is not shown. The line about
  // the interior has 87 characters even before its five words are filled in, so it runs over the
  // 80 columns and its wrapping is compared as well.
  return "title: Car for Sale\n"
         "colors: light green on magenta\n"
         "ask: Give me 10 adjectives...\n"
         "words: adjective1 adjective2 adjective3 adjective4 adjective5\n"
         "words: adjective6 adjective7 adjective8 adjective9 adjective10\n"
         "ask: Give me 4 verbs...\nwords: verb1 verb2 verb3 verb4\n"
         "ask: Give me 6 numbers (1 to 500)...\n"
         "numbers: number1 number2 number3 number4 number5 number6\n"
         "ask: Give me 3 nouns...\nwords: noun1 noun2 noun3\n"
         "ask: Give me 4 colors...\nwords: color1 color2 color3 color4\n"
         "ask: Give me a substance...\nword: substance\n"
         "ask: Give me a year...\nnumber: year\n"
         "story:\n"
         "|Automobile for Sale\n|\n|\n"
         "|For Sale, {year} Studebaker.\n|\n|\n"
         "|This automobile is in {adjective1} condition. I am the original owner,\n"
         "|and have had it for {number1} years. It is {color1} and {color2} with {color3} trim. "
         "The interior is {color4} and the upholstery\n"
         "|is made of {adjective2} {substance}.\n|\n"
         "|The car has had the {noun1} changed every {number2} miles, by a\n"
         "|{adjective3} {noun2}. It has only been in {adjective4} accidents {number3} times.\n|\n"
         "|Options on this car include a {adjective5} radio, {adjective6} wheels, a factory-\n"
         "|installed {verb1} control. It also sports a V -{number4} engine, \n"
         "|a {number5}- speed transmission, and {adjective7} brakes.\n|\n"
         "|The only reason I'm selling the car is that I'm going to {verb2} \n"
         "|{noun3} next year, and so would only be able to {verb3} it about \n"
         "|once every {number6} days.\n|\n"
         "|So, if you're interested in a {adjective8} machine, that's really {adjective9} and "
         "{adjective10} don't {verb4} this opportunity!.\n"
         "|\n";  // the empty row every story gives after a page makes the game's last one
}

TEST(StoryFileScreen, AFileWrittenAsMotoradLaysOutItsPageAsTheGame) {
  const StoryScript script = Parsed(MotoradAsFile());
  // The first set has ordinary words and a negative year. The second has words of 23, 30 and 40
  // characters, which push the text after them along, and a five-digit number. Each map goes to
  // the game and to the file alike, so the word names in MotoradAsFile have to be the game's own.
  for (const std::map<std::string, std::string>& entries :
       std::vector<std::map<std::string, std::string>>{
           {{"number1", "5"},
            {"color1", "red"},
            {"color2", "blue"},
            {"color3", "green"},
            {"color4", "white"},
            {"adjective8", "fast"},
            {"adjective9", "cheap"},
            {"adjective10", "rare"},
            {"verb4", "miss"},
            {"year", "-1957"}},
           {{"adjective1", std::string(23, 'x')},
            {"verb2", std::string(30, 'v')},
            {"number4", "32767"},
            {"color2", std::string(40, 'c')}},
       }) {
    const ScreenShot game = Closing(testing::PlayGame("motorad", entries));
    const ScreenShot file = Closing(PlayFile(script, entries));
    // rows and attrs are compared apart, so a page with the right text in the wrong colours fails
    // too.
    EXPECT_EQ(file.rows, game.rows);
    EXPECT_EQ(file.attrs, game.attrs);
  }
}

// Binary mode keeps carriage returns and other bytes as they are in the file, which the
// byte-for-byte comparison below needs. A file that cannot be opened gives an empty string, not an
// error, so the caller has to notice it.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::filesystem::path> ShippedStories() {
  std::vector<std::filesystem::path> files;
  // The directory comes from the build as a macro. Its subdirectories are not searched, and a
  // directory that does not exist ends the test with an exception.
  for (const auto& entry : std::filesystem::directory_iterator(WORDGAMES_STORY_FILES_DIR)) {
    if (entry.path().extension() == ".story") files.push_back(entry.path());
  }
  // directory_iterator promises no order; sorting makes the stories run in the same order on each
  // machine.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ShippedStories, AtLeastThreeCheckCleanAndPlayToTheirEnd) {
  const auto files = ShippedStories();
  // Without a lower limit, an empty or wrong directory would leave the loop below with nothing to
  // do and the test would pass.
  ASSERT_GE(files.size(), 3u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    const StoryFile file = ParseStoryFile(Contents(path));
    ASSERT_TRUE(file.problems.empty())
        << text_file::FormatProblem(path.string(), file.problems.front());
    EXPECT_TRUE(CheckScript(file.script).empty());
    // Long entries everywhere: no row of the story is wider than the screen, and the game
    // still comes to its closing prompt.
    std::map<std::string, std::string> entries;
    for (const WordSlot& slot : SlotTable(file.script)) {
      // kReply belongs to the Enter prompts and is not a word of the story, so it gets no entry.
      if (slot.name != kReply) {
        // -32768 is the longest a 16-bit integer can be, six characters. The 25 @ signs serve as a
        // marker to look for on the screen afterwards, so the last page of a shipped story must
        // not have an @ of its own.
        entries[slot.name] = slot.type == ValueKind::Integer ? "-32768" : std::string(25, '@');
      }
    }
    const ScreenShot closing = Closing(PlayFile(file.script, entries));
    EXPECT_EQ(closing.width, 80);
    // The fit rule moves a word that does not fit to the next row: no entry is cut in two.
    std::size_t entry_characters = 0;
    for (int row = 1; row <= 24; ++row) {
      const std::string& text = closing.Row(row);
      // Walks the runs of @ in one row: at is the start of a run, end the place just after it, and
      // the next search starts from end. A row without an @ skips the loop.
      for (std::size_t at = text.find('@'); at != std::string::npos;) {
        // For a run that reaches the end of the row, find_first_not_of gives npos; min turns that
        // into the row's length.
        const std::size_t end = std::min(text.find_first_not_of('@', at), text.size());
        // Entries that touch make one longer run, so a length of 25, 50 or 75 is fine. An entry
        // cut in two would leave, say, 10 characters on one row and 15 on the next, and neither
        // divides by 25.
        EXPECT_EQ((end - at) % 25, 0u) << "an entry cut on row " << row << ": " << text;
        entry_characters += end - at;
        at = text.find('@', end);
      }
    }
    // The check above says nothing when no @ is found, so this makes sure that it had something to
    // measure.
    EXPECT_GT(entry_characters, 0u) << "the last page shows no entry";
  }
}

// The story games of games.list carry their files byte for byte, and each file checks clean,
// with its words used as it says: none unused by mistake.
TEST(GameStories, TheProgramsCarryTheirFilesByteForByte) {
  int story_games = 0;
  for (std::size_t game = 0; game < games::kGames.size(); ++game) {
    const games::ListedGame& listed = games::kGames[game];
    // The same ending selects the games of Games(), so both look at the same entries of the list.
    if (!listed.file.ends_with(".story")) continue;
    ++story_games;
    const std::string name(listed.name);
    SCOPED_TRACE(name);
    const std::string written =
        Contents(std::filesystem::path(WORDGAMES_SOURCE_DIR) / std::string(listed.file));
    // Contents gives an empty string for a file it cannot read; stopping here tells that apart
    // from a program that carries different bytes.
    ASSERT_FALSE(written.empty());
    // FileOf takes the position in the whole of kGames, so game counts the skipped entries too,
    // unlike story_games.
    const std::string_view bytes = games::FileOf(game);
    EXPECT_EQ(bytes, written);
    const StoryFile file = ParseStoryFile(bytes);
    EXPECT_TRUE(file.problems.empty()) << text_file::FormatProblem(name, file.problems.front());
    EXPECT_TRUE(CheckScript(file.script).empty());
  }
  // Fails when the list has no story file, where the loop alone would pass without a check.
  EXPECT_GT(story_games, 0);
}

}  // namespace
}  // namespace stories
