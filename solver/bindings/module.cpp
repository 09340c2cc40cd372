/*
 * Defines the Python extension module solver: the module docstring first, then the result class,
 * then the solver class, whose compute signature names the result class.
 */
#include <pybind11/pybind11.h>

#include "solver/bindings/registration.hpp"
#include "solver/bindings/solver_docstrings.hpp"

namespace tessaro::solver_bindings {

void init_solver_module(py::module_& module) {
    module.attr("__doc__") = py::str(solver_docs::kSolverModuleDoc);
    register_percus_yevick_result(module);
    register_percus_yevick_solver(module);
}

}  // namespace tessaro::solver_bindings

PYBIND11_MODULE(solver, module) {
    tessaro::solver_bindings::init_solver_module(module);
}
