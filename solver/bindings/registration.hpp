#pragma once

#include <memory>

#include <pybind11/pybind11.h>

#include "solver/bindings/initialized_instance_casters.hpp"
#include "solver/core/percus_yevick_result.hpp"
#include "solver/core/percus_yevick_solver.hpp"

namespace tessaro::solver_bindings {

namespace py = pybind11;

// Each solver is owned by its Python instance alone; a result is owned by the
// Python object that compute() hands out.
using SolverClass = py::class_<PercusYevickSolver, std::shared_ptr<PercusYevickSolver>>;
using ResultClass = py::class_<PercusYevickResult, std::unique_ptr<PercusYevickResult>>;

// The module body: docstring, then PercusYevickResult, then PercusYevickSolver,
// whose compute() signature names the result class and so must come second.
void init_solver_module(py::module_& module);

void register_percus_yevick_result(py::module_& module);
void register_percus_yevick_solver(py::module_& module);

// Behind PercusYevickSolver.__init__: converts the arguments and picks the
// automatic or the explicit grid.
std::shared_ptr<PercusYevickSolver> bind_solver_init(const py::object& densities,
                                                     const py::object& radii,
                                                     const py::object& wavenumber,
                                                     const py::object& radial_resolution,
                                                     int samples_per_oscillation);
// Behind PercusYevickSolver.compute: converts the distances, warns about a
// coarse explicit grid, then calculates.
PercusYevickResult bind_solver_compute(const PercusYevickSolver& solver, const py::object& distances);

}  // namespace tessaro::solver_bindings
