#include "keys/key_decoder.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "console/cp437.hpp"

namespace console {
namespace {

constexpr std::uint8_t kEsc = 0x1B;

// Longer than any key sequence a terminal sends; bounds what a stream of junk can pile up.
constexpr std::size_t kMaxSequence = 32;

// What the bytes at the start of the pending buffer make.
struct Match {
  std::size_t length = 0;         // bytes used; 0 while the sequence needs more bytes
  std::optional<KeyEvent> event;  // empty for bytes that stand for no key (a key release)
};

Match NeedMore() {
  return {};
}
Match Found(std::size_t length, KeyEvent event) {
  return {length, event};
}
Match Found(std::size_t length, std::uint32_t key, std::uint8_t mods = kModNone) {
  return {length, KeyEvent{key, mods}};
}
Match Unknown(std::size_t length) {
  return {length, KeyEvent{kKeyUnknown}};
}
Match NoKey(std::size_t length) {
  return {length, std::nullopt};
}

bool IsParameterByte(std::uint8_t b) {
  return b >= 0x30 && b <= 0x3F;
}
bool IsIntermediateByte(std::uint8_t b) {
  return b >= 0x20 && b <= 0x2F;
}
bool IsFinalByte(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}

KeyEvent AsciiKey(std::uint8_t b) {
  // The Backspace key sends 127; byte 8 stays the character 8 (Ctrl+H).
  return b == 0x7F ? KeyEvent{kKeyBackspace} : KeyEvent{b};
}

KeyEvent CharacterKey(char32_t code_point) {
  if (code_point < 0x80) return AsciiKey(static_cast<std::uint8_t>(code_point));
  auto byte = Cp437FromCodePoint(code_point);
  return byte ? KeyEvent{*byte} : KeyEvent{kKeyUnmappable};
}

KeyEvent WithAlt(KeyEvent event) {
  event.mods |= kModAlt;
  return event;
}

// Terminals encode modifiers as 1 + (Shift 1, Alt 2, Ctrl 4, and higher bits for keys and
// lock states this console has no use for).
std::uint8_t Modifiers(unsigned parameter) {
  if (parameter < 2) return kModNone;
  return static_cast<std::uint8_t>((parameter - 1) & (kModShift | kModAlt | kModCtrl));
}

// Rejects overlong forms, surrogates and code points beyond U+10FFFF, so every character
// has one encoding.
Match Utf8(std::string_view s, bool complete) {
  const auto lead = static_cast<std::uint8_t>(s[0]);
  std::size_t size = 0;
  char32_t code_point = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    code_point = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    code_point = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return Unknown(1);
  }
  for (std::size_t i = 1; i < size; ++i) {
    if (i >= s.size()) return complete ? Unknown(i) : NeedMore();
    const auto b = static_cast<std::uint8_t>(s[i]);
    if (b < low || b > high) return Unknown(i);  // the offending byte starts afresh
    low = 0x80;
    high = 0xBF;
    code_point = (code_point << 6) | (b & 0x3F);
  }
  return Found(size, CharacterKey(code_point));
}

// Parameters of a control sequence: fields split by ';', sub-fields by ':'.
class Parameters {
 public:
  // Empty for private forms (a leading '<', '=', '>' or '?'), which no key uses.
  static std::optional<Parameters> Parse(std::string_view text) {
    Parameters result;
    result.fields_.emplace_back(1, 0);
    for (char c : text) {
      if (c >= '0' && c <= '9') {
        unsigned& value = result.fields_.back().back();
        value = value > 0x1FFFFF ? value : value * 10 + static_cast<unsigned>(c - '0');
      } else if (c == ';') {
        result.fields_.emplace_back(1, 0);
      } else if (c == ':') {
        result.fields_.back().push_back(0);
      } else {
        return std::nullopt;
      }
    }
    return result;
  }

  // A missing or empty field reads as 0.
  unsigned Get(std::size_t field, std::size_t sub = 0) const {
    if (field >= fields_.size() || sub >= fields_[field].size()) return 0;
    return fields_[field][sub];
  }

 private:
  std::vector<std::vector<unsigned>> fields_;
};

std::optional<std::uint32_t> TildeKey(unsigned number) {
  switch (number) {
    case 1:
    case 7:
      return kKeyHome;
    case 2:
      return kKeyInsert;
    case 3:
      return kKeyDelete;
    case 4:
    case 8:
      return kKeyEnd;
    case 5:
      return kKeyPageUp;
    case 6:
      return kKeyPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return kKeyF1 + (number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return kKeyF1 + 5 + (number - 17);
    case 23:
    case 24:
      return kKeyF1 + 10 + (number - 23);
    default:
      return std::nullopt;
  }
}

// Final bytes shared by the CSI and SS3 forms.
std::optional<std::uint32_t> LetterKey(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A':
      return kKeyUp;
    case 'B':
      return kKeyDown;
    case 'C':
      return kKeyRight;
    case 'D':
      return kKeyLeft;
    case 'H':
      return kKeyHome;
    case 'F':
      return kKeyEnd;
    case 'E':
    case 'G':
      return kKeyKeypad5;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return kKeyF1 + (final_byte - 'P');
    default:
      return std::nullopt;
  }
}

// The control character that Ctrl with this key gives on a legacy terminal.
std::optional<std::uint8_t> ControlCharacter(char32_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 1);
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c - 'A' + 1);
  switch (c) {
    case '@':
    case ' ':
    case '2':
      return 0;
    case '[':
    case '3':
      return 27;
    case '\\':
    case '4':
      return 28;
    case ']':
    case '5':
      return 29;
    case '^':
    case '6':
      return 30;
    case '_':
    case '/':
    case '7':
      return 31;
    default:
      return std::nullopt;
  }
}

// Keys of the progressive keyboard protocol without a character: lock keys, Print Screen,
// Pause and the keypad, which that protocol reports apart from the main keys.
std::optional<KeyEvent> ProtocolFunctionKey(unsigned code) {
  constexpr unsigned kKeypadZero = 57399;
  if (code >= kKeypadZero && code <= kKeypadZero + 9) {
    return KeyEvent{static_cast<std::uint32_t>('0' + (code - kKeypadZero))};
  }
  switch (code) {
    case 57358:
      return KeyEvent{kKeyCapsLock};
    case 57359:
      return KeyEvent{kKeyScrollLock};
    case 57360:
      return KeyEvent{kKeyNumLock};
    case 57361:
      return KeyEvent{kKeyPrintScreen};
    case 57362:
      return KeyEvent{kKeyPause};
    case 57409:
      return KeyEvent{'.'};
    case 57410:
      return KeyEvent{'/'};
    case 57411:
      return KeyEvent{'*'};
    case 57412:
      return KeyEvent{'-'};
    case 57413:
      return KeyEvent{'+'};
    case 57414:
      return KeyEvent{13};
    case 57415:
      return KeyEvent{'='};
    case 57416:
      return KeyEvent{','};
    case 57417:
      return KeyEvent{kKeyLeft};
    case 57418:
      return KeyEvent{kKeyRight};
    case 57419:
      return KeyEvent{kKeyUp};
    case 57420:
      return KeyEvent{kKeyDown};
    case 57421:
      return KeyEvent{kKeyPageUp};
    case 57422:
      return KeyEvent{kKeyPageDown};
    case 57423:
      return KeyEvent{kKeyHome};
    case 57424:
      return KeyEvent{kKeyEnd};
    case 57425:
      return KeyEvent{kKeyInsert};
    case 57426:
      return KeyEvent{kKeyDelete};
    case 57427:
      return KeyEvent{kKeyKeypad5};
    default:
      return std::nullopt;
  }
}

// CSI code;mods u. In that protocol Esc and every modified key come this way (Ctrl+C too),
// so character keys are brought back to what a legacy terminal would have sent.
Match ProtocolKey(const Parameters& parameters, std::size_t length) {
  constexpr unsigned kRelease = 3;
  if (parameters.Get(1, 1) == kRelease) return NoKey(length);
  const unsigned code = parameters.Get(0);
  const std::uint8_t mods = Modifiers(parameters.Get(1));
  constexpr unsigned kFirstFunctionKey = 57344;  // the protocol's keys without a character
  if (code >= kFirstFunctionKey) {
    auto key = ProtocolFunctionKey(code);
    if (!key) return Unknown(length);
    if (key->IsCharacter() && key->key >= 0x20) return Found(length, key->key, mods & ~kModShift);
    return Found(length, key->key, mods);
  }
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return Unknown(length);
  if (code == 9 && (mods & kModShift)) return Found(length, kKeyShiftTab, mods & ~kModShift);
  if (code < 0x20 || code == 0x7F)
    return Found(length, AsciiKey(static_cast<std::uint8_t>(code)).key, mods);
  if (mods & kModCtrl) {
    if (auto control = ControlCharacter(code)) return Found(length, *control, mods & kModAlt);
  }
  char32_t c = code;
  if ((mods & kModShift) && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  return Found(length, CharacterKey(c).key, mods & ~kModShift);
}

Match ControlSequenceKey(std::uint8_t final_byte, const Parameters& parameters,
                         std::size_t length) {
  const std::uint8_t mods = Modifiers(parameters.Get(1));
  if (auto key = LetterKey(final_byte)) return Found(length, *key, mods);
  switch (final_byte) {
    case 'Z':
      return Found(length, kKeyShiftTab, mods & ~kModShift);
    case '~':
      if (auto key = TildeKey(parameters.Get(0))) return Found(length, *key, mods);
      return Unknown(length);
    case 'u':
      return ProtocolKey(parameters, length);
    default:
      return Unknown(length);
  }
}

// s starts with ESC [.
Match ControlSequence(std::string_view s, bool complete) {
  if (s.size() == 2) return complete ? Found(2, WithAlt(KeyEvent{'['})) : NeedMore();
  if (s[2] == '[') {  // the Linux console's F1 to F5
    if (s.size() == 3) return complete ? Unknown(3) : NeedMore();
    const auto b = static_cast<std::uint8_t>(s[3]);
    if (b >= 'A' && b <= 'E') return Found(4, kKeyF1 + (b - 'A'));
    return Unknown(IsFinalByte(b) ? 4 : 3);
  }
  // Cut at the same length however the bytes were split into reads.
  const std::size_t end = std::min(s.size(), kMaxSequence);
  std::size_t i = 2;
  while (i < end && IsParameterByte(s[i])) ++i;
  const std::size_t parameters_end = i;
  while (i < end && IsIntermediateByte(s[i])) ++i;
  if (i == kMaxSequence) return Unknown(i);
  if (i == s.size()) return complete ? Unknown(i) : NeedMore();
  const auto final_byte = static_cast<std::uint8_t>(s[i]);
  if (!IsFinalByte(final_byte)) {
    // A byte that cannot belong to the sequence ends it and is decoded on its own.
    return i == 2 ? Found(2, WithAlt(KeyEvent{'['})) : Unknown(i);
  }
  const std::size_t length = i + 1;
  // The terminal's answer to a device-attributes request (CSI ? ... c, CSI > ... c), which
  // may come after the wait for it at the start has ended: no key at all.
  if (final_byte == 'c' && parameters_end > 2 && (s[2] == '?' || s[2] == '>') &&
      parameters_end == i) {
    return NoKey(length);
  }
  if (parameters_end != i) return Unknown(length);  // no key uses intermediate bytes
  auto parameters = Parameters::Parse(s.substr(2, parameters_end - 2));
  if (!parameters) return Unknown(length);
  return ControlSequenceKey(final_byte, *parameters, length);
}

// s starts with ESC P: Alt+Shift+P, or a terminal's answer to a status request
// (DCS 0|1 $ r ... ST), which may come after the wait for it at the start has ended and is no
// key at all. Only that form is taken as an answer, so that keys typed after Alt+Shift+P
// stay keys.
Match DeviceControlString(std::string_view s, bool complete) {
  const Match alt_p = Found(2, WithAlt(KeyEvent{'P'}));
  constexpr std::string_view kAnswer = "01$r";
  for (std::size_t i = 2; i < 5; ++i) {
    if (i == s.size()) return complete ? alt_p : NeedMore();
    const bool fits = i == 2 ? (s[i] == kAnswer[0] || s[i] == kAnswer[1]) : s[i] == kAnswer[i - 1];
    if (!fits) return alt_p;
  }
  const std::size_t end = std::min(s.size(), kMaxSequence);
  for (std::size_t i = 5; i + 1 < end; ++i) {
    if (s[i] == static_cast<char>(kEsc)) return s[i + 1] == '\\' ? NoKey(i + 2) : alt_p;
  }
  return complete || s.size() >= kMaxSequence ? alt_p : NeedMore();
}

// s starts with ESC O.
Match SingleShift(std::string_view s, bool complete) {
  if (s.size() == 2) return complete ? Found(2, WithAlt(KeyEvent{'O'})) : NeedMore();
  const auto b = static_cast<std::uint8_t>(s[2]);
  if (!IsFinalByte(b)) return Found(2, WithAlt(KeyEvent{'O'}));
  if (auto key = LetterKey(b)) return Found(3, *key);
  return Unknown(3);
}

// A character of an 8-bit locale; one the table does not know is no character at all.
Match SingleByte(std::uint8_t byte, const std::vector<char32_t>& characters) {
  const char32_t code_point = byte < characters.size() ? characters[byte] : 0;
  return Found(1, code_point == 0 ? KeyEvent{kKeyUnmappable} : CharacterKey(code_point));
}

// s starts with a byte from 0x80 on.
Match LocaleCharacterMatch(std::string_view s, bool complete,
                           const std::vector<char32_t>& single_byte) {
  return single_byte.empty() ? Utf8(s, complete)
                             : SingleByte(static_cast<std::uint8_t>(s[0]), single_byte);
}

Match Parse(std::string_view s, bool complete, const std::vector<char32_t>& single_byte) {
  const auto first = static_cast<std::uint8_t>(s[0]);
  if (first != kEsc) {
    if (first < 0x80) return Found(1, AsciiKey(first));
    return LocaleCharacterMatch(s, complete, single_byte);
  }
  if (s.size() == 1) return complete ? Found(1, kEsc) : NeedMore();
  const auto second = static_cast<std::uint8_t>(s[1]);
  if (second == '[') return ControlSequence(s, complete);
  if (second == 'O') return SingleShift(s, complete);
  if (second == 'P') return DeviceControlString(s, complete);
  if (second == kEsc) return Found(1, kEsc);  // the first is a key of its own
  if (second < 0x80) return Found(2, WithAlt(AsciiKey(second)));
  if (!single_byte.empty()) return Found(2, WithAlt(*SingleByte(second, single_byte).event));
  Match character = Utf8(s.substr(1), complete);
  if (character.length == 0) return NeedMore();
  if (character.event->key == kKeyUnknown) return Found(1, kEsc);
  return Found(character.length + 1, WithAlt(*character.event));
}

}  // namespace

LocaleCharacter DecodeLocaleCharacter(std::string_view bytes,
                                      const std::vector<char32_t>& single_byte_characters,
                                      bool complete) {
  if (bytes.empty()) return {};
  const Match match = LocaleCharacterMatch(bytes, complete, single_byte_characters);
  return {match.length, match.event.value_or(KeyEvent{kKeyUnknown})};
}

std::vector<KeyEvent> KeyDecoder::Feed(std::string_view bytes, Clock::time_point arrived) {
  std::vector<KeyEvent> events;
  if (!pending_.empty() && arrived >= last_byte_ + kSequenceWait) Decode(true, events);
  if (bytes.empty()) return events;
  pending_.append(bytes);
  last_byte_ = arrived;
  Decode(false, events);
  return events;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return last_byte_ + kSequenceWait;
}

std::vector<KeyEvent> KeyDecoder::Expire(Clock::time_point now) {
  std::vector<KeyEvent> events;
  if (!pending_.empty() && now >= last_byte_ + kSequenceWait) Decode(true, events);
  return events;
}

void KeyDecoder::Decode(bool complete, std::vector<KeyEvent>& out) {
  std::size_t start = 0;
  while (start < pending_.size()) {
    Match match = Parse(std::string_view(pending_).substr(start), complete, single_byte_);
    if (match.length == 0) break;
    if (match.event) out.push_back(*match.event);
    start += match.length;
  }
  pending_.erase(0, start);
}

}  // namespace console
