#pragma once

#include <vector>

#include <pybind11/pybind11.h>

namespace tessaro::solver_bindings {

namespace py = pybind11;

// The magnitudes of `quantity.to(unit_text)` as a one-dimensional float64
// vector. The unit goes to the quantity's own `.to` as text, so the package's
// unit registry is never consulted and any Pint registry's quantities work.
std::vector<double> quantity_array_to_vector(py::handle quantity, const char* unit_text);

}  // namespace tessaro::solver_bindings
