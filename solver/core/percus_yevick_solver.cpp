/*
 * Validates the inputs of a Percus-Yevick calculation and runs it: moments, pair coefficients, the
 * direct correlation Cpy, the total correlation H from a per-wavenumber linear solve, the inverse
 * radial transform h, and finally g. The automatic-grid constructor stores no grid; compute builds
 * one from the largest distance and the smallest radius and passes it to a temporary explicit-grid
 * solver, so both paths end in the same checks and pipeline. The result carries copies of the
 * inputs and the three counts that shape its flat arrays.
 */
#include "solver/core/percus_yevick_solver.hpp"

#include <stdexcept>
#include <utility>

#include "solver/core/automatic_wavenumber_grid.hpp"
#include "solver/core/numeric_checks.hpp"
#include "solver/core/total_correlation.hpp"

namespace {

void require_radii_positive_and_finite(const std::vector<double>& radii) {
    for (double radius : radii) {
        // is_finite_value rejects NaN and infinities; the negated comparison also rejects zero.
        if (!is_finite_value(radius) || !(radius > 0.0)) {
            throw std::invalid_argument("radii must be positive and finite.");
        }
    }
}

// The two constructors word this message differently; both wordings are kept.
void require_densities_non_negative_and_finite(const std::vector<double>& densities,
                                               const char* message) {
    for (double density : densities) {
        // A zero density is allowed; the radial transform skips such species and leaves their h at
        // zero.
        if (!is_finite_value(density) || !(density >= 0.0)) {
            throw std::invalid_argument(message);
        }
    }
}

void require_common_shape(const std::vector<double>& densities,
                          const std::vector<double>& radii) {
    if (densities.empty()) {
        throw std::invalid_argument("densities must not be empty.");
    }
    if (radii.size() != densities.size()) {
        throw std::invalid_argument("densities and radii must have the same length.");
    }
}

}  // namespace

PercusYevickSolver::PercusYevickSolver(std::vector<double> densities_,
                                       std::vector<double> radii_,
                                       std::vector<double> wavenumber_)
    : densities(std::move(densities_)),
      radii(std::move(radii_)),
      wavenumber(std::move(wavenumber_)),
      auto_wavenumber(false),
      radial_resolution(0.0),
      samples_per_oscillation(12) {
    // The shape is checked first, so every later loop over radii can index densities with the same
    // index.
    require_common_shape(densities, radii);
    if (wavenumber.empty()) {
        throw std::invalid_argument("wavenumber must not be empty.");
    }
    require_radii_positive_and_finite(radii);
    require_densities_non_negative_and_finite(densities,
                                              "densities must be non negative and finite.");
    for (double k : wavenumber) {
        if (!is_finite_value(k) || !(k >= 0.0)) {
            throw std::invalid_argument("wavenumber must be non-negative and finite.");
        }
    }
    // Trapezoid steps must be positive, so a duplicate or descending value fails; NaN was already
    // rejected above.
    for (std::size_t l = 1; l < wavenumber.size(); ++l) {
        if (!(wavenumber[l] > wavenumber[l - 1])) {
            throw std::invalid_argument("wavenumber must be strictly increasing.");
        }
    }
}

PercusYevickSolver::PercusYevickSolver(std::vector<double> densities_,
                                       std::vector<double> radii_, double radial_resolution_,
                                       int samples_per_oscillation_)
    : densities(std::move(densities_)),
      radii(std::move(radii_)),
      wavenumber(),
      auto_wavenumber(true),
      radial_resolution(radial_resolution_),
      samples_per_oscillation(samples_per_oscillation_) {
    require_common_shape(densities, radii);
    // Zero passes and means "not given": compute then derives the resolution from the smallest
    // radius. NaN and negative values fail.
    if (!(radial_resolution >= 0.0)) {
        throw std::invalid_argument("radial_resolution must be positive.");
    }
    // Eight is also the count below which coarse_grid_warning reports a coarse grid.
    if (samples_per_oscillation < 8) {
        throw std::invalid_argument("samples_per_oscillation must be at least 8.");
    }
    require_radii_positive_and_finite(radii);
    require_densities_non_negative_and_finite(densities,
                                              "densities must be non-negative and finite.");
}

bool PercusYevickSolver::uses_auto_wavenumber() const {
    return auto_wavenumber;
}

PercusYevickResult PercusYevickSolver::compute(std::vector<double> distances) const {
    if (distances.empty()) {
        throw std::invalid_argument("distances must not be empty.");
    }
    for (double r : distances) {
        if (!is_finite_value(r) || !(r >= 0.0)) {
            throw std::invalid_argument("distances must be non negative and finite.");
        }
    }

    if (auto_wavenumber) {
        double r_max = distances[0];
        for (double r : distances) {
            if (r > r_max) {
                r_max = r;
            }
        }
        // When every distance is zero, the grid spacing 2 pi / (samples r_max) would be infinite.
        if (!(r_max > 0.0)) {
            throw std::invalid_argument(
                "automatic wavenumber selection requires at least one positive distance.");
        }
        double r_min = radii[0];
        for (double radius : radii) {
            if (radius < r_min) {
                r_min = radius;
            }
        }
        // For a smallest radius of 1e-9 m the resolution is 5e-11 m, so the grid reaches pi /
        // 5e-11, about 6.3e10 1/m.
        const double resolution = radial_resolution > 0.0 ? radial_resolution : r_min / 20.0;
        // The explicit-grid solver re-validates everything and runs the pipeline.
        const PercusYevickSolver explicit_solver(
            densities, radii,
            make_automatic_wavenumber_grid(r_max, resolution, samples_per_oscillation));
        // The result, including its wavenumber, comes from the explicit solver.
        return explicit_solver.compute(std::move(distances));
    }

    const std::size_t n = radii.size();
    const std::size_t n_k = wavenumber.size();
    const std::size_t n_r = distances.size();

    PercusYevickResult result;
    result.radii = radii;
    result.densities = densities;
    result.wavenumber = wavenumber;
    result.distances = std::move(distances);

    // The moments come first: the coefficients and Cpy both divide by 1 - e3 taken from them.
    result.epsilons = compute_epsilons();
    compute_coefficients(result.epsilons, result.R_ij, result.S_ij, result.A_i, result.B_i,
                         result.D_ij);
    result.Cpy = compute_direct_correlation(result.epsilons);
    result.H = solve_total_correlation(result.Cpy, n, n_k);
    result.h = inverse_radial_transform(result.H, result.distances, result.wavenumber,
                                        result.densities, n);

    // The checked products turn an overflowing n * n * n_r into std::length_error instead of a
    // short allocation.
    result.g.assign(checked_size_product(checked_size_product(n, n), n_r), 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const double contact = radii[i] + radii[j];
            const std::size_t base = (i * n + j) * n_r;
            for (std::size_t m = 0; m < n_r; ++m) {
                // Inside the contact distance the spheres overlap, so g is zero; at exactly
                // contact h + 1 is used. With radii 1e-9 and 2e-9 m, contact is 3e-9 m, and r =
                // 2e-9 m gives 0.
                result.g[base + m] =
                    contact > result.distances[m] ? 0.0 : result.h[base + m] + 1.0;
            }
        }
    }

    // Callers reshape the flat arrays with these counts.
    result.n_species = n;
    result.n_wavenumber = n_k;
    result.n_r = n_r;
    return result;
}
