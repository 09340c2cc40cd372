#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

// NaN fails every comparison, so it is never finite here.
inline bool is_finite_value(double value) {
    return std::fabs(value) <= std::numeric_limits<double>::max();
}

// a * b into `product` unless it overflows a size.
inline bool multiply_sizes(std::size_t a, std::size_t b, std::size_t& product) {
    if (a != 0 && b > std::numeric_limits<std::size_t>::max() / a) {
        return false;
    }
    product = a * b;
    return true;
}

// a * b for array sizes. A product that does not fit a size can never be a
// vector's length, so it fails the way an oversized vector request fails.
inline std::size_t checked_size_product(std::size_t a, std::size_t b) {
    std::size_t product = 0;
    if (!multiply_sizes(a, b, product)) {
        throw std::length_error("cannot create std::vector larger than max_size()");
    }
    return product;
}

// `values` holds exactly n * n * m elements, the length of an (n, n, m)
// array; an overflowing product matches nothing.
inline bool has_pair_array_size(const std::vector<double>& values, std::size_t n,
                                std::size_t m) {
    std::size_t pairs = 0, total = 0;
    return multiply_sizes(n, n, pairs) && multiply_sizes(pairs, m, total) &&
           values.size() == total;
}
