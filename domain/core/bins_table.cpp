/*
 * Renders the domain's per-bin summary as a bordered fixed-width text table and writes it to
 * standard output. bins_table collects volumes, counts, densities and volume fractions from the
 * domain and turns each bin into a row of seven strings. column_widths then sizes each column,
 * separator_line draws the borders, and the header and data lines are assembled between them.
 * Headers are left-aligned and cells right-aligned. print_bins only writes what bins_table
 * returns.
 */
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "domain/core/py_domain.hpp"
#include "domain/core/text_format.hpp"

namespace {

// Must equal the number of headers and cells per row; every loop below walks exactly this many
// columns.
constexpr std::size_t kColumns = 7;
using Row = std::array<std::string, kColumns>;

const Row kHeaders = {"bin",
                      "radius (m)",
                      "particle_volume (m^3)",
                      "number_fraction",
                      "volume_fraction",
                      "particle_count",
                      "number_density (1/m^3)"};

// Each width starts at its header's length and grows to the longest cell in that column, so with
// no rows the table is as wide as its headers.
std::array<std::size_t, kColumns> column_widths(const std::vector<Row>& rows) {
    std::array<std::size_t, kColumns> widths{};
    for (std::size_t c = 0; c < kColumns; ++c) {
        widths[c] = kHeaders[c].size();
        for (const Row& row : rows) {
            if (row[c].size() > widths[c]) {
                widths[c] = row[c].size();
            }
        }
    }
    return widths;
}

std::string separator_line(const std::array<std::size_t, kColumns>& widths) {
    std::string line = "+";
    for (std::size_t width : widths) {
        // The two extra dashes cover the single space padding each side of a cell; a width of 3
        // gives "-----+".
        line += std::string(width + 2, '-');
        line += "+";
    }
    return line;
}

}  // namespace

std::string PYDomain::bins_table(int precision) const {
    const std::vector<double> volumes = particle_volumes();
    const std::vector<std::int64_t> counts = number_of_particles_per_radius();
    const std::vector<double> densities = particle_densities_per_radius();
    const std::vector<double> fractions_by_volume = volume_fraction_per_radius();

    std::vector<Row> rows;
    rows.reserve(radii.size());
    // Every vector indexed here has radii.size() elements: particle_volumes builds one per radius,
    // and the constructor forces number_fractions to that length.
    for (std::size_t i = 0; i < radii.size(); ++i) {
        // Counts use std::to_string and so ignore precision; the other numbers go through
        // format_number, where a negative precision means 6 and zero means 1.
        rows.push_back({std::to_string(i), format_number(radii[i], precision),
                        format_number(volumes[i], precision),
                        format_number(number_fractions[i], precision),
                        format_number(fractions_by_volume[i], precision), std::to_string(counts[i]),
                        format_number(densities[i], precision)});
    }

    const std::array<std::size_t, kColumns> widths = column_widths(rows);
    const std::string separator = separator_line(widths);

    std::string text = separator + "\n|";
    for (std::size_t c = 0; c < kColumns; ++c) {
        text += " " + pad_right(kHeaders[c], widths[c]) + " |";
    }
    text += "\n" + separator + "\n";
    for (const Row& row : rows) {
        text += "|";
        for (std::size_t c = 0; c < kColumns; ++c) {
            // widths[c] is never below row[c].size(), so this never underflows; for example a
            // width of 10 and the cell "0.5" give 7 leading spaces.
            text += " " + std::string(widths[c] - row[c].size(), ' ') + row[c] + " |";
        }
        text += "\n";
    }
    text += separator + "\n";
    return text;
}

void PYDomain::print_bins(int precision) const {
    const std::string text = bins_table(precision);
    // One formatted write keeps the table whole against other native writers;
    // flushing is left to the runtime, as for any other C stdio output.
    std::printf("%s", text.c_str());
}
