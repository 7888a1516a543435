// What the running program asks, handed to the page as it happens (the page's one AskObserver):
//   wordgamesAsks(groups)       a story's groups of asks: [{prompt, entryPrompt, slots: [{name,
//                               kind: "text" | "integer" | "real"}]}], text as the screen's glyphs
//   wordgamesReading(name, kind)  a line read into the variable `name` (kind 0 text, 1 integer,
//                               2 real) starts
//   wordgamesQuestion(text)     the question the next line read answers (the quiz's)
// The party's big screen deals the groups to the phones; the screen reader labels its text
// field with the ask being read.
#include "web_platform/web_asks.hpp"

#include <emscripten.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/cp437.hpp"

// JavaScript, which the formatter would take for C++:
// clang-format off
EM_JS(void, wordgames_page_asks, (const char* json), {
  if (Module.wordgamesAsks) Module.wordgamesAsks(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, wordgames_page_reading, (const char* name, int kind), {
  if (Module.wordgamesReading) Module.wordgamesReading(UTF8ToString(name), kind);
});
EM_JS(void, wordgames_page_question, (const char* text), {
  if (Module.wordgamesQuestion) Module.wordgamesQuestion(UTF8ToString(text));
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
    wordgames_page_asks(json.c_str());
  }
  void Reading(const Variable& variable) override {
    wordgames_page_reading(Utf8(variable.name).c_str(), static_cast<int>(variable.kind));
  }
  void Question(std::string_view question) override {
    wordgames_page_question(Utf8(question).c_str());
  }
};

}  // namespace

AskObserver& PageAsks() {
  static PageAskObserver asks;
  return asks;
}

}  // namespace console
