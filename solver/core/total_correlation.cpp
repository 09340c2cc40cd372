#include "solver/core/total_correlation.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "solver/core/numeric_checks.hpp"

namespace {

// Wavenumbers moved between the (i, j, l) arrays and the per-wavenumber
// matrices at a time: one cache line of each pair's row, instead of one
// scattered element of every row per wavenumber.
constexpr std::size_t kWavenumberBatch = 8;

// Solves (I - C) X = C for one wavenumber: `a` holds I - C and is overwritten
// by its factors (multipliers below the diagonal), `b` holds C and is
// overwritten by X. Every row update runs along contiguous columns, so it
// vectorises while each element still sees its own operations in order.
void solve_in_place(double* a, double* b, std::size_t n) {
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
        if (!(best > 0.0)) {  // zero or NaN
            throw std::invalid_argument("Singular matrix in LU solve.");
        }
        if (pivot != m) {
            for (std::size_t t = 0; t < n; ++t) {
                std::swap(a[m * n + t], a[pivot * n + t]);
                std::swap(b[m * n + t], b[pivot * n + t]);
            }
        }
        for (std::size_t r = m + 1; r < n; ++r) {
            const double f = a[r * n + m] / a[m * n + m];
            a[r * n + m] = f;
            for (std::size_t t = m + 1; t < n; ++t) {
                a[r * n + t] = a[r * n + t] - a[m * n + t] * f;
            }
        }
    }

    // Forward substitution with the unit lower triangle: row k loses the
    // products of rows 0 .. k-1 in that order.
    for (std::size_t k = 1; k < n; ++k) {
        for (std::size_t p = 0; p < k; ++p) {
            const double factor = a[k * n + p];
            for (std::size_t c = 0; c < n; ++c) {
                b[k * n + c] = b[k * n + c] - b[p * n + c] * factor;
            }
        }
    }
    // Back substitution: row q loses the products of rows q+1 .. n-1 in that
    // order, then is divided by the pivot.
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
}

}  // namespace

std::vector<double> solve_total_correlation(const std::vector<double>& Cpy, std::size_t n,
                                            std::size_t n_k) {
    if (!has_pair_array_size(Cpy, n, n_k)) {
        throw std::invalid_argument("C has an invalid size.");
    }
    std::vector<double> H(Cpy.size(), 0.0);
    const std::size_t n_pairs = n * n;
    // Matrices of a batch of wavenumbers, one after the other.
    std::vector<double> batch(kWavenumberBatch * n_pairs);
    std::vector<double> a(n_pairs);

    for (std::size_t l0 = 0; l0 < n_k; l0 += kWavenumberBatch) {
        const std::size_t count = std::min(kWavenumberBatch, n_k - l0);
        for (std::size_t q = 0; q < n_pairs; ++q) {
            for (std::size_t t = 0; t < count; ++t) {
                batch[t * n_pairs + q] = Cpy[q * n_k + l0 + t];
            }
        }
        for (std::size_t t = 0; t < count; ++t) {
            double* b = batch.data() + t * n_pairs;
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t j = 0; j < n; ++j) {
                    a[i * n + j] = (i == j ? 1.0 : 0.0) - b[i * n + j];
                }
            }
            solve_in_place(a.data(), b, n);
        }
        for (std::size_t q = 0; q < n_pairs; ++q) {
            for (std::size_t t = 0; t < count; ++t) {
                H[q * n_k + l0 + t] = batch[t * n_pairs + q];
            }
        }
    }
    return H;
}
