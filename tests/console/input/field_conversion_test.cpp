/*
 * Checks how a typed line becomes the values of its fields: texts, 16-bit integers and
 * single-precision reals. Most tests are tables of entries with the status and value each must
 * give; Convert passes an entry to ConvertLine, and ExpectStatus compares the status and the
 * number of values. The integer and real tables pin down the borders where an entry turns from
 * accepted to refused, overflowing or mismatched. The later tests cover lines of several fields,
 * the notes shown for a status, and a global locale with another decimal separator.
 */
#include "input/field_conversion.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <locale>
#include <string>
#include <vector>

namespace console {
namespace {

using Status = ConversionStatus;

Conversion Convert(std::string_view line, std::initializer_list<ValueKind> kinds) {
  const std::vector<ValueKind> fields(kinds);
  return ConvertLine(line, fields);
}

// Gives failure messages a readable status. The switch has no default, so a compiler that warns
// about unhandled enumerators can point here when a status is added.
const char* Name(Status status) {
  switch (status) {
    case Status::Accepted:
      return "Accepted";
    case Status::Refused:
      return "Refused";
    case Status::Overflow:
      return "Overflow";
    case Status::TypeMismatch:
      return "TypeMismatch";
  }
  return "?";
}

// Checks the status, and that values come exactly with acceptance.
void ExpectStatus(const Conversion& conversion, Status status, std::size_t fields) {
  EXPECT_STREQ(Name(conversion.status), Name(status));
  // A line that fails yields no values at all, not even those of the fields before the failing
  // one: "1,40000" for two integers overflows and gives none, though the 1 was good.
  EXPECT_EQ(conversion.values.size(), status == Status::Accepted ? fields : 0u);
}

// `value` counts only in accepted rows; in the others it is a filler that is not compared. The
// same holds for the integer and real cases below.
struct TextCase {
  std::string_view entry;
  Status status;
  std::string_view value;
};

TEST(FieldConversionTest, TextField) {
  // Unquoted entries lose blanks of every kind in front but only spaces behind, so "Tom\t  " keeps
  // its tab. A quote is special only as the first character after the blanks: a"b" keeps both of
  // its quotes. After a closing quote only blanks may follow, and without one the text runs to the
  // end of the line, trailing spaces included. A comma outside quotes starts a second entry, which
  // a single field refuses.
  const TextCase cases[] = {
      {"", Status::Accepted, ""},
      {"   ", Status::Accepted, ""},
      {"  Tom  ", Status::Accepted, "Tom"},
      {"\"  Tom  \"", Status::Accepted, "  Tom  "},
      {"Smith, John", Status::Refused, ""},
      {"\"Smith, John\"", Status::Accepted, "Smith, John"},
      {"\t\n Tom", Status::Accepted, "Tom"},
      {"Tom\t", Status::Accepted, "Tom\t"},
      {"Tom\t  ", Status::Accepted, "Tom\t"},
      {"big red dog", Status::Accepted, "big red dog"},
      {"MiXeD CaSe", Status::Accepted, "MiXeD CaSe"},
      {"a\"b\"", Status::Accepted, "a\"b\""},
      {"\"open to the end  ", Status::Accepted, "open to the end  "},
      {"\"\"", Status::Accepted, ""},
      {"\"\"  ", Status::Accepted, ""},
      {"  \"quoted\"  ", Status::Accepted, "quoted"},
      {"\"ab\"c", Status::Refused, ""},
      {"\"a\",\"b\"", Status::Refused, ""},
      {",", Status::Refused, ""},
      {"12", Status::Accepted, "12"},
      {"\x01\x7f\xe9t\xe9", Status::Accepted, "\x01\x7f\xe9t\xe9"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry [" << c.entry << "]");
    const Conversion conversion = Convert(c.entry, {ValueKind::Text});
    ExpectStatus(conversion, c.status, 1);
    // ExpectStatus does not stop the test when it fails, so the size is checked again before the
    // first value is touched.
    if (c.status == Status::Accepted && conversion.values.size() == 1) {
      EXPECT_EQ(std::get<std::string>(conversion.values[0]), c.value);
    }
  }
}

struct IntegerCase {
  std::string_view entry;
  Status status;
  std::int16_t value;
};

// Overflow and TypeMismatch are both errors about a number that could be read, while Refused means
// that the entry has the wrong form. The suffix decides between the first two: 32768 overflows,
// but 32768% promises an integer it cannot be and is a mismatch.
TEST(FieldConversionTest, IntegerField) {
  // Rounding comes before the range check, so -32768.5 goes to the even -32768 and fits, while
  // 32767.5 goes to 32768 and overflows. Octal follows the same 16-bit rule as hex: &177777 is
  // 65535 and reads as -1, and &200000 is 65536 and overflows. Leading zeros add no bits, so
  // &H0000FFFF is still -1. With the & suffix &HFFFF& stays 65535, too large for the field. The &
  // suffix also refuses to go with a point or an exponent: 1e2& is a mismatch although 1e3% is
  // fine.
  const IntegerCase cases[] = {
      // Decimal syntax, blanks inside numbers, digitless entries.
      {"", Status::Accepted, 0},
      {"12", Status::Accepted, 12},
      {" + 1 2 ", Status::Accepted, 12},
      {"1 000", Status::Accepted, 1000},
      {"- 5", Status::Accepted, -5},
      {"1\t2\n3\r4", Status::Accepted, 1234},
      {"\t\n 7", Status::Accepted, 7},
      {"-", Status::Accepted, 0},
      {".", Status::Accepted, 0},
      {"+", Status::Accepted, 0},
      {"-0", Status::Accepted, 0},
      {"007", Status::Accepted, 7},
      {"1.", Status::Accepted, 1},
      // Exponents: E or D in either case, a letter without digits is exponent 0.
      {"1e3", Status::Accepted, 1000},
      {"1E3", Status::Accepted, 1000},
      {"1d2", Status::Accepted, 100},
      {"1D+2", Status::Accepted, 100},
      {"1 e 2", Status::Accepted, 100},
      {"25E-1", Status::Accepted, 2},
      {"1E", Status::Accepted, 1},
      {"E5", Status::Accepted, 0},
      {"e", Status::Accepted, 0},
      {"7e-", Status::Accepted, 7},
      {"1e-400", Status::Accepted, 0},
      {"-1e-400", Status::Accepted, 0},
      {"0e999999999999999999999", Status::Accepted, 0},
      // Rounding to the nearest integer, halves to even.
      {"2.5", Status::Accepted, 2},
      {"3.5", Status::Accepted, 4},
      {"-2.5", Status::Accepted, -2},
      {"-3.5", Status::Accepted, -4},
      {"0.5", Status::Accepted, 0},
      {"1.5", Status::Accepted, 2},
      {"2.4999", Status::Accepted, 2},
      {"2.5001", Status::Accepted, 3},
      {".5", Status::Accepted, 0},
      {"-.6", Status::Accepted, -1},
      // The borders of the range, both sides.
      {"32767", Status::Accepted, 32767},
      {"32768", Status::Overflow, 0},
      {"-32768", Status::Accepted, -32768},
      {"-32769", Status::Overflow, 0},
      {"32767.49", Status::Accepted, 32767},
      {"32767.5", Status::Overflow, 0},
      {"-32768.5", Status::Accepted, -32768},
      {"-32768.51", Status::Overflow, 0},
      {"40000", Status::Overflow, 0},
      {"1e5", Status::Overflow, 0},
      {"1e308", Status::Overflow, 0},
      {"1e309", Status::Overflow, 0},
      {"1e99999999999999999999", Status::Overflow, 0},
      // Digits beyond the 18th after the point are dropped: this stays an exact half.
      {"-32768.50000000000001", Status::Accepted, -32768},
      // The nearest double comes first: this one is exactly 32767.5.
      {"32767.4999999999999", Status::Overflow, 0},
      {"32767.49999999", Status::Accepted, 32767},
      {"0000000000000000000000012", Status::Accepted, 12},
      // Radix forms: 16 bits are two's complement, more bits or the & suffix unsigned.
      {"&H10", Status::Accepted, 16},
      {"&h1f", Status::Accepted, 31},
      {"&HFFFF", Status::Accepted, -1},
      {"&H8000", Status::Accepted, -32768},
      {"&H7FFF", Status::Accepted, 32767},
      {"&H0000FFFF", Status::Accepted, -1},
      {"&17", Status::Accepted, 15},
      {"&O17", Status::Accepted, 15},
      {"&o17", Status::Accepted, 15},
      {"&177777", Status::Accepted, -1},
      {"&100000", Status::Accepted, -32768},
      {"&H", Status::Accepted, 0},
      {"&", Status::Accepted, 0},
      {"  &H10  ", Status::Accepted, 16},
      {"&H10000", Status::Overflow, 0},
      {"&200000", Status::Overflow, 0},
      {"&HFFFF&", Status::Overflow, 0},
      {"&H10&", Status::Accepted, 16},
      {"&H FF", Status::Refused, 0},
      {"&H1G", Status::Refused, 0},
      {"&8", Status::Refused, 0},
      {"-&H10", Status::Refused, 0},
      // Type suffixes.
      {"12%", Status::Accepted, 12},
      {"-32768%", Status::Accepted, -32768},
      {"1e3%", Status::Accepted, 1000},
      {"1.0%", Status::Accepted, 1},
      {"%", Status::Accepted, 0},
      {"1.5%", Status::TypeMismatch, 0},
      {"32768%", Status::TypeMismatch, 0},
      {"12&", Status::Accepted, 12},
      {"1.5&", Status::TypeMismatch, 0},
      {"1e2&", Status::TypeMismatch, 0},
      {"12!", Status::Accepted, 12},
      {"2.5#", Status::Accepted, 2},
      {"&HFFFF%", Status::Accepted, -1},
      {"&H10000%", Status::TypeMismatch, 0},
      {"&HFFFF!", Status::Accepted, -1},
      {"12 %", Status::Refused, 0},
      {"12%%", Status::Refused, 0},
      // Anything else after the number refuses; a raised error comes first.
      {"abc", Status::Refused, 0},
      {"12abc", Status::Refused, 0},
      {"12 x", Status::Refused, 0},
      {"1.5.3", Status::Refused, 0},
      {"\"12\"", Status::Refused, 0},
      {"+-5", Status::Refused, 0},
      {"1,2", Status::Refused, 0},
      {"12,", Status::Refused, 0},
      {"12\x01", Status::Refused, 0},
      {"40000abc", Status::Overflow, 0},
      {"1.5%abc", Status::TypeMismatch, 0},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry [" << c.entry << "]");
    const Conversion conversion = Convert(c.entry, {ValueKind::Integer});
    ExpectStatus(conversion, c.status, 1);
    if (c.status == Status::Accepted && conversion.values.size() == 1) {
      // std::get throws when the value holds another type, so this also checks that an integer
      // field gives a 16-bit integer.
      EXPECT_EQ(std::get<std::int16_t>(conversion.values[0]), c.value);
    }
  }
}

struct RealCase {
  std::string_view entry;
  Status status;
  float value;
};

TEST(FieldConversionTest, RealField) {
  // The table keeps only a view of this string, so it must be declared before the table and
  // outlive it. Its value is 16 to the power 256.
  const std::string huge_hex = "&H1" + std::string(256, '0');  // 2^1024, beyond doubles
  // 16777217 is 2^24 + 1, halfway between the singles 16777216 and 16777218, and a tie goes to the
  // even 16777216. Doubles lie about 3.7e-9 apart there, so a tail of 1e-10 vanishes and leaves
  // the tie, while 2e-9 is over half a step, reaches the next double and tips the result up to
  // 16777218. A tail of 1.8627e-9 would tip it as well, but cut to 18 digits it is 1.8e-9, just
  // under half a step. &37777777777 is 2^32 - 1, which as a single becomes 2^32.
  const RealCase cases[] = {
      {"2", Status::Accepted, 2.0f},
      {"0.1", Status::Accepted, 0.1f},
      {"-2.75", Status::Accepted, -2.75f},
      {"1.5E3", Status::Accepted, 1500.0f},
      {"1.5d-1", Status::Accepted, 0.15f},
      {"", Status::Accepted, 0.0f},
      {"2.5!", Status::Accepted, 2.5f},
      {"2.5#", Status::Accepted, 2.5f},
      {"1.5%", Status::TypeMismatch, 0.0f},
      {"1E2&", Status::TypeMismatch, 0.0f},
      {"40000", Status::Accepted, 40000.0f},
      // Single-precision range: the largest value and just beyond, both signs.
      {"3.4028235E38", Status::Accepted, FLT_MAX},
      {"-3.4028235E38", Status::Accepted, -FLT_MAX},
      {"3.4028236E38", Status::Overflow, 0.0f},
      {"-3.4028236E38", Status::Overflow, 0.0f},
      {"1E39", Status::Overflow, 0.0f},
      {"1.7976931348623157e308", Status::Overflow, 0.0f},
      {"1e309", Status::Overflow, 0.0f},
      // Too small is no error: the nearest single, zero at the end.
      {"1E-50", Status::Accepted, 0.0f},
      {"-1E-50", Status::Accepted, 0.0f},
      {"1.4E-45", Status::Accepted, 0x1p-149f},
      {"1E-46", Status::Accepted, 0.0f},
      {"1.17549435E-38", Status::Accepted, FLT_MIN},
      // Radix values: 16 bits signed, beyond that (or with &) unsigned.
      {"&HFFFF", Status::Accepted, -1.0f},
      {"&HFFFF&", Status::Accepted, 65535.0f},
      {"&H10000", Status::Accepted, 65536.0f},
      {"&37777777777", Status::Accepted, 4294967296.0f},
      {"&HFFFFFFFFFFFFFFFFFFFF", Status::Accepted, 0x1p80f},
      {huge_hex, Status::Overflow, 0.0f},
      // The value passes through the nearest double: this tie in single precision only
      // arises once the tail below a double's precision is gone.
      {"16777217.0000000001", Status::Accepted, 16777216.0f},
      {"16777217.000000002", Status::Accepted, 16777218.0f},
      // Only 18 significant digits take part. After the point the rest is dropped ...
      {"16777217.0000000018627", Status::Accepted, 16777216.0f},
      // ... before it the value is that of the first 18 digits times ten: here 2^60 + 2^36 +
      // 128, a tie between doubles that goes to the even 2^60 + 2^36, a tie between singles.
      {"1152921573326323841", Status::Accepted, 0x1p60f},
      {"1234567890123456789012", Status::Accepted, static_cast<float>(1.23456789012345678e21)},
      {"1,5", Status::Refused, 0.0f},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry [" << c.entry << "]");
    const Conversion conversion = Convert(c.entry, {ValueKind::Real});
    ExpectStatus(conversion, c.status, 1);
    if (c.status == Status::Accepted && conversion.values.size() == 1) {
      const float value = std::get<float>(conversion.values[0]);
      // Compared exactly, without tolerance, because the tests are about which neighbouring single
      // is chosen.
      EXPECT_EQ(value, c.value);
      // 0.0 and -0.0 compare equal, so the sign needs its own check: -1E-50 must give a plain
      // zero, not a negative one.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
  }
}

TEST(FieldConversionTest, SeveralFieldsAreSeparatedByCommas) {
  // Blanks around each entry, a tab after the comma among them, belong to no value.
  const Conversion conversion =
      Convert(" Tom ,\t-12 , 2.5e1 ", {ValueKind::Text, ValueKind::Integer, ValueKind::Real});
  ExpectStatus(conversion, Status::Accepted, 3);
  ASSERT_EQ(conversion.values.size(), 3u);
  EXPECT_EQ(std::get<std::string>(conversion.values[0]), "Tom");
  EXPECT_EQ(std::get<std::int16_t>(conversion.values[1]), -12);
  EXPECT_EQ(std::get<float>(conversion.values[2]), 25.0f);

  // The comma inside the quotes is part of the text; the one after the closing quote separates,
  // even with a blank before it.
  const Conversion quoted = Convert("\"a, b\" , c", {ValueKind::Text, ValueKind::Text});
  ExpectStatus(quoted, Status::Accepted, 2);
  ASSERT_EQ(quoted.values.size(), 2u);
  EXPECT_EQ(std::get<std::string>(quoted.values[0]), "a, b");
  EXPECT_EQ(std::get<std::string>(quoted.values[1]), "c");
}

TEST(FieldConversionTest, AnEmptyEntryAfterACommaIsAnEntry) {
  // The comma alone makes the second entry, so the count of two is met and the empty entry reads
  // as 0, as an empty line does for a single integer.
  const Conversion numbers = Convert("1,", {ValueKind::Integer, ValueKind::Integer});
  ExpectStatus(numbers, Status::Accepted, 2);
  ASSERT_EQ(numbers.values.size(), 2u);
  EXPECT_EQ(std::get<std::int16_t>(numbers.values[0]), 1);
  EXPECT_EQ(std::get<std::int16_t>(numbers.values[1]), 0);

  const Conversion texts = Convert(",b", {ValueKind::Text, ValueKind::Text});
  ExpectStatus(texts, Status::Accepted, 2);
  ASSERT_EQ(texts.values.size(), 2u);
  EXPECT_EQ(std::get<std::string>(texts.values[0]), "");
  EXPECT_EQ(std::get<std::string>(texts.values[1]), "b");
}

// The number of `fields` is also the number of values expected when the line is accepted.
struct LineCase {
  std::string_view line;
  std::vector<ValueKind> fields;
  Status status;
};

TEST(FieldConversionTest, LinesThatDoNotSuitTheirFields) {
  using enum ValueKind;
  // Two rows have fewer entries than they seem to: the open quote in "a,b takes the comma into its
  // text, and 1 2 is the single number 12, since blanks inside a number are skipped. The rows with
  // two faults show that reading stops at the first: x,40000 is refused before the overflow is
  // reached, and swapping 1.5% and 40000 swaps the status.
  const LineCase cases[] = {
      // Too few entries, too many entries: refused alone.
      {"1", {Integer, Integer}, Status::Refused},
      {"1,2,3", {Integer, Integer}, Status::Refused},
      {"a", {Text, Text}, Status::Refused},
      {"a,b,c", {Text, Text}, Status::Refused},
      {"\"a,b", {Text, Integer}, Status::Refused},
      {"1 2", {Integer, Integer}, Status::Refused},
      // The first field that raises an error decides, left to right.
      {"40000,x", {Integer, Integer}, Status::Overflow},
      {"1,40000", {Integer, Integer}, Status::Overflow},
      {"x,40000", {Integer, Integer}, Status::Refused},
      {"1.5%,40000", {Integer, Integer}, Status::TypeMismatch},
      {"40000,1.5%", {Integer, Integer}, Status::Overflow},
      {"Tom,1E39", {Text, Real}, Status::Overflow},
      {"1E39", {Integer}, Status::Overflow},
      // With no fields only a blank line suits.
      {"", {}, Status::Accepted},
      {" \t", {}, Status::Accepted},
      {"x", {}, Status::Refused},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line [" << c.line << "]");
    ExpectStatus(ConvertLine(c.line, c.fields), c.status, c.fields.size());
  }
}

TEST(FieldConversionTest, TheRefusalNoteOfEachStatus) {
  struct NoteCase {
    Status status;
    std::string_view note;
  };
  const NoteCase cases[] = {
      {Status::Accepted, ""},
      {Status::Refused, ""},
      {Status::Overflow, "Overflow"},
      {Status::TypeMismatch, "Type mismatch"},
  };
  // A refused line has an empty note just as an accepted one does, so the note alone cannot tell
  // the two apart.
  for (const NoteCase& c : cases) EXPECT_EQ(RefusalNote(c.status), c.note) << Name(c.status);
  EXPECT_EQ(kRedoFromStart, "Redo from start");
}

// A global locale whose decimal separator is a comma must not change how numbers are read.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(FieldConversionTest, TheGlobalLocaleDoesNotMatter) {
  // The new locale takes ownership of the facet and deletes it with its last user. The call
  // returns the locale that was in force, kept here to be put back.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const Conversion point = Convert("2.5", {ValueKind::Real});
  const Conversion comma = Convert("2,5", {ValueKind::Real});
  // Put back before the first check, because a failing ASSERT leaves the function at once and
  // would hand the comma locale on to later tests.
  std::locale::global(previous);
  ExpectStatus(point, Status::Accepted, 1);
  ASSERT_EQ(point.values.size(), 1u);
  EXPECT_EQ(std::get<float>(point.values[0]), 2.5f);
  // The comma still separates entries, so "2,5" is two entries for one field.
  ExpectStatus(comma, Status::Refused, 1);
}

}  // namespace
}  // namespace console
