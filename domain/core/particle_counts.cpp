#include <cmath>
#include <stdexcept>

#include "domain/core/apportionment.hpp"
#include "domain/core/py_domain.hpp"

namespace {

// 2^63: the first double beyond the signed 64-bit range. Every double below it
// and at or above -2^63 converts exactly once it is integral.
constexpr double kTwoToThe63 = 9223372036854775808.0;

std::int64_t to_count(double integral) {
    // Out-of-range and NaN conversions are undefined, so refuse them here.
    if (!(integral >= -kTwoToThe63 && integral < kTwoToThe63)) {
        throw std::invalid_argument("expected particle count does not fit in a 64-bit integer.");
    }
    return static_cast<std::int64_t>(integral);
}

std::int64_t non_negative(std::int64_t count) {
    return count < 0 ? 0 : count;
}

}  // namespace

std::int64_t PYDomain::round_count(double x) const {
    if (rounding_mode == RoundingMode::floor) {
        return to_count(std::floor(x));
    }
    // std::round takes halves away from zero.
    return to_count(std::round(x));
}

std::vector<std::int64_t> PYDomain::round_expected_counts(const std::vector<double>& expected) const {
    std::vector<std::int64_t> counts;
    counts.reserve(expected.size());
    for (double value : expected) {
        counts.push_back(non_negative(round_count(value)));
    }
    return counts;
}

std::int64_t PYDomain::number_of_particles_total() const {
    const double mean = mean_particle_volume_number_weighted();
    if (!(mean > 0.0)) {
        throw std::invalid_argument("mean particle volume must be positive.");
    }
    const double expected = (((size * size) * size) * volume_fraction) / mean;
    return non_negative(round_count(expected));
}

std::vector<std::int64_t> PYDomain::number_of_particles_per_radius() const {
    const std::int64_t total = number_of_particles_total();
    const auto total_as_double = static_cast<double>(total);
    std::vector<double> expected(number_fractions.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        expected[i] = number_fractions[i] * total_as_double;
    }
    return apportion_largest_remainder(expected, round_expected_counts(expected), total);
}
