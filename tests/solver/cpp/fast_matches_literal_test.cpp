// The optimised calculation must give the same bits as the formulas evaluated
// one element at a time (literal_reference.cpp).
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "literal_reference.hpp"
#include "solver/core/percus_yevick_solver.hpp"
#include "solver/core/total_correlation.hpp"
#include "solver_test_support.hpp"

namespace {

using Vec = std::vector<double>;
// pi / 6, so density * 8 r^3 * kPiOverSix is the volume of a sphere of radius r, (4/3) pi r^3.
constexpr double kPiOverSix = 0.5235987755982988;

struct Mixture {
    Vec densities, radii;
};

// n species with radii in [0.5, 3] nm, some without particles, at a random
// total volume fraction up to 0.45.
Mixture random_mixture(std::mt19937_64& random, std::size_t n) {
    std::uniform_real_distribution<double> radius(0.5e-9, 3e-9), share(0.0, 1.0);
    Mixture mixture;
    double volume = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = radius(random);
        // A species is empty only when there is more than one, with probability 0.2, and otherwise
        // takes a fresh random share.
        const double density = (n > 1 && share(random) < 0.2) ? 0.0 : share(random);
        mixture.radii.push_back(r);
        mixture.densities.push_back(density);
        volume += density * 8 * r * r * r * kPiOverSix;
    }
    const double target = 0.45 * share(random);
    for (double& density : mixture.densities) {
        // Scales the densities so that the total volume fraction equals the target. If every
        // density is zero, the volume is 0 and the division is skipped.
        density = volume > 0 ? density * target / volume : 0.0;
    }
    return mixture;
}

// Unsorted, with repeats, zero and values on both sides of every contact.
Vec random_distances(std::mt19937_64& random, const Vec& radii, std::size_t count) {
    std::uniform_real_distribution<double> r(0.0, 15e-9);
    // Starts with zero and the contact distance of the first and last species. Appending
    // distances[2] makes one value appear twice, so count + 1 distances come back.
    Vec distances{0.0, radii[0] + radii.back()};
    while (distances.size() < count) {
        distances.push_back(r(random));
    }
    distances.push_back(distances[2]);
    std::shuffle(distances.begin(), distances.end(), random);
    return distances;
}

Vec random_grid(std::mt19937_64& random, std::size_t points, bool from_zero) {
    std::uniform_real_distribution<double> step(1e7, 2e8);
    // A strictly increasing grid with steps of 1e7 to 2e8, starting either at 0 or at a positive
    // first step.
    Vec grid{from_zero ? 0.0 : step(random)};
    while (grid.size() < points) {
        grid.push_back(grid.back() + step(random));
    }
    return grid;
}

void expect_same_result(const PercusYevickResult& expected, const PercusYevickResult& actual) {
    EXPECT_TRUE(same_values(expected.epsilons, actual.epsilons));
    EXPECT_TRUE(same_values(expected.radii, actual.radii));
    EXPECT_TRUE(same_values(expected.densities, actual.densities));
    EXPECT_TRUE(same_values(expected.wavenumber, actual.wavenumber));
    EXPECT_TRUE(same_values(expected.distances, actual.distances));
    EXPECT_TRUE(same_values(expected.R_ij, actual.R_ij));
    EXPECT_TRUE(same_values(expected.S_ij, actual.S_ij));
    EXPECT_TRUE(same_values(expected.A_i, actual.A_i));
    EXPECT_TRUE(same_values(expected.B_i, actual.B_i));
    EXPECT_TRUE(same_values(expected.D_ij, actual.D_ij));
    EXPECT_TRUE(same_values(expected.Cpy, actual.Cpy));
    EXPECT_TRUE(same_values(expected.H, actual.H));
    EXPECT_TRUE(same_values(expected.h, actual.h));
    EXPECT_TRUE(same_values(expected.g, actual.g));
    EXPECT_EQ(expected.n_species, actual.n_species);
    EXPECT_EQ(expected.n_wavenumber, actual.n_wavenumber);
    EXPECT_EQ(expected.n_r, actual.n_r);
}

TEST(FastMatchesLiteral, ExplicitGrids) {
    // Grid and distance counts on both sides of the transform's block sizes.
    struct Shape {
        std::size_t points, distances;
    };
    const std::vector<Shape> shapes = {{2, 5}, {7, 40}, {300, 75}, {517, 12}};
    std::mt19937_64 random(20240611);
    for (std::size_t n : {1, 2, 3, 4, 5, 6}) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " points=" << shape.points);
            const Mixture mixture = random_mixture(random, n);
            const PercusYevickSolver solver(mixture.densities, mixture.radii,
                                            random_grid(random, shape.points, shape.points % 2 == 1));
            const Vec distances = random_distances(random, mixture.radii, shape.distances);
            expect_same_result(literal::compute(solver, distances), solver.compute(distances));
        }
    }
}

TEST(FastMatchesLiteral, AutomaticGrids) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> samples(8, 14);
    for (std::size_t n : {1, 2, 3, 6}) {
        for (double resolution : {0.0, 2e-10}) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " resolution=" << resolution);
            const Mixture mixture = random_mixture(random, n);
            const PercusYevickSolver solver(mixture.densities, mixture.radii, resolution,
                                            samples(random));
            const Vec distances = random_distances(random, mixture.radii, 17);
            expect_same_result(literal::compute(solver, distances), solver.compute(distances));
        }
    }
}

// Species of radius 0.5 m meet u = k R at exactly 1e-12 and 0.01 and at the
// doubles beside them; the others land between, on either side of each rule.
TEST(FastMatchesLiteral, GridsAcrossTheSmallArgumentRules) {
    const auto beside = [](double x, double toward) { return std::nextafter(x, toward); };
    // With R = 0.5, k = 2e-12 gives u = 1e-12 and k = 0.02 gives u = 0.01. The nextafter
    // neighbours put u one double either side of each.
    const Vec grid{0.0,    2e-24, beside(2e-12, 0.0), 2e-12, beside(2e-12, 1.0), 2e-9,  2e-5,
                   0.0198, beside(0.02, 0.0),         0.02,  beside(0.02, 1.0),  0.0202, 0.03,
                   0.2,    2.0,   20.0,               200.0};
    const Vec distances{0.0, 0.9, 1.0, 1.3, 2.5, 4.0};
    // The first mixture has volume fraction 0.3: (0.3 / kPiOverSix) * kPiOverSix * 1^3.
    for (const Mixture& mixture : {Mixture{{0.3 / kPiOverSix}, {0.5}},
                                   Mixture{{0.2, 0.05, 0.03}, {0.5, 0.8, 1.3}},
                                   Mixture{{0.01, 0.4}, {3.0, 0.5}}}) {
        SCOPED_TRACE(::testing::Message() << "n=" << mixture.radii.size());
        const PercusYevickSolver solver(mixture.densities, mixture.radii, grid);
        expect_same_result(literal::compute(solver, distances), solver.compute(distances));
    }
}

TEST(FastMatchesLiteral, EveryDensityZero) {
    const PercusYevickSolver solver({0.0, 0.0, 0.0}, {1e-9, 2e-9, 1.5e-9}, 0.0, 12);
    const Vec distances{0.0, 3e-9, 1e-9, 3e-9};
    expect_same_result(literal::compute(solver, distances), solver.compute(distances));
}

// Values the pipeline never produces, to pin the kernel's special rules: k r
// at and around 1e-12, r of either zero sign, NaN and overflowing k r.
TEST(FastMatchesLiteral, TransformKernelRules) {
    // 1e300 times distances such as 1e10 overflows to infinity.
    const Vec grid{0.0, 1e-3, 1.0, 2.0, 1e300};
    const Vec distances{0.0, -0.0, 1e-12, 1.0000000000000002e-12, 1e-9, 5.0, -3.0, 1e10,
                        std::nan(""), 2.0};
    const Vec densities{2.0, 0.5};
    Vec H;
    // 4 * grid.size() is n * n * n_k for n = 2. The values rise linearly from -1.1, so the entries
    // take both signs.
    for (std::size_t at = 0; at < 4 * grid.size(); ++at) {
        H.push_back(0.37 * static_cast<double>(at) - 1.1);
    }
    EXPECT_TRUE(same_values(literal::inverse_radial_transform(H, distances, grid, densities, 2),
                            inverse_radial_transform(H, distances, grid, densities, 2)));
}

TEST(FastMatchesLiteral, SolveWithPivoting) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    for (std::size_t n : {1, 2, 3, 5, 8}) {
        // n * n entries at each of 40 grid points.
        Vec cpy(n * n * 40);
        for (double& x : cpy) {
            x = value(random);
        }
        EXPECT_TRUE(same_values(literal::solve_total_correlation(cpy, n, 40),
                                solve_total_correlation(cpy, n, 40)));
    }
}

}  // namespace
