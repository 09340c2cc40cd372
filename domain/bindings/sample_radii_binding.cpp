#include <cstdint>
#include <random>

#include "domain/bindings/domain_docstrings.hpp"
#include "domain/bindings/registration.hpp"
#include "units/result_rules.hpp"

namespace tessaro::domain_bindings {

namespace {

// None asks the operating system for one 32-bit value; anything else goes
// through int() and must fit an unsigned 64-bit integer, or the interpreter's
// OverflowError stops the call before anything is drawn.
std::uint64_t seed_from(const py::object& seed) {
    if (seed.is_none()) {
        // Named explicitly: the default device may draw from a processor
        // instruction instead of the operating system.
        std::random_device device("/dev/urandom");
        return static_cast<std::uint32_t>(device());
    }
    py::object as_int = py::reinterpret_borrow<py::object>(seed);
    if (!PyLong_Check(seed.ptr())) {
        as_int = py::reinterpret_steal<py::object>(PyNumber_Long(seed.ptr()));
        if (!as_int) {
            throw py::error_already_set();
        }
    }
    const unsigned long long value = PyLong_AsUnsignedLongLong(as_int.ptr());
    if (value == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
        throw py::error_already_set();
    }
    return static_cast<std::uint64_t>(value);
}

py::object bind_sample_radii(const PYDomain& domain, std::int64_t number_of_samples,
                             const py::object& seed) {
    const std::uint64_t engine_seed = seed_from(seed);
    py::object samples = units::to_numpy_1d(domain.sample_radii(number_of_samples, engine_seed));
    return units::quantity(samples, units::registry_unit("meter"));
}

}  // namespace

void add_sample_radii(DomainClass& cls) {
    cls.def("sample_radii", &bind_sample_radii, py::arg("number_of_samples"),
            py::arg("seed") = py::none(), domain_docs::kSampleRadiiDoc);
}

}  // namespace tessaro::domain_bindings
