#pragma once

#include <pybind11/pybind11.h>

#include "solver/core/percus_yevick_result.hpp"
#include "solver/core/percus_yevick_solver.hpp"
#include "units/constructed_instance_caster.hpp"

// PercusYevickSolver.__new__ or PercusYevickResult.__new__ without __init__
// leaves no C++ object behind; such an instance binds to no method (see
// units/constructed_instance_caster.hpp). registration.hpp includes this
// before any binding of either class.
namespace pybind11::detail {

template <>
class type_caster<PercusYevickSolver>
    : public tessaro::units::ConstructedInstanceCaster<PercusYevickSolver> {};

template <>
class type_caster<PercusYevickResult>
    : public tessaro::units::ConstructedInstanceCaster<PercusYevickResult> {};

}  // namespace pybind11::detail
