// Playing together from phones: the page checks a player's word with the console's own
// conversion before typing it in. What a story asks reaches the page from web_asks.cpp; the
// page's side is web/site/party/.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/field_conversion.hpp"

namespace console {
namespace {

// A word handed over by the page for a check: at most a line's 255 characters.
std::array<std::uint8_t, 256>& WordBuffer() {
  static std::array<std::uint8_t, 256> buffer{};
  return buffer;
}

}  // namespace
}  // namespace console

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
