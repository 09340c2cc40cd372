#pragma once

#include <pybind11/pybind11.h>

#include "domain/core/py_domain.hpp"
#include "units/constructed_instance_caster.hpp"

// PercusYevickDomain.__new__ without __init__ leaves no PYDomain behind; such an
// instance binds to no method (see units/constructed_instance_caster.hpp).
// registration.hpp includes this before any binding of PYDomain.
namespace pybind11::detail {

template <>
class type_caster<PYDomain> : public tessaro::units::ConstructedInstanceCaster<PYDomain> {};

}  // namespace pybind11::detail
