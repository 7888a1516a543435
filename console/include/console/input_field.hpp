#pragma once
// What a line read fills, and how its prompt and line end behave. Kept apart from the
// operations so that the line input below the runtime speaks the programs' own types.

#include <cstdint>
#include <string>

namespace console {

enum InputOptions : unsigned {
  NoOptions = 0,
  NoQuestionMark = 1,  // no "? " after the prompt
  StayOnLine = 2,      // the screen line is not ended after Enter
};
constexpr InputOptions operator|(InputOptions a, InputOptions b) {
  return static_cast<InputOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// What a value is, wherever the programs and the console speak of one: a field read from a
// typed line, a program's variable, a story's word.
enum class ValueKind { Text, Integer, Real };

// One target of a line read: a text, a 16-bit integer or a single-precision variable.
class InputField {
 public:
  InputField(std::string& text) : kind_(ValueKind::Text), text_(&text) {}
  InputField(std::int16_t& integer) : kind_(ValueKind::Integer), integer_(&integer) {}
  InputField(float& real) : kind_(ValueKind::Real), real_(&real) {}

  ValueKind kind() const { return kind_; }
  std::string* text() const { return text_; }
  std::int16_t* integer() const { return integer_; }
  float* real() const { return real_; }

 private:
  ValueKind kind_;
  std::string* text_ = nullptr;
  std::int16_t* integer_ = nullptr;
  float* real_ = nullptr;
};

}  // namespace console
