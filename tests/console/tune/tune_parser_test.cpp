/*
 * Checks the path from melody text to queue entries, and the check that explains a text the parser
 * refuses. A length starts as steps, 96000 div (tempo * length), is stretched by dots, split into
 * sound and gap, and turned into ticks at three for two steps, with fractions dropped on the way.
 * Octave, length, tempo, articulation and mode live in a MusicState that the caller owns and a
 * parse changes. The illegal texts go through both the parser and the check, so the two must agree
 * on them.
 */
#include "tune/tune_parser.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/run_time_error.hpp"
#include "tune/tune_arithmetic.hpp"

namespace console {
namespace {

using ::testing::ElementsAre;

// The ticks are the sounding part alone; the silence after it is an entry of its own. A smaller
// divisor is a higher tone: 1139 is the C of octave 4, 570 the C above.
NoteEntry Note(std::uint16_t ticks, std::uint16_t divisor) {
  return {EntryKind::Note, ticks, divisor};
}
// A rest has the kind of a note, with divisor 0 for no tone; the kind is what tells it from a gap.
NoteEntry Rest(std::uint16_t ticks) {
  return {EntryKind::Note, ticks, 0};
}
// The silence that ends a note not played legato. One that comes to 0 steps gives no entry, as
// T255 L64 C shows.
NoteEntry Gap(std::uint16_t ticks) {
  return {EntryKind::Gap, ticks, 0};
}

// Starts from a fresh state, octave 4, length 4, tempo 120 and normal articulation, so no case
// depends on another.
std::vector<NoteEntry> Parse(std::string_view text) {
  MusicState state;
  return ParseTune(text, state);
}

// A lower octave is the octave 6 frequency shifted right once per octave, plus the last bit
// shifted out. For a C of 4186 Hz, two shifts leave 1046 and a last bit of 1, so 1047 in octave 4;
// six leave 65 and a last bit of 0, so 65.
TEST(ToneArithmeticTest, OctaveShiftRoundsUpOnTheLastBitOut) {
  EXPECT_EQ(ToneFrequency(0, 0), 65u);     // C, octave 0
  EXPECT_EQ(ToneFrequency(4, 9), 1760u);   // A, octave 4
  EXPECT_EQ(ToneFrequency(4, 10), 1865u);  // B-flat, octave 4
  EXPECT_EQ(ToneFrequency(4, 4), 1319u);
  EXPECT_EQ(ToneFrequency(4, 5), 1397u);
  EXPECT_EQ(ToneFrequency(4, 0), 1047u);
  EXPECT_EQ(ToneFrequency(6, 11), 7902u);  // octave 6 is the table itself
  EXPECT_EQ(ToneDivisor(1865), 639);
  EXPECT_EQ(ToneDivisor(65), 18356);
}

TEST(ToneArithmeticTest, DotsHalveTheIncrementWithIntegerDivision) {
  EXPECT_EQ(DottedSteps(200, 0), 200u);
  EXPECT_EQ(DottedSteps(200, 1), 300u);
  EXPECT_EQ(DottedSteps(200, 2), 350u);
  EXPECT_EQ(DottedSteps(25, 3), 25u + 12 + 6 + 3);
  EXPECT_EQ(DottedSteps(1, 5), 1u);  // the increment is gone after the first halving
}

// The limit is met in two ways: a dotted length past it is an error, while ticks are capped. 43690
// + 21845 is exactly 65535, and one step more throws; 43691 * 3 / 2 would be 65536 ticks and stays
// at 65535.
TEST(ToneArithmeticTest, StepsAndTicksStopAt65535) {
  EXPECT_EQ(DottedSteps(65535, 0), 65535u);
  EXPECT_EQ(DottedSteps(43690, 1), 65535u);
  EXPECT_THROW(DottedSteps(43691, 1), RunTimeError);
  EXPECT_THROW(DottedSteps(65534, 2), RunTimeError);
  EXPECT_EQ(StepsToTicks(200), 300);
  EXPECT_EQ(StepsToTicks(43690), 65535);
  EXPECT_EQ(StepsToTicks(43691), 65535);
  EXPECT_EQ(StepsToTicks(65535), 65535);
}

TEST(TuneParserTest, QuizMelodyFromTheStartState) {
  MusicState state;
  const auto entries = ParseTune("l8 B-EF2C", state);
  // An eighth at tempo 120 is 96000 div 960 = 100 steps: 7/8 of it, 87, sounds for 130 ticks, and
  // 1/8, 12, is a gap of 18. F2 has 400 steps, 350 and 50, so 525 and 75 ticks.
  EXPECT_THAT(entries, ElementsAre(Note(130, 639), Gap(18), Note(130, 904), Gap(18), Note(525, 854),
                                   Gap(75), Note(130, 1139), Gap(18)));
  unsigned total = 0;
  for (const auto& e : entries) total += e.ticks;
  EXPECT_EQ(total, 1044u);
  EXPECT_EQ(state.length, 8);  // the L8 stays, the 2 after F does not
  EXPECT_EQ(state.octave, 4);
}

// An empty list means that the text is legal but plays nothing, as with blanks, P0 and MB MF.
struct Case {
  const char* text;
  std::vector<NoteEntry> entries;
};

class TuneParserCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(TuneParserCaseTest, GivesTheEntries) {
  EXPECT_EQ(Parse(GetParam().text), GetParam().entries) << GetParam().text;
}

// Quarter at tempo 120 is 200 steps: 175 sound (262 ticks), 25 gap (37 ticks).
INSTANTIATE_TEST_SUITE_P(
    Melodies, TuneParserCaseTest,
    ::testing::Values(
        Case{"", {}}, Case{" \t ", {}}, Case{"C", {Note(262, 1139), Gap(37)}},
        Case{"c", {Note(262, 1139), Gap(37)}}, Case{" c\t4 ", {Note(262, 1139), Gap(37)}},
        Case{"C0", {Note(262, 1139), Gap(37)}},     // 0 is the default length
        Case{"C2", {Note(525, 1139), Gap(75)}},     // 400 steps: 350 + 50
        Case{"C4.", {Note(393, 1139), Gap(55)}},    // 300 steps: 262 + 37
        Case{"C4..", {Note(459, 1139), Gap(64)}},   // 350 steps: 306 + 43
        Case{"C . .", {Note(459, 1139), Gap(64)}},  // dots of the default length
        Case{"C4;.", {Note(393, 1139), Gap(55)}},   // the semicolon belongs to the 4
        Case{"C#", {Note(262, 1075), Gap(37)}},     // 1109 Hz
        Case{"C+", {Note(262, 1075), Gap(37)}}, Case{"D-", {Note(262, 1075), Gap(37)}},
        Case{"B-", {Note(262, 639), Gap(37)}}, Case{"A #", {Note(262, 639), Gap(37)}},
        Case{"G-", {Note(262, 806), Gap(37)}},  // F# 1480 Hz
        Case{"O0C", {Note(262, 18356), Gap(37)}}, Case{"O6B", {Note(262, 150), Gap(37)}},
        Case{"O0<C", {Note(262, 18356), Gap(37)}},  // no octave below 0
        Case{"O6>B", {Note(262, 150), Gap(37)}},    // none above 6
        Case{"<C", {Note(262, 2281), Gap(37)}}, Case{">C", {Note(262, 570), Gap(37)}},
        Case{"N0", {Rest(300)}}, Case{"N0.", {Rest(450)}}, Case{"N1", {Note(262, 18356), Gap(37)}},
        Case{"N49", {Note(262, 1139), Gap(37)}}, Case{"N84", {Note(262, 150), Gap(37)}},
        Case{"P0", {}}, Case{"P0..", {}}, Case{"P4", {Rest(300)}}, Case{"P8.", {Rest(225)}},
        Case{"P 1", {Rest(1200)}}, Case{"ML C", {Note(300, 1139)}},
        Case{"MS C", {Note(225, 1139), Gap(75)}}, Case{"MN C", {Note(262, 1139), Gap(37)}},
        // 96000 div (255 * 64) = 5 steps: normal 4 and no gap, staccato 3 and 1.
        Case{"T255 L64 C", {Note(6, 1139)}}, Case{"T255 L64 MS C", {Note(4, 1139), Gap(1)}},
        Case{"T32 L1 ML C", {Note(4500, 1139)}}, Case{"T32L1MLC..", {Note(7875, 1139)}},
        Case{"T+120 L+4 C", {Note(262, 1139), Gap(37)}},
        Case{"L0008C", {Note(130, 1139), Gap(18)}},  // four digits
        Case{"T120;L8;C", {Note(130, 1139), Gap(18)}},
        Case{"C00008", {Note(130, 1139), Gap(18)}},     // a fifth digit at the very end
        Case{"C0000 8  ", {Note(130, 1139), Gap(18)}},  // blanks after it still end the text
        Case{"MB MF", {}}));

// Each text runs twice, through ParseTune for the error code and through FindTuneFault for the
// message, so a new one must fail in both.
class TuneParserErrorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TuneParserErrorTest, IsAnIllegalFunctionCall) {
  try {
    Parse(GetParam());
    ADD_FAILURE() << "no error for " << GetParam();
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, kIllegalFunctionCall) << GetParam();
  }
}

// One semicolon may close a number, as in T120;L8;C, so C4;; fails at the second, and one after a
// letter or a dot fails at once. In C#-4 the minus belongs to the number, which makes the length
// -4.
INSTANTIATE_TEST_SUITE_P(Errors, TuneParserErrorTest,
                         ::testing::Values(
                             // Characters that start no command.
                             "4", "C4 ,", ";", "C;", "C4;;", "MB;", "<;", "X", "=", "H", "C4.;",
                             "!",
                             // Sharps and flats that do not exist; a sign with no number after it.
                             "B#", "B+", "E#", "C-", "F-", "c-", "C#-", "C#+",
                             // Note lengths.
                             "C65", "C#-4", "C9999",
                             // Five digits are only allowed at the very end, never six.
                             "C00008D", "C00008;", "C000008", "L00008C",
                             // N.
                             "N", "N85", "NC", "N-1",
                             // O, < and >.
                             "O", "O7", "O-1", "OC", "<4",
                             // L.
                             "L", "L0", "L65", "LC", "L256",
                             // T: missing counts as 1.
                             "T", "TC", "T31", "T0", "T256", "T300", "T-120",
                             // P.
                             "P", "P65", "PC",
                             // M.
                             "M", "M ", "MX", "M1", "MC"));

// Every text the player stops at, the check stops at too, with a message.
TEST_P(TuneParserErrorTest, IsAFaultTheCheckTells) {
  const std::optional<TuneFault> fault = FindTuneFault(GetParam());
  ASSERT_TRUE(fault.has_value()) << GetParam();
  EXPECT_FALSE(fault->message.empty());
  EXPECT_LE(fault->at, std::string_view(GetParam()).size());
}

// The position counts characters from 0, blanks included: in CD L65 the 6 stands at 4. Messages
// are compared word for word, so new wording in the check must be copied here.
struct FaultCase {
  const char* text;
  TuneFault fault;
};

// GoogleTest finds this by its name and the namespace of FaultCase, so both must stay; without it
// a failure would show the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.text;
}

class TuneFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TuneFaultTest, NamesTheCommandItsNumberAndTheRange) {
  EXPECT_EQ(FindTuneFault(GetParam().text), GetParam().fault);
}

// Told at a number's first character (its sign included), or at the command's letter.
INSTANTIATE_TEST_SUITE_P(
    Faults, TuneFaultTest,
    ::testing::Values(
        FaultCase{"O7 C", {1, "octave 7: an octave is 0 to 6"}},
        FaultCase{"C O-1", {3, "octave -1: an octave is 0 to 6"}},
        FaultCase{"T300 C", {1, "tempo 300: a tempo is 32 to 255"}},
        FaultCase{"T31 C", {1, "tempo 31: a tempo is 32 to 255"}},
        FaultCase{"CD L65", {4, "length 65: a length is 1 to 64"}},
        FaultCase{"L0", {1, "length 0: a length is 1 to 64"}},
        FaultCase{"N85", {1, "note 85: a note by number is 0 to 84"}},
        FaultCase{"P65", {1, "pause 65: a pause is 0 to 64"}},
        FaultCase{"C65", {1, "note length 65: a note's length is 1 to 64, or 0 for the default"}},
        FaultCase{"C00008D",
                  {1, "note length 8: a note's length is 1 to 64, or 0 for the default"}},
        FaultCase{"C 99999 D",
                  {2, "note length 99999: a note's length is 1 to 64, or 0 for the default"}},
        FaultCase{"O", {0, "\"O\" without its number: an octave is 0 to 6"}},
        FaultCase{"C T", {2, "\"T\" without its number: a tempo is 32 to 255"}},
        FaultCase{"N-", {1, "\"-\" without a number after it: a note by number is 0 to 84"}},
        FaultCase{"l8 B-EF2X",
                  {8,
                   "\"X\" is not a melody command; the commands are the notes A to G, N, O, "
                   "<, >, L, T, P and M"}},
        FaultCase{"B#", {0, "B#: B and E have no sharp"}},
        FaultCase{"c-", {0, "C-: C and F have no flat"}},
        FaultCase{"C M", {2, "\"M\" at the end: L, N, S, F or B follows it"}},
        FaultCase{"MX", {1, "\"MX\": L, N, S, F or B follows M"}}));

// The second text sits on the edges of the ranges, tempo 255, octave 0, length 64, note 84 and
// pause 64, to catch a check stricter than the parser.
TEST(TuneParserTest, AMelodyThatPlaysHasNoFault) {
  EXPECT_EQ(FindTuneFault("l8 B-EF2C"), std::nullopt);
  EXPECT_EQ(FindTuneFault("T255 O0 L64 N84 P64 C0 MB ML"), std::nullopt);
  EXPECT_EQ(FindTuneFault(""), std::nullopt);
}

// The sink gets each entry as it is made, so a later error takes nothing back: C and D arrive, O9
// throws, and E is not reached.
TEST(TuneParserTest, EntriesBeforeAnErrorReachTheSink) {
  MusicState state;
  std::vector<NoteEntry> seen;
  EXPECT_THROW(ParseTune("ML C D O9 E", state, [&](const NoteEntry& e) { seen.push_back(e); }),
               RunTimeError);
  EXPECT_THAT(seen, ElementsAre(Note(300, 1139), Note(300, 1015)));
}

TEST(TuneParserTest, StateIsKeptFromOneCallToTheNext) {
  MusicState state;
  ParseTune("L8 O2 T240 MS MB C", state);
  EXPECT_EQ(state, (MusicState{2, 8, 240, Articulation::Staccato, TuneMode::Background}));
  // 96000 div (240 * 8) = 50 steps: 37 sound, 12 gap, in octave 2 (C 262 Hz).
  EXPECT_THAT(ParseTune("C", state), ElementsAre(Note(55, 4554), Gap(18)));
  // No note here, yet the state changes: two steps up from octave 2 give 4, while length 8 and
  // tempo 240 stay.
  ParseTune("MF ML >>", state);
  EXPECT_EQ(state, (MusicState{4, 8, 240, Articulation::Legato, TuneMode::Foreground}));
  EXPECT_THAT(ParseTune("N0", state), ElementsAre(Rest(75)));
}

// A note number carries its own octave, N1 the C of octave 0 and N84 the B of octave 6, so letter
// notes after it must still sound in octave 2.
TEST(TuneParserTest, NoteNumbersLeaveTheOctaveAlone) {
  MusicState state;
  ParseTune("O2 N84", state);
  EXPECT_EQ(state.octave, 2);
}

}  // namespace
}  // namespace console
