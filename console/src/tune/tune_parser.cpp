/*
 * Reads a melody's text and turns it into note, rest and gap entries, passed to a sink in playing
 * order. MelodyReader walks the characters and checks numbers against their ranges;
 * MelodyInterpreter takes one command letter at a time, and either changes the music state or
 * works out steps and ticks for the sink. Work is done as the text is read, so a fault stops the
 * melody by exception with the earlier entries already delivered and the earlier state changes
 * kept.
 */
#include "tune/tune_parser.hpp"

#include <cstddef>
#include <optional>
#include <string>

#include "errors/run_time_error.hpp"
#include "tune/tune_arithmetic.hpp"

namespace console {

namespace {

// The numbers the commands take, the one table of their ranges.
struct NumberRule {
  const char* name;
  int low;
  int high;
  const char* range;  // said of a number out of it
};
constexpr NumberRule kNoteNumber{"note", 0, 84, "a note by number is 0 to 84"};
constexpr NumberRule kOctave{"octave", 0, 6, "an octave is 0 to 6"};
constexpr NumberRule kLength{"length", 1, 64, "a length is 1 to 64"};
constexpr NumberRule kTempo{"tempo", 32, 255, "a tempo is 32 to 255"};
constexpr NumberRule kPause{"pause", 0, 64, "a pause is 0 to 64"};
// Unlike kLength this admits 0, which Note() replaces with the length set by L; L itself refuses
// 0, so it cannot set a default of no length.
constexpr NumberRule kNoteLength{"note length", 0, 64,
                                 "a note's length is 1 to 64, or 0 for the default"};

// Stops the melody with the player's error, telling the fault where one is asked for.
[[noreturn]] void Illegal(TuneFault* fault, std::size_t at, std::string message) {
  // Filled in before the throw, because the exception carries only the error code; FindTuneFault
  // picks the place and message up from here.
  if (fault != nullptr) *fault = TuneFault{at, std::move(message)};
  throw RunTimeError{kIllegalFunctionCall};
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Characters of the text with blanks and tabs left out wherever they stand.
class MelodyReader {
 public:
  MelodyReader(std::string_view text, TuneFault* fault) : text_(text), fault_(fault) {}

  // The index of the next character that is not a blank.
  std::size_t Position() {
    // Peek moves pos_ past blanks first, so the index names a real character, or the text's size
    // at the end. The messages that quote text_[start] rely on that.
    Peek();
    return pos_;
  }
  [[noreturn]] void Fail(std::size_t at, std::string message) {
    Illegal(fault_, at, std::move(message));
  }

  // Since blanks are skipped on each look, they may even split a number: "L 1 6" sets the length
  // 16.
  std::optional<char> Peek() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    return text_[pos_];
  }
  bool AtEnd() { return !Peek().has_value(); }
  bool PeekIs(char c) {
    const auto next = Peek();
    return next && *next == c;
  }
  bool PeekDigit() {
    const auto next = Peek();
    return next && IsDigit(*next);
  }
  char Take() {
    // Precondition: a character is left. Callers find out first, through AtEnd, PeekIs or
    // PeekDigit, as the empty optional is not checked here.
    const char c = *Peek();
    ++pos_;
    return c;
  }

  // A number for `rule`, when one follows: optional sign, up to four digits (a fifth only as
  // the very last character of the text), and a semicolon taken along with it. Out of the
  // rule's range it stops the melody.
  std::optional<int> Number(const NumberRule& rule) {
    const std::size_t start = Position();
    int sign = 1;
    if (PeekIs('+') || PeekIs('-')) {
      sign = Take() == '-' ? -1 : 1;
      if (!PeekDigit()) {
        Fail(start,
             "\"" + std::string(1, text_[start]) + "\" without a number after it: " + rule.range);
      }
    }
    // No number here means that nothing but blanks was passed over; a sign without digits has
    // already failed above. The caller decides whether a missing number matters.
    if (!PeekDigit()) return std::nullopt;
    int value = 0;
    for (int digits = 0; PeekDigit(); ++digits) {
      // "L00016" ending the text gives 16, but "L00016C" fails even though the value is in range.
      // Five digits reach 99999 at most, and WrittenValue stops below 1000000000, so an int holds
      // both.
      if (digits == 4) {
        value = value * 10 + (Take() - '0');
        if (!AtEnd()) OutOfRange(rule, start, sign * WrittenValue(value));
        return InRange(rule, start, sign * value);
      }
      value = value * 10 + (Take() - '0');
    }
    // Only a number takes a semicolon with it: "C4;" is read whole, while in "C;" the semicolon is
    // left over and fails as an unknown command.
    if (PeekIs(';')) Take();
    return InRange(rule, start, sign * value);
  }

  int RequiredNumber(const NumberRule& rule, std::size_t command_at) {
    const auto number = Number(rule);
    if (!number) {
      Fail(command_at,
           "\"" + std::string(1, text_[command_at]) + "\" without its number: " + rule.range);
    }
    return *number;
  }

  int InRange(const NumberRule& rule, std::size_t start, int value) {
    if (value < rule.low || value > rule.high) OutOfRange(rule, start, value);
    return value;
  }

  [[noreturn]] void OutOfRange(const NumberRule& rule, std::size_t start, int value) {
    Fail(start, std::string(rule.name) + " " + std::to_string(value) + ": " + rule.range);
  }

  int Dots() {
    int dots = 0;
    while (PeekIs('.')) {
      Take();
      ++dots;
    }
    return dots;
  }

 private:
  // A number too long to read, as written on from the digits read so far: for its message.
  int WrittenValue(int value) {
    while (PeekDigit() && value < 100000000) value = value * 10 + (Take() - '0');
    return value;
  }

  std::string_view text_;
  TuneFault* fault_;
  std::size_t pos_ = 0;
};

// Keeps references to the state and the sink, not copies, so both must live until Run() returns.
class MelodyInterpreter {
 public:
  MelodyInterpreter(std::string_view text, MusicState& state, const EntrySink& sink,
                    TuneFault* fault)
      : reader_(text, fault), state_(state), sink_(sink) {}

  void Run() {
    while (!reader_.AtEnd()) {
      // Noted before Take moves on, so that a fault found later in the command still points at its
      // letter.
      command_at_ = reader_.Position();
      Command(Upper(reader_.Take()));
    }
  }

 private:
  void Command(char c) {
    switch (c) {
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G':
        return Note(c);
      case 'N': {
        const int n = reader_.RequiredNumber(kNoteNumber, command_at_);
        const int dots = reader_.Dots();
        if (n == 0) return Rest(state_.length, dots);
        // Numbers 1 to 84 cover seven octaves of twelve semitones: 49 gives 48 / 12 = octave 4 and
        // semitone 0, a C; 84 gives octave 6 and semitone 11.
        return Tone((n - 1) / 12, (n - 1) % 12, state_.length, dots);
      }
      case 'O':
        // A bad number throws before the assignment, so the octave keeps its former value.
        state_.octave = reader_.RequiredNumber(kOctave, command_at_);
        return;
      case '<':
        // At the lowest octave the step is ignored rather than refused, and likewise at the
        // highest for the other direction.
        if (state_.octave > 0) --state_.octave;
        return;
      case '>':
        if (state_.octave < 6) ++state_.octave;
        return;
      case 'L':
        state_.length = reader_.RequiredNumber(kLength, command_at_);
        return;
      case 'T': {
        // A missing tempo reads as 1, which is out of range as well.
        state_.tempo = reader_.RequiredNumber(kTempo, command_at_);
        return;
      }
      case 'P': {
        const int length = reader_.RequiredNumber(kPause, command_at_);
        const int dots = reader_.Dots();
        // A pause of 0 queues nothing, but its dots have been read by now; left in the text they
        // would fail as commands.
        if (length != 0) Rest(length, dots);
        return;
      }
      case 'M':
        return Mode();
      default:
        reader_.Fail(command_at_,
                     "\"" + std::string(1, c) +
                         "\" is not a melody command; the commands are the notes A to G, N, O, "
                         "<, >, L, T, P and M");
    }
  }

  void Note(char letter) {
    // Semitones count from C while the table is indexed from A, hence 9 first.
    static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int semitone = kNatural[letter - 'A'];
    if (reader_.PeekIs('#') || reader_.PeekIs('+')) {
      reader_.Take();
      // B sharp would be semitone 12, outside the 0 to 11 that ToneFrequency takes; E sharp would
      // fit as 5 but is refused too.
      if (letter == 'B' || letter == 'E') {
        reader_.Fail(command_at_, std::string(1, letter) + "#: B and E have no sharp");
      }
      ++semitone;
    } else if (reader_.PeekIs('-')) {
      reader_.Take();
      if (letter == 'C' || letter == 'F') {
        reader_.Fail(command_at_, std::string(1, letter) + "-: C and F have no flat");
      }
      --semitone;
    }
    // The sharp or flat sign has been taken above, so in "A-8" the minus makes A flat and 8 is the
    // length.
    int length = reader_.Number(kNoteLength).value_or(0);
    if (length == 0) length = state_.length;
    Tone(state_.octave, semitone, length, reader_.Dots());
  }

  void Mode() {
    constexpr const char* kModes = "L, N, S, F or B";
    // Checked first because Take needs a character to be there.
    if (reader_.AtEnd()) {
      reader_.Fail(command_at_, std::string("\"M\" at the end: ") + kModes + " follows it");
    }
    const std::size_t letter_at = reader_.Position();
    const char letter = reader_.Take();
    switch (Upper(letter)) {
      case 'L':
        state_.articulation = Articulation::Legato;
        return;
      case 'N':
        state_.articulation = Articulation::Normal;
        return;
      case 'S':
        state_.articulation = Articulation::Staccato;
        return;
      case 'F':
        state_.mode = TuneMode::Foreground;
        return;
      case 'B':
        state_.mode = TuneMode::Background;
        return;
      default:
        reader_.Fail(letter_at, "\"M" + std::string(1, letter) + "\": " + kModes + " follows M");
    }
  }

  void Rest(int length, int dots) {
    const std::uint32_t steps = DottedSteps(BaseSteps(state_.tempo, length), dots);
    sink_(NoteEntry{EntryKind::Note, StepsToTicks(steps), 0});
  }

  // Splits the note's steps into a sounding part and a silent one by articulation. With 100 steps,
  // staccato gives 75 and 25; normal gives 87 and 12, one step being lost to rounding down.
  void Tone(int octave, int semitone, int length, int dots) {
    const std::uint32_t steps = DottedSteps(BaseSteps(state_.tempo, length), dots);
    std::uint32_t sounding = steps;
    switch (state_.articulation) {
      case Articulation::Legato:
        break;
      case Articulation::Normal:
        sounding = steps * 7 / 8;
        break;
      case Articulation::Staccato:
        sounding = steps * 3 / 4;
        break;
    }
    // A single step would round down to 0 in normal or staccato; it sounds for one step instead,
    // and its gap is 0.
    if (sounding == 0) sounding = 1;
    const std::uint32_t gap = state_.articulation == Articulation::Legato   ? 0
                              : state_.articulation == Articulation::Normal ? steps / 8
                                                                            : steps / 4;
    const std::uint16_t divisor = ToneDivisor(ToneFrequency(octave, semitone));
    sink_(NoteEntry{EntryKind::Note, StepsToTicks(sounding), divisor});
    // Short notes have no gap entry: 7 steps in normal sound for 6 and leave 7 / 8 = 0.
    if (gap != 0) sink_(NoteEntry{EntryKind::Gap, StepsToTicks(gap), 0});
  }

  MelodyReader reader_;
  MusicState& state_;
  const EntrySink& sink_;
  std::size_t command_at_ = 0;  // the letter of the command being read
};

}  // namespace

void ParseTune(std::string_view text, MusicState& state, const EntrySink& sink) {
  MelodyInterpreter(text, state, sink, nullptr).Run();
}

std::optional<TuneFault> FindTuneFault(std::string_view text) {
  // A fresh state and a sink that drops its entries let a text be checked without touching the
  // caller's music state.
  MusicState state;
  TuneFault fault;
  try {
    // The sink made from the lambda is a temporary that lasts to the end of this expression, so
    // Run() has to be called within it.
    MelodyInterpreter(
        text, state, [](const NoteEntry&) {}, &fault)
        .Run();
  } catch (const RunTimeError&) {
    return fault;
  }
  return std::nullopt;
}

// On a fault the exception leaves no list to return, yet `state` keeps the changes made up to that
// point.
std::vector<NoteEntry> ParseTune(std::string_view text, MusicState& state) {
  std::vector<NoteEntry> entries;
  ParseTune(text, state, [&entries](const NoteEntry& entry) { entries.push_back(entry); });
  return entries;
}

}  // namespace console
