#include "input/numeric_entry.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace console::detail {
namespace {

// Only this many significant digits of a decimal number take part in its value.
constexpr std::size_t kSignificantDigits = 18;
// Past this no line is long enough for further exponent digits to change the outcome.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

// The nearest double to `text` (digits with an exponent, or 0x and hexadecimal digits), which
// the caller has checked; false when it is beyond the double range, with `value` infinite
// above and 0 below. The C library's reading rather than std::from_chars: that one brings the
// maths library into every program just to ask for the rounding mode.
bool NearestDouble(const char* text, double& value) {
  errno = 0;
  value = std::strtod(text, nullptr);
  // An infinite result is out of range whatever errno says: some C libraries (musl, under the
  // browser build) leave errno at 0 for an over-long hexadecimal number. A value that rounds
  // to a subnormal also reports ERANGE, yet is in range.
  if (std::isinf(value)) return false;
  return errno != ERANGE || value != 0.0;
}

bool IsFieldBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
// Inside a decimal number carriage returns are ignored as well.
bool IsNumberBlank(char c) {
  return IsFieldBlank(c) || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsOctalDigit(char c) {
  return c >= '0' && c <= '7';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsSuffix(char c) {
  return c == '%' || c == '&' || c == '!' || c == '#';
}

bool IsInt16Value(double value) {
  return value >= -32768.0 && value <= 32767.0 && value == std::floor(value);
}

NumericEntry Failed(NumericStatus status, std::size_t end) {
  return {status, 0.0, end};
}

// Applies the type suffix (0 for none) to a value read without error.
NumericEntry WithSuffix(double value, char suffix, bool has_point_or_exponent, std::size_t end) {
  if (suffix == '%' && !IsInt16Value(value)) return Failed(NumericStatus::TypeMismatch, end);
  if (suffix == '&' && has_point_or_exponent) return Failed(NumericStatus::TypeMismatch, end);
  return {NumericStatus::Ok, value, end};
}

// Regroups octal digits as hexadecimal ones, so that one routine rounds both radices.
std::string OctalAsHex(std::string_view octal) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(octal.size());
  unsigned pending = 0;
  int pending_bits = 0;
  for (auto it = octal.rbegin(); it != octal.rend(); ++it) {
    pending |= static_cast<unsigned>(*it - '0') << pending_bits;
    pending_bits += 3;
    while (pending_bits >= 4) {
      hex.push_back(kHex[pending & 0xF]);
      pending >>= 4;
      pending_bits -= 4;
    }
  }
  if (pending_bits > 0) hex.push_back(kHex[pending]);
  std::reverse(hex.begin(), hex.end());
  return hex;
}

// `pos` stands just after the '&'.
NumericEntry ReadRadixEntry(std::string_view line, std::size_t pos) {
  bool hexadecimal = false;
  if (pos < line.size() && (line[pos] == 'H' || line[pos] == 'h')) {
    hexadecimal = true;
    ++pos;
  } else if (pos < line.size() && (line[pos] == 'O' || line[pos] == 'o')) {
    ++pos;
  }
  const std::size_t first = pos;
  while (pos < line.size() && (hexadecimal ? IsHexDigit(line[pos]) : IsOctalDigit(line[pos]))) {
    ++pos;
  }
  std::string_view digits = line.substr(first, pos - first);
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));

  char suffix = 0;
  if (pos < line.size() && IsSuffix(line[pos])) suffix = line[pos++];

  const bool fits_16_bits = hexadecimal
                                ? digits.size() <= 4
                                : digits.size() < 6 || (digits.size() == 6 && digits[0] == '1');
  double value = 0.0;
  if (fits_16_bits) {
    unsigned bits = 0;
    for (char c : digits) {
      const unsigned digit = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
      bits = bits * (hexadecimal ? 16 : 8) + digit;
    }
    // Sixteen bits read as two's complement, unless the suffix asks for the unsigned value.
    const bool negative = suffix != '&' && bits >= 0x8000;
    value = negative ? static_cast<double>(bits) - 65536.0 : static_cast<double>(bits);
  } else {
    const std::string hex = "0x" + (hexadecimal ? std::string(digits) : OctalAsHex(digits));
    if (!NearestDouble(hex.c_str(), value)) return Failed(NumericStatus::Overflow, pos);
  }
  return WithSuffix(value, suffix, false, pos);
}

class DecimalDigits {
 public:
  void AddIntegerDigit(char c) {
    if (count_ == 0 && c == '0') return;
    if (count_ < kSignificantDigits) {
      digits_[count_++] = c;
    } else {
      ++scale_;  // a dropped digit before the point still counts for the magnitude
    }
  }
  void AddFractionDigit(char c) {
    if (count_ == 0 && c == '0') {
      --scale_;
      return;
    }
    if (count_ < kSignificantDigits) {
      digits_[count_++] = c;
      --scale_;
    }
  }

  // The magnitude times 10^exponent, nearest double; false when it is beyond the double range.
  bool ToDouble(std::int64_t exponent, double& magnitude) const {
    magnitude = 0.0;
    if (count_ == 0) return true;
    const std::int64_t power = scale_ + exponent;
    // The value lies below 10^order and at or above 10^(order - 1).
    const std::int64_t order = static_cast<std::int64_t>(count_) + power;
    if (order > 310) return false;
    if (order < -330) return true;
    std::array<char, kSignificantDigits + 24> text{};
    std::copy_n(digits_.begin(), count_, text.begin());
    char* last = text.data() + count_;
    *last++ = 'e';
    last = std::to_chars(last, text.data() + text.size(), power).ptr;
    // The array's zeros after the exponent end the text.
    if (!NearestDouble(text.data(), magnitude)) {
      magnitude = 0.0;
      return order <= 0;  // out of range below means too small: zero, not an error
    }
    return true;
  }

 private:
  std::array<char, kSignificantDigits> digits_{};
  std::size_t count_ = 0;
  std::int64_t scale_ = 0;  // power of ten that the collected digits are multiplied by
};

NumericEntry ReadDecimalEntry(std::string_view line, std::size_t pos) {
  std::size_t end = pos;  // just after the last character that belongs to the number
  auto next = [&]() -> char {
    while (pos < line.size() && IsNumberBlank(line[pos])) ++pos;
    return pos < line.size() ? line[pos] : '\0';
  };
  auto take = [&] { end = ++pos; };

  bool negative = false;
  char c = next();
  if (c == '+' || c == '-') {
    negative = c == '-';
    take();
  }
  DecimalDigits digits;
  while (IsDigit(c = next())) {
    digits.AddIntegerDigit(c);
    take();
  }
  bool has_point = false;
  if (c == '.') {
    has_point = true;
    take();
    while (IsDigit(c = next())) {
      digits.AddFractionDigit(c);
      take();
    }
  }
  bool has_exponent = false;
  std::int64_t exponent = 0;
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    has_exponent = true;
    take();
    bool negative_exponent = false;
    c = next();
    if (c == '+' || c == '-') {
      negative_exponent = c == '-';
      take();
    }
    while (IsDigit(c = next())) {
      exponent = std::min(exponent * 10 + (c - '0'), kExponentCap);
      take();
    }
    if (negative_exponent) exponent = -exponent;
  }

  // A suffix counts only right after the number, with no blank between.
  char suffix = 0;
  if (end < line.size() && IsSuffix(line[end])) {
    suffix = line[end];
    pos = end + 1;
  }

  double magnitude = 0.0;
  if (!digits.ToDouble(exponent, magnitude)) return Failed(NumericStatus::Overflow, pos);
  return WithSuffix(negative ? -magnitude : magnitude, suffix, has_point || has_exponent, pos);
}

}  // namespace

NumericEntry ReadNumericEntry(std::string_view line, std::size_t pos) {
  while (pos < line.size() && IsFieldBlank(line[pos])) ++pos;
  if (pos < line.size() && line[pos] == '&') return ReadRadixEntry(line, pos + 1);
  return ReadDecimalEntry(line, pos);
}

}  // namespace console::detail
