/*
 * Connects the story runner to the real console: each StoryConsole call goes to the console
 * function that does the work. The object keeps no state of its own, so everything set through it
 * lives in the console.
 */
#include "stories/story_console.hpp"

#include <memory>

namespace stories {
namespace {

class ProgramStoryConsole final : public StoryConsole {
 public:
  // The console:: qualifier is needed in these methods: an unqualified call would find the member
  // of the same name and not the console function.
  void StatementHook(unsigned line) override { console::StatementHook(line); }
  void SetWidth(int columns) override { console::SetWidth(columns); }
  void SetColor(int foreground, int background) override {
    console::SetColor(foreground, background);
  }
  void ClearScreen() override { console::ClearScreen(); }
  void PrintText(std::string_view text, console::PrintEnd end) override {
    console::PrintText(text, end);
  }
  void PrintNumber(std::int16_t value, console::PrintEnd end) override {
    console::PrintNumber(value, end);
  }
  void Beep() override { console::Beep(); }
  void ReadText(std::string_view prompt, console::InputOptions options,
                std::string& value) override {
    console::LineInput(prompt, options, {console::InputField(value)});
  }
  void ReadInteger(std::string_view prompt, console::InputOptions options,
                   std::int16_t& value) override {
    // Same call as in ReadText; the type of `value` makes this a 16-bit integer field.
    console::LineInput(prompt, options, {console::InputField(value)});
  }
  void EndProgram() override { console::EndProgram(); }
};

}  // namespace

std::unique_ptr<StoryConsole> MakeProgramConsole() {
  return std::make_unique<ProgramStoryConsole>();
}

}  // namespace stories
