/*
 * Registers the PercusYevickDomain class, held by std::shared_ptr and open to dynamic attributes.
 * The Python constructor converts its Pint and array arguments to SI values through the units
 * bridge, then builds a PYDomain. The properties, sample_radii and bins-table members are added by
 * their own files, and __repr__ is attached last.
 */
#include <locale>
#include <sstream>
#include <string>
#include <utility>

#include "domain/bindings/domain_docstrings.hpp"
#include "domain/bindings/registration.hpp"
#include "units/quantity_bridge.hpp"

namespace tessaro::domain_bindings {

namespace {

// Every conversion runs before the core validates anything, so a conversion
// error wins over a value that validation would reject.
PYDomain bind_init(const py::object& size, const py::object& radii, const py::object& volume_fraction,
                   const py::object& number_fractions, PYDomain::RoundingMode rounding_mode) {
    // Conversions run in argument order, so when several arguments are bad the caller sees the
    // error from size first, then the one from radii.
    double size_in_meters = units::quantity_to_meters(size);
    std::vector<double> radii_in_meters = units::quantity_array_to_meters(radii);
    double fraction = units::float_value(volume_fraction);
    std::vector<double> fractions = units::number_fractions_to_vector(number_fractions);
    return PYDomain(size_in_meters, std::move(radii_in_meters), fraction, std::move(fractions),
                    rounding_mode);
}

std::string bind_repr(const PYDomain& domain) {
    std::ostringstream text;
    // The classic locale keeps the decimal point of the printed size independent of any global
    // locale the process has set.
    text.imbue(std::locale::classic());
    text << "<PercusYevickDomain size=" << domain.size << " m, species=" << domain.radii.size() << ">";
    return text.str();
}

}  // namespace

void register_percus_yevick_domain(py::module_& module) {
    DomainClass cls(module, "PercusYevickDomain", py::dynamic_attr(), domain_docs::kDomainClassDoc);
    // pybind11 converts the floor default to a Python object when this def runs, so RoundingMode
    // must already be registered at this point.
    cls.def(py::init(&bind_init), py::arg("size"), py::arg("radii"), py::arg("volume_fraction"),
            py::arg("number_fractions"), py::arg("rounding_mode") = PYDomain::RoundingMode::floor,
            domain_docs::kDomainInitDoc);
    add_domain_properties(cls);
    add_sample_radii(cls);
    add_bins_table_methods(cls);
    cls.def("__repr__", &bind_repr);
}

}  // namespace tessaro::domain_bindings
