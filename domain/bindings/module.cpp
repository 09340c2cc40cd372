/*
 * Defines the extension module named domain. Its entry point sets the module docstring, then
 * registers RoundingMode ahead of PercusYevickDomain, whose constructor default needs the enum.
 */
#include <pybind11/pybind11.h>

#include "domain/bindings/domain_docstrings.hpp"
#include "domain/bindings/registration.hpp"

namespace tessaro::domain_bindings {

void init_domain_module(py::module_& module) {
    module.attr("__doc__") = py::str(domain_docs::kDomainModuleDoc);
    register_rounding_mode(module);
    register_percus_yevick_domain(module);
}

}  // namespace tessaro::domain_bindings

PYBIND11_MODULE(domain, module) {
    tessaro::domain_bindings::init_domain_module(module);
}
