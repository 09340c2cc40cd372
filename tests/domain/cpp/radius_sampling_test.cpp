/*
 * Tests PYDomain::sample_radii, which draws bin radii in proportion to the number fractions from a
 * 64-bit seed. It checks that the draws repeat for the same seed, that a shorter draw is a prefix
 * of a longer one, that the frequencies fit the fractions by chi-square, that empty bins and a
 * single bin behave as expected, and which errors the sample count raises. Sampled values are the
 * bins' radii exactly, so they can be used as map keys.
 */
#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "domain/core/py_domain.hpp"

namespace {

using Mode = PYDomain::RoundingMode;

PYDomain four_bins() {
    return PYDomain(1e-5, {1e-7, 2e-7, 3e-7, 4e-7}, 0.1, {0.1, 0.2, 0.3, 0.4}, Mode::floor);
}

TEST(RadiusSampling, EngineIsTheStandardMt19937_64) {
    // The C++ standard's own check value for a default-seeded engine.
    std::mt19937_64 engine;
    engine.discard(9999);
    // The tenth thousandth output after default seeding.
    EXPECT_EQ(engine(), 9981545732273789042ULL);
}

TEST(RadiusSampling, SameSeedGivesSameDrawsAndPrefixesAgree) {
    const PYDomain domain = four_bins();
    const std::vector<double> ten = domain.sample_radii(10, 12345);
    EXPECT_EQ(domain.sample_radii(10, 12345), ten);
    // The prefix property means each draw consumes the engine in the same way whatever the
    // requested count.
    EXPECT_EQ(domain.sample_radii(5, 12345), std::vector<double>(ten.begin(), ten.begin() + 5));
    EXPECT_NE(domain.sample_radii(10, 12346), ten);
}

TEST(RadiusSampling, FrequenciesFollowTheNumberFractions) {
    const PYDomain domain = four_bins();
    const std::int64_t draws = 100000;
    std::map<double, std::int64_t> observed;
    for (double radius : domain.sample_radii(draws, 20240611)) {
        ++observed[radius];
    }
    ASSERT_EQ(observed.size(), 4u);
    double chi_square = 0.0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Expected counts are 10000, 20000, 30000 and 40000. The seed is fixed, so the statistic
        // is deterministic and the test cannot fail at random.
        const double expected = static_cast<double>(draws) * domain.number_fractions[i];
        const double difference = static_cast<double>(observed[domain.radii[i]]) - expected;
        chi_square += difference * difference / expected;
    }
    // 3 degrees of freedom: 16.27 is the 0.1 % critical value.
    EXPECT_LT(chi_square, 16.27);
}

TEST(RadiusSampling, EmptyBinsAreNotDrawn) {
    // Cumulative values 0, 0.5, 0.5, 1: the lower bound never lands on bin 2,
    // and lands on bin 0 only for u exactly 0.
    const PYDomain domain(1e-5, {1e-7, 2e-7, 3e-7, 4e-7}, 0.1, {0.0, 1.0, 0.0, 1.0}, Mode::floor);
    std::map<double, std::int64_t> observed;
    for (double radius : domain.sample_radii(20000, 7)) {
        ++observed[radius];
    }
    EXPECT_EQ(observed.count(1e-7), 0u);
    EXPECT_EQ(observed.count(3e-7), 0u);
    // About 10000 draws are expected in each non-empty bin.
    EXPECT_GT(observed[2e-7], 9000);
    EXPECT_GT(observed[4e-7], 9000);
}

TEST(RadiusSampling, OneBinAlwaysGivesItsRadius) {
    const PYDomain domain(1e-5, {2.5e-7}, 0.1, {3.0}, Mode::round);
    // Covers the seed extremes 0 and 2^64 - 1.
    for (std::uint64_t seed : {0ULL, 1ULL, 18446744073709551615ULL}) {
        EXPECT_EQ(domain.sample_radii(17, seed), std::vector<double>(17, 2.5e-7));
    }
}

TEST(RadiusSampling, RefusesCountsThatAreNotPositiveOrTooLarge) {
    const PYDomain domain = four_bins();
    for (std::int64_t count : {std::int64_t{0}, std::int64_t{-1}, INT64_MIN}) {
        try {
            domain.sample_radii(count, 1);
            FAIL() << count;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "number_of_samples must be > 0.");
        }
    }
    // These counts pass the positivity check, and the length_error is the standard library's
    // message when the result vector is built.
    for (std::int64_t count : {std::int64_t{1} << 60, INT64_MAX}) {
        try {
            domain.sample_radii(count, 1);
            FAIL() << count;
        } catch (const std::length_error& error) {
            EXPECT_STREQ(error.what(), "cannot create std::vector larger than max_size()");
        }
    }
}

}  // namespace
