/*
 * Tests PYDomain's volume and particle-count arithmetic and the apportion_largest_remainder
 * routine behind its per-bin counts. The expected total count (cube volume times volume fraction,
 * over the number-weighted mean particle volume) is rounded to an int64 by the rounding mode, and
 * the per-bin counts these tests expect are a largest-remainder split of that total. Densities and
 * per-bin volume fractions are then built from those counts. Doubles are compared with EXPECT_EQ,
 * so exact bits are pinned. Every count-derived operation must throw the same invalid_argument
 * text when the mean volume is not positive or the count leaves the signed 64-bit range.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "domain/core/apportionment.hpp"
#include "domain/core/py_domain.hpp"
#include "domain_builders.hpp"

namespace {

using Mode = PYDomain::RoundingMode;
using Counts = std::vector<std::int64_t>;

// 2^63 is exact as a double and is the first value above INT64_MAX, while -2^63 is exactly
// INT64_MIN. The accepted range is therefore [-2^63, 2^63).
constexpr double kTwoToThe63 = 9223372036854775808.0;
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
// These must match what() character for character.
const char* const kMeanVolumeText = "mean particle volume must be positive.";
const char* const kTooLargeText = "expected particle count does not fit in a 64-bit integer.";

PYDomain two_bin_example(Mode mode) {
    return PYDomain(1e-5, {1e-7, 2e-7}, 0.1, {1.0, 1.0}, mode);
}

// If the call returns normally, FAIL() records the failure and returns from this helper. An
// exception of any other type is not caught here and escapes to the test.
template <typename Call>
void expect_invalid_argument(Call call, const char* text) {
    try {
        call();
        FAIL() << "expected std::invalid_argument: " << text;
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), text);
    }
}

// Every operation that needs the total count must report the same failure.
void expect_every_count_operation_fails(const PYDomain& domain, const char* text) {
    expect_invalid_argument([&] { domain.number_of_particles_total(); }, text);
    expect_invalid_argument([&] { domain.number_of_particles_per_radius(); }, text);
    expect_invalid_argument([&] { domain.particle_densities_per_radius(); }, text);
    expect_invalid_argument([&] { domain.particle_density_total(); }, text);
    expect_invalid_argument([&] { domain.volume_fraction_per_radius(); }, text);
    // bins_table appears in the list because it needs the same counts.
    expect_invalid_argument([&] { domain.bins_table(6); }, text);
}

TEST(SphereVolumeFactor, IsFourThirdsTimesPiInDoubles) {
    const double pi = 3.141592653589793;
    // The EXPECT_LT pins the constant as the double product of 4.0/3.0 and pi, which falls below
    // 4.188790204786391.
    EXPECT_EQ(kSphereVolumeFactor, (4.0 / 3.0) * pi);
    EXPECT_LT(kSphereVolumeFactor, 4.188790204786391);
}

TEST(Volumes, TwoBinExample) {
    const PYDomain domain = two_bin_example(Mode::floor);
    // The 1e-5 m side cubed in doubles gives 1.0000000000000003e-15, not exactly 1e-15. The mean
    // with equal fractions is (4.18879e-21 + 3.35103e-20) / 2 = 1.88496e-20.
    EXPECT_EQ(domain.volume(), 1.0000000000000003e-15);
    EXPECT_EQ(domain.particle_volumes(), (std::vector<double>{4.1887902047863896e-21, 3.3510321638291117e-20}));
    EXPECT_EQ(domain.mean_particle_volume_number_weighted(), 1.8849555921538752e-20);
    EXPECT_EQ(domain.total_particle_volume(), domain.volume() * 0.1);
}

TEST(Volumes, SphereVolumeMatchesFourThirdsPiRCubed) {
    for (double radius : {1e-9, 3.5e-7, 2e-3, 1.0, 7.25}) {
        const PYDomain domain(1.0, {radius}, 0.5, {1.0}, Mode::floor);
        const long double r = radius;
        // The reference is computed in long double and rounded once, and a relative tolerance of
        // 1e-15 allows for the double evaluation.
        const auto exact = static_cast<double>(4.0L / 3.0L * 3.14159265358979323846L * r * r * r);
        EXPECT_NEAR(domain.particle_volumes()[0], exact, 1e-15 * exact) << radius;
    }
}

// Expected total = 1e-16 / 1.88496e-20, about 5305.2, so both modes give 5305 and each bin expects
// about 2652.5. Floor gives 2652 + 2652, and the missing unit goes to the first of the tied bins,
// giving {2653, 2652}. Round gives 2653 + 2653, and the excess unit is taken from bin 0, giving
// {2652, 2653}.
TEST(ParticleCounts, TwoBinExampleInBothModes) {
    const PYDomain floor_domain = two_bin_example(Mode::floor);
    const PYDomain round_domain = two_bin_example(Mode::round);
    EXPECT_EQ(floor_domain.number_of_particles_total(), 5305);
    EXPECT_EQ(round_domain.number_of_particles_total(), 5305);
    EXPECT_EQ(floor_domain.number_of_particles_per_radius(), (Counts{2653, 2652}));
    EXPECT_EQ(round_domain.number_of_particles_per_radius(), (Counts{2652, 2653}));
    // 5305 / 1.0000000000000003e-15 gives 5.304999999999999e+18.
    EXPECT_EQ(floor_domain.particle_density_total(), 5.304999999999999e+18);
    EXPECT_EQ(round_domain.particle_density_total(), 5.304999999999999e+18);
}

TEST(ParticleCounts, DerivedPerBinQuantitiesUseTheApportionedCounts) {
    const PYDomain domain = two_bin_example(Mode::floor);
    const double volume = domain.volume();
    const std::vector<double> particle_volumes = domain.particle_volumes();
    // Bit equality also fixes the order of the operations: count over volume, and (count times
    // particle volume) over volume.
    EXPECT_EQ(domain.particle_densities_per_radius(),
              (std::vector<double>{2653.0 / volume, 2652.0 / volume}));
    EXPECT_EQ(domain.volume_fraction_per_radius(),
              (std::vector<double>{(2653.0 * particle_volumes[0]) / volume,
                                   (2652.0 * particle_volumes[1]) / volume}));
}

struct ApportionmentCase {
    const char* name;
    double expected_total;
    std::size_t bins;
    Mode mode;
    std::int64_t total;
    Counts counts;
};

// For example, 7.25 over five bins gives a total of 7 and 1.4 per bin. Both modes round each bin
// to 1, and the two missing units go to bins 0 and 1. For 2^60 over three bins, the floored shares
// 384307168202282325 sum to 2^60 - 1, and bin 0 takes the last unit. In "one in two halves", each
// 0.5 rounds to 1, and bin 0 gives back the excess.
TEST(ParticleCounts, LargestRemainderExamples) {
    const std::vector<ApportionmentCase> cases = {
        {"ten in three bins, floor", 10.25, 3, Mode::floor, 10, {4, 3, 3}},
        {"ten in three bins, round", 10.25, 3, Mode::round, 10, {4, 3, 3}},
        {"seven in five bins, floor", 7.25, 5, Mode::floor, 7, {2, 2, 1, 1, 1}},
        {"seven in five bins, round", 7.25, 5, Mode::round, 7, {2, 2, 1, 1, 1}},
        {"one in two halves, round", 1.0, 2, Mode::round, 1, {0, 1}},
        {"nothing, floor", 0.5, 4, Mode::floor, 0, {0, 0, 0, 0}},
        {"one bin keeps the total", 12345.75, 1, Mode::floor, 12345, {12345}},
        {"2^60 wraps round three bins", 1152921504606846976.0, 3, Mode::floor, std::int64_t{1} << 60,
         {384307168202282326, 384307168202282325, 384307168202282325}},
    };
    for (const ApportionmentCase& c : cases) {
        const PYDomain domain = equal_bins_with_expected_total(c.expected_total, c.bins, c.mode);
        EXPECT_EQ(domain.number_of_particles_total(), c.total) << c.name;
        EXPECT_EQ(domain.number_of_particles_per_radius(), c.counts) << c.name;
    }
}

// A zero total gives zeros, not 0/0 NaNs.
TEST(ParticleCounts, NoParticlesGiveZeroDensitiesAndFractions) {
    const PYDomain domain = equal_bins_with_expected_total(0.5, 3, Mode::floor);
    EXPECT_EQ(domain.particle_densities_per_radius(), std::vector<double>(3, 0.0));
    EXPECT_EQ(domain.volume_fraction_per_radius(), std::vector<double>(3, 0.0));
    EXPECT_EQ(domain.particle_density_total(), 0.0);
}

TEST(ParticleCounts, UnderflowingParticleVolumesFail) {
    // (1e-110)^3 underflows to 0, so the mean volume is 0 and every count operation is refused.
    const PYDomain domain(1e-5, {1e-110, 2e-110}, 0.1, {1.0, 1.0}, Mode::floor);
    EXPECT_EQ(domain.particle_volumes(), std::vector<double>(2, 0.0));
    EXPECT_EQ(domain.mean_particle_volume_number_weighted(), 0.0);
    expect_every_count_operation_fails(domain, kMeanVolumeText);
}

TEST(ParticleCounts, FractionsDividedToZeroFail) {
    // The two fractions of 1e308 sum to infinity, and the mean volume comes out zero.
    const PYDomain domain(1e-5, {1e-7, 2e-7}, 0.1, {1e308, 1e308}, Mode::round);
    expect_every_count_operation_fails(domain, kMeanVolumeText);
}

struct RoundCase {
    double x;
    std::int64_t floor;
    std::int64_t round;
};

TEST(RoundCount, FollowsTheModeWithHalvesAwayFromZero) {
    // 2.4999999999999996 must stay 2 when rounding, although adding 0.5 to it in doubles already
    // gives 3.0. 9223372036854774784 is the largest double below 2^63 and must convert exactly.
    const std::vector<RoundCase> cases = {
        {2.5, 2, 3},   {0.5, 0, 1},     {-2.5, -3, -3}, {-0.5, -1, -1}, {2.4999999999999996, 2, 2},
        {-0.0, 0, 0},  {7.0, 7, 7},     {1e15 + 0.5, 1000000000000000, 1000000000000001},
        {9223372036854774784.0, 9223372036854774784, 9223372036854774784},
        {-kTwoToThe63, kInt64Min, kInt64Min},
    };
    const PYDomain floor_domain = two_bin_example(Mode::floor);
    const PYDomain round_domain = two_bin_example(Mode::round);
    // Any mode value other than floor rounds.
    const PYDomain other_domain(1e-5, {1e-7}, 0.1, {1.0}, static_cast<Mode>(7));
    for (const RoundCase& c : cases) {
        EXPECT_EQ(floor_domain.round_count(c.x), c.floor) << c.x;
        EXPECT_EQ(round_domain.round_count(c.x), c.round) << c.x;
        EXPECT_EQ(other_domain.round_count(c.x), c.round) << c.x;
    }
}

TEST(RoundCount, RefusesValuesOutsideTheSigned64BitRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (Mode mode : {Mode::floor, Mode::round}) {
        const PYDomain domain = two_bin_example(mode);
        // Out-of-range values are 2^63 and above, both infinities, both NaNs, and the double just
        // below -2^63. round_expected_counts must refuse a vector when any one of its elements is
        // out of range.
        for (double x : {kTwoToThe63, 1e300, inf, -inf, nan, -nan, std::nextafter(-kTwoToThe63, -inf)}) {
            expect_invalid_argument([&] { domain.round_count(x); }, kTooLargeText);
            expect_invalid_argument([&] { domain.round_expected_counts({1.0, x}); }, kTooLargeText);
        }
    }
}

TEST(RoundExpectedCounts, ReplacesNegativeCountsByZero) {
    // -0.5 becomes -1 in both modes and then 0, and 0.5 becomes 0 under floor but 1 under round.
    EXPECT_EQ(two_bin_example(Mode::floor).round_expected_counts({-0.5, 0.5, 2.5, -7.0}), (Counts{0, 0, 2, 0}));
    EXPECT_EQ(two_bin_example(Mode::round).round_expected_counts({-0.5, 0.5, 2.5, -7.0}), (Counts{0, 1, 3, 0}));
}

TEST(ParticleCounts, ExpectedTotalsBeyondTheSigned64BitRangeFail) {
    const double inf = std::numeric_limits<double>::infinity();
    // x = 2^63 exactly; just below it the count is still representable.
    for (Mode mode : {Mode::floor, Mode::round}) {
        expect_every_count_operation_fails(equal_bins_with_expected_total(kTwoToThe63, 2, mode), kTooLargeText);
        EXPECT_EQ(equal_bins_with_expected_total(kTwoToThe63 / 2, 1, mode).number_of_particles_total(),
                  std::int64_t{1} << 62);
    }
    // A cube whose volume overflows: x is infinite.
    expect_every_count_operation_fails(PYDomain(1e200, {1e-7}, 0.5, {1.0}, Mode::floor), kTooLargeText);
    // Both the cube and one particle volume overflow: x is NaN.
    const PYDomain nan_domain(1e200, {1e-7, 1e103}, 0.5, {1.0, 1.0}, Mode::round);
    // One particle volume is infinite, so the mean is infinite. The cube's volume overflows too,
    // and inf / inf makes the expected total NaN.
    EXPECT_EQ(nan_domain.mean_particle_volume_number_weighted(), inf);
    expect_every_count_operation_fails(nan_domain, kTooLargeText);
}

struct DirectApportionmentCase {
    const char* name;
    std::vector<double> expected;
    Counts rounded;
    std::int64_t total;
    Counts result;
};

TEST(Apportionment, MissingAndExcessUnits) {
    const std::int64_t two_to_62 = std::int64_t{1} << 62;
    // "units wrap round the bins": 7 units are missing, and the remainders rank bin 1 (0.6), bin 0
    // (0.5), bin 2 (0.4). Handing them out cyclically adds 3, 2 and 2. "smallest remainder loses
    // first": expected minus rounded is lowest for bin 2 (-0.5). "no bin loses more than one
    // unit": 5 units are in excess, but each non-empty bin gives up only one, so the result sums
    // to 4 rather than 1.
    const std::vector<DirectApportionmentCase> cases = {
        {"nothing to do", {1.5, 2.5}, {1, 2}, 3, {1, 2}},
        {"largest remainder first", {1.2, 1.7, 1.1}, {1, 1, 1}, 4, {1, 2, 1}},
        {"ties keep bin order", {0.5, 0.5, 0.5}, {0, 0, 0}, 2, {1, 1, 0}},
        {"units wrap round the bins", {1.5, 1.6, 1.4}, {1, 1, 1}, 10, {3, 4, 3}},
        {"smallest remainder loses first", {1.6, 1.4, 1.5}, {2, 1, 2}, 4, {2, 1, 1}},
        {"empty bins are passed over", {0.0, 1.4, 1.4}, {0, 1, 1}, 1, {0, 0, 1}},
        {"no bin loses more than one unit", {3.0, 0.0, 3.0}, {3, 0, 3}, 1, {2, 0, 2}},
        // The rounded counts add up beyond INT64_MAX: the excess is still
        // found, and each bin gives up its one unit.
        {"sum beyond the signed 64-bit range",
         {0x1p62, 0x1p62, 0x1p62},
         {two_to_62, two_to_62, two_to_62},
         9223372036854774784,
         {two_to_62 - 1, two_to_62 - 1, two_to_62 - 1}},
    };
    for (const DirectApportionmentCase& c : cases) {
        EXPECT_EQ(apportion_largest_remainder(c.expected, c.rounded, c.total), c.result) << c.name;
    }
}

TEST(Apportionment, TiesKeepBinOrderBeyondSixteenBins) {
    // With twenty tied bins, extra units go to the first bins in index order, and units removed
    // are also taken from the first bins. Three units gained mark bins 0 to 2, and three removed
    // (sum 20, total 17) empty bins 0 to 2.
    const std::vector<double> expected(20, 0.5);
    Counts gained(20, 0);
    std::fill(gained.begin(), gained.begin() + 3, 1);
    EXPECT_EQ(apportion_largest_remainder(expected, Counts(20, 0), 3), gained);
    Counts lost(20, 1);
    std::fill(lost.begin(), lost.begin() + 3, 0);
    EXPECT_EQ(apportion_largest_remainder(expected, Counts(20, 1), 17), lost);
}

}  // namespace
