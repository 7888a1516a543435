#include "input/field_conversion.hpp"

#include <cmath>
#include <cstdint>
#include <optional>

#include "input/numeric_entry.hpp"

namespace console {
namespace {

bool IsFieldBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

std::size_t SkipFieldBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && IsFieldBlank(line[pos])) ++pos;
  return pos;
}

struct TextEntry {
  std::string_view value;
  std::size_t end;
};

TextEntry ReadTextEntry(std::string_view line, std::size_t pos) {
  pos = SkipFieldBlanks(line, pos);
  if (pos < line.size() && line[pos] == '"') {
    // Quoted: everything up to the closing quote, or to the end of the line without one.
    const std::size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos) return {line.substr(pos + 1), line.size()};
    return {line.substr(pos + 1, close - pos - 1), close + 1};
  }
  std::size_t stop = line.find(',', pos);
  if (stop == std::string_view::npos) stop = line.size();
  std::string_view value = line.substr(pos, stop - pos);
  // Only blanks are trimmed; a trailing tab belongs to the text.
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return {value, stop};
}

// Nearest integer, an exact half going to the even neighbour; nothing when outside 16 bits.
std::optional<std::int16_t> RoundToInt16(double value) {
  if (!(value >= -32768.5 && value <= 32767.5)) return std::nullopt;
  const double floor = std::floor(value);
  const double fraction = value - floor;
  double rounded = floor;
  if (fraction > 0.5 || (fraction == 0.5 && static_cast<std::int32_t>(floor) % 2 != 0))
    rounded = floor + 1.0;
  if (rounded > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

// Converts one field; sets `status` and returns nothing when the field raises an error.
std::optional<FieldValue> ReadField(std::string_view line, ValueKind kind, std::size_t& pos,
                                    ConversionStatus& status) {
  if (kind == ValueKind::Text) {
    const TextEntry text = ReadTextEntry(line, pos);
    pos = text.end;
    return FieldValue{std::string(text.value)};
  }
  const detail::NumericEntry number = detail::ReadNumericEntry(line, pos);
  pos = number.end;
  if (number.status == detail::NumericStatus::TypeMismatch) {
    status = ConversionStatus::TypeMismatch;
    return std::nullopt;
  }
  if (number.status == detail::NumericStatus::Overflow) {
    status = ConversionStatus::Overflow;
    return std::nullopt;
  }
  if (kind == ValueKind::Integer) {
    // Exact integers in range come through the rounding unchanged.
    const std::optional<std::int16_t> integer = RoundToInt16(number.value);
    if (!integer) {
      status = ConversionStatus::Overflow;
      return std::nullopt;
    }
    return FieldValue{*integer};
  }
  const float real = static_cast<float>(number.value);
  if (std::isinf(real)) {
    status = ConversionStatus::Overflow;
    return std::nullopt;
  }
  // A number has no signed zero here: -0 and underflowed negatives store as 0.
  return FieldValue{real == 0.0f ? 0.0f : real};
}

}  // namespace

Conversion ConvertLine(std::string_view line, std::span<const ValueKind> fields) {
  Conversion conversion;
  std::vector<FieldValue> values;
  values.reserve(fields.size());
  std::size_t pos = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::optional<FieldValue> value = ReadField(line, fields[i], pos, conversion.status);
    if (!value) return conversion;
    values.push_back(std::move(*value));
    pos = SkipFieldBlanks(line, pos);
    if (i + 1 < fields.size()) {
      if (pos >= line.size() || line[pos] != ',') return conversion;
      ++pos;
    }
  }
  if (SkipFieldBlanks(line, pos) != line.size()) return conversion;
  conversion.status = ConversionStatus::Accepted;
  conversion.values = std::move(values);
  return conversion;
}

std::string_view RefusalNote(ConversionStatus status) {
  switch (status) {
    case ConversionStatus::Overflow:
      return "Overflow";
    case ConversionStatus::TypeMismatch:
      return "Type mismatch";
    case ConversionStatus::Accepted:
    case ConversionStatus::Refused:
      break;
  }
  return {};
}

}  // namespace console
