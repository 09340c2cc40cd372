/*
 * Checks that both PercusYevickSolver constructors reject bad input with exact
 * std::invalid_argument messages. When an input breaks several rules, the first check in the
 * table's order decides which message appears. The tests also cover the settings each constructor
 * stores and the distance checks compute applies in both grid modes. The two constructors word the
 * density message differently ("non negative" and "non-negative"), so the expected strings differ
 * too.
 */
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/core/percus_yevick_solver.hpp"
#include "solver_test_support.hpp"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using Vec = std::vector<double>;

// When message is nullptr, construction must succeed.
struct ExplicitCase {
    const char* name;
    Vec densities, radii, wavenumber;
    const char* message;  // nullptr: construction succeeds
};

// Checks run in this order: empty densities, length mismatch, empty grid, radii, densities, grid
// values, then strict increase. A -0.0 point passes the non-negative check, but -0.0 < 0.0 is
// false, so the grid counts as not increasing.
TEST(ExplicitGridSolver, ValidatesInTableOrder) {
    const std::vector<ExplicitCase> cases = {
        {"one species", {1.0}, {1.0}, {0.0, 1.0}, nullptr},
        {"zero and negative-zero density", {0.0, -0.0}, {1.0, 2.0}, {0.0}, nullptr},
        {"one-point grid", {1.0}, {1.0}, {5.0}, nullptr},
        {"empty densities", {}, {1.0}, {0.0, 1.0}, "densities must not be empty."},
        {"empty radii", {1.0}, {}, {0.0, 1.0}, "densities and radii must have the same length."},
        {"mismatch before bad radius", {1.0, 1.0}, {-1.0}, {0.0, 1.0},
         "densities and radii must have the same length."},
        {"empty grid before bad radius", {1.0}, {-1.0}, {}, "wavenumber must not be empty."},
        {"zero radius", {1.0}, {0.0}, {0.0, 1.0}, "radii must be positive and finite."},
        {"negative radius", {1.0}, {-1e-9}, {0.0, 1.0}, "radii must be positive and finite."},
        {"infinite radius", {1.0}, {kInf}, {0.0, 1.0}, "radii must be positive and finite."},
        {"NaN radius", {1.0}, {kNaN}, {0.0, 1.0}, "radii must be positive and finite."},
        {"radius before density", {-1.0}, {-1.0}, {0.0, 1.0}, "radii must be positive and finite."},
        {"negative density", {-1.0}, {1.0}, {0.0, 1.0}, "densities must be non negative and finite."},
        {"infinite density", {kInf}, {1.0}, {0.0, 1.0}, "densities must be non negative and finite."},
        {"NaN density", {kNaN}, {1.0}, {0.0, 1.0}, "densities must be non negative and finite."},
        {"density before grid", {-1.0}, {1.0}, {-1.0}, "densities must be non negative and finite."},
        {"negative point", {1.0}, {1.0}, {-1.0, 1.0}, "wavenumber must be non-negative and finite."},
        {"NaN point", {1.0}, {1.0}, {0.0, kNaN}, "wavenumber must be non-negative and finite."},
        {"infinite point", {1.0}, {1.0}, {0.0, kInf}, "wavenumber must be non-negative and finite."},
        {"negative point before order", {1.0}, {1.0}, {2.0, 1.0, -1.0},
         "wavenumber must be non-negative and finite."},
        {"equal points", {1.0}, {1.0}, {0.0, 1.0, 1.0}, "wavenumber must be strictly increasing."},
        {"negative zero then zero", {1.0}, {1.0}, {-0.0, 0.0}, "wavenumber must be strictly increasing."},
        {"descending", {1.0}, {1.0}, {2.0, 1.0}, "wavenumber must be strictly increasing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only builds a temporary solver, so only the constructor's checks are exercised.
        auto build = [&] { PercusYevickSolver(c.densities, c.radii, c.wavenumber); };
        if (c.message == nullptr) {
            EXPECT_NO_THROW(build());
        } else {
            expect_throw_message<std::invalid_argument>(build, c.message);
        }
    }
}

struct AutomaticCase {
    const char* name;
    Vec densities, radii;
    double radial_resolution;
    int samples;
    const char* message;
};

// Checks run in this order: empty densities, mismatch, resolution, samples, radii, then densities.
// A zero or infinite resolution passes; a negative or NaN resolution does not.
TEST(AutomaticGridSolver, ValidatesInTableOrder) {
    const std::vector<AutomaticCase> cases = {
        {"one species, defaults", {1.0}, {1.0}, 0.0, 12, nullptr},
        {"infinite resolution passes", {1.0}, {1.0}, kInf, 8, nullptr},
        {"zero densities", {0.0, -0.0}, {1.0, 2.0}, 1e-9, 8, nullptr},
        {"empty densities", {}, {}, 0.0, 12, "densities must not be empty."},
        {"mismatch", {1.0}, {1.0, 2.0}, -1.0, 7, "densities and radii must have the same length."},
        {"negative resolution", {1.0}, {-1.0}, -1e-9, 7, "radial_resolution must be positive."},
        {"NaN resolution", {1.0}, {1.0}, kNaN, 12, "radial_resolution must be positive."},
        {"seven samples before radius", {1.0}, {-1.0}, 0.0, 7,
         "samples_per_oscillation must be at least 8."},
        {"zero samples", {1.0}, {1.0}, 0.0, 0, "samples_per_oscillation must be at least 8."},
        {"negative samples", {1.0}, {1.0}, 0.0, -12, "samples_per_oscillation must be at least 8."},
        {"NaN radius", {1.0}, {kNaN}, 0.0, 12, "radii must be positive and finite."},
        {"negative density", {-1.0}, {1.0}, 0.0, 12, "densities must be non-negative and finite."},
        {"infinite density", {1.0, kInf}, {1.0, 1.0}, 0.0, 12,
         "densities must be non-negative and finite."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto build = [&] { PercusYevickSolver(c.densities, c.radii, c.radial_resolution, c.samples); };
        if (c.message == nullptr) {
            EXPECT_NO_THROW(build());
        } else {
            expect_throw_message<std::invalid_argument>(build, c.message);
        }
    }
}

// The explicit-grid constructor keeps resolution 0.0 and 12 samples as defaults. The automatic
// solver's wavenumber stays empty until compute.
TEST(Solver, KeepsItsSettings) {
    const PercusYevickSolver automatic({1.0}, {2.0}, 1e-10, 9);
    EXPECT_TRUE(automatic.uses_auto_wavenumber());
    EXPECT_TRUE(automatic.wavenumber.empty());
    EXPECT_EQ(automatic.radial_resolution, 1e-10);
    EXPECT_EQ(automatic.samples_per_oscillation, 9);

    const PercusYevickSolver explicit_grid({1.0}, {2.0}, {0.0, 1.0});
    EXPECT_FALSE(explicit_grid.uses_auto_wavenumber());
    EXPECT_EQ(explicit_grid.radial_resolution, 0.0);
    EXPECT_EQ(explicit_grid.samples_per_oscillation, 12);
    EXPECT_EQ(explicit_grid.wavenumber, (Vec{0.0, 1.0}));
}

TEST(Solver, ComputeValidatesDistances) {
    const PercusYevickSolver explicit_grid({1.0}, {1.0}, {0.0, 1.0});
    const PercusYevickSolver automatic({1.0}, {1.0}, 0.0, 12);
    // The distance checks must behave the same in both grid modes.
    for (const PercusYevickSolver* solver : {&explicit_grid, &automatic}) {
        expect_throw_message<std::invalid_argument>([&] { solver->compute({}); },
                                                    "distances must not be empty.");
        // Even a tiny negative value such as -1e-300 is rejected, as are both infinities and NaN.
        for (double bad : {-1e-300, kInf, -kInf, kNaN}) {
            expect_throw_message<std::invalid_argument>(
                [&] { solver->compute({1.0, bad, 2.0}); },
                "distances must be non negative and finite.");
        }
    }
}

}  // namespace
