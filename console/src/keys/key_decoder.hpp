#pragma once
// Turns the bytes a terminal sends for key presses into KeyEvents.
//
// Pure: no terminal, no clock of its own. The caller passes the time bytes arrived, and
// settles a sequence left incomplete (a lone Esc above all) once Deadline() has passed.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key_event.hpp"

namespace console {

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
