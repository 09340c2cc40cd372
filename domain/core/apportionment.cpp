#include "domain/core/apportionment.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>

namespace {

constexpr std::int64_t kLargestCount = std::numeric_limits<std::int64_t>::max();

// total - sum(rounded) without signed overflow. Every count is non-negative, so
// the difference can only run off the bottom; it then stops at -INT64_MAX,
// which removes exactly as much as the true excess would: the removal walk
// takes at most one unit from each bin anyway.
std::int64_t missing_units(const std::vector<std::int64_t>& rounded, std::int64_t total) {
    std::int64_t missing = total;
    for (std::int64_t count : rounded) {
        if (missing < -kLargestCount + count) {
            missing = -kLargestCount;
        } else {
            missing -= count;
        }
    }
    return missing;
}

std::vector<std::size_t> bins_sorted_by_remainder(const std::vector<double>& remainders,
                                                  bool largest_first) {
    std::vector<std::size_t> order(remainders.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (largest_first) {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return remainders[a] > remainders[b];
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return remainders[a] < remainders[b];
        });
    }
    return order;
}

}  // namespace

std::vector<std::int64_t> apportion_largest_remainder(const std::vector<double>& expected,
                                                      std::vector<std::int64_t> rounded,
                                                      std::int64_t total) {
    const std::int64_t missing = missing_units(rounded, total);
    if (missing == 0 || rounded.empty()) {
        return rounded;
    }
    std::vector<double> remainders(rounded.size());
    for (std::size_t i = 0; i < rounded.size(); ++i) {
        remainders[i] = expected[i] - static_cast<double>(rounded[i]);
    }

    if (missing > 0) {
        // Handing out unit j to bin order[j mod n] for j < missing gives every
        // bin missing / n units and the first missing % n bins one more. The
        // counts then sum to `total`, so none of them can overflow.
        const std::vector<std::size_t> order = bins_sorted_by_remainder(remainders, true);
        const auto bins = static_cast<std::uint64_t>(order.size());
        const auto units = static_cast<std::uint64_t>(missing);
        const auto every_bin = static_cast<std::int64_t>(units / bins);
        const std::uint64_t first_bins = units % bins;
        for (std::size_t j = 0; j < order.size(); ++j) {
            rounded[order[j]] += every_bin + (j < first_bins ? 1 : 0);
        }
        return rounded;
    }

    const std::vector<std::size_t> order = bins_sorted_by_remainder(remainders, false);
    const std::int64_t excess = -missing;
    std::int64_t removed = 0;
    for (std::size_t bin : order) {
        if (removed == excess) {
            break;
        }
        if (rounded[bin] > 0) {
            rounded[bin] -= 1;
            ++removed;
        }
    }
    return rounded;
}
