#pragma once

#include <cstdint>
#include <vector>

// Everything one calculation produces. Matrices are flattened row-major:
// (i, j) at i*n + j, (i, j, l) at (i*n + j)*m + l.
struct PercusYevickResult {
    std::vector<double> epsilons;    // e0 (1/m^3), e1 (1/m^2), e2 (1/m), e3
    std::vector<double> radii;       // m
    std::vector<double> densities;   // 1/m^3
    std::vector<double> wavenumber;  // 1/m, the grid actually used
    std::vector<double> distances;   // m, in the caller's order
    std::vector<double> R_ij;        // m, contact distances R_i + R_j
    std::vector<double> S_ij;        // m, R_j - R_i at row i, column j
    std::vector<double> A_i;         // dimensionless
    std::vector<double> B_i;         // m
    std::vector<double> D_ij;        // m^2
    std::vector<double> Cpy;         // n x n x n_wavenumber
    std::vector<double> H;           // n x n x n_wavenumber
    std::vector<double> h;           // n x n x n_r
    std::vector<double> g;           // n x n x n_r
    std::uint64_t n_species = 0;
    std::uint64_t n_wavenumber = 0;
    std::uint64_t n_r = 0;
};
