#pragma once

#include <cstddef>
#include <vector>

#include "solver/core/percus_yevick_result.hpp"
#include "solver/core/percus_yevick_solver.hpp"

// The calculation written exactly as the formulas read, one element at a time
// with no table, no reuse and no loop reordering. The optimised solver must
// reproduce it bit for bit; the benchmark times it as the baseline.
namespace literal {

std::vector<double> compute_epsilons(const std::vector<double>& densities,
                                     const std::vector<double>& radii);

void compute_coefficients(const std::vector<double>& radii, const std::vector<double>& epsilons,
                          std::vector<double>& R_ij, std::vector<double>& S_ij,
                          std::vector<double>& A_i, std::vector<double>& B_i,
                          std::vector<double>& D_ij);

std::vector<double> compute_direct_correlation(const std::vector<double>& densities,
                                               const std::vector<double>& radii,
                                               const std::vector<double>& wavenumber,
                                               const std::vector<double>& epsilons);

std::vector<double> solve_total_correlation(const std::vector<double>& Cpy, std::size_t n,
                                            std::size_t n_k);

std::vector<double> inverse_radial_transform(const std::vector<double>& H,
                                             const std::vector<double>& distances,
                                             const std::vector<double>& wavenumber,
                                             const std::vector<double>& densities,
                                             std::size_t n);

// The whole calculation on a validated solver, automatic grid included.
PercusYevickResult compute(const PercusYevickSolver& solver, std::vector<double> distances);

}  // namespace literal
