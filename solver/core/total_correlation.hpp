#pragma once

#include <cstddef>
#include <vector>

// H(k) = (I - Cpy(k))^-1 Cpy(k) at every grid point, by Gaussian elimination
// with partial pivoting. Layout of both: (i, j, l) at (i*n + j)*n_k + l.
std::vector<double> solve_total_correlation(const std::vector<double>& Cpy, std::size_t n,
                                            std::size_t n_k);

// h_ij(r) from H_ij(k) by the trapezoid rule with the sinc kernel, undoing the
// density weighting. Layout of the result: (i, j, m) at (i*n + j)*n_r + m.
std::vector<double> inverse_radial_transform(const std::vector<double>& H,
                                             const std::vector<double>& distances,
                                             const std::vector<double>& wavenumber,
                                             const std::vector<double>& densities, std::size_t n);
