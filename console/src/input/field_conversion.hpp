#pragma once
// Turning a typed line into the values of its input fields.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/input_field.hpp"

namespace console {

using FieldValue = std::variant<std::string, std::int16_t, float>;

enum class ConversionStatus {
  Accepted,      // every field converted and nothing but blanks after the last
  Refused,       // "Redo from start" alone
  Overflow,      // "Overflow", then "Redo from start"
  TypeMismatch,  // "Type mismatch", then "Redo from start"
};

struct Conversion {
  ConversionStatus status = ConversionStatus::Refused;
  std::vector<FieldValue> values;  // one per field, in field order, only when Accepted
};

// Converts the line for the fields, in order. Never depends on the locale.
Conversion ConvertLine(std::string_view line, std::span<const ValueKind> fields);

// What the console says to a line it did not accept: the status's own line ("Overflow",
// "Type mismatch"), if it has one, then kRedoFromStart, each on a line of its own.
std::string_view RefusalNote(ConversionStatus status);
inline constexpr std::string_view kRedoFromStart = "Redo from start";

}  // namespace console
