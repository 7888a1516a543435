// Random terminal bytes into the key decoder: no crash; every event a known key with known
// modifiers; the same events whether the bytes arrive at once, one by one or in chunks within
// the wait for a sequence; chunks apart by more than the wait decode as each chunk alone; and
// nothing left pending once a quiet moment has passed.
//
// Input: one byte of setup (chunk length 1 to 8 from its low three bits), then the bytes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_event.hpp"
#include "keys/key_decoder.hpp"

namespace {

using namespace std::chrono_literals;
using console::KeyDecoder;
using console::KeyEvent;
using Clock = KeyDecoder::Clock;
using Keys = std::vector<KeyEvent>;

const Clock::time_point kStart = Clock::time_point{} + 1000s;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void Append(Keys& to, const Keys& from) {
  to.insert(to.end(), from.begin(), from.end());
}

bool WellFormed(const KeyEvent& event) {
  const bool known_key =
      event.key <= 0xFF || (event.key >= console::kKeyUp && event.key <= console::kKeyUnknown);
  constexpr unsigned kAllMods = console::kModShift | console::kModAlt | console::kModCtrl;
  return known_key && (event.mods & ~kAllMods) == 0;
}

// Feeds the chunks `gap` apart, then settles what is left a second after the last one.
Keys Decode(std::string_view bytes, std::size_t chunk, Clock::duration gap) {
  KeyDecoder decoder;
  Keys keys;
  Clock::time_point now = kStart;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    const Keys got = decoder.Feed(bytes.substr(at, chunk), now);
    for (const KeyEvent& event : got) Require(WellFormed(event));
    if (const auto deadline = decoder.Deadline()) Require(*deadline > now);
    Append(keys, got);
    now += gap;
  }
  // Before the deadline nothing is settled; at it, everything is.
  if (const auto deadline = decoder.Deadline()) {
    Require(decoder.Expire(*deadline - 1ms).empty());
    Require(decoder.Deadline() == deadline);
  }
  const Keys rest = decoder.Expire(now + 1s);
  for (const KeyEvent& event : rest) Require(WellFormed(event));
  Append(keys, rest);
  Require(!decoder.Deadline().has_value());
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t chunk = data[0] % 8 + 1;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const Keys at_once = Decode(bytes, bytes.size() + 1, 0ms);
  Require(Decode(bytes, 1, 5ms) == at_once);
  Require(Decode(bytes, chunk, 10ms) == at_once);

  // Chunks a quiet moment apart: each one is decoded on its own.
  Keys alone;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    const std::string_view piece = std::string_view(bytes).substr(at, chunk);
    Append(alone, Decode(piece, piece.size() + 1, 0ms));
  }
  Require(Decode(bytes, chunk, KeyDecoder::kSequenceWait + 1ms) == alone);
  return 0;
}
