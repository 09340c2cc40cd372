#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

// How every property hands values back to Python: units taken from a registry
// fetched afresh, inverse units as 1.0 / unit, quantities as value * unit, and
// new writeable row-major arrays that share nothing with the core.
namespace tessaro::units {

namespace py = pybind11;

// The registry attribute of exactly this name ("meter", "meter**2", "meter**3").
py::object registry_unit(const char* name);
// 1.0 / unit by Python true division.
py::object inverse_unit(const py::object& unit);
// value * unit, the value on the left.
py::object quantity(const py::object& value, const py::object& unit);

// New float64 arrays copied from a flattened vector in index order.
py::array_t<double> to_numpy_1d(const std::vector<double>& values);
py::array_t<double> to_numpy_2d(const std::vector<double>& values, std::size_t a, std::size_t b);
py::array_t<double> to_numpy_3d(const std::vector<double>& values, std::size_t a, std::size_t b,
                                std::size_t m);
py::array_t<std::int64_t> to_numpy_1d(const std::vector<std::int64_t>& values);

// A property getter built as a method of its class first, so that its
// signature line names the instance `self` like every other method.
template <typename Class, typename Getter>
py::cpp_function method_getter(const Class& cls, Getter get) {
    return py::cpp_function(get, py::is_method(cls));
}

}  // namespace tessaro::units
