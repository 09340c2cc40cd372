#include <cmath>
#include <stdexcept>

#include "solver/core/numeric_checks.hpp"
#include "solver/core/total_correlation.hpp"

namespace {

constexpr double kInverseTwoPiSquared = 0.05066059182116889;
constexpr double kSmallArgument = 1e-12;

// sin(x)/x with x = r k; left at 1 where the quotient would lose its meaning.
double sinc_kernel(double r, double k) {
    if (r == 0.0) {
        return 1.0;
    }
    const double x = r * k;
    if (std::fabs(x) <= kSmallArgument) {
        return 1.0;
    }
    return std::sin(x) / x;
}

}  // namespace

std::vector<double> inverse_radial_transform(const std::vector<double>& H,
                                             const std::vector<double>& distances,
                                             const std::vector<double>& wavenumber,
                                             const std::vector<double>& densities,
                                             std::size_t n) {
    const std::size_t n_k = wavenumber.size();
    const std::size_t n_r = distances.size();
    if (!has_pair_array_size(H, n, n_k)) {
        throw std::invalid_argument("H has an invalid size.");
    }
    if (n_k < 2) {
        throw std::invalid_argument(
            "wavenumber must have at least two points for trapezoid integration.");
    }
    if (densities.size() < n) {
        throw std::invalid_argument("densities must hold one value per species.");
    }
    std::vector<double> h(checked_size_product(n * n, n_r), 0.0);

    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (!(densities[i] > 0.0) || !(densities[j] > 0.0)) {
                continue;
            }
            const double s = std::sqrt(densities[i] * densities[j]);
            if (!(s > 0.0)) {
                throw std::invalid_argument("densities must be positive for h(r) conversion.");
            }
            const double* pair_H = H.data() + (i * n + j) * n_k;
            for (std::size_t m = 0; m < n_r; ++m) {
                const double r = distances[m];
                double integral = 0.0;
                for (std::size_t l = 1; l < n_k; ++l) {
                    const double k_hi = wavenumber[l];
                    const double k_lo = wavenumber[l - 1];
                    const double hi = ((k_hi * k_hi) * pair_H[l]) * sinc_kernel(r, k_hi);
                    const double lo = ((k_lo * k_lo) * pair_H[l - 1]) * sinc_kernel(r, k_lo);
                    integral = integral + (hi + lo) * ((k_hi - k_lo) * 0.5);
                }
                h[(i * n + j) * n_r + m] = (integral / s) * kInverseTwoPiSquared;
            }
        }
    }
    return h;
}
