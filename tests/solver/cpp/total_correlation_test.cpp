/*
 * Tests solve_total_correlation and inverse_radial_transform. The first solves (I - C) H = C at
 * each wavenumber index, for matrices stored as (i, j, l) with l fastest. The second turns H on a
 * wavenumber grid back into h at the given distances. Exact values are checked for one species,
 * for pivoting and for a worked transform, along with a Gaussian round trip, density-gated pairs
 * and every error message.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "solver/core/total_correlation.hpp"
#include "solver_test_support.hpp"

namespace {

using Vec = std::vector<double>;
constexpr double kInverseTwoPiSquared = 0.05066059182116889;

TEST(TotalCorrelationSolve, OneSpeciesIsXOverOneMinusX) {
    // With one species, H = c / (1 - c). The value -1e300 gives -1e300 / (1 + 1e300), which rounds
    // to -1.
    const Vec cpy{-9.662224073302792, -1.0, 0.0, 0.25, 0.999, -1e300};
    const Vec H = solve_total_correlation(cpy, 1, cpy.size());
    for (std::size_t l = 0; l < cpy.size(); ++l) {
        EXPECT_EQ(H[l], cpy[l] / (1.0 - cpy[l]));
    }
    // (1 - eta)^4 / (1 + 2 eta)^2 - 1 at eta = 0.3.
    EXPECT_EQ(H[0], -0.9062109375);
}

TEST(TotalCorrelationSolve, PivotsOnTheLargerRow) {
    // I - C has a zero in its first diagonal entry, so the rows are exchanged.
    EXPECT_EQ(solve_total_correlation({1.0, 0.5, 0.5, 0.0}, 2, 1), (Vec{-5.0, -2.0, -2.0, -1.0}));
}

TEST(TotalCorrelationSolve, SolvesEveryWavenumberOnItsOwn) {
    // Two grid points with different matrices; the layout is (i, j, l).
    const Vec cpy{0.1, 1.0, 0.2, 0.5, 0.2, 0.5, 0.3, 0.0};
    const Vec H = solve_total_correlation(cpy, 2, 2);
    for (int l = 0; l < 2; ++l) {
        // Picks the 2 x 2 matrix at grid index l using the offset (i * 2 + j) * 2 + l.
        const double c[4] = {cpy[0 + l], cpy[2 + l], cpy[4 + l], cpy[6 + l]};
        // (I - C) H = C must hold for the solution.
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                double lhs = 0.0;
                for (int m = 0; m < 2; ++m) {
                    lhs += ((i == m ? 1.0 : 0.0) - c[i * 2 + m]) * H[(m * 2 + j) * 2 + l];
                }
                // A tolerance is used because the LU solution carries rounding.
                EXPECT_NEAR(lhs, c[i * 2 + j], 1e-15);
            }
        }
    }
}

// A C of 1 makes 1 - C zero, and a NaN entry is also reported as singular. Three values cannot
// equal n * n * n_k = 2.
TEST(TotalCorrelationSolve, Errors) {
    expect_throw_message<std::invalid_argument>([] { solve_total_correlation({1.0}, 1, 1); },
                                                "Singular matrix in LU solve.");
    expect_throw_message<std::invalid_argument>(
        [] { solve_total_correlation({0.5, std::nan("")}, 1, 2); }, "Singular matrix in LU solve.");
    expect_throw_message<std::invalid_argument>(
        [] { solve_total_correlation({0.5, 0.5, 0.5}, 1, 2); }, "C has an invalid size.");
    // n * n * n_k wraps around to the length given: still the wrong size.
    expect_throw_message<std::invalid_argument>(
        [] { solve_total_correlation({0.5}, std::size_t(1) << 32, 1); }, "C has an invalid size.");
}

// At r = 0, the trapezoid over k^2 H on {0, 1} gives (0 + 1) / 2 = 0.5, scaled by the constant. r
// = 1e-13 and -0.0 give the same value, and r = 2 weights k = 1 by sin(2) / 2.
TEST(RadialTransform, WorkedValues) {
    const Vec grid{0.0, 1.0};
    const Vec h = inverse_radial_transform({0.0, 1.0}, {0.0, 1e-13, 2.0, -0.0}, grid, {1.0}, 1);
    EXPECT_EQ(h[0], 0.5 * kInverseTwoPiSquared);
    EXPECT_EQ(h[0], 0.025330295910584444);
    EXPECT_EQ(h[1], 0.025330295910584444);
    EXPECT_EQ(h[2], 0.011516386446113762);
    EXPECT_EQ(h[3], 0.025330295910584444);
}

// 4 pi integral r^2 exp(-r^2/2) sin(kr)/(kr) dr = (2 pi)^(3/2) exp(-k^2/2):
// transforming the Gaussian back must give exp(-r^2/2) to integration accuracy.
TEST(RadialTransform, InvertsAGaussian) {
    const double rho = 4.0;
    Vec grid, H;
    for (int l = 0; l <= 4000; ++l) {
        const double k = l * 0.005;
        grid.push_back(k);
        H.push_back(rho * std::pow(6.283185307179586, 1.5) * std::exp(-k * k / 2));
    }
    const Vec r{0.0, 0.5, 1.0, 2.0, 3.0};
    const Vec h = inverse_radial_transform(H, r, grid, {rho}, 1);
    for (std::size_t m = 0; m < r.size(); ++m) {
        EXPECT_NEAR(h[m], std::exp(-r[m] * r[m] / 2), 1e-9) << r[m];
    }
}

// Distance 0 sits at index (i * 2 + j) * 2. Every pair that involves the zero-density species must
// give 0.
TEST(RadialTransform, DensitiesDecideWhichPairsCount) {
    const Vec grid{0.0, 1.0, 2.0};
    const Vec H(4 * 3, 1.0);
    const Vec h = inverse_radial_transform(H, {0.0, 1.0}, grid, {0.0, 2.0}, 2);
    EXPECT_EQ(h[0], 0.0);  // pair (0, 0)
    EXPECT_EQ(h[2], 0.0);  // pair (0, 1)
    EXPECT_EQ(h[4], 0.0);  // pair (1, 0)
    EXPECT_GT(h[6], 0.0);  // pair (1, 1)
}

// With an empty grid and one value of H, the size check fails first; with n = 0 and an empty H,
// the size matches (0), so the grid check fires instead.
TEST(RadialTransform, Errors) {
    const Vec grid{0.0, 1.0};
    expect_throw_message<std::invalid_argument>(
        [&] { inverse_radial_transform({0.0, 1.0, 2.0}, {1.0}, grid, {1.0}, 1); },
        "H has an invalid size.");
    expect_throw_message<std::invalid_argument>(
        [&] { inverse_radial_transform({1.0}, {1.0}, {0.0}, {1.0}, 1); },
        "wavenumber must have at least two points for trapezoid integration.");
    expect_throw_message<std::invalid_argument>(
        [&] { inverse_radial_transform({1.0}, {1.0}, {}, {1.0}, 1); },
        "H has an invalid size.");
    expect_throw_message<std::invalid_argument>(
        [&] { inverse_radial_transform({}, {1.0}, {}, {}, 0); },
        "wavenumber must have at least two points for trapezoid integration.");
    // Both densities positive, their product underflows.
    expect_throw_message<std::invalid_argument>(
        [&] { inverse_radial_transform(Vec(8, 1.0), {1.0}, grid, {1.0, 1e-170}, 2); },
        "densities must be positive for h(r) conversion.");
    expect_throw_message<std::invalid_argument>(
        [&] { inverse_radial_transform(Vec(8, 1.0), {1.0}, grid, {1.0}, 2); },
        "densities must hold one value per species.");
}

}  // namespace
