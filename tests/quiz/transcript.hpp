#pragma once
// Pieces of the quiz's redirected output, written out by hand from the quiz's screens and the
// rules of redirected output: text goes out as it is printed, every line end is "\r\n", an item
// that does not fit the rest of the 40-column row is preceded by "\r\n", the zone step from
// column 1 writes 14 blanks, and the bell bytes of Beep go out and take a column each like any
// other byte. A test strings the pieces together in the order of its run.

#include <string>
#include <string_view>

namespace quiz_test {

inline std::string Blanks(int count) {
  return std::string(count, ' ');
}

// The lines that carry the player's name, laid out by hand for one name under the fit rule.
struct NameLines {
  std::string typed;           // the name as typed at the first prompt
  std::string greeting;        // "certain parts of speech..." and the name
  std::string noun_sorry;      // "Sorry, ", the name, " try again, have to start "
  std::string noun_right;      // after two bells: "You're right ", zone step, the name
  std::string verb_right;      // "Excellent, let's keep it up ", the name, "."
  std::string verb_try_again;  // "smile, etc. Have to try again ", the name, "..."
  std::string adverb_right;    // "You're doing fine, ", the name, "!"
  std::string have_fun;        // "to play the game. Have fun! ", the name, "..."
  std::string bye;             // zone step, "Bye! ", the name, 55 blanks
};

// A short name: everything stays on its row.
inline NameLines Ann() {
  return {
      .typed = "Ann",
      .greeting = "certain parts of speech...Ann\r\n",
      .noun_sorry = "Sorry, Ann try again, have to start \r\n",
      // The bells leave the column at 3, so "You're right " ends in column 15: no zone fits.
      .noun_right = "You're right \r\nAnn\r\n",
      .verb_right = "Excellent, let's keep it up Ann.\r\n",
      .verb_try_again = "smile, etc. Have to try again Ann...\r\n",
      .adverb_right = "You're doing fine, Ann!\r\n",
      .have_fun = "to play the game. Have fun! Ann...\r\n",
      // "Bye! Ann" ends in column 22; the 55 blanks do not fit the 18 columns left.
      .bye = Blanks(14) + "Bye! Ann\r\n" + Blanks(55) + "\r\n",
  };
}

inline std::string Opening(const NameLines& name) {
  return "\r\n"
         "What is your name? " +
         name.typed +
         "\r\n"
         "\r\n"
         "This will help you identify \r\n" +
         name.greeting + "\r\n\r\n";
}

inline std::string Options() {
  return Blanks(14) + "1. Fast\r\n" + Blanks(14) + "2. Tree\r\n" + Blanks(14) + "3. Run\r\n" +
         Blanks(14) + "4. Swiftly\r\n";
}

// The first two questions are 29 characters, their instruction lines 41.
inline std::string NounDisplay() {
  return "\r\n"
         "Which of these is a noun?" +
         Blanks(4) +
         "\r\n"
         "Type in 1, 2, 3 or 4." +
         Blanks(20) + "\r\n\r\n" + Options() + "\r\n";
}

inline std::string VerbDisplay() {
  return "\r\n"
         "Which one is a verb?" +
         Blanks(9) +
         "\r\n"
         "Type in 1,2,3 or 4." +
         Blanks(22) + "\r\n\r\n" + Options() + "\r\n";
}

inline std::string AdverbDisplay() {
  return "\r\n"
         "Which of the following is an adverb?\r\n"
         "Type in 1,2,3 or 4.\r\n"
         "\r\n" +
         Options() + "\r\n";
}

inline std::string AdjectiveDisplay() {
  return "\r\n"
         "Which one is an adjective?\r\n"
         "\r\n" +
         Options() + "\r\n";
}

// An accepted read at "? ": the typed line goes out at Enter, then the line end.
inline std::string Answer(std::string_view typed) {
  return "? " + std::string(typed) + "\r\n";
}

// A refused read; the next Answer or Refused brings the "? " again.
inline std::string Refused(std::string_view typed) {
  return "? " + std::string(typed) + "\r\n\r\nRedo from start\r\n";
}

inline std::string NounWrong(const NameLines& name) {
  return "\r\n" + name.noun_sorry +
         "over until we get them all.\r\n"
         "\r\n"
         "A noun represents a person, \r\n"
         "place, or thing.\r\n";
}

inline std::string NounRight(const NameLines& name) {
  return "\a\a" + name.noun_right +
         "Ready to go on now...\r\n"
         "\r\n"
         "\r\n";
}

inline std::string VerbWrong(const NameLines& name) {
  return "Sorry, incorrect\r\n"
         "\r\n"
         "A verb is an 'action' word...walk, jump,\r\n" +
         name.verb_try_again + "\r\n";
}

inline std::string VerbRight(const NameLines& name) {
  return "\a\a" + name.verb_right + "\r\n";
}

inline std::string AdverbWrong() {
  return "No, an adverb modifies or describes \r\n"
         "a verb, usually ends in 'ly'.\r\n";
}

inline std::string AdverbRight(const NameLines& name) {
  return "\a\a"
         "Very good, keep it up! \r\n" +
         name.adverb_right;
}

inline std::string AdjectiveWrong() {
  return "\r\n"
         "Sorry that's not correct, \r\n"
         "and adjective modifies or\r\n"
         "describes a noun...\r\n"
         "big, small, smooth, etc.\r\n";
}

inline std::string Ending(const NameLines& name, std::string_view reply = "") {
  return "\a\a"
         "Well, you've completed this \r\n"
         "little quiz, now you're ready\r\n" +
         name.have_fun + "\r\n\r\n\r\n\r\n" + name.bye + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" +
         "Press Enter to continue..." + std::string(reply) + "\r\n";
}

// The whole run when every question is answered right at once.
inline std::string RightAtOnce(const NameLines& name, std::string_view noun_entry = "2") {
  return Opening(name) + NounDisplay() + Answer(noun_entry) + NounRight(name) + VerbDisplay() +
         Answer("3") + VerbRight(name) + AdverbDisplay() + Answer("4") + AdverbRight(name) +
         AdjectiveDisplay() + Answer("1") + Ending(name);
}

}  // namespace quiz_test
