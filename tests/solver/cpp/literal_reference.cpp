/*
 * Computes the Percus-Yevick hard-sphere mixture step by step in plain loops: the moments e0 to e3
 * from densities and radii, the pair coefficients, the direct correlation Cpy on the wavenumber
 * grid, the total correlation H by one linear solve per wavenumber, and h and g at the requested
 * distances by a trapezoid inverse transform. compute chains these stages in that order, each
 * reading the previous stage's output from the result, and builds an evenly spaced grid first when
 * the solver asks for automatic wavenumbers. Pair arrays are flat row-major: (i * n + j) * n_k + l
 * per wavenumber and (i * n + j) * n_r + m per distance.
 */
#include "literal_reference.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "solver/core/joint_sin_cos.hpp"

namespace literal {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPiOverSix = 0.5235987755982988;
constexpr double kLargest = 1.7976931348623157e308;

// Returns 1 - e3, the divisor shared by the coefficients and Cpy. The negated comparison also
// rejects NaN, and both infinities fail the bound, so only finite nonzero values pass. Negative
// values are accepted, so e3 = 1.5 gives -0.5.
double denominator(const std::vector<double>& epsilons) {
    const double delta = 1.0 - epsilons[3];
    if (!(std::fabs(delta) <= kLargest) || delta == 0.0) {
        throw std::invalid_argument("Invalid (1 - e3) denominator.");
    }
    return delta;
}

// Returns sin(rk)/(rk), or its limit 1 when r = 0 or |rk| <= 1e-12, so neither r = 0 nor k = 0
// divides by zero.
double kernel(double r, double k) {
    if (r == 0.0) {
        return 1.0;
    }
    const double x = r * k;
    if (std::fabs(x) <= 1e-12) {
        return 1.0;
    }
    return std::sin(x) / x;
}

// Builds N + 1 evenly spaced wavenumbers from 0 to k_max. k_max resolves the radial step dr, and
// the spacing dk puts samples_per_oscillation points on one oscillation at the largest distance.
// Example: smallest radius 1 with no resolution gives dr = 0.05 and k_max about 62.83. With 10
// samples and r_max = 5, dk is about 0.1257, x = 500 and the grid has 501 points.
std::vector<double> automatic_grid(const PercusYevickSolver& solver,
                                   const std::vector<double>& distances) {
    double r_max = distances[0];
    for (double r : distances) {
        if (r > r_max) r_max = r;
    }
    // If every distance is zero, r_max stays 0, which would make dk infinite.
    if (!(r_max > 0.0)) {
        throw std::invalid_argument(
            "automatic wavenumber selection requires at least one positive distance.");
    }
    // Reads radii[0], so the solver must hold at least one species.
    double r_min = solver.radii[0];
    for (double radius : solver.radii) {
        if (radius < r_min) r_min = radius;
    }
    // A non-positive resolution falls back to a twentieth of the smallest radius.
    const double dr = solver.radial_resolution > 0.0 ? solver.radial_resolution : r_min / 20.0;
    const double k_max = kPi / dr;
    const double dk = kTwoPi / (double(solver.samples_per_oscillation) * r_max);
    const double x = k_max / dk;
    // Rejects a point count too large to allocate before any point is pushed; a NaN ratio also
    // lands here.
    if (!(x < 1152921504606846976.0)) {
        throw std::length_error("cannot create std::vector larger than max_size()");
    }
    if (!(x > 0.0)) {
        throw std::invalid_argument(
            "automatic wavenumber grid has no interval: the radial resolution is too large "
            "for the largest distance.");
    }
    // Rounding up keeps the actual spacing k_max / N no wider than dk.
    const std::uint64_t N = static_cast<std::uint64_t>(std::ceil(x));
    std::vector<double> grid;
    for (std::uint64_t i = 0; i <= N; ++i) {
        // Each point is computed afresh as i * k_max / N rather than accumulated, so rounding does
        // not build up along the grid.
        grid.push_back((double(i) * k_max) / double(N));
    }
    return grid;
}

}  // namespace

// Computes e[p] = (pi/6) * sum_j rho_j * (2 R_j)^p for p = 0 to 3. One species of radius 0.5 at
// density 0.3 / (pi/6) gives 0.3 for every p. densities must be at least as long as radii.
std::vector<double> compute_epsilons(const std::vector<double>& densities,
                                     const std::vector<double>& radii) {
    std::vector<double> e(4);
    for (int p = 0; p < 4; ++p) {
        double sum = 0.0;
        for (std::size_t j = 0; j < radii.size(); ++j) {
            sum = sum + densities[j] * std::pow(radii[j] + radii[j], double(p));
        }
        e[p] = sum * kPiOverSix;
    }
    return e;
}

// Fills R_ij = R_i + R_j and S_ij = R_j - R_i as n x n row-major arrays, A_i and B_i per species,
// and D_ij from those. Every output is resized and zeroed first, so its prior size and contents do
// not matter. Worked case, all moments 0.3 and R = 0.5: delta = 0.7, A = (0.3 * 3 + 0.7) / 0.49 =
// 3.2653, B = -0.45 / 0.49 = -0.9184, and D = -3.2653 / 2 + 0.9184 = -0.7143.
void compute_coefficients(const std::vector<double>& radii, const std::vector<double>& epsilons,
                          std::vector<double>& R_ij, std::vector<double>& S_ij,
                          std::vector<double>& A_i, std::vector<double>& B_i,
                          std::vector<double>& D_ij) {
    const double delta = denominator(epsilons);
    const double e2 = epsilons[2];
    const double delta2 = delta * delta;
    const std::size_t n = radii.size();
    R_ij.assign(n * n, 0.0);
    S_ij.assign(n * n, 0.0);
    A_i.assign(n, 0.0);
    B_i.assign(n, 0.0);
    D_ij.assign(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            R_ij[i * n + j] = radii[i] + radii[j];
            S_ij[i * n + j] = radii[j] - radii[i];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        A_i[i] = (e2 * (radii[i] * 6.0) + delta) / delta2;
        B_i[i] = ((-(radii[i] * 6.0)) * radii[i]) * e2 / delta2;
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const double R = R_ij[i * n + j];
            // D is chosen so that A_i R^2 / 2 + B_i R + D_ij is zero at R = R_i + R_j.
            D_ij[i * n + j] = ((A_i[i] * R) * R) * (-0.5) - R * B_i[i];
        }
    }
}

// Returns Cpy indexed (i * n + j) * n_k + l. A first pass stores, per species and wavenumber, u =
// k R_i, S2 = sigma^2 sin(u) / u and S3 = 3 sigma^3 (sin u / u^3 - cos u / u^2). The pair pass
// then combines these with the moments. One species at packing 0.3 and k = 0 gives -9.6622, which
// equals 1 - 1.6^2 / 0.7^4.
std::vector<double> compute_direct_correlation(const std::vector<double>& densities,
                                               const std::vector<double>& radii,
                                               const std::vector<double>& wavenumber,
                                               const std::vector<double>& epsilons) {
    const double delta = denominator(epsilons);
    const double e0 = epsilons[0], e1 = epsilons[1], e2 = epsilons[2];
    const std::size_t n = radii.size();
    const std::size_t n_k = wavenumber.size();

    std::vector<double> u(n * n_k), S2(n * n_k), S3(n * n_k);
    for (std::size_t i = 0; i < n; ++i) {
        const double sigma = radii[i] + radii[i];
        const double sigma2 = sigma * sigma;
        const double F3 = (sigma * sigma2) * 3.0;
        for (std::size_t l = 0; l < n_k; ++l) {
            const double x = wavenumber[l] * radii[i];
            u[i * n_k + l] = x;
            // At |u| <= 1e-12 both ratios take their u = 0 limit values, so these wavenumbers
            // reproduce the k = 0 entries.
            if (std::fabs(x) <= 1e-12) {
                S2[i * n_k + l] = sigma2;
                S3[i * n_k + l] = F3 * 0.3333333333333333;
            } else {
                double s, c;
                joint_sin_cos(x, s, c);
                S2[i * n_k + l] = ((s) / x) * sigma2;
                // Below 0.01 the difference of the two ratios loses digits to cancellation, so a
                // short polynomial in u^2 replaces it.
                if (std::fabs(x) < 0.01) {
                    const double v = x * x;
                    S3[i * n_k + l] = ((((-2.2045855379188714e-05 * v + 0.0011904761904761906) * v +
                                         -0.03333333333333333) * v) + 0.3333333333333333) * F3;
                } else {
                    S3[i * n_k + l] = ((s) / (x * (x * x)) - (c) / (x * x)) * F3;
                }
            }
        }
    }

    std::vector<double> Cpy(n * n * n_k, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const double sigma_i = radii[i] + radii[i];
            const double sigma_j = radii[j] + radii[j];
            // P carries the factor sqrt(rho_i rho_j), so a species of zero density gets an
            // all-zero row and column of Cpy.
            const double P = (std::sqrt(densities[i] * densities[j]) * (-0.5235987755982988)) / delta;
            const double E0 = e0 / delta;
            const double F4 = 4.0 * delta;
            const double E6 = ((6.0 * e1) * e2) / (delta * delta);
            const double N9 = 9.0 * e2;
            const double N9E = N9 * e2;
            const double E9 = (e2 * N9E) / ((delta * delta) * delta);
            const double G3 = e2 * 3.0;
            const double H3 = e1 * 3.0;
            for (std::size_t l = 0; l < n_k; ++l) {
                const double k = wavenumber[l];
                const double ui = u[i * n_k + l], uj = u[j * n_k + l];
                double sin_ui, cos_ui, sin_uj, cos_uj;
                joint_sin_cos(ui, sin_ui, cos_ui);
                joint_sin_cos(uj, sin_uj, cos_uj);
                const double S2i = S2[i * n_k + l], S3i = S3[i * n_k + l];
                const double S2j = S2[j * n_k + l], S3j = S3[j * n_k + l];
                // T0 depends only on k and the moments; Ti and Tj hold the per-species parts that
                // pair with the other species' S3.
                const double T0 = ((((k * k) * e2) / F4 + E0) + E6) + E9;
                const double Ti = ((H3 * S2i) / delta +
                                   (((sigma_i * G3) * cos_ui) / delta + ((sin_ui) * ui + cos_ui))) +
                                  (N9E * S2i) / (delta * delta);
                const double Tj = ((H3 * S2j) / delta +
                                   (((sigma_j * G3) * cos_uj) / delta + ((sin_uj) * uj + cos_uj))) +
                                  (N9E * S2j) / (delta * delta);
                const double Y1 = T0 * (S3i * S3j);
                const double Y2 = (Tj * S3i) + (Ti * S3j);
                const double Y3 = ((S2i * 3.0) * sigma_j) * cos_uj;
                const double Y4 = ((S2j * 3.0) * sigma_i) * cos_ui;
                const double Y5 = ((S2i * N9) * S2j) / delta;
                Cpy[(i * n + j) * n_k + l] = ((Y4 + (Y3 + (Y1 + Y2))) + Y5) * P;
            }
        }
    }
    return Cpy;
}

// For each wavenumber, solves (I - C) H = C for the n x n block C, giving H = (I - C)^-1 C. It
// uses LU with partial pivoting: rows are swapped in A and B together, multipliers are kept below
// A's diagonal, then forward and back substitution run on all n columns of B. One species with C =
// -9.6622 gives H = -9.6622 / 10.6622 = -0.9062.
std::vector<double> solve_total_correlation(const std::vector<double>& Cpy, std::size_t n,
                                            std::size_t n_k) {
    if (Cpy.size() != n * n * n_k) {
        throw std::invalid_argument("C has an invalid size.");
    }
    std::vector<double> H(n * n * n_k, 0.0);
    std::vector<double> A(n * n), B(n * n);
    for (std::size_t l = 0; l < n_k; ++l) {
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                const double x = Cpy[(i * n + j) * n_k + l];
                B[i * n + j] = x;
                A[i * n + j] = (i == j) ? 1.0 - x : 0.0 - x;
            }
        }
        for (std::size_t m = 0; m < n; ++m) {
            std::size_t p = m;
            double best = std::fabs(A[m * n + m]);
            for (std::size_t r = m + 1; r < n; ++r) {
                if (std::fabs(A[r * n + m]) > best) {
                    p = r;
                    best = std::fabs(A[r * n + m]);
                }
            }
            // A zero or NaN pivot column stops the solve; pivots that are merely tiny pass this
            // check.
            if (!(best > 0.0)) {
                throw std::invalid_argument("Singular matrix in LU solve.");
            }
            if (p != m) {
                // Whole rows are swapped, including the multipliers already stored, so L stays in
                // step with the permuted right-hand side.
                for (std::size_t t = 0; t < n; ++t) {
                    std::swap(A[m * n + t], A[p * n + t]);
                    std::swap(B[m * n + t], B[p * n + t]);
                }
            }
            for (std::size_t r = m + 1; r < n; ++r) {
                const double f = A[r * n + m] / A[m * n + m];
                A[r * n + m] = f;
                for (std::size_t t = m + 1; t < n; ++t) {
                    A[r * n + t] = A[r * n + t] - A[m * n + t] * f;
                }
            }
        }
        // L has a unit diagonal, so row 0 of B is already final and forward substitution starts at
        // row 1.
        for (std::size_t k = 1; k < n; ++k) {
            for (std::size_t L = 0; L < n; ++L) {
                double v = B[k * n + L];
                for (std::size_t j = 0; j < k; ++j) {
                    v = v - B[j * n + L] * A[k * n + j];
                }
                B[k * n + L] = v;
            }
        }
        // q counts down from n - 1 to 0; testing q-- > 0 avoids unsigned wraparound below zero.
        for (std::size_t q = n; q-- > 0;) {
            for (std::size_t L = 0; L < n; ++L) {
                double v = B[q * n + L];
                for (std::size_t j = q + 1; j < n; ++j) {
                    v = v - B[j * n + L] * A[q * n + j];
                }
                B[q * n + L] = v / A[q * n + q];
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                H[(i * n + j) * n_k + l] = B[i * n + j];
            }
        }
    }
    return H;
}

// For each pair, integrates k^2 H_ij(k) sin(kr)/(kr) over the grid with the trapezoid rule,
// divides by sqrt(rho_i rho_j) and scales by a fixed constant. Each panel uses its own width, so
// the grid need not be even.
std::vector<double> inverse_radial_transform(const std::vector<double>& H,
                                             const std::vector<double>& distances,
                                             const std::vector<double>& wavenumber,
                                             const std::vector<double>& densities,
                                             std::size_t n) {
    const std::size_t n_k = wavenumber.size();
    const std::size_t n_r = distances.size();
    if (H.size() != n * n * n_k) {
        throw std::invalid_argument("H has an invalid size.");
    }
    if (n_k < 2) {
        throw std::invalid_argument(
            "wavenumber must have at least two points for trapezoid integration.");
    }
    std::vector<double> h(n * n * n_r, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // Pairs with a non-positive or NaN density are skipped and keep h = 0.
            if (!(densities[i] > 0.0) || !(densities[j] > 0.0)) {
                continue;
            }
            const double s = std::sqrt(densities[i] * densities[j]);
            // Both densities are positive here, but their product can still underflow to zero.
            if (!(s > 0.0)) {
                throw std::invalid_argument("densities must be positive for h(r) conversion.");
            }
            for (std::size_t m = 0; m < n_r; ++m) {
                const double r = distances[m];
                double I = 0.0;
                for (std::size_t l = 1; l < n_k; ++l) {
                    const double Hl = H[(i * n + j) * n_k + l];
                    const double Hl1 = H[(i * n + j) * n_k + l - 1];
                    const double hi = ((wavenumber[l] * wavenumber[l]) * Hl) * kernel(r, wavenumber[l]);
                    const double lo = ((wavenumber[l - 1] * wavenumber[l - 1]) * Hl1) *
                                      kernel(r, wavenumber[l - 1]);
                    I = I + (hi + lo) * ((wavenumber[l] - wavenumber[l - 1]) * 0.5);
                }
                h[(i * n + j) * n_r + m] = (I / s) * 0.05066059182116889;
            }
        }
    }
    return h;
}

// Takes distances by value so they can be moved into the result. With automatic wavenumbers, it
// builds a solver with the same densities and radii on the generated grid and recurses on it.
// Otherwise it runs the stages in order, computing epsilons once and sharing them between the
// coefficients and Cpy.
PercusYevickResult compute(const PercusYevickSolver& solver, std::vector<double> distances) {
    if (distances.empty()) {
        throw std::invalid_argument("distances must not be empty.");
    }
    for (double r : distances) {
        // The negated tests also reject NaN and both infinities.
        if (!(std::fabs(r) <= kLargest) || !(r >= 0.0)) {
            throw std::invalid_argument("distances must be non negative and finite.");
        }
    }
    if (solver.auto_wavenumber) {
        const PercusYevickSolver temporary(solver.densities, solver.radii,
                                           automatic_grid(solver, distances));
        return compute(temporary, std::move(distances));
    }
    const std::size_t n = solver.radii.size();
    const std::size_t n_k = solver.wavenumber.size();
    const std::size_t n_r = distances.size();
    PercusYevickResult result;
    result.radii = solver.radii;
    result.densities = solver.densities;
    result.wavenumber = solver.wavenumber;
    result.distances = std::move(distances);
    result.epsilons = compute_epsilons(solver.densities, solver.radii);
    compute_coefficients(solver.radii, result.epsilons, result.R_ij, result.S_ij, result.A_i,
                         result.B_i, result.D_ij);
    result.Cpy = compute_direct_correlation(solver.densities, solver.radii, solver.wavenumber,
                                            result.epsilons);
    result.H = solve_total_correlation(result.Cpy, n, n_k);
    result.h = inverse_radial_transform(result.H, result.distances, result.wavenumber,
                                        result.densities, n);
    result.g.assign(n * n * n_r, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            for (std::size_t m = 0; m < n_r; ++m) {
                const std::size_t at = (i * n + j) * n_r + m;
                // g is zero when the distance is inside the contact distance R_i + R_j, and h + 1
                // from contact outward, contact itself included.
                result.g[at] = (solver.radii[i] + solver.radii[j] > result.distances[m])
                                   ? 0.0
                                   : result.h[at] + 1.0;
            }
        }
    }
    result.n_species = n;
    result.n_wavenumber = n_k;
    result.n_r = n_r;
    return result;
}

}  // namespace literal
