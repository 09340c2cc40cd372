/*
 * Tests format_number and pad_right. The format_number cases follow C's %g conversion: fixed
 * notation when the decimal exponent is at least -4 and below the precision, exponential
 * otherwise, trailing zeros dropped, precision 0 read as 1 and a negative one as 6. NaN is printed
 * without a sign, and precisions beyond a double's digits give its exact decimal expansion. A
 * second pass over the same cases runs with the global C++ locale, and the C locale when
 * available, set to comma decimals, to show that the output does not depend on the locale.
 */
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/core/text_format.hpp"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

struct FormatCase {
    double value;
    int precision;
    const char* text;
};

// Exact ties round to even: 2.5 at one digit gives "2", and 0.125 at two gives "0.12". 9.5 at one
// digit rounds to 10, whose exponent 1 is not below the precision, so it prints as "1e+01". 1e23
// fits fixed notation at 23 digits but not at 22.
const std::vector<FormatCase> kFormatCases = {
    {0.5, 6, "0.5"},
    {1e-05, 6, "1e-05"},
    {0.0001, 6, "0.0001"},
    {1234567.0, 6, "1.23457e+06"},
    {123456.0, 6, "123456"},
    {1e100, 6, "1e+100"},
    {-1.5, 6, "-1.5"},
    {0.0, 6, "0"},
    {-0.0, 6, "-0"},
    {kInf, 6, "inf"},
    {-kInf, 6, "-inf"},
    {std::nan(""), 6, "nan"},
    {-std::nan(""), 6, "nan"},
    {2.5, 1, "2"},
    {0.125, 2, "0.12"},
    {9.5, 1, "1e+01"},
    {0.00001234, 3, "1.23e-05"},
    {1e-06, 17, "9.9999999999999995e-07"},
    {0.1, 17, "0.10000000000000001"},
    // Precision 0 acts as 1, a negative one as 6.
    {2.5, 0, "2"},
    {1234567.0, -1, "1.23457e+06"},
    // Beyond the digits a double carries: its exact decimal expansion.
    {0.1, 60, "0.1000000000000000055511151231257827021181583404541015625"},
    {0.1, std::numeric_limits<int>::max(), "0.1000000000000000055511151231257827021181583404541015625"},
    {1e22, 30, "10000000000000000000000"},
    {1e23, 30, "99999999999999991611392"},
    {1e23, 23, "99999999999999991611392"},
    {1e23, 22, "9.999999999999999161139e+22"},
};

TEST(FormatNumber, GeneralNotationCases) {
    for (const FormatCase& c : kFormatCases) {
        EXPECT_EQ(format_number(c.value, c.precision), c.text) << c.text << " at " << c.precision;
    }
}

TEST(FormatNumber, SmallestSubnormalAtFullPrecision) {
    const double smallest = std::numeric_limits<double>::denorm_min();
    const std::string text = format_number(smallest, 1000);
    // 2^-1074 has 751 significant digits.
    EXPECT_EQ(text.size(), 1 + 1 + 750 + 5);
    EXPECT_EQ(text.substr(0, 20), "4.940656458412465441");
    EXPECT_EQ(text.substr(text.size() - 10), "65625e-324");
    // Asking for INT_MAX digits gives the same text, so no trailing zeros are added.
    EXPECT_EQ(format_number(smallest, std::numeric_limits<int>::max()), text);
}

// A locale whose decimal point is a comma and whose digits are grouped.
struct CommaPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(FormatNumber, IgnoresTheLocale) {
    // The facet makes this an unnamed locale, so installing it globally does not change the C
    // locale. That is why setlocale is called separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // call.
    const std::string previous_c_locale = std::setlocale(LC_ALL, nullptr);
    // Taken when the machine has it; the C++ locale above is always there.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    for (const FormatCase& c : kFormatCases) {
        EXPECT_EQ(format_number(c.value, c.precision), c.text) << c.text;
    }
    // Restored in reverse order. EXPECT_EQ does not abort the test, so this always runs and later
    // tests see the previous locales.
    std::setlocale(LC_ALL, previous_c_locale.c_str());
    std::locale::global(previous);
}

TEST(PadRight, WidensOnlyShorterTexts) {
    // pad_right adds spaces to reach the width and never cuts a longer text.
    EXPECT_EQ(pad_right("bin", 4), "bin ");
    EXPECT_EQ(pad_right("bin", 3), "bin");
    EXPECT_EQ(pad_right("radius (m)", 2), "radius (m)");
    EXPECT_EQ(pad_right("", 3), "   ");
}

}  // namespace
