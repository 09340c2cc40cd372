// Checks against published closed forms of the Percus-Yevick hard-sphere
// fluid (Wertheim 1963, Thiele 1963, Baxter 1970), written here from the
// literature rather than from the solver's formulas.
#include <cmath>
#include <vector>

#include "solver/core/percus_yevick_solver.hpp"
#include "solver_test_support.hpp"

namespace {

using Vec = std::vector<double>;
using Real = long double;
constexpr double kPiOverSix = 0.5235987755982988;
const Real kPi = 3.141592653589793238462643383279502884L;

// integral_0^1 x^power sin(q x) dx for power 1, 2 or 4.
Real sine_moment(int power, Real q) {
    if (q < 1) {
        // sum_k (-1)^k q^(2k+1) / ((2k+1)! (power + 2k + 2)): no cancellation.
        Real term = q, sum = 0;
        for (int k = 0; k < 40; ++k) {
            sum += term / (power + 2 * k + 2);
            term *= -q * q / ((2 * k + 2) * (2 * k + 3));
        }
        return sum;
    }
    const Real s = std::sin(q), c = std::cos(q);
    const Real q2 = q * q, q3 = q2 * q, q4 = q3 * q, q5 = q4 * q;
    switch (power) {
        case 1: return -c / q + s / q2;
        case 2: return -c / q + 2 * s / q2 + 2 * c / q3 - 2 / q3;
        default: return -c / q + 4 * s / q2 + 12 * c / q3 - 24 * s / q4 - 24 * c / q5 + 24 / q5;
    }
}

// rho c(k) of the one-component Percus-Yevick fluid of diameter sigma at
// packing fraction eta, with c(r) = -l1 - 6 eta l2 (r/sigma) - (eta l1 / 2)(r/sigma)^3
// inside the core.
Real one_component_rho_c(Real eta, Real sigma, Real k) {
    const Real l1 = (1 + 2 * eta) * (1 + 2 * eta) / std::pow(1 - eta, 4);
    const Real l2 = -(1 + eta / 2) * (1 + eta / 2) / std::pow(1 - eta, 4);
    const Real rho = 6 * eta / (kPi * sigma * sigma * sigma);
    const Real q = k * sigma;
    Real integral;  // integral_0^1 x^2 c(x) sin(qx)/(qx) dx
    if (q == 0) {
        integral = -l1 / 3 - 6 * eta * l2 / 4 - eta * l1 / 2 / 6;
    } else {
        integral = (-l1 * sine_moment(1, q) - 6 * eta * l2 * sine_moment(2, q) -
                    eta * l1 / 2 * sine_moment(4, q)) / q;
    }
    return rho * 4 * kPi * sigma * sigma * sigma * integral;
}

TEST(PercusYevickPhysics, OneSpeciesStructureFactorMatchesClosedForm) {
    const double radius = 1.5e-9, sigma = 2 * radius;
    Vec grid{0.0};
    for (double q = 0.25; q <= 60.0; q *= 1.07) {
        grid.push_back(q / sigma);
    }
    for (double eta : {0.1, 0.3, 0.45}) {
        SCOPED_TRACE(eta);
        const PercusYevickSolver solver({eta / kPiOverSix / (sigma * sigma * sigma)}, {radius}, grid);
        const PercusYevickResult result = solver.compute({sigma});
        for (std::size_t l = 0; l < grid.size(); ++l) {
            const Real rho_c = one_component_rho_c(eta, sigma, grid[l]);
            const double structure_factor = static_cast<double>(1 / (1 - rho_c));
            EXPECT_NEAR(1.0 + result.H[l], structure_factor, 1e-12 * structure_factor)
                << "k sigma = " << grid[l] * sigma;
            EXPECT_NEAR(result.Cpy[l], static_cast<double>(rho_c),
                        1e-13 * std::fabs(static_cast<double>(one_component_rho_c(eta, sigma, 0))));
        }
    }
}

// Two species of one radius are a single species of the summed density.
TEST(PercusYevickPhysics, EqualRadiiGiveTheOneSpeciesCorrelations) {
    const Vec distances{0.0, 1.9e-9, 2e-9, 2.3e-9, 3.1e-9, 5e-9};
    const PercusYevickSolver pair({2e26, 1e26}, {1e-9, 1e-9}, 0.0, 12);
    const PercusYevickSolver single({3e26}, {1e-9}, 0.0, 12);
    const PercusYevickResult mixed = pair.compute(distances);
    const PercusYevickResult one = single.compute(distances);
    ASSERT_EQ(mixed.wavenumber, one.wavenumber);
    for (std::size_t pair_index = 0; pair_index < 4; ++pair_index) {
        for (std::size_t m = 0; m < distances.size(); ++m) {
            EXPECT_NEAR(mixed.h[pair_index * distances.size() + m], one.h[m], 1e-12);
            EXPECT_NEAR(mixed.g[pair_index * distances.size() + m], one.g[m], 1e-12);
        }
    }
}

// Contact value of the Percus-Yevick pair distribution, g(sigma+) =
// (1 + eta/2) / (1 - eta)^2. Just outside contact the truncated transform
// rings (Gibbs) and g falls off, so it converges from below; exactly at
// contact the transform converges to the mean of the two sides, g(sigma+)/2.
TEST(PercusYevickPhysics, ContactValueIsApproachedAsTheGridIsRefined) {
    const double sigma = 1.0;
    for (double eta : {0.1, 0.3, 0.45}) {
        SCOPED_TRACE(eta);
        const double contact_value = (1 + eta / 2) / ((1 - eta) * (1 - eta));
        double previous_error = contact_value;
        for (double k_max : {200.0, 2000.0, 20000.0}) {
            Vec grid;
            for (int l = 0; l * 0.05 <= k_max; ++l) {
                grid.push_back(l * 0.05);
            }
            const PercusYevickSolver solver({eta / kPiOverSix}, {sigma / 2}, grid);
            const PercusYevickResult result = solver.compute({sigma, sigma * (1 + 30.0 / k_max)});
            const double error = std::fabs(result.g[1] - contact_value);
            EXPECT_LT(error, previous_error) << k_max;
            previous_error = error;
            EXPECT_NEAR(2.0 * result.g[0], contact_value, 0.02 * contact_value * 200.0 / k_max);
        }
        EXPECT_LT(previous_error, 0.015 * contact_value);
    }
}

}  // namespace
