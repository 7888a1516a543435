#pragma once
// Turns the bytes a terminal sends for key presses into KeyEvents.
//
// Pure: no terminal, no clock of its own. The caller passes the time bytes arrived, and
// settles a sequence left incomplete (a lone Esc above all) once Deadline() has passed.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key_event.hpp"

namespace console {

// The character of the locale that `bytes` start with (their first byte is 0x80 or more), as
// KeyDecoder decodes it: how many bytes it takes (0 while `bytes` end within it and
// `complete` is false) and its key, the code page 437 character, kKeyUnmappable for one code
// page 437 lacks, or kKeyUnknown for bytes that are no character. For text that comes as
// lines rather than key presses (a terminal's own line mode).
struct LocaleCharacter {
  std::size_t length = 0;
  KeyEvent key;
};
LocaleCharacter DecodeLocaleCharacter(std::string_view bytes,
                                      const std::vector<char32_t>& single_byte_characters,
                                      bool complete);

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  // Bytes from 0x80 on are UTF-8, unless `single_byte_characters` is given: then each such
  // byte is one character of an 8-bit locale, the code point at its index (0: none).
  KeyDecoder() = default;
  explicit KeyDecoder(std::vector<char32_t> single_byte_characters)
      : single_byte_(std::move(single_byte_characters)) {}

  // How long an incomplete sequence may wait for its next byte. An Esc followed by nothing
  // within this time is the Esc key itself.
  static constexpr std::chrono::milliseconds kSequenceWait{50};

  // Decodes bytes that arrived at `arrived`. A sequence still pending from earlier whose
  // deadline has passed by then is settled first, as Expire would have done.
  std::vector<KeyEvent> Feed(std::string_view bytes, Clock::time_point arrived);

  // When the pending incomplete sequence must be settled; none when nothing is pending.
  std::optional<Clock::time_point> Deadline() const;

  // Settles the pending sequence if its deadline has come by `now`; otherwise returns nothing.
  std::vector<KeyEvent> Expire(Clock::time_point now);

 private:
  void Decode(bool complete, std::vector<KeyEvent>& out);

  std::vector<char32_t> single_byte_;
  std::string pending_;  // bytes of a sequence not yet complete
  Clock::time_point last_byte_{};
};

}  // namespace console
