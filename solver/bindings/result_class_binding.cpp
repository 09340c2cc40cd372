/*
 * Exposes PercusYevickResult to Python as a class with no constructor and only read-only
 * properties. Each property calls a free getter that turns one field of the result into a NumPy
 * array. Fields that carry a unit are wrapped as quantities in a unit fetched from the registry;
 * dimensionless fields come back as plain arrays. Flat matrix and tensor fields are shaped by the
 * species count together with either the wavenumber count or the distance count. The registration
 * function attaches every getter through method_getter and binds a __repr__ that reports the
 * species and wavenumber-point counts.
 */
#include <string>

#include <pybind11/numpy.h>

#include "solver/bindings/registration.hpp"
#include "solver/bindings/solver_docstrings.hpp"
#include "units/result_rules.hpp"

namespace tessaro::solver_bindings {

namespace {

using units::inverse_unit;
using units::quantity;
using units::registry_unit;
using units::to_numpy_1d;
using units::to_numpy_2d;
using units::to_numpy_3d;

// The quantity getters fetch the registry and the unit before building the
// array, so a missing registry fails before any array memory is spent.

py::array_t<double> bind_result_epsilons(const PercusYevickResult& result) {
    // Returned without a unit, like A_i, Cpy, H, h and g.
    return to_numpy_1d(result.epsilons);
}

py::object bind_result_radii(const PercusYevickResult& result) {
    py::object meter = registry_unit("meter");
    return quantity(to_numpy_1d(result.radii), meter);
}

py::object bind_result_densities(const PercusYevickResult& result) {
    // Densities are stored in SI, so wrapping them in the inverse of cubic meters labels them
    // without any conversion.
    py::object per_cubic_meter = inverse_unit(registry_unit("meter**3"));
    return quantity(to_numpy_1d(result.densities), per_cubic_meter);
}

py::object bind_result_wavenumber(const PercusYevickResult& result) {
    py::object per_meter = inverse_unit(registry_unit("meter"));
    return quantity(to_numpy_1d(result.wavenumber), per_meter);
}

py::object bind_result_distances(const PercusYevickResult& result) {
    py::object meter = registry_unit("meter");
    return quantity(to_numpy_1d(result.distances), meter);
}

py::object bind_result_R_ij(const PercusYevickResult& result) {
    py::object meter = registry_unit("meter");
    // R_ij must hold n_species times n_species values to fill this square shape; S_ij and D_ij are
    // read the same way.
    return quantity(to_numpy_2d(result.R_ij, result.n_species, result.n_species), meter);
}

py::object bind_result_S_ij(const PercusYevickResult& result) {
    py::object meter = registry_unit("meter");
    return quantity(to_numpy_2d(result.S_ij, result.n_species, result.n_species), meter);
}

py::array_t<double> bind_result_A_i(const PercusYevickResult& result) {
    return to_numpy_1d(result.A_i);
}

py::object bind_result_B_i(const PercusYevickResult& result) {
    py::object meter = registry_unit("meter");
    return quantity(to_numpy_1d(result.B_i), meter);
}

py::object bind_result_D_ij(const PercusYevickResult& result) {
    py::object square_meter = registry_unit("meter**2");
    // D_ij differs from R_ij and S_ij only in its unit, square meters instead of meters.
    return quantity(to_numpy_2d(result.D_ij, result.n_species, result.n_species), square_meter);
}

py::array_t<double> bind_result_Cpy(const PercusYevickResult& result) {
    // Cpy and H run along the wavenumber grid, so their last axis is n_wavenumber; h and g use
    // n_r, the number of distances.
    return to_numpy_3d(result.Cpy, result.n_species, result.n_species, result.n_wavenumber);
}

py::array_t<double> bind_result_H(const PercusYevickResult& result) {
    return to_numpy_3d(result.H, result.n_species, result.n_species, result.n_wavenumber);
}

py::array_t<double> bind_result_h(const PercusYevickResult& result) {
    return to_numpy_3d(result.h, result.n_species, result.n_species, result.n_r);
}

py::array_t<double> bind_result_g(const PercusYevickResult& result) {
    return to_numpy_3d(result.g, result.n_species, result.n_species, result.n_r);
}

std::string bind_result_repr(const PercusYevickResult& result) {
    return "<PercusYevickResult species=" + std::to_string(result.n_species) +
           ", wavenumber_points=" + std::to_string(result.n_wavenumber) + ">";
}

}  // namespace

void register_percus_yevick_result(py::module_& module) {
    // No constructor: results come only from PercusYevickSolver.compute.
    ResultClass cls(module, "PercusYevickResult", py::dynamic_attr(), solver_docs::kResultClassDoc);
    // dynamic_attr on the class lets Python code attach further attributes to a result instance
    // beside these properties.
    cls.def_property_readonly("epsilons", units::method_getter(cls, &bind_result_epsilons));
    cls.def_property_readonly("radii", units::method_getter(cls, &bind_result_radii));
    cls.def_property_readonly("densities", units::method_getter(cls, &bind_result_densities));
    cls.def_property_readonly("wavenumber", units::method_getter(cls, &bind_result_wavenumber));
    cls.def_property_readonly("distances", units::method_getter(cls, &bind_result_distances));
    cls.def_property_readonly("R_ij", units::method_getter(cls, &bind_result_R_ij));
    cls.def_property_readonly("S_ij", units::method_getter(cls, &bind_result_S_ij));
    cls.def_property_readonly("A_i", units::method_getter(cls, &bind_result_A_i));
    cls.def_property_readonly("B_i", units::method_getter(cls, &bind_result_B_i));
    cls.def_property_readonly("D_ij", units::method_getter(cls, &bind_result_D_ij));
    cls.def_property_readonly("Cpy", units::method_getter(cls, &bind_result_Cpy));
    cls.def_property_readonly("H", units::method_getter(cls, &bind_result_H));
    cls.def_property_readonly("h", units::method_getter(cls, &bind_result_h));
    cls.def_property_readonly("g", units::method_getter(cls, &bind_result_g));
    // Reports only the two sizes, never array contents, so printing a large result stays short.
    cls.def("__repr__", &bind_result_repr);
}

}  // namespace tessaro::solver_bindings
