/*
 * Adds print_bins, a thin wrapper that forwards precision to the core, and bins_table, bound to
 * the core method directly; both default precision to 6.
 */
#include "domain/bindings/domain_docstrings.hpp"
#include "domain/bindings/registration.hpp"

namespace tessaro::domain_bindings {

namespace {

void bind_print_bins(const PYDomain& domain, int precision) {
    domain.print_bins(precision);
}

}  // namespace

void add_bins_table_methods(DomainClass& cls) {
    cls.def("print_bins", &bind_print_bins, py::arg("precision") = 6, domain_docs::kPrintBinsDoc);
    cls.def("bins_table", &PYDomain::bins_table, py::arg("precision") = 6, domain_docs::kBinsTableDoc);
}

}  // namespace tessaro::domain_bindings
