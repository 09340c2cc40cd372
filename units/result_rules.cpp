/*
 * Builds what property getters hand back to Python: registry units, their inverses, value * unit
 * quantities, and new NumPy arrays. Every array passes through one helper that allocates the shape
 * and then copies a flattened vector in index order.
 */
#include "units/result_rules.hpp"

#include <algorithm>

#include "units/quantity_bridge.hpp"

namespace tessaro::units {

namespace {

template <typename T>
py::array_t<T> copy_into_new_array(const std::vector<T>& values, std::vector<py::ssize_t> shape) {
    py::array_t<T> array(shape);
    // count is the product of the extents. For example, shape {2, 3} gives 6, so values[0..5] fill
    // the array row by row. values must hold at least count elements.
    std::size_t count = 1;
    for (py::ssize_t extent : shape) {
        count *= static_cast<std::size_t>(extent);
    }
    // Any zero extent makes count 0, so the copy is skipped.
    if (count > 0) {
        std::copy(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count),
                  array.mutable_data());
    }
    return array;
}

}  // namespace

py::object registry_unit(const char* name) {
    // The registry is fetched on every call, so the unit always comes from whatever registry is
    // current.
    return get_unit_registry().attr(name);
}

py::object inverse_unit(const py::object& unit) {
    return py::float_(1.0) / unit;
}

py::object quantity(const py::object& value, const py::object& unit) {
    return value * unit;
}

py::array_t<double> to_numpy_1d(const std::vector<double>& values) {
    return copy_into_new_array(values, {static_cast<py::ssize_t>(values.size())});
}

py::array_t<double> to_numpy_2d(const std::vector<double>& values, std::size_t a, std::size_t b) {
    return copy_into_new_array(values, {static_cast<py::ssize_t>(a), static_cast<py::ssize_t>(b)});
}

py::array_t<double> to_numpy_3d(const std::vector<double>& values, std::size_t a, std::size_t b,
                                std::size_t m) {
    return copy_into_new_array(values, {static_cast<py::ssize_t>(a), static_cast<py::ssize_t>(b),
                                        static_cast<py::ssize_t>(m)});
}

py::array_t<std::int64_t> to_numpy_1d(const std::vector<std::int64_t>& values) {
    return copy_into_new_array(values, {static_cast<py::ssize_t>(values.size())});
}

}  // namespace tessaro::units
