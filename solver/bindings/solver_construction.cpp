#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "solver/bindings/quantity_array_to_vector.hpp"
#include "solver/bindings/registration.hpp"
#include "units/quantity_bridge.hpp"

namespace tessaro::solver_bindings {

namespace {

constexpr int kDefaultSamplesPerOscillation = 12;

// Any str (subclasses too) asks for the automatic grid, and only the exact
// word is accepted: "AUTO" or " auto" are far more likely typos than intent.
bool requests_automatic_grid(const py::object& wavenumber) {
    if (!PyUnicode_Check(wavenumber.ptr())) {
        return false;
    }
    if (py::cast<std::string>(wavenumber) != "auto") {
        throw py::value_error("wavenumber must be a quantity array or 'auto'.");
    }
    return true;
}

// None means "not given"; the core then uses a twentieth of the smallest radius.
double radial_resolution_in_meters(const py::object& radial_resolution) {
    if (radial_resolution.is_none()) {
        return 0.0;
    }
    return units::float_value(radial_resolution.attr("to")(py::str("meter")).attr("magnitude"));
}

}  // namespace

std::shared_ptr<PercusYevickSolver> bind_solver_init(const py::object& densities,
                                                     const py::object& radii,
                                                     const py::object& wavenumber,
                                                     const py::object& radial_resolution,
                                                     int samples_per_oscillation) {
    std::vector<double> densities_si = quantity_array_to_vector(densities, "1/meter**3");
    std::vector<double> radii_si = quantity_array_to_vector(radii, "meter");

    if (requests_automatic_grid(wavenumber)) {
        double resolution = radial_resolution_in_meters(radial_resolution);
        return std::make_shared<PercusYevickSolver>(std::move(densities_si), std::move(radii_si),
                                                    resolution, samples_per_oscillation);
    }

    // Checked before the grid is converted: these settings would otherwise be
    // silently ignored by an explicit grid. An explicit 12 equals the default
    // and cannot be told apart from it.
    if (!radial_resolution.is_none() || samples_per_oscillation != kDefaultSamplesPerOscillation) {
        throw py::value_error(
            "radial_resolution and samples_per_oscillation are only available when wavenumber='auto'.");
    }
    std::vector<double> wavenumber_si = quantity_array_to_vector(wavenumber, "1/meter");
    return std::make_shared<PercusYevickSolver>(std::move(densities_si), std::move(radii_si),
                                                std::move(wavenumber_si));
}

}  // namespace tessaro::solver_bindings
