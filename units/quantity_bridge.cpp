/*
 * Converts Python values into doubles and vectors of meters, and builds meter quantities in
 * return. Quantities are converted through their own .to, either to the meter unit of the registry
 * returned by Tessaro._unit_registry.get_ureg or to a unit given by the caller, and their
 * .magnitude is then read. Array-likes pass through numpy.asarray as float64 and are copied
 * element by element into a std::vector. Bad input raises py::type_error or py::value_error, which
 * Python callers see as TypeError or ValueError.
 */
#include "units/quantity_bridge.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <pybind11/numpy.h>

namespace tessaro::units {

namespace {

// Largest element count of a std::vector<double> in this standard library.
constexpr std::size_t kMaxVectorLength = (std::size_t{1} << 60) - 1;

// bool passes PyLong_Check, so True and False count as plain numbers too.
bool is_plain_number(py::handle object) {
    return PyFloat_Check(object.ptr()) || PyLong_Check(object.ptr());
}

// Converts to the registry's meter unit object, so the magnitude is in that registry's meters.
py::object magnitude_in_registry_meters(py::handle quantity) {
    py::object registry = get_unit_registry();
    py::object meter = registry.attr("meter");
    return quantity.attr("to")(meter).attr("magnitude");
}

}  // namespace

// PyFloat_Check also accepts float subclasses. Anything else goes through PyNumber_Float; when
// that fails, the Python error is already set and is raised as error_already_set.
double float_value(py::handle object) {
    if (PyFloat_Check(object.ptr())) {
        return PyFloat_AS_DOUBLE(object.ptr());
    }
    py::object as_float = py::reinterpret_steal<py::object>(PyNumber_Float(object.ptr()));
    if (!as_float) {
        throw py::error_already_set();
    }
    return PyFloat_AS_DOUBLE(as_float.ptr());
}

// Takes the GIL itself, so callers need not hold it.
py::object get_unit_registry() {
    py::gil_scoped_acquire gil;
    py::module_ registry_module = py::module_::import("Tessaro._unit_registry");
    if (!py::hasattr(registry_module, "get_ureg")) {
        throw std::runtime_error("Tessaro._unit_registry.get_ureg not found.");
    }
    return registry_module.attr("get_ureg")();
}

// Anything numpy.asarray accepts is converted to float64 first; a result that is not
// one-dimensional raises ValueError with the caller's message.
std::vector<double> read_one_dimensional_array(py::handle object, const char* message) {
    py::module_ numpy = py::module_::import("numpy");
    py::object float64 = numpy.attr("float64");
    py::object converted = numpy.attr("asarray")(object, float64);
    py::array array = py::array::ensure(converted);
    if (!array || array.ndim() != 1) {
        throw py::value_error(message);
    }
    auto values = py::array_t<double, py::array::c_style | py::array::forcecast>(array);
    const auto length = static_cast<std::size_t>(values.shape(0));
    // An oversized length raises the same std::length_error text a vector would.
    if (length > kMaxVectorLength) {
        throw std::length_error("cannot create std::vector larger than max_size()");
    }
    std::vector<double> result(length);
    const auto* data = reinterpret_cast<const char*>(values.data());
    // The stride is in bytes and is applied per element, so views that step through memory are
    // read correctly.
    const auto stride = values.strides(0);
    for (std::size_t i = 0; i < length; ++i) {
        // A NumPy array need not be aligned (a view at an odd offset into a
        // byte buffer passes the conversion above unchanged), so each element
        // is copied bytewise rather than loaded through a double pointer.
        std::memcpy(&result[i], data + static_cast<py::ssize_t>(i) * stride, sizeof(double));
    }
    return result;
}

double quantity_to_meters(py::handle quantity) {
    return float_value(magnitude_in_registry_meters(quantity));
}

// A scalar magnitude becomes a 0-d array and is refused as not one-dimensional.
std::vector<double> quantity_array_to_meters(py::handle quantity) {
    py::object magnitude = magnitude_in_registry_meters(quantity);
    return read_one_dimensional_array(magnitude, "radii must be a one dimensional quantity array.");
}

std::vector<double> number_fractions_to_vector(py::handle values) {
    return read_one_dimensional_array(values, "number_fractions must be a one dimensional array.");
}

// Checks run in this order: plain number, then .to, then magnitude. This function converts to the
// string "meter" through the length's own .to, not through get_unit_registry.
double length_to_meters(py::handle length) {
    if (is_plain_number(length)) {
        throw py::type_error("length must be a pint.Quantity (numbers without units are not accepted)");
    }
    if (!py::hasattr(length, "to")) {
        throw py::type_error("length must be a pint.Quantity (must provide a .to method)");
    }
    py::object converted = length.attr("to")("meter");
    if (!py::hasattr(converted, "magnitude")) {
        throw py::type_error("length.to('meter') did not return an object with a magnitude attribute");
    }
    return py::cast<double>(converted.attr("magnitude"));
}

// Space is reserved only when __len__ exists, so generators grow as they go; an oversized __len__
// makes reserve throw std::length_error. Each element is converted to the given unit.
std::vector<double> quantity_iterable_to_vector(py::handle iterable, py::handle unit) {
    if (!py::hasattr(iterable, "__iter__")) {
        throw py::type_error("expected an iterable of pint.Quantity objects");
    }
    std::vector<double> result;
    if (py::hasattr(iterable, "__len__")) {
        result.reserve(py::len(iterable));
    }
    py::iterator iterator = py::iter(iterable);
    for (py::handle element : iterator) {
        if (is_plain_number(element)) {
            throw py::type_error("expected pint.Quantity elements (numbers without units are not accepted)");
        }
        if (!py::hasattr(element, "to")) {
            throw py::type_error("expected pint.Quantity elements (missing .to method)");
        }
        py::object converted = element.attr("to")(unit);
        if (!py::hasattr(converted, "magnitude")) {
            throw py::type_error("quantity.to(unit) did not return an object with a magnitude attribute");
        }
        result.push_back(py::cast<double>(converted.attr("magnitude")));
    }
    return result;
}

// Returns the object found in the quantity's _REGISTRY attribute; the error message speaks of a
// length whatever the caller passed.
py::object get_quantity_registry(py::handle quantity) {
    if (!py::hasattr(quantity, "_REGISTRY")) {
        throw py::type_error("length must be a pint.Quantity (missing _REGISTRY)");
    }
    return quantity.attr("_REGISTRY");
}

// Builds the quantity in the registry given, with the value wrapped as a Python float.
py::object make_meters_quantity(py::handle registry, double value) {
    return registry.attr("Quantity")(py::float_(value), "meter");
}

}  // namespace tessaro::units
