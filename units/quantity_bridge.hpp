#pragma once

#include <vector>

#include <pybind11/pybind11.h>

// The one place where the binding layer meets the package's Pint registry.
// Nothing here is cached: the registry is looked up afresh on every use, so a
// change of what get_ureg() returns takes effect at the next conversion.
namespace tessaro::units {

namespace py = pybind11;

// Tessaro._unit_registry.get_ureg(), called afresh.
py::object get_unit_registry();

// A Pint length converted to the registry's meter.
double quantity_to_meters(py::handle quantity);
// A Pint array of lengths converted to the registry's meter.
std::vector<double> quantity_array_to_meters(py::handle quantity);
// Any one-dimensional array-like of numbers; no units involved.
std::vector<double> number_fractions_to_vector(py::handle values);

// A float's own double, or the double of float(object) for anything else.
double float_value(py::handle object);

// Reads `object` through numpy.asarray(object, numpy.float64) as a
// one-dimensional array; anything else raises ValueError(`message`).
std::vector<double> read_one_dimensional_array(py::handle object, const char* message);

// Conversions kept for callers outside the two modules.
double length_to_meters(py::handle length);
std::vector<double> quantity_iterable_to_vector(py::handle iterable, py::handle unit);
py::object get_quantity_registry(py::handle quantity);
py::object make_meters_quantity(py::handle registry, double value);

}  // namespace tessaro::units
