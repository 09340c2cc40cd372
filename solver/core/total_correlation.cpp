#include "solver/core/total_correlation.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "solver/core/numeric_checks.hpp"

std::vector<double> solve_total_correlation(const std::vector<double>& Cpy, std::size_t n,
                                            std::size_t n_k) {
    if (!has_pair_array_size(Cpy, n, n_k)) {
        throw std::invalid_argument("C has an invalid size.");
    }
    std::vector<double> H(Cpy.size(), 0.0);
    std::vector<double> a(n * n), b(n * n);

    for (std::size_t l = 0; l < n_k; ++l) {
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                const double x = Cpy[(i * n + j) * n_k + l];
                b[i * n + j] = x;
                a[i * n + j] = (i == j ? 1.0 : 0.0) - x;
            }
        }

        // Gaussian elimination with partial pivoting; the multipliers stay
        // below the diagonal of a.
        for (std::size_t m = 0; m < n; ++m) {
            std::size_t pivot = m;
            double best = std::fabs(a[m * n + m]);
            for (std::size_t r = m + 1; r < n; ++r) {
                const double magnitude = std::fabs(a[r * n + m]);
                if (magnitude > best) {
                    pivot = r;
                    best = magnitude;
                }
            }
            if (!(best > 0.0)) {
                throw std::invalid_argument("Singular matrix in LU solve.");
            }
            if (pivot != m) {
                for (std::size_t t = 0; t < n; ++t) {
                    std::swap(a[m * n + t], a[pivot * n + t]);
                    std::swap(b[m * n + t], b[pivot * n + t]);
                }
            }
            // Every row update runs along contiguous columns, so it vectorises
            // while each element still sees its own operations in order.
            for (std::size_t r = m + 1; r < n; ++r) {
                const double f = a[r * n + m] / a[m * n + m];
                a[r * n + m] = f;
                for (std::size_t t = m + 1; t < n; ++t) {
                    a[r * n + t] = a[r * n + t] - a[m * n + t] * f;
                }
            }
        }

        for (std::size_t k = 1; k < n; ++k) {
            for (std::size_t p = 0; p < k; ++p) {
                const double factor = a[k * n + p];
                for (std::size_t c = 0; c < n; ++c) {
                    b[k * n + c] = b[k * n + c] - b[p * n + c] * factor;
                }
            }
        }
        for (std::size_t q = n; q-- > 0;) {
            for (std::size_t p = q + 1; p < n; ++p) {
                const double factor = a[q * n + p];
                for (std::size_t c = 0; c < n; ++c) {
                    b[q * n + c] = b[q * n + c] - b[p * n + c] * factor;
                }
            }
            const double diagonal = a[q * n + q];
            for (std::size_t c = 0; c < n; ++c) {
                b[q * n + c] = b[q * n + c] / diagonal;
            }
        }

        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                H[(i * n + j) * n_k + l] = b[i * n + j];
            }
        }
    }
    return H;
}
