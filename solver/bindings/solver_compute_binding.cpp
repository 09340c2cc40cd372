#include <optional>
#include <string>
#include <vector>

#include "solver/bindings/quantity_array_to_vector.hpp"
#include "solver/bindings/registration.hpp"

namespace tessaro::solver_bindings {

namespace {

// Stack level 2 points the warning at the code that called the user's own
// wrapper around compute, where the grid was most likely chosen.
constexpr Py_ssize_t kWarningStackLevel = 2;

void warn_about_coarse_grid(const PercusYevickSolver& solver, const std::vector<double>& distances) {
    std::optional<std::string> text = solver.coarse_grid_warning(distances);
    if (!text) {
        return;
    }
    // A filter may turn the warning into an error; then nothing is computed.
    if (PyErr_WarnEx(PyExc_RuntimeWarning, text->c_str(), kWarningStackLevel) != 0) {
        throw py::error_already_set();
    }
}

}  // namespace

PercusYevickResult bind_solver_compute(const PercusYevickSolver& solver, const py::object& distances) {
    std::vector<double> distances_si = quantity_array_to_vector(distances, "meter");
    // The automatic grid is derived from these very distances and never coarse.
    if (!solver.uses_auto_wavenumber()) {
        warn_about_coarse_grid(solver, distances_si);
    }
    return solver.compute(distances_si);
}

}  // namespace tessaro::solver_bindings
