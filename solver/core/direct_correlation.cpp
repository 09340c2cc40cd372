#include <cmath>
#include <stdexcept>

#include "solver/core/joint_sin_cos.hpp"
#include "solver/core/numeric_checks.hpp"
#include "solver/core/percus_yevick_solver.hpp"

namespace {

constexpr double kPiOverSix = 0.5235987755982988;
constexpr double kOneThird = 0.3333333333333333;
constexpr double kSmallArgument = 1e-12;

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

std::vector<double> PercusYevickSolver::compute_direct_correlation(
    const std::vector<double>& epsilons) const {
    const double delta = checked_denominator(epsilons);
    const double e0 = epsilons[0];
    const double e1 = epsilons[1];
    const double e2 = epsilons[2];
    const std::size_t n = radii.size();
    const std::size_t n_k = wavenumber.size();

    // Per species and wavenumber: u = k R, and the sin-transforms of the
    // sphere surface (S2) and volume (S3) shared by every pair.
    const std::size_t table_size = checked_size_product(n, n_k);
    std::vector<double> u(table_size), s2(table_size), s3(table_size);
    for (std::size_t i = 0; i < n; ++i) {
        const double sigma = radii[i] + radii[i];
        const double sigma2 = sigma * sigma;
        const double f3 = (sigma * sigma2) * 3.0;
        for (std::size_t l = 0; l < n_k; ++l) {
            const std::size_t at = i * n_k + l;
            const double x = wavenumber[l] * radii[i];
            u[at] = x;
            if (std::fabs(x) <= kSmallArgument) {
                s2[at] = sigma2;
                s3[at] = f3 * kOneThird;
            } else {
                double sin_x, cos_x;
                joint_sin_cos(x, sin_x, cos_x);
                s2[at] = (sin_x / x) * sigma2;
                s3[at] = (sin_x / (x * (x * x)) - cos_x / (x * x)) * f3;
            }
        }
    }

    const double e0_term = e0 / delta;
    const double f4 = 4.0 * delta;
    const double e6 = ((6.0 * e1) * e2) / (delta * delta);
    const double n9 = 9.0 * e2;
    const double n9e = n9 * e2;
    const double e9 = (e2 * n9e) / ((delta * delta) * delta);
    const double g3 = e2 * 3.0;
    const double h3 = e1 * 3.0;

    std::vector<double> cpy(checked_size_product(table_size, n), 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double sigma_i = radii[i] + radii[i];
        for (std::size_t j = 0; j < n; ++j) {
            const double sigma_j = radii[j] + radii[j];
            const double p = (std::sqrt(densities[i] * densities[j]) * (-kPiOverSix)) / delta;
            for (std::size_t l = 0; l < n_k; ++l) {
                const double k = wavenumber[l];
                const double u_i = u[i * n_k + l];
                const double u_j = u[j * n_k + l];
                double sin_i, cos_i, sin_j, cos_j;
                joint_sin_cos(u_i, sin_i, cos_i);
                joint_sin_cos(u_j, sin_j, cos_j);
                const double s2_i = s2[i * n_k + l];
                const double s3_i = s3[i * n_k + l];
                const double s2_j = s2[j * n_k + l];
                const double s3_j = s3[j * n_k + l];

                const double t0 = ((((k * k) * e2) / f4 + e0_term) + e6) + e9;
                const double t_i = ((h3 * s2_i) / delta +
                                    (((sigma_i * g3) * cos_i) / delta + (sin_i * u_i + cos_i))) +
                                   (n9e * s2_i) / (delta * delta);
                const double t_j = ((h3 * s2_j) / delta +
                                    (((sigma_j * g3) * cos_j) / delta + (sin_j * u_j + cos_j))) +
                                   (n9e * s2_j) / (delta * delta);
                const double y1 = t0 * (s3_i * s3_j);
                const double y2 = (t_j * s3_i) + (t_i * s3_j);
                const double y3 = ((s2_i * 3.0) * sigma_j) * cos_j;
                const double y4 = ((s2_j * 3.0) * sigma_i) * cos_i;
                const double y5 = ((s2_i * n9) * s2_j) / delta;
                cpy[(i * n + j) * n_k + l] = ((y4 + (y3 + (y1 + y2))) + y5) * p;
            }
        }
    }
    return cpy;
}
