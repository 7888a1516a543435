/*
 * Checks how terminal bytes become console key events, with times passed in by hand so that no
 * test sleeps. The table tests go through CheckTable, which decodes each byte string twice, in one
 * read and split into single bytes, so a row holds only if read boundaries make no difference. The
 * later tests drive Feed, Deadline and Expire on one decoder, with times that only move forward,
 * to fix when a pending Esc or sequence is settled. The last test covers DecodeLocaleCharacter, a
 * free function that needs no decoder.
 */
#include "keys/key_decoder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/key_event_print.hpp"

namespace console {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Clock = KeyDecoder::Clock;
using Keys = std::vector<KeyEvent>;

// Every time in these tests is this point plus an offset, so the results do not depend on the real
// clock.
const Clock::time_point kStart = Clock::time_point{} + 1000s;

KeyEvent K(std::uint32_t key, std::uint8_t mods = kModNone) {
  return KeyEvent{key, mods};
}
KeyEvent Ctrl(std::uint32_t key) {
  return K(key, kModCtrl);
}
KeyEvent Alt(std::uint32_t key) {
  return K(key, kModAlt);
}
KeyEvent Shift(std::uint32_t key) {
  return K(key, kModShift);
}
// Counts from 1: F(1) is kKeyF1 + 0 and F(12) is kKeyF1 + 11, which works only while the function
// key codes are consecutive.
KeyEvent F(int n, std::uint8_t mods = kModNone) {
  return K(kKeyF1 + n - 1, mods);
}

void Append(Keys& to, const Keys& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// All bytes in one read, then whatever a quiet moment afterwards settles.
Keys DecodeAtOnce(const std::string& bytes) {
  KeyDecoder decoder;
  Keys keys = decoder.Feed(bytes, kStart);
  Append(keys, decoder.Expire(kStart + 1s));
  EXPECT_FALSE(decoder.Deadline().has_value());
  return keys;
}

// One byte per read, each well within the wait for the next byte of a sequence.
Keys DecodeByteByByte(const std::string& bytes) {
  KeyDecoder decoder;
  Keys keys;
  Clock::time_point now = kStart;
  for (char byte : bytes) {
    // The string is built with an explicit length, so that a zero byte is still fed as one byte.
    Append(keys, decoder.Feed(std::string(1, byte), now));
    // The 12 bytes of Esc [57362;133u span 55ms here, more than the whole wait. They still form
    // one key because each byte moves the deadline on.
    now += 5ms;
  }
  Append(keys, decoder.Expire(now + 1s));
  return keys;
}

struct Case {
  std::string bytes;
  Keys keys;
};

// Uses EXPECT so that one wrong row does not hide the others, and the trace names the row by its
// bytes. An empty key list in a row means that the bytes must vanish without a key.
void CheckTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(DecodeAtOnce(c.bytes), c.keys);
    EXPECT_EQ(DecodeByteByByte(c.bytes), c.keys) << "split across reads";
  }
}

// The zero byte needs the s suffix, since a plain literal would convert to an empty string. Byte
// 0x7f becomes the Backspace key code, while 0x08 stays character 8.
TEST(KeyDecoder, SingleBytesAreTheirCharacters) {
  CheckTable({
      {"a", {K('a')}},
      {"Z9 ", {K('Z'), K('9'), K(' ')}},
      {"\0"s, {K(0)}},  // Ctrl+2, Ctrl+Space
      {"\x03", {K(3)}},
      {"\x08", {K(8)}},  // Ctrl+H stays a character
      {"\x7f", {K(kKeyBackspace)}},
      {"\r", {K(13)}},
      {"\t", {K(9)}},
      {"\x1d\x1c", {K(29), K(28)}},
  });
}

// One key can arrive in several spellings: Home comes as Esc [H, Esc OH, Esc [1~ and Esc [7~, and
// all must give the same event. Shift+Tab is a key code of its own, not Tab with kModShift.
TEST(KeyDecoder, CursorAndEditingKeys) {
  CheckTable({
      {"\x1b[A", {K(kKeyUp)}},      {"\x1b[B", {K(kKeyDown)}},      {"\x1b[C", {K(kKeyRight)}},
      {"\x1b[D", {K(kKeyLeft)}},    {"\x1bOA", {K(kKeyUp)}},        {"\x1bOB", {K(kKeyDown)}},
      {"\x1bOC", {K(kKeyRight)}},   {"\x1bOD", {K(kKeyLeft)}},      {"\x1b[H", {K(kKeyHome)}},
      {"\x1bOH", {K(kKeyHome)}},    {"\x1b[1~", {K(kKeyHome)}},     {"\x1b[7~", {K(kKeyHome)}},
      {"\x1b[F", {K(kKeyEnd)}},     {"\x1bOF", {K(kKeyEnd)}},       {"\x1b[4~", {K(kKeyEnd)}},
      {"\x1b[8~", {K(kKeyEnd)}},    {"\x1b[2~", {K(kKeyInsert)}},   {"\x1b[3~", {K(kKeyDelete)}},
      {"\x1b[5~", {K(kKeyPageUp)}}, {"\x1b[6~", {K(kKeyPageDown)}}, {"\x1b[Z", {K(kKeyShiftTab)}},
      {"\x1b[E", {K(kKeyKeypad5)}}, {"\x1b[G", {K(kKeyKeypad5)}},   {"\x1bOE", {K(kKeyKeypad5)}},
  });
}

// Several sequences in a row also check that each ends at its own last byte. The numbers before ~
// skip some values: 15 is F5 but 17 is F6, and 21 is F10 but 23 is F11, so one fixed offset cannot
// map them.
TEST(KeyDecoder, FunctionKeysInEveryForm) {
  CheckTable({
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", {F(1), F(2), F(3), F(4)}},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {F(1), F(2), F(3), F(4)}},
      {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {F(1), F(2), F(3), F(4), F(5)}},
      {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~", {F(5), F(6), F(7), F(8)}},
      {"\x1b[20~\x1b[21~\x1b[23~\x1b[24~", {F(9), F(10), F(11), F(12)}},
  });
}

// The second parameter is one plus a sum of bits: Shift 1, Alt 2, Ctrl 4, Meta 8. So 5 is Ctrl, 8
// is 1 + 7 for the first three together, and 13 is 1 + 4 + 8, where Meta is dropped and Ctrl
// stays. A value of 1 means no modifier.
TEST(KeyDecoder, ModifierParameters) {
  CheckTable({
      {"\x1b[1;5D", {Ctrl(kKeyLeft)}},
      {"\x1b[1;5C", {Ctrl(kKeyRight)}},
      {"\x1b[1;5H", {Ctrl(kKeyHome)}},
      {"\x1b[1;5F", {Ctrl(kKeyEnd)}},
      {"\x1b[5;5~", {Ctrl(kKeyPageUp)}},
      {"\x1b[6;5~", {Ctrl(kKeyPageDown)}},
      {"\x1b[1;2A", {Shift(kKeyUp)}},
      {"\x1b[1;3B", {Alt(kKeyDown)}},
      {"\x1b[3;8~", {K(kKeyDelete, kModShift | kModAlt | kModCtrl)}},
      {"\x1b[1;2P", {F(1, kModShift)}},
      {"\x1b[24;5~", {F(12, kModCtrl)}},
      {"\x1b[1;9A", {K(kKeyUp)}},  // Meta alone: nothing this console knows
      {"\x1b[1;13A", {Ctrl(kKeyUp)}},
      {"\x1b[1;1A", {K(kKeyUp)}},
  });
}

// Alt applies to the whole character, so Esc before the two bytes of é gives one Alt key. A second
// Esc does not become Alt+Esc: the first is settled as key 27 and the second may open a sequence.
// The literal before the 5 is split because the digit would otherwise be read as part of the hex
// escape.
TEST(KeyDecoder, AltIsEscFollowedByTheKey) {
  CheckTable({
      {"\x1bx", {Alt('x')}},
      {"\x1b"
       "5",
       {Alt('5')}},
      {"\x1b-", {Alt('-')}},
      {"\x1b\x7f", {Alt(kKeyBackspace)}},
      {"\x1b\x03", {Alt(3)}},
      {"\x1b\xc3\xa9", {Alt(0x82)}},
      {"\x1b\x1b", {K(27), K(27)}},
      {"\x1b\x1b[A", {K(27), K(kKeyUp)}},
  });
}

// The number before u is a character code or a key number, with the same one-plus-bits modifiers
// after it. In 133 the bits are 128 + 4: the Num Lock state is ignored and Ctrl remains. A :3
// after the modifiers marks a release, which must give no key at all.
TEST(KeyDecoder, ProgressiveProtocolKeys) {
  // Ctrl folds into the character where a control code exists: 99 is c, so 99;5 gives 3, and 99;7
  // (1 + 2 + 4) gives Alt with 3. In 97;4 Shift is used up by the capital A and only Alt is left.
  // Enter has no shifted character, so 13;2 keeps kModShift.
  CheckTable({
      {"\x1b[57358u", {K(kKeyCapsLock)}},
      {"\x1b[57359u", {K(kKeyScrollLock)}},
      {"\x1b[57360u", {K(kKeyNumLock)}},
      {"\x1b[57361u", {K(kKeyPrintScreen)}},
      {"\x1b[57362u", {K(kKeyPause)}},
      {"\x1b[57362;5u", {Ctrl(kKeyPause)}},
      {"\x1b[57359;5u", {Ctrl(kKeyScrollLock)}},
      {"\x1b[57361;5u", {Ctrl(kKeyPrintScreen)}},
      {"\x1b[57362;133u", {Ctrl(kKeyPause)}},  // Num Lock on as a state bit
      {"\x1b[27u", {K(27)}},
      {"\x1b[27;3u", {Alt(27)}},
      // Modified character keys come back as a legacy terminal sends them.
      {"\x1b[99;5u", {K(3)}},
      {"\x1b[104;5u", {K(8)}},
      {"\x1b[50;5u", {K(0)}},
      {"\x1b[97;3u", {Alt('a')}},
      {"\x1b[97;4u", {Alt('A')}},
      {"\x1b[99;7u", {Alt(3)}},
      {"\x1b[233u", {K(0x82)}},
      {"\x1b[8364u", {K(kKeyUnmappable)}},
      {"\x1b[13;2u", {Shift(13)}},
      {"\x1b[9;2u", {K(kKeyShiftTab)}},
      {"\x1b[127;3u", {Alt(kKeyBackspace)}},
      {"\x1b[57399u\x1b[57408u\x1b[57409u", {K('0'), K('9'), K('.')}},
      {"\x1b[57414u", {K(13)}},
      {"\x1b[57427u", {K(kKeyKeypad5)}},
      {"\x1b[57419;5u", {Ctrl(kKeyUp)}},
      {"\x1b[99;5:3u", {}},  // a key release
      {"\x1b[57376u", {K(kKeyUnknown)}},
  });
}

// A well-formed character without a place in the code page is one kKeyUnmappable, however many
// bytes it took. That keeps it apart from kKeyUnknown, which stands for malformed input.
TEST(KeyDecoder, Utf8CharactersBecomeCodePage437Bytes) {
  CheckTable({
      {"\xc3\xa9", {K(0x82)}},      // é
      {"\xc3\xbc", {K(0x81)}},      // ü
      {"\xc2\xa3", {K(0x9c)}},      // £
      {"\xe2\x96\x91", {K(0xb0)}},  // light shade
      {"\xc2\xa0", {K(0xff)}},      // no-break space
      {"\xe2\x82\xac", {K(kKeyUnmappable)}},
      {"\xf0\x9f\x98\x80", {K(kKeyUnmappable)}},
      {"a\xc3\xa9z", {K('a'), K(0x82), K('z')}},
  });
}

// A broken sequence costs one unknown key, and a control byte or Esc that cuts it short is decoded
// afresh. A final byte that merely has no meaning, like the z in Esc Oz, is swallowed with it. In
// bad UTF-8 a byte that cannot continue the character starts over: A0 may not follow ED, so ED, A0
// and 80 give one unknown each.
TEST(KeyDecoder, MalformedInputIsUnknownAndKeepsWhatFollows) {
  const KeyEvent unknown = K(kKeyUnknown);
  CheckTable({
      {"\x1b[99~x", {unknown, K('x')}},
      {"\x1b[1;5X", {unknown}},
      {"\x1b[?1u", {unknown}},
      {"\x1b[1$~", {unknown}},
      {"\x1b[12\x03", {unknown, K(3)}},
      {"\x1b[1;5\x1b[A", {unknown, K(kKeyUp)}},
      {"\x1bOz", {unknown}},
      {"\x1b[[Zq", {unknown, K('q')}},
      {"\x1b[[\x7f", {unknown, K(kKeyBackspace)}},
      {"\xff"
       "a",
       {unknown, K('a')}},
      {"\xa9", {unknown}},
      {"\xc3"
       "a",
       {unknown, K('a')}},
      {"\xe2\x82"
       "b",
       {unknown, K('b')}},
      {"\xc0\x80", {unknown, unknown}},                            // overlong NUL
      {"\xed\xa0\x80", {unknown, unknown, unknown}},               // surrogate
      {"\xf4\x90\x80\x80", {unknown, unknown, unknown, unknown}},  // beyond U+10FFFF
      {"\x1b\xff", {K(27), unknown}},
  });
}

// What a terminal answers to the requests at the start (the cursor's shape, the device's
// attributes) can arrive after the wait for it: it reaches nothing as keys, and what is typed
// around it stays. Alt+Shift+P (Esc P) with other keys after it is still that key.
TEST(KeyDecoder, TerminalAnswersAreNoKeys) {
  CheckTable({
      {"\x1bP1$r4 q\x1b\\", {}},
      {"a\x1bP1$r2 q\x1b\\b", {K('a'), K('b')}},
      {"\x1bP0$r\x1b\\", {}},
      {"\x1b[?62;22c", {}},
      {"\x1b[?1;2c\x1b[A", {K(kKeyUp)}},
      {"\x1b[>41;3c", {}},
      {"\x1bP1$r4 q\x1b\\\x1b[?64;1;22c", {}},
      {"\x1bPx", {Alt('P'), K('x')}},
      {"\x1bP1x", {Alt('P'), K('1'), K('x')}},
      {"\x1bP", {Alt('P')}},
      {"\x1bP1$r4 q\x1bx", {Alt('P'), K('1'), K('$'), K('r'), K('4'), K(' '), K('q'), Alt('x')}},
  });
}

TEST(KeyDecoder, LoneEscIsSettledAtItsDeadline) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.Deadline().has_value());
  EXPECT_THAT(decoder.Feed("\x1b", kStart), IsEmpty());
  // An ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(decoder.Deadline().has_value());
  EXPECT_EQ(*decoder.Deadline(), kStart + KeyDecoder::kSequenceWait);
  // The deadline itself counts as expired: one millisecond earlier nothing is settled, at the
  // exact time the Esc is.
  EXPECT_THAT(decoder.Expire(kStart + KeyDecoder::kSequenceWait - 1ms), IsEmpty());
  EXPECT_THAT(decoder.Expire(kStart + KeyDecoder::kSequenceWait), ElementsAre(K(27)));
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(KeyDecoder, EscFollowedInTimeIsAltOrASequence) {
  KeyDecoder decoder;
  EXPECT_THAT(decoder.Feed("\x1b", kStart), IsEmpty());
  EXPECT_THAT(decoder.Feed("x", kStart + 30ms), ElementsAre(Alt('x')));
  EXPECT_THAT(decoder.Feed("\x1b", kStart + 100ms), IsEmpty());
  EXPECT_THAT(decoder.Feed("[", kStart + 120ms), IsEmpty());
  EXPECT_THAT(decoder.Feed("1;", kStart + 160ms), IsEmpty());
  EXPECT_THAT(decoder.Feed("5", kStart + 200ms), IsEmpty());  // each gap within the wait
  EXPECT_THAT(decoder.Feed("D", kStart + 240ms), ElementsAre(Ctrl(kKeyLeft)));
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(KeyDecoder, ByteAfterTheDeadlineStartsAfresh) {
  KeyDecoder decoder;
  EXPECT_THAT(decoder.Feed("\x1b", kStart), IsEmpty());
  // Nobody called Expire in between: the late byte still does not join the Esc.
  EXPECT_THAT(decoder.Feed("x", kStart + 60ms), ElementsAre(K(27), K('x')));
  EXPECT_THAT(decoder.Feed("\x1b", kStart + 100ms), IsEmpty());
  // A gap of 50ms already ends the wait, so Feed settles the old Esc before it reads the new
  // bytes. The bracket and the A are then plain characters, not the Up key.
  EXPECT_THAT(decoder.Feed("[A", kStart + 150ms), ElementsAre(K(27), K('['), K('A')));
}

// Esc [ and Esc O are also what Alt with that character sends, so with nothing after them they
// settle as that key and not as unknown.
TEST(KeyDecoder, IntroducersAloneAreAltKeys) {
  KeyDecoder decoder;
  EXPECT_THAT(decoder.Feed("\x1b[", kStart), IsEmpty());
  EXPECT_THAT(decoder.Expire(kStart + 50ms), ElementsAre(Alt('[')));
  EXPECT_THAT(decoder.Feed("\x1bO", kStart + 1s), IsEmpty());
  EXPECT_THAT(decoder.Expire(kStart + 2s), ElementsAre(Alt('O')));
}

// Once a parameter has arrived, the Alt reading is gone: the five pending bytes give a single
// unknown key. A UTF-8 lead byte waits under the same deadline as an Esc.
TEST(KeyDecoder, IncompleteSequencesAtTheDeadlineAreUnknown) {
  KeyDecoder decoder;
  EXPECT_THAT(decoder.Feed("\x1b[1;5", kStart), IsEmpty());
  EXPECT_THAT(decoder.Expire(kStart + 50ms), ElementsAre(K(kKeyUnknown)));
  EXPECT_THAT(decoder.Feed("\xc3", kStart + 1s), IsEmpty());
  ASSERT_TRUE(decoder.Deadline().has_value());
  EXPECT_THAT(decoder.Expire(kStart + 2s), ElementsAre(K(kKeyUnknown)));
}

TEST(KeyDecoder, DeadlineFollowsTheLatestByte) {
  KeyDecoder decoder;
  EXPECT_THAT(decoder.Feed("\x1b", kStart), IsEmpty());
  EXPECT_THAT(decoder.Feed("[", kStart + 40ms), IsEmpty());
  EXPECT_EQ(decoder.Deadline(), kStart + 40ms + KeyDecoder::kSequenceWait);
  // This is 60ms after the Esc but only 20ms after the bracket, and the later byte counts.
  EXPECT_THAT(decoder.Expire(kStart + 60ms), IsEmpty());
}

// The digits come 1ms apart, so the deadline is never reached and only a length limit can end the
// sequence. Requiring more than 900 of the 1000 digits back as characters keeps that limit below
// 100 digits.
TEST(KeyDecoder, EndlessParametersDoNotPileUp) {
  KeyDecoder decoder;
  Keys keys;
  Clock::time_point now = kStart;
  Append(keys, decoder.Feed("\x1b[", now));
  for (int i = 0; i < 1000; ++i) {
    now += 1ms;
    Append(keys, decoder.Feed("1", now));
  }
  Append(keys, decoder.Feed("a", now));
  // The sequence was cut as too long; the rest of the digits are typed characters.
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys.front(), K(kKeyUnknown));
  EXPECT_EQ(keys.back(), K('a'));
  // The size check above keeps this range valid: with a single key, begin() + 1 would lie past
  // end() - 1.
  const Keys digits(keys.begin() + 1, keys.end() - 1);
  EXPECT_GT(digits.size(), 900u);
  EXPECT_THAT(digits, ::testing::Each(K('1')));
  EXPECT_FALSE(decoder.Deadline().has_value());
}

// The characters of a typed line, decoded as the keys are.
TEST(DecodeLocaleCharacter, GivesTheCodePage437CharacterAndItsLength) {
  // Indexed by byte value, with 0 for a byte that has no character. Bytes A0 to FF map to
  // themselves and 80 stays 0, which the last row expects to be unmappable.
  std::vector<char32_t> latin1(256, 0);
  for (char32_t code = 0xA0; code < 0x100; ++code) latin1[code] = code;
  // An empty table selects UTF-8 decoding.
  const std::vector<char32_t> utf8;
  struct LocaleCase {
    std::string bytes;
    const std::vector<char32_t>* characters;
    // Says that no more bytes will follow: E2 82 gives length 0 while more may come, but length 2
    // and an unknown key once the input is complete.
    bool complete;
    std::size_t length;
    std::uint32_t key;
  };
  const LocaleCase cases[] = {
      {"\xC3\xA9x", &utf8, false, 2, 0x82},               // é
      {"\xE2\x82\xAC", &utf8, false, 3, kKeyUnmappable},  // €
      {"\xE2\x82", &utf8, false, 0, 0},                   // more to come
      {"\xE2\x82", &utf8, true, 2, kKeyUnknown},          // cut off
      {"\xC3x", &utf8, false, 1, kKeyUnknown},            // x starts afresh
      {"\xE9\xA4", &latin1, false, 1, 0x82},              // é
      {"\xA4", &latin1, true, 1, kKeyUnmappable},         // ¤
      {"\x80", &latin1, true, 1, kKeyUnmappable},         // no character of the locale
  };
  for (const LocaleCase& c : cases) {
    const LocaleCharacter character = DecodeLocaleCharacter(c.bytes, *c.characters, c.complete);
    EXPECT_EQ(character.length, c.length) << ::testing::PrintToString(c.bytes);
    // Length 0 means that more bytes are needed, so there is no key to compare.
    if (c.length > 0) {
      EXPECT_EQ(character.key, K(c.key)) << ::testing::PrintToString(c.bytes);
    }
  }
}

}  // namespace
}  // namespace console
