/*
 * Gathers the story lines between Enter prompts into pages of pointers, which hold only while the
 * script's steps stay alive and in place.
 */
#include "stories/story_pages.hpp"

namespace stories {

std::vector<StoryPage> StoryPages(const StoryScript& script) {
  std::vector<StoryPage> pages;
  StoryPage page;
  for (const Step& step : script.steps) {
    if (const auto* line = std::get_if<StoryLine>(&step.action)) {
      page.lines.push_back(line);
    } else if (const auto* read = std::get_if<Read>(&step.action);
               read != nullptr && read->slot.name == kReply) {
      // Two prompts with no story line between them make no empty page.
      if (!page.lines.empty()) pages.push_back(std::move(page));
      page = {};
    }
  }
  if (!page.lines.empty()) pages.push_back(std::move(page));
  return pages;
}

}  // namespace stories
