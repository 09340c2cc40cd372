#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "solver/core/numeric_checks.hpp"
#include "solver/core/total_correlation.hpp"

// The transform costs n^2 * n_k * n_r kernel products. The kernel sin(kr)/(kr)
// does not depend on the pair, so it is evaluated once per (wavenumber,
// distance) into a small tile that every pair then reads while the tile is in
// cache. Each element still sees exactly the operations of the trapezoid sum,
//     hi = ((k_l k_l) H_l) f(k_l r),  I = I + (hi + lo) ((k_l - k_{l-1}) 0.5),
// in increasing l, with lo the hi of the previous point: only the loop order
// changes, and the accumulators of neighbouring distances are independent, so
// the innermost loop over distances vectorises without changing a single bit.

namespace {

constexpr double kInverseTwoPiSquared = 0.05066059182116889;
constexpr double kSmallArgument = 1e-12;

// Distances handled together: the sums of one pair over one block stay in the
// first-level cache across the whole wavenumber loop.
constexpr std::size_t kDistanceBlock = 32;
// Wavenumbers per kernel tile: kWavenumberBlock x kDistanceBlock doubles (16 KiB)
// stay in the first-level cache while every pair reads them.
constexpr std::size_t kWavenumberBlock = 64;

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

struct ActivePair {
    std::size_t index;  // i * n + j
    double norm;        // sqrt(rho_i rho_j)
};

std::vector<ActivePair> pairs_with_density(const std::vector<double>& densities, std::size_t n) {
    std::vector<ActivePair> pairs;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (!(densities[i] > 0.0) || !(densities[j] > 0.0)) {
                continue;  // h stays 0 for a species without particles
            }
            const double norm = std::sqrt(densities[i] * densities[j]);
            if (!(norm > 0.0)) {
                throw std::invalid_argument("densities must be positive for h(r) conversion.");
            }
            pairs.push_back({i * n + j, norm});
        }
    }
    return pairs;
}

// Runs the trapezoid sum of one pair over the rows [first, last) of one tile,
// for one block of distances. Row l of the tile holds the kernel, `weighted[l]`
// the pair's (k k) H and `half_step[l]` the interval's (k_l - k_{l-1}) 0.5. The
// inner loops run over the block's distances, whose sums are independent, so
// they vectorise; taking four wavenumbers per pass keeps each sum in a
// register for four steps, which quarters the loads and stores of the sums.
inline void accumulate_block(const double* weighted, const double* half_step,
                             const double* __restrict tile, std::size_t first, std::size_t last,
                             double* __restrict integral, double* __restrict previous) {
    std::size_t l = first;
    for (; l + 4 <= last; l += 4) {
        const double a0 = weighted[l], a1 = weighted[l + 1];
        const double a2 = weighted[l + 2], a3 = weighted[l + 3];
        const double w0 = half_step[l], w1 = half_step[l + 1];
        const double w2 = half_step[l + 2], w3 = half_step[l + 3];
        const double* __restrict f0 = tile + l * kDistanceBlock;
        const double* __restrict f1 = f0 + kDistanceBlock;
        const double* __restrict f2 = f1 + kDistanceBlock;
        const double* __restrict f3 = f2 + kDistanceBlock;
        for (std::size_t m = 0; m < kDistanceBlock; ++m) {
            const double hi0 = a0 * f0[m];
            double sum = integral[m] + (hi0 + previous[m]) * w0;
            const double hi1 = a1 * f1[m];
            sum = sum + (hi1 + hi0) * w1;
            const double hi2 = a2 * f2[m];
            sum = sum + (hi2 + hi1) * w2;
            const double hi3 = a3 * f3[m];
            integral[m] = sum + (hi3 + hi2) * w3;
            previous[m] = hi3;
        }
    }
    for (; l < last; ++l) {
        const double a = weighted[l];
        const double w = half_step[l];
        const double* __restrict f = tile + l * kDistanceBlock;
        for (std::size_t m = 0; m < kDistanceBlock; ++m) {
            const double hi = a * f[m];
            integral[m] = integral[m] + (hi + previous[m]) * w;
            previous[m] = hi;
        }
    }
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
    const std::vector<ActivePair> pairs = pairs_with_density(densities, n);
    if (pairs.empty() || n_r == 0) {
        return h;
    }
    const std::size_t n_pairs = pairs.size();

    std::vector<double> half_step(n_k, 0.0);
    for (std::size_t l = 1; l < n_k; ++l) {
        half_step[l] = (wavenumber[l] - wavenumber[l - 1]) * 0.5;
    }
    // (k_l k_l) H_l of every pair, laid out wavenumber block by wavenumber
    // block and within a block pair by pair, so that the pair loop below reads
    // it as one sequential stream.
    const std::size_t n_blocks = (n_k + kWavenumberBlock - 1) / kWavenumberBlock;
    std::vector<double> weighted(
        checked_size_product(checked_size_product(n_blocks, n_pairs), kWavenumberBlock), 0.0);
    for (std::size_t p = 0; p < n_pairs; ++p) {
        const double* pair_H = H.data() + pairs[p].index * n_k;
        for (std::size_t l = 0; l < n_k; ++l) {
            const std::size_t block = l / kWavenumberBlock;
            weighted[(block * n_pairs + p) * kWavenumberBlock + l % kWavenumberBlock] =
                (wavenumber[l] * wavenumber[l]) * pair_H[l];
        }
    }

    std::vector<double> tile(kWavenumberBlock * kDistanceBlock);
    std::vector<double> integral(n_pairs * kDistanceBlock);
    std::vector<double> previous(n_pairs * kDistanceBlock);
    double block_distances[kDistanceBlock];

    for (std::size_t m0 = 0; m0 < n_r; m0 += kDistanceBlock) {
        const std::size_t block_size = std::min(kDistanceBlock, n_r - m0);
        for (std::size_t m = 0; m < kDistanceBlock; ++m) {
            // Unused lanes of the last block integrate a harmless r = 0.
            block_distances[m] = m < block_size ? distances[m0 + m] : 0.0;
        }
        std::fill(integral.begin(), integral.end(), 0.0);

        for (std::size_t l0 = 0; l0 < n_k; l0 += kWavenumberBlock) {
            const std::size_t l1 = std::min(n_k, l0 + kWavenumberBlock);
            for (std::size_t l = l0; l < l1; ++l) {
                for (std::size_t m = 0; m < kDistanceBlock; ++m) {
                    tile[(l - l0) * kDistanceBlock + m] =
                        sinc_kernel(block_distances[m], wavenumber[l]);
                }
            }
            // The first point only opens the sum: its value is the first lo.
            const std::size_t first = l0 == 0 ? 1 : l0;
            for (std::size_t p = 0; p < n_pairs; ++p) {
                double* pair_integral = integral.data() + p * kDistanceBlock;
                double* pair_previous = previous.data() + p * kDistanceBlock;
                // Indexed by l - l0 like the tile.
                const double* pair_weighted =
                    weighted.data() + ((l0 / kWavenumberBlock) * n_pairs + p) * kWavenumberBlock;
                if (l0 == 0) {
                    for (std::size_t m = 0; m < kDistanceBlock; ++m) {
                        pair_previous[m] = pair_weighted[0] * tile[m];
                    }
                }
                accumulate_block(pair_weighted, half_step.data() + l0, tile.data(), first - l0,
                                 l1 - l0, pair_integral, pair_previous);
            }
        }

        for (std::size_t p = 0; p < n_pairs; ++p) {
            double* out = h.data() + pairs[p].index * n_r + m0;
            for (std::size_t m = 0; m < block_size; ++m) {
                out[m] = (integral[p * kDistanceBlock + m] / pairs[p].norm) * kInverseTwoPiSquared;
            }
        }
    }
    return h;
}
