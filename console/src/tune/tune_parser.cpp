/*
 * Turns melody text into queue entries in one forward pass. MelodyReader hands out characters and
 * numbers; MelodyInterpreter picks a command by its letter and reads its arguments before acting
 * on them. Settings go straight into the caller's MusicState, where later notes find them, while
 * notes and rests go through the tune arithmetic to the sink. A letter or argument that cannot be
 * accepted ends in Illegal(), whose exception leaves the whole pass.
 */
#include "tune/tune_parser.hpp"

#include <cstddef>
#include <optional>

#include "errors/run_time_error.hpp"
#include "tune/tune_arithmetic.hpp"

namespace console {

namespace {

[[noreturn]] void Illegal() {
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
  explicit MelodyReader(std::string_view text) : text_(text) {}

  // Moves past blanks for good but leaves the character itself, so repeated peeks agree and "T 1 2
  // 0" reads as T120.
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
    // Needs a character to be there: callers check with a peek or AtEnd() first.
    const char c = *Peek();
    ++pos_;
    return c;
  }

  // A number, when one follows: optional sign, up to four digits (a fifth only as the very
  // last character of the text), and a semicolon taken along with it.
  std::optional<int> Number() {
    int sign = 1;
    if (PeekIs('+') || PeekIs('-')) {
      sign = Take() == '-' ? -1 : 1;
      if (!PeekDigit()) Illegal();
    }
    if (!PeekDigit()) return std::nullopt;
    int value = 0;
    for (int digits = 0; PeekDigit(); ++digits) {
      // At the end of the text "00004" is still 4; with anything but blanks after the fifth digit
      // it is an error.
      if (digits == 4) {
        value = value * 10 + (Take() - '0');
        if (!AtEnd()) Illegal();
        return sign * value;
      }
      value = value * 10 + (Take() - '0');
    }
    if (PeekIs(';')) Take();
    return sign * value;
  }

  int RequiredNumber() {
    const auto number = Number();
    if (!number) Illegal();
    return *number;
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
  std::string_view text_;
  std::size_t pos_ = 0;
};

int InRange(int value, int low, int high) {
  if (value < low || value > high) Illegal();
  return value;
}

// Acts on each command at once, so settings changed and entries given before an error in the text
// remain.
class MelodyInterpreter {
 public:
  MelodyInterpreter(std::string_view text, MusicState& state, const EntrySink& sink)
      : reader_(text), state_(state), sink_(sink) {}

  void Run() {
    while (!reader_.AtEnd()) Command(Upper(reader_.Take()));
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
        const int n = InRange(reader_.RequiredNumber(), 0, 84);
        const int dots = reader_.Dots();
        if (n == 0) return Rest(state_.length, dots);
        // N counts semitones from 1, the C of octave 0: 49 gives 48 / 12 = octave 4 and semitone
        // 0. The current octave is neither used nor changed.
        return Tone((n - 1) / 12, (n - 1) % 12, state_.length, dots);
      }
      case 'O':
        // InRange throws before the assignment, so a refused value leaves the old setting in
        // place.
        state_.octave = InRange(reader_.RequiredNumber(), 0, 6);
        return;
      case '<':
        if (state_.octave > 0) --state_.octave;
        return;
      case '>':
        if (state_.octave < 6) ++state_.octave;
        return;
      case 'L':
        state_.length = InRange(reader_.RequiredNumber(), 1, 64);
        return;
      case 'T': {
        // A missing tempo reads as 1, which is out of range as well.
        const int tempo = reader_.Number().value_or(1);
        state_.tempo = InRange(tempo, 32, 255);
        return;
      }
      case 'P': {
        const int length = InRange(reader_.RequiredNumber(), 0, 64);
        const int dots = reader_.Dots();
        // P0 gives no entry at all, unlike N0, which rests for the default length. Its dots have
        // been read by now, or they would be taken for commands.
        if (length != 0) Rest(length, dots);
        return;
      }
      case 'M':
        return Mode();
      default:
        Illegal();
    }
  }

  void Note(char letter) {
    static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int semitone = kNatural[letter - 'A'];
    // The sign is tried before the number, so "D-4" is D flat with length 4, not D with length -4.
    if (reader_.PeekIs('#') || reader_.PeekIs('+')) {
      reader_.Take();
      // B sharp and C flat would leave the 0 to 11 that ToneFrequency indexes with; E sharp and F
      // flat are refused as well.
      if (letter == 'B' || letter == 'E') Illegal();
      ++semitone;
    } else if (reader_.PeekIs('-')) {
      reader_.Take();
      if (letter == 'C' || letter == 'F') Illegal();
      --semitone;
    }
    // A missing length and an explicit 0 both mean the default length.
    int length = InRange(reader_.Number().value_or(0), 0, 64);
    if (length == 0) length = state_.length;
    Tone(state_.octave, semitone, length, reader_.Dots());
  }

  void Mode() {
    if (reader_.AtEnd()) Illegal();
    switch (Upper(reader_.Take())) {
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
        Illegal();
    }
  }

  void Rest(int length, int dots) {
    const std::uint32_t steps = DottedSteps(BaseSteps(state_.tempo, length), dots);
    // A rest is a Note entry with divisor 0, so it counts among the notes to come, and
    // articulation does not split it.
    sink_(NoteEntry{EntryKind::Note, StepsToTicks(steps), 0});
  }

  void Tone(int octave, int semitone, int length, int dots) {
    const std::uint32_t steps = DottedSteps(BaseSteps(state_.tempo, length), dots);
    // Splits the duration into a sounding part and a silence. In Normal, 200 steps become 175 and
    // 25, which are 262 and 37 ticks; each part is rounded down by itself, so the sum can fall
    // just short of the 300 ticks of the whole.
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
    if (sounding == 0) sounding = 1;
    const std::uint32_t gap = state_.articulation == Articulation::Legato   ? 0
                              : state_.articulation == Articulation::Normal ? steps / 8
                                                                            : steps / 4;
    const std::uint16_t divisor = ToneDivisor(ToneFrequency(octave, semitone));
    sink_(NoteEntry{EntryKind::Note, StepsToTicks(sounding), divisor});
    // Short notes may have no gap: at tempo 255 and length 64 there are 5 steps, and 5 / 8 is 0 in
    // Normal.
    if (gap != 0) sink_(NoteEntry{EntryKind::Gap, StepsToTicks(gap), 0});
  }

  MelodyReader reader_;
  // The state and the sink are held by reference, so the interpreter must not outlive the call
  // that made it.
  MusicState& state_;
  const EntrySink& sink_;
};

}  // namespace

void ParseTune(std::string_view text, MusicState& state, const EntrySink& sink) {
  MelodyInterpreter(text, state, sink).Run();
}

std::vector<NoteEntry> ParseTune(std::string_view text, MusicState& state) {
  std::vector<NoteEntry> entries;
  // When the text has an error the entries collected so far are lost with the exception, but the
  // changes to the state stay.
  ParseTune(text, state, [&entries](const NoteEntry& entry) { entries.push_back(entry); });
  return entries;
}

}  // namespace console
