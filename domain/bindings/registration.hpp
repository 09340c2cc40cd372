#pragma once

#include <memory>

#include <pybind11/pybind11.h>

#include "domain/bindings/initialized_domain_caster.hpp"
#include "domain/core/py_domain.hpp"

namespace tessaro::domain_bindings {

namespace py = pybind11;

using DomainClass = py::class_<PYDomain, std::shared_ptr<PYDomain>>;

// The module body: docstring, then the enum, then the class with its members.
void init_domain_module(py::module_& module);

void register_rounding_mode(py::module_& module);
void register_percus_yevick_domain(py::module_& module);

// Members of PercusYevickDomain, each group added at its place in the class.
void add_domain_properties(DomainClass& cls);
void add_sample_radii(DomainClass& cls);
void add_bins_table_methods(DomainClass& cls);

}  // namespace tessaro::domain_bindings
