#include "domain/bindings/domain_docstrings.hpp"
#include "domain/bindings/registration.hpp"

namespace tessaro::domain_bindings {

void register_rounding_mode(py::module_& module) {
    // Members stay inside the enum: no export into the module namespace.
    py::enum_<PYDomain::RoundingMode>(module, "RoundingMode", domain_docs::kRoundingModeDoc)
        .value("floor", PYDomain::RoundingMode::floor)
        .value("round", PYDomain::RoundingMode::round);
}

}  // namespace tessaro::domain_bindings
