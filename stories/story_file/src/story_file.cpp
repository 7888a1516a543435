/*
 * Turns the bytes of a story file into a script, or into the problems that prevent one. A Parser
 * serves a single run: header lines go to HeaderLine until one sets story_line_, later lines go to
 * StoryTextLine, and the checks of the whole come before any steps are built. ParseStoryFile runs
 * twice, so building starts only from a file that has checked.
 */
#include "stories/story_file.hpp"

#include "story_parser.hpp"

namespace stories {

StoryFile Parser::Run() {
  StoryFile file;
  if (auto too_large = text_file::TooLarge(bytes_, "a story")) {
    file.problems.push_back(std::move(*too_large));
    return file;
  }
  text_file::TextLines lines(bytes_, problems_);
  TextLine line;
  unsigned last_line = 1;
  while (lines.Next(line)) {
    last_line = line.number;
    if (story_line_ == 0) {
      HeaderLine(line);
      if (story_line_ != 0) pages_.push_back(Page{});
    } else {
      StoryTextLine(line);
    }
  }
  // The end of the file closes the last page; without a "story:" line there is no page to close.
  if (story_line_ != 0) EndPage(story_line_);
  CheckWhole(last_line);

  file.title = title_;
  if (build_ && problems_.Empty()) BuildSteps(last_line);
  file.script = std::move(script_);
  file.problems = problems_.Take();
  file.warnings = warnings_.Take();
  return file;
}

StoryFile ParseStoryFile(std::string_view bytes) {
  StoryFile checked = Parser(bytes, false).Run();
  if (!checked.problems.empty()) return checked;
  return Parser(bytes, true).Run();
}

StoryFile CheckStoryFile(std::string_view bytes) {
  return Parser(bytes, false).Run();
}

HeaderLineTitle TitleOfHeaderLine(std::string_view bytes) {
  using text_file::Key;
  using text_file::SkipBlanks;
  HeaderLineTitle result;
  // The setting's name is ASCII: it is found in the bytes as written, and only a title's
  // value is decoded, so that comments and other settings cost a glance.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t start = SkipBlanks(bytes, 0);
  const std::size_t colon = bytes.find(':', start);
  if (start == bytes.size() || bytes[start] == '#' || colon == std::string_view::npos) {
    return result;
  }
  const std::string key = Key(bytes.substr(start, colon - start));
  if (key == "story") result.kind = HeaderLineTitle::Kind::Story;
  if (key != "title") return result;
  result.kind = HeaderLineTitle::Kind::Title;
  // Problems met while decoding are dropped, as the result has no place for them.
  text_file::ProblemList ignored;
  TextLine line;
  text_file::TextLines lines(bytes.substr(colon + 1), ignored);
  if (!lines.Next(line)) return result;
  const std::string_view value = text_file::ValueOf(line.bytes, 0).text;
  // A title with a tab is left empty, though the kind still says Title.
  if (value.find('\t') == std::string_view::npos) result.title = value;
  return result;
}

}  // namespace stories
