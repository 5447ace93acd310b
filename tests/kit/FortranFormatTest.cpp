#include "kit/FortranFormat.h"
#include "kit/KitCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct RealCase {
  const char* format;
  double value;
  const char* expected;
};

struct IntCase {
  const char* format;
  long long value;
  const char* expected;
};

}  // namespace

TEST(FortranFormat, RealFields) {
  const double inf = std::numeric_limits<double>::infinity();
  const RealCase cases[] = {
      {"(F8.2)", 3.14159, "    3.14"},
      {"(F8.2)", -3.14159, "   -3.14"},
      {"(F5.2)", 0.125, " 0.12"},  // exact tie: to even
      {"(F5.2)", 0.375, " 0.38"},
      {"(F5.1)", 0.15, "  0.1"},   // 0.15 lies below the tie in binary
      {"(F6.2)", 123.456, "123.46"},
      {"(F5.2)", 123.456, "*****"},
      {"(F13.4)", 1.0e20, "*************"},  // the missing value
      {"(F8.0)", 10000.0, "  10000."},
      {"(F4.2)", 0.5, "0.50"},
      {"(F3.2)", 0.5, ".50"},      // the leading zero gives way
      {"(F4.2)", -0.5, "-.50"},
      {"(F2.2)", 0.5, "**"},
      {"(F5.2)", -0.001, "-0.00"},
      {"(F5.2)", -0.0, "-0.00"},
      {"(F8.2)", std::nan(""), "     NaN"},
      {"(F10.2)", inf, "  Infinity"},
      {"(F4.1)", -inf, "-Inf"},
      {"(F3.1)", -inf, "***"},
      {"(1PE11.3)", 12345.0, "  1.234E+04"},
      {"(1PE13.6)", 2.67, " 2.670000E+00"},
      {"(1PE11.3)", -0.000123456, " -1.235E-04"},
      {"(1PE11.3)", 0.0, "  0.000E+00"},
      {"(1PE8.1)", 0.05, " 5.0E-02"},
      {"(1PE11.4)", 9.99996, " 1.0000E+01"},  // rounding carries into the exponent
      {"(1PE10.3)", 1.0e100, " 1.000+100"},
      {"(1PE10.3E3)", 1.5e5, "1.500E+005"},
      {"(1PE6.3)", 1.0, "******"},
      {"(1P,E11.3)", 12345.0, "  1.234E+04"},
      {"(E11.4)", 12346.0, " 0.1235E+05"},
      {"(E9.4)", 12346.0, ".1235E+05"},
      {"(E11.4)", 0.0, " 0.0000E+00"},
      {"(F)", 1.5, "1.5000"},
      {"(F)", -2.0 / 3.0, "-0.6667"},
      {"(F)", 1234567.0, "1234567.0000"},
      {"(f8.2)", 1.0, "    1.00"},
      {"( F8.2 )", 1.0, "    1.00"},
  };
  for (const RealCase& c : cases) EXPECT_EQ(KitFormatReal(c.format, c.value), c.expected) << c.format << " " << c.value;
  // A REAL item is formatted as its exact value.
  EXPECT_EQ(KitFormat("(F12.9)", {0.1f}), " 0.100000001");
}

TEST(FortranFormat, IntegerAndTextFields) {
  const IntCase ints[] = {
      {"(I5)", 42, "   42"},   {"(I5)", -42, "  -42"}, {"(I3)", 1234, "***"}, {"(I2)", -10, "**"},
      {"(I5.3)", 7, "  007"}, {"(I)", -17, "-17"},    {"(I3)", 0, "  0"},    {"(I4.0)", 0, "    "},
  };
  for (const IntCase& c : ints) EXPECT_EQ(KitFormatInt(c.format, c.value), c.expected) << c.format << " " << c.value;

  EXPECT_EQ(KitFormat("(A5)", {"ab"}), "ab   ");
  EXPECT_EQ(KitFormat("(A3)", {"abcdef"}), "abc");
  EXPECT_EQ(KitFormat("(A)", {"  xy "}), "  xy ");
  EXPECT_EQ(KitFormat("(A1)", {std::string("B")}), "B");
}

TEST(FortranFormat, ListsRepeatsLiteralsAndReversion) {
  EXPECT_EQ(KitFormat("(I5,2X,A10)", {7, "name"}), "    7  name      ");
  EXPECT_EQ(KitFormat("(3F6.1)", {1.0, 2.0, 3.0}), "   1.0   2.0   3.0");
  EXPECT_EQ(KitFormat("(3F6.1)", {1.0, 2.0}), "   1.0   2.0");  // stops at the unused field
  EXPECT_EQ(KitFormat("('X=',F5.1,' m')", {2.5}), "X=  2.5 m");
  EXPECT_EQ(KitFormat("('X=',F5.1)", {}), "X=");
  EXPECT_EQ(KitFormat("(\"it's\",1X,'a''b')", {}), "it's a'b");
  EXPECT_EQ(KitFormat("(I2/I2)", {1, 2}), " 1\n 2");
  EXPECT_EQ(KitFormat("(I2,:,' more')", {1}), " 1");
  EXPECT_EQ(KitFormat("(2F5.1)", {1, 2, 3}), "  1.0  2.0\n  3.0");  // integers stand for reals
  EXPECT_EQ(KitFormat("(I3,2(1X,F4.1))", {1, 2.0, 3.0, 4.0, 5.0}), "  1  2.0  3.0\n  4.0  5.0");
  // The scale factor stays for later E fields and leaves F fields alone.
  EXPECT_EQ(KitFormat("(1PE10.2,F6.2,E10.2)", {1234.5, 1.5, 0.5}), "  1.23E+03  1.50  5.00E-01");
  // As the listings write a vertex line.
  EXPECT_EQ(KitFormat("('VERT: ',I4,3X,1PE13.6,3X,1PE13.6,3X,A1,5X,I4)", {12, 1.5, -250.0, "B", 12}),
            "VERT:   12    1.500000E+00   -2.500000E+02   B       12");
}

// For files read back by columns, a number keeps a blank before it: it
// gives up decimals for it, down to none, and only then becomes asterisks
// (as does a number that is not finite); whatever fits with its blank is
// as KitFormat writes it.
TEST(FortranFormat, ColumnsKeepNumbersThatDoNotFitApart) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(KitFormatColumns("(I5,F10.4,5F13.4)", {3, 12.5, 500020.0, 6.0e6, -0.5, 1.0e20, 122.25}),
            "    3   12.5000  500020.0000 6000000.0000      -0.5000 ************     122.2500");
  EXPECT_EQ(KitFormatColumns("(I5,F10.4,5F13.4)", {3, 12.5, 500020.0, 6.0e6, -0.5, 121.0, 122.25}),
            KitFormat("(I5,F10.4,5F13.4)", {3, 12.5, 500020.0, 6.0e6, -0.5, 121.0, 122.25}));
  EXPECT_EQ(KitFormatColumns("(2F13.4)", {1.0e20, 1.0e20}), " ************ ************");
  EXPECT_EQ(KitFormatColumns("(F13.4,F6.1)", {-2.5e9, 1.0}), "-2500000000.0   1.0");
  EXPECT_EQ(KitFormatColumns("(I3,I2,F1.0)", {1234, 5, 12.0}), " ** 5*");
  EXPECT_EQ(KitFormatColumns("(1PE10.3E1,1PE10.3)", {1.5e20, 1.5e20}), " ********* 1.500E+20");
  EXPECT_EQ(KitFormatColumns("(3F8.2)", {std::nan(""), inf, -inf}), " ******* ******* *******");
  EXPECT_EQ(KitFormatColumns("(A4,F5.1,F)", {"abcdef", 99.5, 1.0e20}), "abcd 99.5100000000000000000000.0000");

  // Each field after a digit: at, just under and just over its width, both
  // signs; the row splits into its two words, and a number reads back
  // within the last decimal it kept.
  const double nan = std::nan("");
  const struct {
    const char* format;
    double value;
    const char* field;  // the second field as written
  } cases[] = {
      {"(F3.1,F13.4)", 1234567.0, " 1234567.0000"},  // fits with its blank: as today
      {"(F3.1,F13.4)", -123456.0, " -123456.0000"},
      {"(F3.1,F13.4)", 12345678.0, " 12345678.000"},  // fills the field: a decimal fewer
      {"(F3.1,F13.4)", -1234567.0, " -1234567.000"},
      {"(F3.1,F13.4)", 32360000.0, " 32360000.000"},
      {"(F3.1,F13.4)", 123456789.0, " 123456789.00"},
      {"(F3.1,F13.4)", -12345678.0, " -12345678.00"},
      {"(F3.1,F13.4)", 12345678901.0, " 12345678901."},  // no decimals left
      {"(F3.1,F13.4)", -1234567890.0, " -1234567890."},
      {"(F3.1,F13.4)", 123456789012.0, " ************"},  // no room even so
      {"(F3.1,F13.4)", -12345678901.0, " ************"},
      {"(F3.1,F13.4)", 1.0e20, " ************"},
      {"(F3.1,F13.4)", nan, " ************"},
      {"(F3.1,F13.4)", -inf, " ************"},
      {"(F3.1,F10.3)", 99999.9996, " 100000.00"},  // rounds up into the blank
      {"(F3.1,F7.1)", -999.95, " -1000."},
      {"(F3.1,F4.2)", 0.5, " .50"},  // the leading zero gives way first
      {"(F3.1,I5)", 1234, " 1234"},
      {"(F3.1,I5)", -123, " -123"},
      {"(F3.1,I5)", 12345, " ****"},  // an integer has no decimals to give up
      {"(F3.1,I5)", -1234, " ****"},
      {"(F3.1,1PE9.2)", 1.5e20, " 1.50E+20"},
      {"(F3.1,1PE9.2)", -1.5e20, " -1.5E+20"},
      {"(F3.1,1PE9.2)", -2.5e-30, " -2.5E-30"},
      {"(F3.1,1PE9.2)", inf, " ********"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
    const bool integer = c.format[6] == 'I';
    const std::string row = integer ? KitFormatColumns(c.format, {1.0, static_cast<long long>(c.value)})
                                    : KitFormatColumns(c.format, {1.0, c.value});
    EXPECT_EQ(row, std::string("1.0") + c.field);
    double words[3] = {};
    const std::string field(c.field);
    if (field.find('*') != std::string::npos) continue;
    ASSERT_EQ(KitReadNumbers(row, words, 3), 2);
    // Within half the last digit written: a decimal, or the mantissa's.
    const std::size_t point = field.find('.');
    const std::size_t exponent = field.find_first_of("E+", point == std::string::npos ? 0 : point);
    const double within = point == std::string::npos ? 0.5
                          : exponent == std::string::npos
                              ? 0.5 * std::pow(10.0, -static_cast<double>(field.size() - point - 1))
                              : 0.5 * std::fabs(c.value) * std::pow(10.0, -static_cast<double>(exponent - point - 1));
    EXPECT_NEAR(words[1], c.value, within * (1 + 1e-9));
  }

  // Where nothing or a blank stands before the field, the whole field is
  // the number's; where the format put that blank, asterisks fill it.
  EXPECT_EQ(KitFormatColumns("(F9.1)", {32360000.0}), "32360000.");
  EXPECT_EQ(KitFormatColumns("(I5)", {12345}), "12345");
  EXPECT_EQ(KitFormatColumns("(F9.1,1X,F9.1)", {-3236000.0, 32360000.0}), "-3236000. 32360000.");
  EXPECT_EQ(KitFormatColumns("(F9.1,1X,F9.1)", {1.0, 1.0e20}), "      1.0 *********");
  EXPECT_EQ(KitFormatColumns("(F9.1)", {nan}), " ********");
  EXPECT_EQ(KitFormatColumns("('X: ',F6.1)", {12345.0}), "X: 12345.");
  EXPECT_EQ(KitFormatColumns("(A5,F4.1)", {"ab", 12.25}), "ab   12.2");
  EXPECT_EQ(KitFormatColumns("(A4,F4.1)", {"abcd", 12.25}), "abcd 12.");
  EXPECT_EQ(KitFormatColumns("(F4.1/F4.1)", {1.0, 123.0}), " 1.0\n123.");
  EXPECT_EQ(KitFormatColumns("(F4.1,1X)", {1.0, 1.0e20}), " 1.0 \n *** ");  // a new line: no blank of the format
}

TEST(FortranFormat, MismatchesAndBadFormatsFileKitErrors) {
  KitSetMode(0);
  const int start = kit::state().errorCount;
  EXPECT_EQ(KitFormat("(I5)", {2.5}), "*****");
  EXPECT_EQ(KitFormat("(F5.1)", {"x"}), "*****");
  EXPECT_EQ(KitFormat("(A3)", {1}), "***");
  EXPECT_EQ(kit::state().errorCount, start + 3);
  EXPECT_EQ(KitFormat("(F5.1,Q3)", {1.0, 2}), "  1.0");
  EXPECT_EQ(KitFormat("(F5)", {1.0}), "");
  EXPECT_EQ(KitFormat("(F5.1", {1.0}), "  1.0");
  EXPECT_EQ(KitFormat("('abc')", {1}), "abc");  // no field for the item
  EXPECT_EQ(kit::state().errorCount, start + 7);
}

TEST(FortranFormat, ReadNumbersFreeFormat) {
  double v[10] = {};
  EXPECT_EQ(KitReadNumbers("1 2.5, -3e2 ,4D1\t.5 5. +7 x 9", v, 10), 7);
  EXPECT_DOUBLE_EQ(v[1], 2.5);
  EXPECT_DOUBLE_EQ(v[2], -300.0);
  EXPECT_DOUBLE_EQ(v[3], 40.0);
  EXPECT_DOUBLE_EQ(v[4], 0.5);
  EXPECT_DOUBLE_EQ(v[5], 5.0);
  EXPECT_DOUBLE_EQ(v[6], 7.0);

  struct Case {
    const char* text;
    int count;
  } cases[] = {
      {"", 0},      {"   ", 0},   {"1,,2", 1}, {"1/2", 1},    {"1 , 2", 2}, {"0x10", 0},
      {"inf", 0},   {"nan", 0},   {"1e", 0},   {"1.5.2", 0}, {"1-2", 0},     {"-", 0},
      {"1 2 3", 2},  // at most MAX
  };
  for (const Case& c : cases) {
    double out[2] = {-1, -1};
    EXPECT_EQ(KitReadNumbers(c.text, out, 2), c.count) << "'" << c.text << "'";
  }

  // Floats are converted directly, not through a double (which would round twice).
  float f[1] = {};
  ASSERT_EQ(KitReadNumbers("1.00000005960464477550", f, 1), 1);
  EXPECT_EQ(f[0], std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(KitReadNumbers("1e39", f, 1), 0);  // beyond REAL
}

TEST(FortranFormat, ReadSingleValues) {
  double d = -1;
  EXPECT_TRUE(KitReadReal(" 2.5 ", d));
  EXPECT_EQ(d, 2.5);
  EXPECT_FALSE(KitReadReal("2.5 x", d));
  EXPECT_FALSE(KitReadReal("", d));
  EXPECT_FALSE(KitReadReal("1e999", d));
  EXPECT_EQ(d, 2.5);  // unchanged on failure

  float f = 0;
  EXPECT_TRUE(KitReadReal("0.1", f));
  EXPECT_EQ(f, 0.1f);

  int i = 0;
  EXPECT_TRUE(KitReadInt("+5", i));
  EXPECT_EQ(i, 5);
  EXPECT_TRUE(KitReadInt(" -2147483648 ", i));
  EXPECT_EQ(i, -2147483648LL);
  for (const char* bad : {"4.0", "1e3", "2147483648", "", "12a"}) EXPECT_FALSE(KitReadInt(bad, i)) << bad;
  EXPECT_EQ(i, -2147483648LL);
}
