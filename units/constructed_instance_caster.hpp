#pragma once

#include <typeinfo>

#include <pybind11/pybind11.h>

// Class.__new__(Class) makes a Python instance whose C++ object was never
// constructed, and pybind11 would hand every bound function raw, uninitialised
// storage for it: garbage values, or a crash on its vectors. A caster derived
// from this one lets such an instance bind to no function, so each call fails
// with the binding library's TypeError for incompatible arguments instead.
//
// Use it by specialising pybind11::detail::type_caster<T> for a bound class T
// as a class derived from ConstructedInstanceCaster<T>, in a header that every
// translation unit binding T includes before its first use of T.
namespace tessaro::units {

namespace py = pybind11;

template <typename T>
class ConstructedInstanceCaster : public py::detail::type_caster_base<T> {
public:
    bool load(py::handle source, bool convert) {
        if (!wraps_constructed_object(source)) {
            return false;
        }
        return py::detail::type_caster_base<T>::load(source, convert);
    }

private:
    // Objects that are no instance of T's Python class are left to the base caster.
    static bool wraps_constructed_object(py::handle source) {
        const py::detail::type_info* info = py::detail::get_type_info(typeid(T));
        if (info == nullptr || !PyObject_TypeCheck(source.ptr(), info->type)) {
            return true;
        }
        auto* python_instance = reinterpret_cast<py::detail::instance*>(source.ptr());
        py::detail::value_and_holder storage = python_instance->get_value_and_holder(info, false);
        return storage.inst != nullptr && storage.holder_constructed();
    }
};

}  // namespace tessaro::units
