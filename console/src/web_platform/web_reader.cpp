// The page's screen reader side: each event of ReaderObserver becomes a call of the page's
// Module.wordgames* function of the same meaning (web/site/reader.js defines them):
//   wordgamesPrinted(bytes)                      printed text, code page 437, "\r\n" line ends
//   wordgamesAsking(promptBytes, number)         a line input begins
//   wordgamesEditing(editing, lineBytes, cursor, insert)   at each key wait
//   wordgamesMenu(highlightedBytes, message)     the menu's bar (code page 437) and message (text)
//   wordgamesRefused()                           the bell of a refused key
#include "web_platform/web_reader.hpp"

#include <emscripten.h>

#include <string_view>

// JavaScript, which the formatter would take for C++:
// clang-format off
EM_JS(void, wordgames_page_printed, (const char* bytes, int length), {
  if (Module.wordgamesPrinted) Module.wordgamesPrinted(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, wordgames_page_asking, (const char* bytes, int length, int number), {
  if (Module.wordgamesAsking) Module.wordgamesAsking(HEAPU8.slice(bytes, bytes + length), number !== 0);
});
EM_JS(void, wordgames_page_editing, (int editing, const char* bytes, int length, int cursor,
                                     int insert), {
  if (Module.wordgamesEditing) {
    Module.wordgamesEditing(editing !== 0, HEAPU8.slice(bytes, bytes + length), cursor, insert !== 0);
  }
});
EM_JS(void, wordgames_page_menu, (const char* entry, int entry_length, const char* message,
                                  int message_length), {
  if (Module.wordgamesMenu) {
    Module.wordgamesMenu(HEAPU8.slice(entry, entry + entry_length),
                         UTF8ToString(message, message_length));
  }
});
EM_JS(void, wordgames_page_refused, (), {
  if (Module.wordgamesRefused) Module.wordgamesRefused();
});
// clang-format on

namespace console {
namespace {

int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

class Reader final : public ReaderObserver {
 public:
  void Printed(std::string_view bytes) override {
    wordgames_page_printed(bytes.data(), Length(bytes));
  }
  void Asking(std::string_view prompt, bool number) override {
    wordgames_page_asking(prompt.data(), Length(prompt), number ? 1 : 0);
  }
  void KeyWait(const KeyWaitLine& line) override {
    wordgames_page_editing(line.editing ? 1 : 0, line.line.data(), Length(line.line),
                           static_cast<int>(line.cursor), line.insert ? 1 : 0);
  }
  void Menu(std::string_view highlighted, std::string_view message) override {
    wordgames_page_menu(highlighted.data(), Length(highlighted), message.data(), Length(message));
  }
  void KeyRefused() override { wordgames_page_refused(); }
};

}  // namespace

ReaderObserver& PageReader() {
  static Reader reader;
  return reader;
}

}  // namespace console
