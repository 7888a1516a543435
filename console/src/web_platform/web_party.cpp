// Playing together from phones: the page learns what a story asks (its groups, the slot of each
// line read, what it prints) and checks a player's word with the console's own conversion
// before typing it in. The page's side is web/site/party/.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/ask_observer.hpp"
#include "console/cp437.hpp"
#include "input/field_conversion.hpp"
#include "screen/text_screen.hpp"

// clang-format off
EM_JS(void, wordgames_page_party_asks, (const char* json), {
  if (Module.wordgamesPartyAsks) Module.wordgamesPartyAsks(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, wordgames_page_party_reading, (const char* name, int kind), {
  if (Module.wordgamesPartyReading) Module.wordgamesPartyReading(UTF8ToString(name), kind);
});
EM_JS(void, wordgames_page_party_printed, (const char* text, int line_ended), {
  if (Module.wordgamesPartyPrinted) Module.wordgamesPartyPrinted(UTF8ToString(text), line_ended);
});
// clang-format on

namespace console {
namespace {

// Code page 437 text as the UTF-8 of its glyphs.
std::string Utf8(std::string_view text) {
  std::string utf8;
  for (const char c : text) utf8 += Cp437Glyph(static_cast<std::uint8_t>(c));
  return utf8;
}

std::string JsonString(std::string_view utf8) {
  std::string json = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + '"';
}

const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Integer:
      return "integer";
    case ValueKind::Real:
      return "real";
    case ValueKind::Text:
      break;
  }
  return "text";
}

class PageAskObserver final : public AskObserver {
 public:
  void Asks(std::span<const AskGroup> groups) override {
    std::string json = "[";
    for (const AskGroup& group : groups) {
      if (json.size() > 1) json += ',';
      json += "{\"prompt\":" + JsonString(Utf8(group.prompt)) +
              ",\"entryPrompt\":" + JsonString(Utf8(group.entry_prompt)) + ",\"slots\":[";
      for (std::size_t i = 0; i < group.slots.size(); ++i) {
        if (i != 0) json += ',';
        json += "{\"name\":" + JsonString(Utf8(group.slots[i].name)) + ",\"kind\":\"" +
                KindName(group.slots[i].kind) + "\"}";
      }
      json += "]}";
    }
    json += ']';
    wordgames_page_party_asks(json.c_str());
  }
  void Reading(const Variable& variable) override {
    wordgames_page_party_reading(Utf8(variable.name).c_str(), static_cast<int>(variable.kind));
  }
  void Printed(std::string_view text, PrintEnd end) override {
    wordgames_page_party_printed(Utf8(text).c_str(), end == PrintEnd::EndLine ? 1 : 0);
  }
  void PrintedNumber(std::int16_t value, PrintEnd end) override {
    Printed(FormatNumber(value), end);
  }
};

PageAskObserver& TheObserver() {
  static PageAskObserver observer;
  return observer;
}

// A word handed over by the page for a check: at most a line's 255 characters.
std::array<std::uint8_t, 256>& WordBuffer() {
  static std::array<std::uint8_t, 256> buffer{};
  return buffer;
}

}  // namespace
}  // namespace console

// The page watches the asks while a party is open, and only then.
extern "C" EMSCRIPTEN_KEEPALIVE void wordgames_party_watch(int on) {
  console::SetAskObserver(on != 0 ? &console::TheObserver() : nullptr);
}

// Where the page writes the code page 437 bytes of a word to check.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* wordgames_party_word() {
  return console::WordBuffer().data();
}

// The console's answer to the word of `length` bytes typed at a read of a variable of `kind`
// (0 text, 1 integer, 2 real): empty when the read takes it, else what the screen would say,
// its lines ended by "\n".
extern "C" EMSCRIPTEN_KEEPALIVE const char* wordgames_party_check(int kind, int length) {
  static std::string answer;
  const console::ValueKind kinds[] = {kind == 1   ? console::ValueKind::Integer
                                      : kind == 2 ? console::ValueKind::Real
                                                  : console::ValueKind::Text};
  const std::size_t size = static_cast<std::size_t>(length < 0 ? 0 : length > 255 ? 255 : length);
  const std::string_view word(reinterpret_cast<const char*>(console::WordBuffer().data()), size);
  const console::Conversion conversion = console::ConvertLine(word, kinds);
  answer.clear();
  if (conversion.status != console::ConversionStatus::Accepted) {
    const std::string_view note = console::RefusalNote(conversion.status);
    if (!note.empty()) answer.append(note).append("\n");
    answer.append(console::kRedoFromStart).append("\n");
  }
  return answer.c_str();
}
