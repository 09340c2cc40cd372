#pragma once

#include <cstdint>
#include <vector>

// Largest-remainder apportionment: turns per-bin counts that were rounded one
// by one into counts that add up to `total`.
//
// `expected` holds the unrounded per-bin counts and `rounded` their roundings
// (each in [0, INT64_MAX]). Missing units go one each to the bins with the
// largest remainders, wrapping round the bins again when more units are
// missing than there are bins. Excess units are taken one each from the bins
// with the smallest remainders, skipping empty bins, and no bin loses more than
// one unit, so for totals beyond 2^53 the result may still exceed `total`.
// Bins of equal remainder keep ascending bin index in both directions.
std::vector<std::int64_t> apportion_largest_remainder(const std::vector<double>& expected,
                                                      std::vector<std::int64_t> rounded,
                                                      std::int64_t total);
