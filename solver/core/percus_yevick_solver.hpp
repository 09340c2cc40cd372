#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/core/percus_yevick_result.hpp"

// Inputs of a multicomponent Percus-Yevick calculation, validated on
// construction and never changed afterwards. All values are SI doubles.
class PercusYevickSolver {
public:
    std::vector<double> densities;   // 1/m^3
    std::vector<double> radii;       // m
    std::vector<double> wavenumber;  // 1/m; empty for the automatic grid
    bool auto_wavenumber;
    double radial_resolution;        // m; 0.0 means "not given"
    int samples_per_oscillation;

    // Explicit wavenumber grid.
    PercusYevickSolver(std::vector<double> densities, std::vector<double> radii,
                       std::vector<double> wavenumber);
    // Automatic grid, derived afresh by every calculation from its distances.
    PercusYevickSolver(std::vector<double> densities, std::vector<double> radii,
                       double radial_resolution, int samples_per_oscillation);

    bool uses_auto_wavenumber() const;

    PercusYevickResult compute(std::vector<double> distances) const;
    std::optional<std::string> coarse_grid_warning(const std::vector<double>& distances) const;

    std::vector<double> compute_epsilons() const;
    void compute_coefficients(const std::vector<double>& epsilons, std::vector<double>& R_ij,
                              std::vector<double>& S_ij, std::vector<double>& A_i,
                              std::vector<double>& B_i, std::vector<double>& D_ij) const;
    std::vector<double> compute_direct_correlation(const std::vector<double>& epsilons) const;
};
