#pragma once

#include <vector>

#include "domain/core/py_domain.hpp"

// A cube of side 1 m (volume exactly 1 m^3) whose volume fraction is chosen so
// that the expected total count (V * phi) / m comes out near `expected_total`.
// With `expected_total` a power of two the count is exact: phi is then the
// mean particle volume scaled by a power of two.
inline PYDomain domain_with_expected_total(double expected_total, std::vector<double> radii,
                                           std::vector<double> fractions,
                                           PYDomain::RoundingMode mode) {
    const PYDomain probe(1.0, radii, 1.0, fractions, mode);
    const double phi = probe.mean_particle_volume_number_weighted() * expected_total;
    return PYDomain(1.0, std::move(radii), phi, std::move(fractions), mode);
}

inline PYDomain equal_bins_with_expected_total(double expected_total, std::size_t bins,
                                               PYDomain::RoundingMode mode) {
    return domain_with_expected_total(expected_total, std::vector<double>(bins, 1e-7),
                                      std::vector<double>(bins, 1.0), mode);
}
