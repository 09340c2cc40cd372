/*
 * Checks the text table that PYDomain::bins_table renders: the exact output for a two-bin domain,
 * the number of lines, single cell values, columns that widen to fit their longest cell, how the
 * precision argument is treated, and how signed zero, infinity and NaN appear. Two helpers split
 * the rendered text into lines and a table row into trimmed cells, so a test can check one value
 * without matching a whole row. A table with b bins has b + 4 lines: a separator, the header, a
 * separator, one row per bin and a closing separator.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/core/py_domain.hpp"

namespace {

using Mode = PYDomain::RoundingMode;

// Splits on '\n' with getline, so a final newline does not add an empty last entry: the five
// newline-ended lines of the two-bin table give five entries.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The cell texts of one table line, without the surrounding spaces.
std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    // Starting at 1 skips the row's leading '|'. Each cell is the text between two bars, and
    // nothing after the last bar is kept. A separator line has no '|', so it gives an empty
    // vector. An all-space cell is cleared by the first erase, and the second erase then removes
    // nothing.
    std::size_t start = 1;
    for (std::size_t bar = line.find('|', start); bar != std::string::npos; bar = line.find('|', start)) {
        std::string cell = line.substr(start, bar - start);
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(cell.find_last_not_of(' ') + 1);
        cells.push_back(cell);
        start = bar + 1;
    }
    return cells;
}

// The two bins split 5305 particles 2653/2652. The densities are count over the 1e-15 m^3 cube,
// for example 2653 / 1e-15 = 2.653e+18.
TEST(BinsTable, TwoBinExampleAtDefaultPrecision) {
    const PYDomain domain(1e-5, {1e-7, 2e-7}, 0.1, {1.0, 1.0}, Mode::floor);
    const std::string separator =
        "+-----+------------+-----------------------+-----------------+-----------------+----------------+"
        "------------------------+\n";
    const std::string expected =
        separator +
        "| bin | radius (m) | particle_volume (m^3) | number_fraction | volume_fraction | particle_count |"
        " number_density (1/m^3) |\n" +
        separator +
        "|   0 |      1e-07 |           4.18879e-21 |             0.5 |       0.0111129 |           2653 |"
        "              2.653e+18 |\n"
        "|   1 |      2e-07 |           3.35103e-20 |             0.5 |       0.0888694 |           2652 |"
        "              2.652e+18 |\n" +
        separator;
    EXPECT_EQ(domain.bins_table(6), expected);
    // All rows, separators included, are the same 122 characters once getline drops the newline.
    for (const std::string& line : lines_of(expected)) {
        EXPECT_EQ(line.size(), 122u);
    }
}

TEST(BinsTable, OneBinGivesFiveLines) {
    const PYDomain domain(1e-4, {2e-6}, 0.3, {1.0}, Mode::round);
    const std::vector<std::string> lines = lines_of(domain.bins_table(6));
    // One bin gives 1 + 4 lines, and lines[3] is the first data row.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(cells_of(lines[3]), (std::vector<std::string>{"0", "2e-06", "3.35103e-17", "1", "0.299984",
                                                             "8952", "8.952e+15"}));
}

TEST(BinsTable, LongCellsWidenTheirColumn) {
    const PYDomain domain(1e-4, {1e-6, 2e-6}, 0.2, {1.0, 3.0}, Mode::floor);
    // At precision 17, 1e-6 prints as a 22-character text, longer than the "radius (m)" header.
    // The column grows to 22 characters, the header is padded on the right with 12 spaces, and the
    // separator gets 22 + 2 dashes.
    const std::vector<std::string> lines = lines_of(domain.bins_table(17));
    EXPECT_EQ(cells_of(lines[3])[1], "9.9999999999999995e-07");
    EXPECT_EQ(lines[1].substr(0, 32), "| bin | radius (m)" + std::string(12, ' ') + " |");
    EXPECT_EQ(lines[0].substr(0, 32), "+-----+" + std::string(24, '-') + "+");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.size(), lines[0].size());
    }
}

// Index "1000" has 4 characters, one more than "bin". The first column widens by one, so the
// header reads "bin " and every line grows from 122 to 123 characters.
TEST(BinsTable, ThousandthBinWidensTheFirstColumn) {
    const std::vector<double> radii(1001, 1e-7);
    const PYDomain domain(1e-4, radii, 0.1, std::vector<double>(1001, 1.0), Mode::floor);
    const std::vector<std::string> lines = lines_of(domain.bins_table(6));
    ASSERT_EQ(lines.size(), 1005u);
    EXPECT_EQ(lines[1].substr(0, 8), "| bin  |");
    EXPECT_EQ(lines[3].substr(0, 8), "|    0 |");
    EXPECT_EQ(lines[1003].substr(0, 8), "| 1000 |");
    EXPECT_EQ(lines[0].size(), 123u);
}

// At precision 1 these radii print as "1e-06" and "6e-06", so the NE check shows that the
// precision reaches the output.
TEST(BinsTable, PrecisionZeroActsAsOneAndNegativeAsSix) {
    const PYDomain domain(1e-4, {1.234e-6, 5.678e-6}, 0.2, {1.0, 3.0}, Mode::floor);
    EXPECT_EQ(domain.bins_table(0), domain.bins_table(1));
    EXPECT_EQ(domain.bins_table(-3), domain.bins_table(6));
    EXPECT_NE(domain.bins_table(1), domain.bins_table(6));
}

TEST(BinsTable, SignedZeroInfinityAndNan) {
    // Bin 0 has a fraction of negative zero; bin 2's particle volume
    // overflows, so no particle fits and its volume fraction is 0 * inf.
    const PYDomain domain(1e-5, {1e-7, 2e-7, 1e103}, 0.1, {-0.0, 1.0, 1.0}, Mode::floor);
    const std::vector<std::string> lines = lines_of(domain.bins_table(6));
    // lines[3] is bin 0's row, and cell 3 is its number fraction.
    EXPECT_EQ(cells_of(lines[3])[3], "-0");
    EXPECT_EQ(cells_of(lines[5]), (std::vector<std::string>{"2", "1e+103", "inf", "0.5", "nan", "0", "0"}));
}

}  // namespace
