#include "solver/core/automatic_wavenumber_grid.hpp"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// 2^60 - 1 doubles is the most a vector may hold, so an interval count N
// with N + 1 above it is refused; in doubles that is every x from 2^60 up.
constexpr double kFirstUnrepresentableCount = 1152921504606846976.0;  // 2^60

}  // namespace

std::vector<double> make_automatic_wavenumber_grid(double r_max, double resolution,
                                                   int samples_per_oscillation) {
    const double k_max = kPi / resolution;
    const double delta_k = kTwoPi / (static_cast<double>(samples_per_oscillation) * r_max);
    const double x = k_max / delta_k;
    // The count is converted to an integer only inside its range: a NaN,
    // infinite or huge x means a grid no vector can hold, and x = 0 (an
    // infinite or enormous resolution, or an underflowed quotient) means a
    // grid without a single interval.
    if (!(x < kFirstUnrepresentableCount)) {
        throw std::length_error("cannot create std::vector larger than max_size()");
    }
    if (!(x > 0.0)) {
        throw std::invalid_argument(
            "automatic wavenumber grid has no interval: the radial resolution is too large "
            "for the largest distance.");
    }
    const std::uint64_t intervals = static_cast<std::uint64_t>(std::ceil(x));
    const double n = static_cast<double>(intervals);
    std::vector<double> grid(static_cast<std::size_t>(intervals) + 1);
    for (std::uint64_t i = 0; i <= intervals; ++i) {
        grid[i] = (static_cast<double>(i) * k_max) / n;
    }
    return grid;
}
