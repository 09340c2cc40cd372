/*
 * Tests PercusYevickSolver::compute end to end. It checks how many points the automatic wavenumber
 * grid gets and where it ends, which degenerate grids throw and with which message, and the size
 * and layout of every result field. It also checks that g is zeroed inside contact and what text
 * coarse_grid_warning returns, if any. Each table-driven test builds a fresh solver per case and
 * compares doubles exactly, so any change to the grid arithmetic or to a message's wording fails
 * here.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/core/percus_yevick_solver.hpp"
#include "solver_test_support.hpp"

namespace {

using Vec = std::vector<double>;
const double kInf = std::numeric_limits<double>::infinity();

// One automatic-grid scenario with its expected point count and last point. The expected values
// agree with k_max = pi / (smallest radius / 20) when the resolution is 0, or pi / resolution
// otherwise, and with k_max * largest distance * samples / (2 pi) intervals, rounded up; for
// example, pi / 1e-10 = 31415926535.89793, then 100 pi * 8 / (2 pi) = 400 intervals and 401
// points.
struct GridCase {
    const char* name;
    Vec radii;
    double radial_resolution;
    int samples;
    Vec distances;
    std::size_t points;
    double last_point;
};

TEST(AutomaticGrid, WorkedExamples) {
    const std::vector<GridCase> cases = {
        // x = 1200.0000000000002 rounds up to 1201 intervals.
        {"x just above 1200", {1e-9}, 0.0, 12, {0.0, 5e-9, 1e-8}, 1202, 62831853071.79586},
        // x = 719.9999999999999; (N k_max) / N misses k_max = 125663706143.59172 by one bit.
        {"last point below k_max", {5e-10, 1e-9}, 0.0, 12, {1e-9, 2e-9, 3e-9}, 721, 125663706143.5917},
        {"x exactly 1200", {1.0}, 0.0, 12, {10.0}, 1201, 62.83185307179586},
        {"given resolution", {1e-9}, 1e-10, 8, {1e-8}, 401, 31415926535.89793},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vec densities;
        for (double radius : c.radii) {
            // Densities scale as 0.05 / r^3, so they stay positive and finite for every radius in
            // the table.
            densities.push_back(0.05 / (radius * radius * radius));
        }
        const PercusYevickSolver solver(densities, c.radii, c.radial_resolution, c.samples);
        const PercusYevickResult result = solver.compute(c.distances);
        ASSERT_EQ(result.wavenumber.size(), c.points);
        EXPECT_EQ(result.n_wavenumber, c.points);
        // Both ends are compared exactly, so the first point must be exactly 0 and the last must
        // be the exact double listed.
        EXPECT_EQ(result.wavenumber.front(), 0.0);
        EXPECT_EQ(result.wavenumber.back(), c.last_point);
    }
}

// The grid is built as (i * k_max) / 720 from the unrounded k_max, so the last point is
// 125663706143.5917, one bit below k_max itself.
TEST(AutomaticGrid, SecondExampleKeepsTheUnroundedMaximum) {
    const PercusYevickSolver solver({1e24, 1e24}, {5e-10, 1e-9}, 0.0, 12);
    const Vec grid = solver.compute({1e-9, 2e-9, 3e-9}).wavenumber;
    const double k_max = 3.141592653589793 / (5e-10 / 20.0);
    EXPECT_EQ(k_max, 125663706143.59172);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // Multiplying before dividing matters here: i * (k_max / 720) can round differently and
        // break the bitwise equality.
        EXPECT_EQ(grid[i], (static_cast<double>(i) * k_max) / 720.0);
    }
}

struct GridFailure {
    const char* name;
    double radius, radial_resolution, distance;
};

// Grids whose interval count leaves the range of a vector's length fail with
// the standard length error; a grid without any interval is refused plainly.
TEST(AutomaticGrid, DegenerateIntervalCounts) {
    // Cases whose interval count is infinite, NaN or above 2^60. For radius 1, resolution 0 and
    // distance 1e17: k_max = 20 pi, and 20 pi * 1e17 * 12 / (2 pi) = 1.2e19 intervals, which
    // exceeds 2^60 (about 1.15e18).
    const std::vector<GridFailure> too_large = {
        {"resolution near the smallest doubles: k_max infinite", 1e-9, 1e-320, 1e-8},
        {"huge distance: x infinite", 1e-9, 0.0, 1e300},
        {"finite x beyond 2^60", 1.0, 0.0, 1e17},
        {"k_max and step both zero: x NaN", 1.0, kInf, 1e308},
    };
    for (const auto& c : too_large) {
        SCOPED_TRACE(c.name);
        const PercusYevickSolver solver({1.0}, {c.radius}, c.radial_resolution, 12);
        expect_throw_message<std::length_error>([&] { solver.compute({c.distance}); },
                                                "cannot create std::vector larger than max_size()");
    }
    // Cases whose interval count comes out as zero. An infinite resolution gives k_max = pi / inf
    // = 0, so no interval is left.
    const std::vector<GridFailure> empty = {
        {"infinite resolution: k_max zero", 1e-9, kInf, 1e-8},
        {"subnormal distance: step infinite", 1e-9, 0.0, 5e-324},
        {"enormous resolution: quotient underflows", 1e-9, 1e300, 1e-300},
    };
    for (const auto& c : empty) {
        SCOPED_TRACE(c.name);
        const PercusYevickSolver solver({1.0}, {c.radius}, c.radial_resolution, 12);
        expect_throw_message<std::invalid_argument>(
            [&] { solver.compute({c.distance}); },
            "automatic wavenumber grid has no interval: the radial resolution is too large for "
            "the largest distance.");
    }
}

// Only zeros are given, so there is no positive largest distance to size the grid from.
TEST(AutomaticGrid, NeedsAPositiveDistance) {
    const PercusYevickSolver solver({1.0}, {1.0}, 0.0, 12);
    expect_throw_message<std::invalid_argument>(
        [&] { solver.compute({0.0, 0.0}); },
        "automatic wavenumber selection requires at least one positive distance.");
}

TEST(Pipeline, FillsEveryFieldWithItsShape) {
    // Three species on an explicit four-point grid; the middle species has zero density.
    const PercusYevickSolver solver({2e24, 0.0, 1e24}, {1e-9, 2e-9, 1.5e-9}, {0.0, 1e8, 3e8, 1e9});
    const Vec distances{5e-9, 0.0, 3e-9, 5e-9, 2e-9};
    const PercusYevickResult result = solver.compute(distances);
    EXPECT_EQ(result.n_species, 3u);
    EXPECT_EQ(result.n_wavenumber, 4u);
    EXPECT_EQ(result.n_r, 5u);
    EXPECT_EQ(result.distances, distances);
    EXPECT_EQ(result.radii, solver.radii);
    EXPECT_EQ(result.densities, solver.densities);
    EXPECT_EQ(result.wavenumber, solver.wavenumber);
    // Per-pair fields hold 3 * 3 = 9 values, wavenumber-space fields 9 * 4 = 36, and
    // distance-space fields 9 * 5 = 45.
    EXPECT_EQ(result.epsilons.size(), 4u);
    EXPECT_EQ(result.R_ij.size(), 9u);
    EXPECT_EQ(result.A_i.size(), 3u);
    EXPECT_EQ(result.Cpy.size(), 36u);
    EXPECT_EQ(result.H.size(), 36u);
    EXPECT_EQ(result.h.size(), 45u);
    EXPECT_EQ(result.g.size(), 45u);
    // Repeated distances give repeated values.
    EXPECT_EQ(result.h[0], result.h[3]);
}

// Below contact r_i + r_j, g must be exactly 0; at or beyond contact it must equal h + 1.
TEST(Pipeline, PairDistributionIsZeroInsideContact) {
    const Vec radii{1e-9, 2e-9};
    const PercusYevickSolver solver({1e25, 5e24}, radii, 0.0, 12);
    const double contact = radii[0] + radii[1];
    // nextafter gives the largest double below contact, so both sides of the boundary are tested.
    const Vec distances{0.0, std::nextafter(contact, 0.0), contact, 2.5e-9, 6e-9};
    const PercusYevickResult result = solver.compute(distances);
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t j = 0; j < 2; ++j) {
            for (std::size_t m = 0; m < distances.size(); ++m) {
                // Results are laid out as (i, j, m), with the distance index fastest.
                const std::size_t at = (i * 2 + j) * distances.size() + m;
                if (radii[i] + radii[j] > distances[m]) {
                    EXPECT_EQ(result.g[at], 0.0);
                } else {
                    EXPECT_EQ(result.g[at], result.h[at] + 1.0);
                }
            }
        }
    }
    // For pair (0, 1), contact is 3e-9: distance index 1 lies just below it and gives 0, while
    // index 2 lies exactly at it and gives h + 1.
    EXPECT_EQ(result.g[(0 * 2 + 1) * 5 + 1], 0.0);
    EXPECT_EQ(result.g[(0 * 2 + 1) * 5 + 2], result.h[(0 * 2 + 1) * 5 + 2] + 1.0);
}

// With zero densities h is 0 everywhere and g is a step at contact. Pair (0, 0) has contact 2, so
// distances 0..4 give 0, 0, 1, 1, 1; pair (1, 1) has contact 4, so only distance 4 gives 1.
TEST(Pipeline, WithoutDensityThePairDistributionIsAStep) {
    const PercusYevickSolver solver({0.0, 0.0}, {1.0, 2.0}, {0.0, 1.0, 2.0});
    const PercusYevickResult result = solver.compute({0.0, 1.0, 2.0, 3.0, 4.0});
    const Vec expected{0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(result.g, expected);
    for (double value : result.h) {
        EXPECT_EQ(value, 0.0);
    }
}

// The automatic grid refuses all-zero distances, but an explicit grid accepts them; distance 0 is
// inside contact 2, so g is 0.
TEST(Pipeline, ExplicitGridAcceptsOnlyZeroDistances) {
    const PercusYevickSolver solver({1.0}, {1.0}, {0.0, 1.0});
    EXPECT_EQ(solver.compute({0.0, 0.0}).g, (Vec{0.0, 0.0}));
}

// The constructor accepts a one-point grid, but compute rejects it.
TEST(Pipeline, Errors) {
    expect_throw_message<std::invalid_argument>(
        [] { PercusYevickSolver({1.0}, {1.0}, {0.5}).compute({1.0}); },
        "wavenumber must have at least two points for trapezoid integration.");
    // Volume fraction exactly 1.
    expect_throw_message<std::invalid_argument>(
        [] { PercusYevickSolver({1.0 / 0.5235987755982988 / 8.0}, {1.0}, {0.0, 1.0}).compute({1.0}); },
        "Invalid (1 - e3) denominator.");
    // Moments overflow.
    expect_throw_message<std::invalid_argument>(
        [] { PercusYevickSolver({1e300}, {1e100}, {0.0, 1.0}).compute({1.0}); },
        "Invalid (1 - e3) denominator.");
    // A density of 1e-170 is positive and finite, so construction succeeds; its square underflows
    // to 0, and the h(r) conversion fails.
    expect_throw_message<std::invalid_argument>(
        [] { PercusYevickSolver({1e-170}, {1.0}, {0.0, 1.0}).compute({1.0}); },
        "densities must be positive for h(r) conversion.");
}

// A text of std::nullopt means no warning is expected.
struct WarningCase {
    const char* name;
    Vec grid;
    Vec distances;
    std::optional<std::string> text;
};

// Takes r_max and samples as the text the solver is expected to print, such as "2e-06" and
// "3.14159".
std::string warning_text(const std::string& r_max, const std::string& samples) {
    return "The wavenumber grid is likely too coarse for distances up to " + r_max +
           " m: it provides " + samples +
           " samples per sinc-kernel oscillation (recommended: at least 8). Increase the number "
           "of wavenumber points or reduce the maximum wavenumber.";
}

// The expected q agrees with 2 pi / (largest grid step * largest distance), and a warning appears
// only when q < 8. For example, step 1e6 and r_max 2e-6 give 2 pi / 2 = pi, while r_max 1e-6 gives
// 6.28319.
TEST(CoarseGridWarning, Cases) {
    const double step_for_eight = 0.7853981633974483;  // 2 pi / 8
    const std::vector<WarningCase> cases = {
        {"q = pi", {0.0, 1e6, 2e6}, {1e-6, 2e-6, 0.0}, warning_text("2e-06", "3.14159")},
        {"q exactly 8", {0.0, step_for_eight}, {1.0}, std::nullopt},
        {"q just below 8", {0.0, std::nextafter(step_for_eight, 1.0)}, {1.0},
         warning_text("1", "8")},
        {"decided before validation", {0.0, 1e6, 2e6}, {1e-6, -1.0}, warning_text("1e-06", "6.28319")},
        {"largest distance negative", {0.0, 1e6, 2e6}, {-1.0, -2.0}, std::nullopt},
        {"largest distance zero", {0.0, 1e6, 2e6}, {0.0}, std::nullopt},
        {"one-point grid", {5.0}, {1.0}, std::nullopt},
        {"no distances", {0.0, 1e6}, {}, std::nullopt},
        {"first distance NaN", {0.0, 1e6}, {std::nan(""), 1.0}, warning_text("nan", "nan")},
        {"NaN with its sign bit set", {0.0, 1e6}, {-std::nan(""), 1.0}, warning_text("nan", "nan")},
        {"fine grid", {0.0, 1e5, 2e5}, {1e-6}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PercusYevickSolver solver({1.0}, {1e-9}, c.grid);
        EXPECT_EQ(solver.coarse_grid_warning(c.distances), c.text);
    }
    // A solver with an automatic grid gives no warning for this input.
    const PercusYevickSolver automatic({1.0}, {1e-9}, 0.0, 12);
    EXPECT_EQ(automatic.coarse_grid_warning({1.0}), std::nullopt);
}

// Steps are 1, 0.5, 2.5 and 0.1; the largest, 2.5, decides: 2 pi / 2.5 = 2.51327.
TEST(CoarseGridWarning, LargestStepCounts) {
    const PercusYevickSolver solver({1.0}, {1e-9}, {0.0, 1.0, 1.5, 4.0, 4.1});
    const std::optional<std::string> text = solver.coarse_grid_warning({1.0});
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, warning_text("1", "2.51327"));
}

}  // namespace
