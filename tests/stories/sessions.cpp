#include "sessions.hpp"

namespace stories::testing {

// Each entry gets its own carriage return, the last one too, so an empty string is not lost: it
// becomes a lone carriage return, a bare Enter. {"12", ""} gives "12\r\r". An empty list gives no
// input at all.
std::string Keys(const std::vector<std::string>& entries) {
  std::string keys;
  for (const std::string& entry : entries) keys += entry + "\r";
  return keys;
}

namespace {

Session Trekfoot() {
  Session session{"trekfoot", ""};
  // clang-format off
  session.input = Keys({
      "cats", "dogs", "owls",                                          // animals
      "red", "blue", "green",                                          // colours
      "Bob",                                                           // person
      "running", "jumping", "hiking", "biking", "skating", "dancing",  // activities
      "sleeping", "climbing", "sailing", "rowing", "walk",
      "abc", "12", "-3",                                               // numbers, one refused
      "rubber", "canvas", "gold",                                      // substances
      "gallon",                                                        // measure
      "kid", "brain", "fashion", "pattern", "laces", "milk", "spoon",  // nouns
      "silly", "dirty", "wild", "deep", "high", "fancy",               // adjectives
      "", "x", "",                                                     // Enter prompts
  });
  // clang-format on
  return session;
}

Session Motorad() {
  Session session{"motorad", ""};
  // clang-format off
  session.input = Keys({
      "good", "soft", "kind", "minor", "loud",                         // adjectives
      "shiny", "squeaky", "fast", "cheap", "rare",
      "cruise", "visit", "drive", "miss",                              // verbs
      "5", "40000", "3000", "-2", "8", "4", "10",                      // numbers, one refused
      "oil", "mechanic", "Europe",                                     // nouns
      "red", "blue", "green", "white",                                 // colours
      "leather",                                                       // substance
      "1957",                                                          // year
      "", "",                                                          // Enter prompts
  });
  // clang-format on
  return session;
}

Session Jobsheet() {
  Session session{"jobsheet", ""};
  // clang-format off
  session.input = Keys({
      "", "bright", "eager", "careful", "green", "happy",              // adjectives, one empty
      "cushy", "huge", "fat", "big", "equal",
      "duty", "genius", "hair", "drug", "germ", "opportunity",         // nouns
      "bonuses",                                                       // plural noun
      "typing", "juggling",                                            // activities
      "12abc", "-25",                                                  // number, one refused
      "elbows",                                                        // body parts
      "work", "jump", "sleep", "yawn",                                 // verbs
      "a, b", "", "",        // Enter prompts: a comma is refused for a text
  });
  // clang-format on
  return session;
}

Session Woo() {
  Session session{"woo", ""};
  // clang-format off
  session.input = Keys({
      "Tom",                                                           // person
      "warm", "witty", "lasting", "gentle", "shy", "tall", "neat",     // adjectives
      "dancing", "fishing", "reading",                                 // activities
      "1,2", "35", "5", "-180",                                        // numbers, one refused
      "hop",                                                           // verb
      "feelings", "dreams", "cars",                                    // plural nouns
      "doll", "humor", "time", "money", "honesty", "manners", "music", // nouns
      "brown", "blue",                                                 // colours
      "", "",                                                          // Enter prompts
  });
  // clang-format on
  return session;
}

Session Blabby() {
  Session session{"blabby", ""};
  // clang-format off
  session.input = Keys({
      "Pat",                                                           // person
      "kiss", "brush", "floss", "eat", "fix", "scream",                // verbs
      "Gargling", "mouthwash", "onions", "fish", "problem",            // nouns
      "foul", "yellow", "rotten",                                      // adjectives
      "7", "abc", "-3", "1000",                                        // numbers, one refused
      "golf", "eating",                                                // activities
      "tea",                                                           // liquid
      "", "",                                                          // Enter prompts
  });
  // clang-format on
  return session;
}

}  // namespace

// Builds the sessions anew on each call and returns them in the order of the Games table. An
// exception that Transcript throws for a malformed transcript passes through to the caller.
std::vector<Session> Sessions() {
  return {Trekfoot(), Motorad(), Jobsheet(), Woo(), Blabby()};
}

}  // namespace stories::testing
