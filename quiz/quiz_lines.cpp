// The lines of a quiz's sections: lines of text (|...) and steps ({...}), each step read by the
// entry of its name in one table.

#include <algorithm>
#include <array>

#include "quiz_reader.hpp"
#include "text_file/colours.hpp"
#include "text_file/kept_width.hpp"
#include "text_file/nearest_name.hpp"

namespace quiz {
namespace {

using text_file::Key;
using text_file::QuotedSource;
using text_file::TrimEnd;

// In the manual's order: a misspelt name is offered the first of the nearest.
constexpr std::array<Reader::StepEntry, 7> kSteps = {{
    {"ask name", true, "{ask name: \"...\"}", &Reader::AskNameStep},
    {"press enter", true, "{press enter: \"...\"}", &Reader::PressEnterStep},
    {"clear screen", false, "{clear screen}", &Reader::ClearStep},
    {"colors", true, "{colors: ...}", &Reader::ColorsStep},
    {"colours", true, "{colours: ...}", &Reader::ColorsStep},
    {"width", true, "{width: 40}", &Reader::WidthStep},
    {"|", false, "{|}", &Reader::PollStep},
}};

// The items of a line of text as they are read: literals, the player's name and the ends
// that {>} gives them.
class PrintItems {
 public:
  // Gathers characters into one item until a name, a {>} or the end of the line flushes them, so
  // "|Hi {name}" becomes the text "Hi " and then the name.
  void Literal(char c) {
    literal_ += c;
    pending_ = true;
  }
  void Name() {
    // The text gathered so far must go out first to keep the order of the line; Adjacent joins the
    // name directly to it.
    if (!literal_.empty()) Flush(console::Adjacent);
    items_.emplace_back(
        std::in_place_type<console::PrintVariableOperation>,
        console::PrintVariableOperation{std::string(kNameVariable.name), console::Adjacent});
    pending_ = true;
  }
  // Ends the item before with `end`: the literal being gathered, or the last item.
  void EndItem(console::PrintEnd end) {
    // With nothing pending, as for a {>} at the start of the line or right after another, an empty
    // text is added to carry the end. "|{>}x" thus gives "" ending in NextZone, then "x" ending
    // the line.
    if (!literal_.empty() || !pending_) {
      Flush(end);
    } else if (auto* print = std::get_if<console::PrintTextOperation>(&items_.back())) {
      print->end = end;
    } else {
      std::get<console::PrintVariableOperation>(items_.back()).end = end;
    }
    pending_ = false;
  }
  // Closes the line and hands over its items. A bare "|" gives one empty text with EndLine, an
  // empty line on the screen. After a final {>} nothing is pending, so the last item keeps
  // NextZone and no line end is added. The items are moved out, so this is called once per line.
  std::vector<console::Operation> Take() {
    if (!literal_.empty() || items_.empty()) {
      Flush(console::EndLine);
    } else if (pending_) {
      EndItem(console::EndLine);
    }
    return std::move(items_);
  }

 private:
  void Flush(console::PrintEnd end) {
    items_.emplace_back(std::in_place_type<console::PrintTextOperation>,
                        console::PrintTextOperation{std::move(literal_), end});
    // A moved-from string has an unspecified value; clearing it makes the next item start empty
    // and keeps the empty() tests above right.
    literal_.clear();
  }

  std::vector<console::Operation> items_;
  std::string literal_;
  bool pending_ = false;  // an item is being gathered since the last {>}
};

}  // namespace

// Sorts a line of a section by its character at `start`: after | comes text, otherwise a step in
// braces. The checks run from the general to the particular, and each one that fails reports one
// problem and ends the line.
void Reader::QuizLine(const TextLine& line, std::size_t start) {
  if (section_ == Section::None) {
    Problem(line.number, start,
            "a line of text outside the opening, the right and wrong answers and the ending; "
            "an \"opening:\", \"right:\", \"wrong:\" or \"ending:\" line comes first");
    return;
  }
  const std::string_view text = line.bytes;
  if (const std::size_t tab = text.find('\t', start); tab != std::string_view::npos) {
    Problem(line.number, tab, "a tab in a line; write blanks instead");
    return;
  }
  if (text[start] == '|') {
    PrintLine(line, start + 1);
    return;
  }
  // Blanks after the closing brace are allowed, so they come off before the brace is required to
  // be the last character.
  const std::string_view trimmed = TrimEnd(text.substr(start));
  if (trimmed.find('}') == std::string_view::npos) {
    UnclosedStep(line, start);
    return;
  }
  // The first } must also be the last character. This refuses "{clear screen} x" and "{clear
  // screen}{|}", and also a prompt with a } inside its quotes.
  if (trimmed.back() != '}' || trimmed.find('}') != trimmed.size() - 1) {
    Problem(line.number, start,
            "a step stands alone on its line, in braces: {clear screen}, {colors: ...}, "
            "{width: 40}, {ask name: \"...\"}, {press enter: \"...\"} or {|}; a line of text "
            "starts with |");
    return;
  }
  StepLine(line, start, trimmed.substr(1, trimmed.size() - 2));
}

void Reader::UnclosedStep(const TextLine& line, std::size_t start) {
  Problem(line.number, start, "a \"{\" that is not closed on its line; a step ends with }");
  // The name it would ask for counts as asked, so that its uses tell nothing more.
  const std::string_view inner = std::string_view(line.bytes).substr(start + 1);
  // Without a colon, find gives npos and the whole rest of the line is taken as the name. An
  // earlier place where the name was asked for is kept.
  if (Key(inner.substr(0, inner.find(':'))) == "ask name" && name_line_ == 0) {
    name_line_ = line.number;
  }
}

// Reads the text from `from`, just after the |, into one Print statement. Most problems only clear
// `good` and let the loop go on, so that one pass tells every such problem of the line; a brace
// left open ends the reading, since what follows it has no clear meaning.
void Reader::PrintLine(const TextLine& line, std::size_t from) {
  const std::string_view text = line.bytes;
  PrintItems items;
  bool good = true;
  text_file::KeptWidth width(width_);
  for (std::size_t at = from; at < text.size(); ++at) {
    const char c = text[at];
    // Doubled braces are tested before single ones, so "{{name}}" prints {name} as text. The pair
    // counts as one column, and the extra ++at steps over its second brace.
    if ((c == '{' || c == '}') && at + 1 < text.size() && text[at + 1] == c) {
      items.Literal(c);
      width.Add(c, at);
      ++at;
    } else if (c == '}') {
      Problem(line.number, at, "a \"}\" without \"{\"; write }} for a brace in the text");
      good = false;
      continue;
    } else if (c != '{') {
      items.Literal(c);
      // The width counts literal characters alone; the length of the player's name is not known
      // here, and {>} adds nothing.
      width.Add(c, at);
    } else if (const std::size_t close = text.find_first_of("{}", at + 1);
               close == std::string_view::npos || text[close] == '{') {
      Problem(line.number, at, "a \"{\" that is not closed on its line; write {{ for a brace");
      return;
    } else {
      // `close` is the index of the }, so the text between the braces is close - at - 1 characters
      // long: for "{name}" at 0, close is 5 and the length 4.
      const std::string inner = Key(text.substr(at + 1, close - at - 1));
      if (inner == ">") {
        items.EndItem(console::NextZone);
      } else if (inner == "name") {
        if (name_line_ == 0) {
          Problem(line.number, at,
                  "{name} before the name is asked for; an {ask name: \"...\"} step in the "
                  "opening comes first");
          good = false;
        }
        items.Name();
      } else {
        Problem(line.number, at,
                "{" + QuotedSource(line.SourceOf(at + 1, close)) +
                    "} is not known in a line of text; {name} is the player's name and {>} goes "
                    "on in the next print zone");
        good = false;
      }
      // The loop's own ++at then moves on to the character after the closing brace.
      at = close;
      continue;
    }
  }
  width.Warn(line.number, warnings_);
  // A line with a problem adds no statement. Target() has a section to give, because QuizLine
  // turns away lines outside of one.
  if (good) Target().push_back(Print(items.Take(), line.number));
}

// `inner` is what stands between the braces, so its index 0 is start + 1 in the line. The places
// kept in the Step are indexes into the whole line, as problems need them.
void Reader::StepLine(const TextLine& line, std::size_t start, std::string_view inner) {
  const std::size_t colon = inner.find(':');
  const std::string key = Key(inner.substr(0, colon));
  const bool has_value = colon != std::string_view::npos;
  // Name and form must both match: "{width}" and "{clear screen: x}" find no entry and go on to
  // UnknownStep.
  const auto entry = std::find_if(kSteps.begin(), kSteps.end(), [&](const StepEntry& e) {
    return e.key == key && e.takes_value == has_value;
  });
  if (entry == kSteps.end()) {
    UnknownStep(line, start, inner, key);
    return;
  }
  // For "{width: 40}" at start 0 the colon is at 5 in `inner`, so value_at is 7, just after the
  // colon, and end is 10, the closing brace.
  Step step{start, start + 1 + (has_value ? colon + 1 : 0), start + 1 + inner.size(), {}};
  if (has_value) {
    step.value = text_file::ValueOf(line.bytes, step.value_at, step.end);
    // Told, and read on as written, so that nothing follows from it.
    text_file::UnclosedQuote(line, step.value, problems_);
    // A prompt of a step is written in double quotes, which always come off.
    std::string_view& value = step.value.text;
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    // `value` refers into `step`, so the reader sees the prompt without quotes, and moving `from`
    // keeps its place on the first character.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
      ++step.value.from;
    }
  }
  (this->*entry->read)(line, step);
}

void Reader::UnknownStep(const TextLine& line, std::size_t start, std::string_view inner,
                         const std::string& key) {
  const std::string written = QuotedSource(line.SourceOf(start + 1, start + 1 + inner.size()));
  if (const auto nearest = text_file::NearestName(key, text_file::KeysOf(kSteps))) {
    // The nearest name comes from the table's own keys, so this search finds its entry; the entry
    // supplies the full form to show.
    const auto entry = std::find_if(kSteps.begin(), kSteps.end(),
                                    [&](const StepEntry& e) { return e.key == *nearest; });
    Problem(line.number, start,
            "unknown step {" + written + "}; did you mean " + std::string(entry->shown) + "?");
    return;
  }
  Problem(line.number, start,
          "unknown step {" + written +
              "}; the steps are {clear screen}, {colors: ...}, {width: 40}, {ask name: "
              "\"...\"}, {press enter: \"...\"} and {|}");
}

void Reader::ClearStep(const TextLine& line, const Step&) {
  Target().push_back(ClearScreen(line.number));
}

void Reader::PollStep(const TextLine& line, const Step&) {
  Target().push_back(Poll(line.number));
}

void Reader::ColorsStep(const TextLine& line, const Step& step) {
  // Reads the value again from the line, since ReadColors works on places in the line and not on
  // the text StepLine has taken out of its quotes.
  const auto value = text_file::PlainValueOf(line.bytes, step.value_at, step.end);
  if (const auto colors = text_file::ReadColors(line, value.from, step.end, problems_)) {
    Target().push_back(SetColor(colors->foreground, colors->background, line.number));
  }
}

void Reader::WidthStep(const TextLine& line, const Step& step) {
  // Compared as text, so another spelling of the number, such as 040, is refused.
  const std::string columns = Key(step.value.text);
  if (columns != "40" && columns != "80") {
    Problem(line.number, step.value.from, "the width is 40 or 80 columns");
    return;
  }
  // Lines of text further down the file are measured against this width, in later sections too,
  // until another width step.
  width_ = columns == "40" ? 40 : 80;
  Target().push_back(SetWidth(static_cast<int>(width_), line.number));
}

void Reader::AskNameStep(const TextLine& line, const Step& step) {
  if (section_ != Section::Opening || name_line_ != 0) {
    Problem(line.number, step.start, "the name is asked for once, in the opening");
    return;
  }
  // From here on {name} is accepted in lines of text, and a second {ask name: ...} is refused.
  name_line_ = line.number;
  Target().push_back(Read(step.value.text, console::NoQuestionMark, kNameVariable, line.number));
}

void Reader::PressEnterStep(const TextLine& line, const Step& step) {
  // Quotes with nothing between them arrive here as an empty text too.
  if (step.value.text.empty()) {
    Problem(line.number, step.value.from, "the prompt is empty");
    return;
  }
  Target().push_back(Read(step.value.text, console::NoQuestionMark, kReplyVariable, line.number));
}

}  // namespace quiz
