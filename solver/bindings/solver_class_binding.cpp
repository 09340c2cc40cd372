#include <string>

#include "solver/bindings/registration.hpp"
#include "solver/bindings/solver_docstrings.hpp"

namespace tessaro::solver_bindings {

namespace {

// Names the base class also for Python subclasses, and tells only whether the
// grid is automatic: the solver's inputs are not readable from Python.
std::string bind_solver_repr(const PercusYevickSolver& solver) {
    return solver.uses_auto_wavenumber() ? "<PercusYevickSolver wavenumber='auto'>"
                                         : "<PercusYevickSolver>";
}

}  // namespace

void register_percus_yevick_solver(py::module_& module) {
    SolverClass cls(module, "PercusYevickSolver", solver_docs::kSolverClassDoc);
    cls.def(py::init(&bind_solver_init), py::arg("densities"), py::arg("radii"),
            py::arg("wavenumber") = "auto", py::arg("radial_resolution") = py::none(),
            py::arg("samples_per_oscillation") = 12, solver_docs::kSolverInitDoc);
    cls.def("compute", &bind_solver_compute, py::arg("distances"), solver_docs::kComputeDoc);
    cls.def("__repr__", &bind_solver_repr);
}

}  // namespace tessaro::solver_bindings
