/*
 * Starts the quiz as a program of its own: the command line comes first, and a result from it ends
 * the program before the quiz runs.
 */
#include "console/command_line.hpp"
#include "console/console.hpp"
#include "console/console_tunes.hpp"
#include "gramlet.hpp"

int main(int argc, char** argv) {
  const console::ProgramHelp help{
      "gramlet", "The warm-up word game: a quiz on nouns, verbs, adverbs and adjectives.",
      console::kGameKeys};
  if (const auto done = console::HandleCommandLine(argc, argv, help)) return *done;
  return console::RunProgram(quiz::kProgramName, quiz::Quiz, console::WithTunes);
}
