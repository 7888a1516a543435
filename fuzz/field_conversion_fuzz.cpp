// Random lines against random field lists: the conversion must never crash, must give one value
// of the right kind per field on acceptance and nothing otherwise, and must be deterministic.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "input/field_conversion.hpp"

namespace {

using console::Conversion;
using console::ConversionStatus;
using console::ConvertLine;
using console::FieldValue;
using console::ValueKind;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool SameValue(const FieldValue& a, const FieldValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    const float y = std::get<float>(b);
    return std::memcmp(x, &y, sizeof y) == 0;
  }
  return a == b;
}

bool SameConversion(const Conversion& a, const Conversion& b) {
  if (a.status != b.status || a.values.size() != b.values.size()) return false;
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    if (!SameValue(a.values[i], b.values[i])) return false;
  }
  return true;
}

void CheckShape(std::string_view line, const std::vector<ValueKind>& fields,
                const Conversion& conversion) {
  if (conversion.status != ConversionStatus::Accepted) {
    Require(conversion.values.empty());
    return;
  }
  Require(conversion.values.size() == fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldValue& value = conversion.values[i];
    switch (fields[i]) {
      case ValueKind::Text: {
        const std::string* text = std::get_if<std::string>(&value);
        Require(text != nullptr);
        Require(text->size() <= line.size());
        Require(line.find(*text) != std::string_view::npos);  // a piece of the line, unchanged
        break;
      }
      case ValueKind::Integer: {
        const std::int16_t* integer = std::get_if<std::int16_t>(&value);
        Require(integer != nullptr);
        Require(*integer >= -32768 && *integer <= 32767);
        break;
      }
      case ValueKind::Real: {
        const float* real = std::get_if<float>(&value);
        Require(real != nullptr);
        Require(std::isfinite(*real));
        Require(!(*real == 0.0f && std::signbit(*real)));
        break;
      }
    }
  }
}

// The same entry read into an integer and into a real field must agree: an integer is the
// rounded real, and a real inside the 16-bit range is always taken by an integer field.
void CheckIntegerAgainstReal(std::string_view line) {
  const ValueKind integer_field[] = {ValueKind::Integer};
  const ValueKind real_field[] = {ValueKind::Real};
  const Conversion integer = ConvertLine(line, integer_field);
  const Conversion real = ConvertLine(line, real_field);
  CheckShape(line, {ValueKind::Integer}, integer);
  CheckShape(line, {ValueKind::Real}, real);
  if (integer.status == ConversionStatus::Accepted) {
    Require(real.status == ConversionStatus::Accepted);
    const double difference = static_cast<double>(std::get<float>(real.values[0])) -
                              std::get<std::int16_t>(integer.values[0]);
    Require(std::fabs(difference) <= 0.5 + 1.0 / 256);
  } else if (real.status == ConversionStatus::Accepted) {
    const float value = std::get<float>(real.values[0]);
    Require(!(value >= -32768.0f && value <= 32767.0f));
  } else {
    // Neither took it: syntax faults and type mismatches do not depend on the field's kind,
    // and a value beyond single precision is beyond 16 bits as well. Only an integer field's
    // range check can come before what follows the entry refuses the line.
    Require(integer.status == real.status || (integer.status == ConversionStatus::Overflow &&
                                              real.status == ConversionStatus::Refused));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // First byte: number of fields (0 to 4); second: their kinds, two bits each.
  const std::size_t count = data[0] % 5;
  constexpr ValueKind kKinds[] = {ValueKind::Text, ValueKind::Integer, ValueKind::Real,
                                  ValueKind::Integer};
  std::vector<ValueKind> fields;
  for (std::size_t i = 0; i < count; ++i) fields.push_back(kKinds[(data[1] >> (2 * i)) & 3]);
  const std::string_view line(reinterpret_cast<const char*>(data + 2), size - 2);

  const Conversion first = ConvertLine(line, fields);
  CheckShape(line, fields, first);
  Require(SameConversion(first, ConvertLine(line, fields)));
  CheckIntegerAgainstReal(line);
  return 0;
}
