#include <cmath>
#include <stdexcept>

#include "solver/core/joint_sin_cos.hpp"
#include "solver/core/numeric_checks.hpp"
#include "solver/core/percus_yevick_solver.hpp"

namespace {

constexpr double kPiOverSix = 0.5235987755982988;
constexpr double kSmallArgument = 1e-12;

// Below this |u| the closed form of (sin u - u cos u) / u^3 subtracts two terms
// of size 1/u^2 to leave about 1/3, and keeps only eps / u^2 of relative
// precision; the Taylor series is used instead.
constexpr double kSeriesLimit = 0.01;

// (sin u - u cos u) / u^3 = 1/3 - v/30 + v^2/840 - v^3/45360 + ..., v = u^2,
// with the doubles nearest those coefficients; the next term is far below half
// an ulp for |u| < 0.01. For |u| <= 1e-12 the sum is exactly the double
// nearest 1/3, the value at u = 0.
constexpr double kSeries0 = 0.3333333333333333;
constexpr double kSeries1 = -0.03333333333333333;
constexpr double kSeries2 = 0.0011904761904761906;
constexpr double kSeries3 = -2.2045855379188714e-05;

double sphere_volume_series(double v) {
    return (((kSeries3 * v + kSeries2) * v + kSeries1) * v) + kSeries0;
}

// 1 - e3, the denominator of every Percus-Yevick formula.
double checked_denominator(const std::vector<double>& epsilons) {
    if (epsilons.size() < 4) {
        throw std::invalid_argument("epsilons must hold the four moments e0 to e3.");
    }
    const double delta = 1.0 - epsilons[3];
    if (!is_finite_value(delta) || delta == 0.0) {
        throw std::invalid_argument("Invalid (1 - e3) denominator.");
    }
    return delta;
}

}  // namespace

std::vector<double> PercusYevickSolver::compute_epsilons() const {
    std::vector<double> epsilons(4, 0.0);
    for (int p = 0; p < 4; ++p) {
        double sum = 0.0;
        for (std::size_t j = 0; j < radii.size(); ++j) {
            sum = sum + densities[j] * std::pow(radii[j] + radii[j], static_cast<double>(p));
        }
        epsilons[p] = sum * kPiOverSix;
    }
    return epsilons;
}

void PercusYevickSolver::compute_coefficients(const std::vector<double>& epsilons,
                                              std::vector<double>& R_ij,
                                              std::vector<double>& S_ij,
                                              std::vector<double>& A_i,
                                              std::vector<double>& B_i,
                                              std::vector<double>& D_ij) const {
    const double delta = checked_denominator(epsilons);
    const double e2 = epsilons[2];
    const double delta_squared = delta * delta;
    const std::size_t n = radii.size();
    const std::size_t n_pairs = checked_size_product(n, n);

    R_ij.assign(n_pairs, 0.0);
    S_ij.assign(n_pairs, 0.0);
    A_i.assign(n, 0.0);
    B_i.assign(n, 0.0);
    D_ij.assign(n_pairs, 0.0);

    for (std::size_t i = 0; i < n; ++i) {
        const double r_i = radii[i];
        A_i[i] = (e2 * (r_i * 6.0) + delta) / delta_squared;
        B_i[i] = ((-(r_i * 6.0)) * r_i) * e2 / delta_squared;
        for (std::size_t j = 0; j < n; ++j) {
            const double contact = r_i + radii[j];
            R_ij[i * n + j] = contact;
            S_ij[i * n + j] = radii[j] - r_i;
            D_ij[i * n + j] = ((A_i[i] * contact) * contact) * (-0.5) - contact * B_i[i];
        }
    }
}

// Everything that depends on one species and one wavenumber is tabulated
// once; the pair loop then runs over contiguous wavenumbers with a handful of
// products per element. Each value keeps the grouping of the element formula,
// so the tables change nothing but the work.
std::vector<double> PercusYevickSolver::compute_direct_correlation(
    const std::vector<double>& epsilons) const {
    const double delta = checked_denominator(epsilons);
    const double e0 = epsilons[0];
    const double e1 = epsilons[1];
    const double e2 = epsilons[2];
    const std::size_t n = radii.size();
    const std::size_t n_k = wavenumber.size();

    const double e0_term = e0 / delta;
    const double f4 = 4.0 * delta;
    const double e6 = ((6.0 * e1) * e2) / (delta * delta);
    const double n9 = 9.0 * e2;
    const double n9e = n9 * e2;
    const double e9 = (e2 * n9e) / ((delta * delta) * delta);
    const double g3 = e2 * 3.0;
    const double h3 = e1 * 3.0;

    // T0 depends on the wavenumber only.
    std::vector<double> t0(n_k);
    for (std::size_t l = 0; l < n_k; ++l) {
        const double k = wavenumber[l];
        t0[l] = ((((k * k) * e2) / f4 + e0_term) + e6) + e9;
    }

    // Per species i and wavenumber l, at i * n_k + l: cos u, the sin-transforms
    // of the sphere surface (S2) and volume (S3) with u = k R, the species term
    // T, and S2 times 3 and times 9 e2.
    const std::size_t table_size = checked_size_product(n, n_k);
    std::vector<double> cos_u(table_size), s2(table_size), s3(table_size), t(table_size),
        s2_times_3(table_size), s2_times_n9(table_size);
    for (std::size_t i = 0; i < n; ++i) {
        const double sigma = radii[i] + radii[i];
        const double sigma2 = sigma * sigma;
        const double f3 = (sigma * sigma2) * 3.0;
        const double sigma_g3 = sigma * g3;
        for (std::size_t l = 0; l < n_k; ++l) {
            const std::size_t at = i * n_k + l;
            const double u = wavenumber[l] * radii[i];
            double sin_u, cos_value;
            joint_sin_cos(u, sin_u, cos_value);
            const double s2_value = std::fabs(u) <= kSmallArgument ? sigma2 : (sin_u / u) * sigma2;
            // A NaN u fails the test and keeps the closed form.
            const double s3_value = std::fabs(u) < kSeriesLimit
                                        ? sphere_volume_series(u * u) * f3
                                        : (sin_u / (u * (u * u)) - cos_value / (u * u)) * f3;
            cos_u[at] = cos_value;
            s2[at] = s2_value;
            s3[at] = s3_value;
            t[at] = ((h3 * s2_value) / delta + ((sigma_g3 * cos_value) / delta + (sin_u * u + cos_value))) +
                    (n9e * s2_value) / (delta * delta);
            s2_times_3[at] = s2_value * 3.0;
            s2_times_n9[at] = s2_value * n9;
        }
    }

    std::vector<double> cpy(checked_size_product(table_size, n));
    for (std::size_t i = 0; i < n; ++i) {
        const double sigma_i = radii[i] + radii[i];
        const double* cos_i = cos_u.data() + i * n_k;
        const double* s3_i = s3.data() + i * n_k;
        const double* t_i = t.data() + i * n_k;
        const double* s2x3_i = s2_times_3.data() + i * n_k;
        const double* s2n9_i = s2_times_n9.data() + i * n_k;
        for (std::size_t j = 0; j < n; ++j) {
            const double sigma_j = radii[j] + radii[j];
            const double p = (std::sqrt(densities[i] * densities[j]) * (-kPiOverSix)) / delta;
            const double* cos_j = cos_u.data() + j * n_k;
            const double* s2_j = s2.data() + j * n_k;
            const double* s3_j = s3.data() + j * n_k;
            const double* t_j = t.data() + j * n_k;
            const double* s2x3_j = s2_times_3.data() + j * n_k;
            double* out = cpy.data() + (i * n + j) * n_k;
            for (std::size_t l = 0; l < n_k; ++l) {
                const double y1 = t0[l] * (s3_i[l] * s3_j[l]);
                const double y2 = (t_j[l] * s3_i[l]) + (t_i[l] * s3_j[l]);
                const double y3 = (s2x3_i[l] * sigma_j) * cos_j[l];
                const double y4 = (s2x3_j[l] * sigma_i) * cos_i[l];
                const double y5 = (s2n9_i[l] * s2_j[l]) / delta;
                out[l] = ((y4 + (y3 + (y1 + y2))) + y5) * p;
            }
        }
    }
    return cpy;
}
