/*
 * Passes the text to the tune parser and repackages a fault's position and message, nullopt
 * meaning none.
 */
#include "console/melody_check.hpp"

#include "tune/tune_parser.hpp"

namespace console {

std::optional<MelodyProblem> FindMelodyProblem(std::string_view text) {
  std::optional<TuneFault> fault = FindTuneFault(text);
  if (!fault) return std::nullopt;
  return MelodyProblem{fault->at, std::move(fault->message)};
}

}  // namespace console
