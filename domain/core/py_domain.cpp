/*
 * Constructs a PYDomain, validating each input before anything uses it, and normalises the number
 * fractions so they sum to one. The constructor checks size, volume_fraction and every radius,
 * then hands the fractions to normalize_number_fractions, which rejects them or rewrites them in
 * place. Each check is written so that NaN fails it.
 */
#include "domain/core/py_domain.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Infinities exceed the largest double and NaN fails every comparison, so both yield false.
bool is_finite(double value) {
    return std::fabs(value) <= std::numeric_limits<double>::max();
}

}  // namespace

PYDomain::PYDomain(double size_, std::vector<double> radii_, double volume_fraction_,
                   std::vector<double> number_fractions_, RoundingMode rounding_mode_)
    : size(size_),
      radii(std::move(radii_)),
      volume_fraction(volume_fraction_),
      number_fractions(std::move(number_fractions_)),
      rounding_mode(rounding_mode_) {
    if (!is_finite(size) || !(size > 0.0)) {
        throw std::invalid_argument("size must be positive.");
    }
    // The range is open at zero and closed at one, so 1.0 passes and 0.0 is rejected.
    if (!is_finite(volume_fraction) || !(volume_fraction > 0.0) || volume_fraction > 1.0) {
        throw std::invalid_argument("volume_fraction must be in (0, 1].");
    }
    if (radii.empty()) {
        throw std::invalid_argument("radii must not be empty.");
    }
    for (double radius : radii) {
        if (!is_finite(radius) || !(radius > 0.0)) {
            throw std::invalid_argument("radii must be strictly positive and finite.");
        }
    }
    // Runs only after radii is known to be non-empty, so the length check compares against at
    // least one bin.
    normalize_number_fractions(number_fractions, radii.size());
}

void normalize_number_fractions(std::vector<double>& number_fractions, std::size_t expected_size) {
    if (number_fractions.size() != expected_size) {
        throw std::invalid_argument("number_fractions must have the same length as radii.");
    }
    // Reached only when expected_size is zero, which the constructor never passes.
    if (number_fractions.empty()) {
        throw std::invalid_argument("number_fractions must sum to a positive value.");
    }
    double sum = 0.0;
    for (double fraction : number_fractions) {
        if (!is_finite(fraction)) {
            throw std::invalid_argument("number_fractions must be finite.");
        }
        // Negative zero passes, because it compares equal to 0.0.
        if (!(fraction >= 0.0)) {
            throw std::invalid_argument("number_fractions must be non negative.");
        }
        sum = sum + fraction;
    }
    // Catches all-zero fractions, which would otherwise divide zero by zero.
    if (!(sum > 0.0)) {
        throw std::invalid_argument("number_fractions must sum to a positive value.");
    }
    // One true division per element: multiplying by 1 / sum can differ in the last bit.
    for (double& fraction : number_fractions) {
        // For example {1, 3} sums to 4 and becomes {0.25, 0.75}.
        fraction = fraction / sum;
    }
}
