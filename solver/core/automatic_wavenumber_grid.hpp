#pragma once

#include <vector>

// The wavenumber grid that resolves features of size `resolution` (m) and
// samples the sinc kernel `samples_per_oscillation` times per oscillation at
// `r_max` (m): N + 1 evenly spaced points from 0 to pi / resolution.
// Throws std::invalid_argument when the grid would have no interval and
// std::length_error when it cannot be held in memory.
std::vector<double> make_automatic_wavenumber_grid(double r_max, double resolution,
                                                   int samples_per_oscillation);
