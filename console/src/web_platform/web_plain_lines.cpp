// The plain page's side of the module: lines typed in the page in, printed lines out. The page
// defines Module.wordgamesPlainText(bytes) (the printed bytes), Module.wordgamesLineWait() (the
// program waits for a line) and calls wordgames_line_character for each typed character.
#include "web_platform/web_plain_lines.hpp"

#include <emscripten.h>

#include <cstdlib>

#include "console/cp437.hpp"

// JavaScript, which the formatter would take for C++:
// clang-format off
EM_JS(void, wordgames_page_plain_text, (const char* bytes, int length), {
  if (Module.wordgamesPlainText) Module.wordgamesPlainText(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, wordgames_page_line_wait, (), {
  if (Module.wordgamesLineWait) Module.wordgamesLineWait();
});
EM_JS(void, wordgames_page_line_bell, (), {
  if (Module.wordgamesBell) Module.wordgamesBell();
});
// clang-format on

namespace console {
namespace {

PageLines* page_lines = nullptr;

}  // namespace

std::optional<std::uint8_t> PageLines::ReadByte() {
  if (bytes_.empty()) return std::nullopt;
  const std::uint8_t byte = bytes_.front();
  bytes_.pop_front();
  return byte;
}

bool PageLines::WaitForByte(int) {
  if (!bytes_.empty()) return true;
  wordgames_page_line_wait();
  wakeup_.WaitFor([this] { return !bytes_.empty() || requests_.AnyPending(); });
  return !bytes_.empty();
}

void PageLines::Take(char32_t character) {
  if (character == 10) {
    bytes_.push_back(10);
  } else if (const auto code = Cp437FromCodePoint(character); code && *code >= 0x20) {
    bytes_.push_back(*code);
  } else {
    wordgames_page_line_bell();
    return;
  }
  wakeup_.Notify();
}

void PageLineOutput::Write(std::string_view bytes) {
  wordgames_page_plain_text(bytes.data(), static_cast<int>(bytes.size()));
}

bool PlainPageRequested() {
  const char* plain = std::getenv("WORDGAMES_PLAIN");
  return plain != nullptr && std::string_view(plain) == "1";
}

PageLines& ThePageLines(Wakeup& wakeup, KeyRequests& requests) {
  static PageLines lines(wakeup, requests);
  page_lines = &lines;
  return lines;
}

}  // namespace console

// Called by the page for each character of a typed line, never while the flow runs.
extern "C" EMSCRIPTEN_KEEPALIVE void wordgames_line_character(std::uint32_t character) {
  if (console::page_lines != nullptr) console::page_lines->Take(static_cast<char32_t>(character));
}
