/*
 * Checks the solver's moments, pair coefficients, denominator guard and direct correlation. Cases
 * cover exact values for one species at packing 0.3, the compressibility closed form at k = 0,
 * decoupling of a zero-density species and merging of equal radii. Baxter's factorisation is
 * recomputed in long double from the solver's own coefficients. Cpy is read with the row-major
 * pair index (i * n + j) * n_k + l.
 */
#include <cmath>
#include <complex>
#include <limits>
#include <stdexcept>
#include <vector>

#include "solver/core/percus_yevick_solver.hpp"
#include "solver_test_support.hpp"

namespace {

using Vec = std::vector<double>;
constexpr double kPiOverSix = 0.5235987755982988;

// One species of radius 0.5 m at volume fraction 0.3: every moment is 0.3.
PercusYevickSolver worked_example(Vec wavenumber) {
    return PercusYevickSolver({0.3 / kPiOverSix}, {0.5}, std::move(wavenumber));
}

TEST(Moments, WorkedExample) {
    const Vec e = worked_example({0.0}).compute_epsilons();
    EXPECT_EQ(e, (Vec{0.3, 0.3, 0.3, 0.3}));
}

TEST(Coefficients, WorkedExample) {
    const PercusYevickSolver solver = worked_example({0.0});
    // R and S start with wrong sizes and contents, to check that the outputs are resized and
    // overwritten.
    Vec R{9.0}, S{9.0, 9.0}, A, B, D;
    solver.compute_coefficients(solver.compute_epsilons(), R, S, A, B, D);
    EXPECT_EQ(R, Vec{1.0});
    EXPECT_EQ(S, Vec{0.0});
    // With every moment 0.3, 1 - e3 = 0.7, so A = (6 * 0.5 * 0.3 + 0.7) / 0.49, B = -(6 * 0.25 *
    // 0.3) / 0.49 and D = -A / 2 - B for R = 1.
    EXPECT_EQ(A, Vec{3.2653061224489797});
    EXPECT_EQ(B, Vec{-0.9183673469387755});
    EXPECT_EQ(D, Vec{-0.7142857142857143});
}

TEST(Coefficients, PairMatricesOfTwoSpecies) {
    const PercusYevickSolver solver({0.1, 0.2}, {0.5, 1.0}, Vec{0.0});
    Vec R, S, A, B, D;
    solver.compute_coefficients(solver.compute_epsilons(), R, S, A, B, D);
    // S_ij is R_j - R_i, so the two off-diagonal entries have opposite signs.
    EXPECT_EQ(R, (Vec{1.0, 1.5, 1.5, 2.0}));
    EXPECT_EQ(S, (Vec{0.0, 0.5, -0.5, 0.0}));
    // Q_ij vanishes at contact (up to rounding) with the coefficient of row i.
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const double r = R[i * 2 + j];
            EXPECT_NEAR(A[i] * r * r / 2 + B[i] * r + D[i * 2 + j], 0.0, 1e-14);
        }
    }
}

TEST(DenominatorCheck, RejectsZeroAndNonFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const PercusYevickSolver solver = worked_example({0.0, 1.0});
    // e3 = 1 gives a zero denominator, infinity gives minus infinity and NaN stays NaN. Both entry
    // points must reject each case with the same message.
    for (const Vec& e : {Vec{0, 0, 0, 1.0}, Vec{0, 0, 0, inf}, Vec{0, 0, 0, std::nan("")}}) {
        Vec R, S, A, B, D;
        expect_throw_message<std::invalid_argument>(
            [&] { solver.compute_coefficients(e, R, S, A, B, D); }, "Invalid (1 - e3) denominator.");
        expect_throw_message<std::invalid_argument>([&] { solver.compute_direct_correlation(e); },
                                                    "Invalid (1 - e3) denominator.");
    }
    // A volume fraction above 1 is computed with the negative denominator.
    EXPECT_NO_THROW(solver.compute_direct_correlation({0.1, 0.2, 0.3, 1.5}));
    Vec R, S, A, B, D;
    expect_throw_message<std::invalid_argument>(
        [&] { solver.compute_coefficients({0.1, 0.2, 0.3}, R, S, A, B, D); },
        "epsilons must hold the four moments e0 to e3.");
}

// Thiele/Wertheim: 1 - (1 + 2 eta)^2 / (1 - eta)^4 is rho c(k = 0) of the
// one-component Percus-Yevick fluid.
TEST(DirectCorrelation, CompressibilityLimitOfOneSpecies) {
    for (double eta : {0.1, 0.3, 0.45}) {
        SCOPED_TRACE(eta);
        const PercusYevickSolver solver({eta / kPiOverSix}, {0.5}, {0.0, 1.0});
        const Vec cpy = solver.compute_direct_correlation(solver.compute_epsilons());
        const double closed_form = 1.0 - (1 + 2 * eta) * (1 + 2 * eta) / std::pow(1 - eta, 4);
        EXPECT_NEAR(cpy[0], closed_form, 1e-14 * std::fabs(closed_form));
        // Only finiteness is checked at k = 1.
        EXPECT_TRUE(std::isfinite(cpy[1]));
    }
    // The reference is the double nearest 1 - 1.6^2 / 0.7^4, the one-species value at packing 0.3.
    EXPECT_EQ(worked_example({0.0}).compute_direct_correlation({0.3, 0.3, 0.3, 0.3})[0],
              -9.662224073302792);
}

// Wavenumbers with |k R| <= 1e-12 are the k = 0 case to the last bit.
TEST(DirectCorrelation, TinyArgumentsGiveTheValueAtZero) {
    // With radius 0.5 the products k R are 0, 1e-24, 5e-13 and 1e-12, all within the 1e-12 cutoff,
    // so all four entries must match bit for bit.
    const Vec cpy = worked_example({0.0, 2e-24, 1e-12, 2e-12})
                        .compute_direct_correlation({0.3, 0.3, 0.3, 0.3});
    EXPECT_EQ(cpy, Vec(4, -9.662224073302792));
}

TEST(DirectCorrelation, SpeciesWithoutDensityDecouples) {
    // Species 1 has zero density, so every entry in its row and column must be exactly zero at
    // every wavenumber.
    const PercusYevickSolver solver({0.2, 0.0, 0.1}, {1.0, 0.7, 2.0}, {0.0, 0.5, 3.0});
    const Vec cpy = solver.compute_direct_correlation(solver.compute_epsilons());
    for (int other = 0; other < 3; ++other) {
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(cpy[(1 * 3 + other) * 3 + l], 0.0);
            EXPECT_EQ(cpy[(other * 3 + 1) * 3 + l], 0.0);
        }
    }
}

// Two species of one radius are one species of the summed density.
TEST(DirectCorrelation, EqualRadiiActAsOneSpecies) {
    const Vec grid{0.0, 0.3, 1.0, 2.5, 7.0};
    const PercusYevickSolver pair({0.1, 0.3}, {0.6, 0.6}, grid);
    const PercusYevickSolver single({0.4}, {0.6}, grid);
    const Vec c2 = pair.compute_direct_correlation(pair.compute_epsilons());
    const Vec c1 = single.compute_direct_correlation(single.compute_epsilons());
    const double rho[2] = {0.1, 0.3};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            for (std::size_t l = 0; l < grid.size(); ++l) {
                // Each pair's Cpy scales with sqrt(rho_i rho_j), so the single-species value
                // divided by its density 0.4 gives the factor per unit of that scale.
                const double expected = std::sqrt(rho[i] * rho[j]) * (c1[l] / 0.4);
                EXPECT_NEAR(c2[(i * 2 + j) * grid.size() + l], expected, 1e-14 * std::fabs(c1[0]));
            }
        }
    }
}

// Baxter's factorisation of the Percus-Yevick mixture,
//   I - C(k) = Q(-k)^T Q(k),  Q_ij(k) = delta_ij - 2 pi sqrt(rho_i rho_j)
//   * integral over R_i - R_j < r < R_i + R_j of exp(i k r) Q_ij(r) dr,
// with the factor function Q_ij(r) = A_i r^2 / 2 + B_i r + D_ij, evaluated here
// by its own closed-form integral in long double.
TEST(DirectCorrelation, SatisfiesBaxterFactorisation) {
    using Complex = std::complex<long double>;
    const Vec radii{0.5, 0.8, 1.3};
    const Vec densities{0.2, 0.05, 0.03};
    const Vec grid{0.0, 0.4, 1.7, 3.0, 9.5};
    const std::size_t n = radii.size(), n_k = grid.size();
    const PercusYevickSolver solver(densities, radii, grid);
    const Vec e = solver.compute_epsilons();
    // e3 comes to about 0.488 here, a dense mixture where 1 - e3 is near 0.51.
    ASSERT_NEAR(e[3], 0.49, 0.01);
    Vec R, S, A, B, D;
    solver.compute_coefficients(e, R, S, A, B, D);
    const Vec cpy = solver.compute_direct_correlation(e);

    // Gives the closed-form integral of (alpha r^2 + beta r + gamma) exp(i k r) over [a, b] by
    // repeated integration by parts. k = 0 falls back to the plain polynomial primitive.
    auto integral = [](long double alpha, long double beta, long double gamma, long double a,
                       long double b, long double k) -> Complex {
        if (k == 0) {
            auto primitive = [&](long double r) {
                return alpha * r * r * r / 3 + beta * r * r / 2 + gamma * r;
            };
            return primitive(b) - primitive(a);
        }
        const Complex ik(0, k);
        auto primitive = [&](long double r) {
            const long double p = alpha * r * r + beta * r + gamma;
            const long double dp = 2 * alpha * r + beta;
            return std::exp(ik * r) * (p / ik - dp / (ik * ik) + 2 * alpha / (ik * ik * ik));
        };
        return primitive(b) - primitive(a);
    };

    const long double two_pi = 6.283185307179586476925286766559L;
    for (std::size_t l = 0; l < n_k; ++l) {
        std::vector<Complex> q_plus(n * n), q_minus(n * n);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                const long double weight =
                    two_pi * std::sqrt(static_cast<long double>(densities[i]) * densities[j]);
                const long double lower = static_cast<long double>(radii[i]) - radii[j];
                const long double upper = static_cast<long double>(radii[i]) + radii[j];
                const long double alpha = static_cast<long double>(A[i]) / 2;
                const long double delta = i == j ? 1.0L : 0.0L;
                // Q(k) and Q(-k) differ only in the sign of k passed to the integral; the A and B
                // coefficients are those of species i.
                q_plus[i * n + j] = delta - weight * integral(alpha, B[i], D[i * n + j], lower, upper, grid[l]);
                q_minus[i * n + j] = delta - weight * integral(alpha, B[i], D[i * n + j], lower, upper, -grid[l]);
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                Complex product = 0;
                for (std::size_t m = 0; m < n; ++m) {
                    // Entry (i, j) of Q(-k)^T Q(k) sums Q_mi(-k) Q_mj(k) over m.
                    product += q_minus[m * n + i] * q_plus[m * n + j];
                }
                const double expected = (i == j ? 1.0 : 0.0) - cpy[(i * n + j) * n_k + l];
                SCOPED_TRACE(::testing::Message() << "k=" << grid[l] << " i=" << i << " j=" << j);
                EXPECT_NEAR(static_cast<double>(product.real()), expected, 1e-12);
                // The product must be real, since Cpy is real.
                EXPECT_NEAR(static_cast<double>(product.imag()), 0.0, 1e-12);
            }
        }
    }
}

}  // namespace
