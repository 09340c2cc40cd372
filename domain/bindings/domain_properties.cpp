/*
 * Registers the read-only properties of PercusYevickDomain. Each wrapper asks the PYDomain core
 * for a value in SI base units and turns vectors into one-dimensional NumPy arrays with
 * to_numpy_1d. Lengths, volumes and densities are wrapped in a unit taken from the registry, while
 * fractions and counts stay plain numbers or arrays. Every getter calls the core on each access.
 * All properties except volume_fraction go through units::method_getter.
 */
#include <pybind11/numpy.h>

#include "domain/bindings/domain_docstrings.hpp"
#include "domain/bindings/registration.hpp"
#include "units/result_rules.hpp"

namespace tessaro::domain_bindings {

namespace {

namespace docs = domain_docs;
using units::inverse_unit;
using units::quantity;
using units::registry_unit;
using units::to_numpy_1d;

// Scalar getters fetch the unit before computing, array getters compute and
// build the array first: this decides which error a caller sees when both the
// registry and the core fail.

py::object bind_size(const PYDomain& domain) {
    py::object unit = registry_unit("meter");
    return quantity(py::float_(domain.size), unit);
}

py::object bind_radii(const PYDomain& domain) {
    py::object values = to_numpy_1d(domain.radii);
    return quantity(values, registry_unit("meter"));
}

// Fractions are dimensionless, so the double array goes back with no registry lookup at all.
py::array_t<double> bind_number_fractions(const PYDomain& domain) {
    return to_numpy_1d(domain.number_fractions);
}

py::object bind_volume(const PYDomain& domain) {
    py::object unit = registry_unit("meter**3");
    return quantity(py::float_(domain.volume()), unit);
}

py::object bind_particle_volumes(const PYDomain& domain) {
    py::object values = to_numpy_1d(domain.particle_volumes());
    return quantity(values, registry_unit("meter**3"));
}

py::object bind_total_particle_volume(const PYDomain& domain) {
    py::object unit = registry_unit("meter**3");
    return quantity(py::float_(domain.total_particle_volume()), unit);
}

py::object bind_mean_particle_volume_number_weighted(const PYDomain& domain) {
    py::object unit = registry_unit("meter**3");
    return quantity(py::float_(domain.mean_particle_volume_number_weighted()), unit);
}

// The int64 array type fixes the dtype Python sees for per-bin counts.
py::array_t<std::int64_t> bind_number_of_particles_per_radius(const PYDomain& domain) {
    return to_numpy_1d(domain.number_of_particles_per_radius());
}

py::object bind_particle_densities_per_radius(const PYDomain& domain) {
    py::object values = to_numpy_1d(domain.particle_densities_per_radius());
    // The density unit is derived by inverting meter**3 instead of naming a unit string, and it is
    // built only after the values.
    py::object unit = inverse_unit(registry_unit("meter**3"));
    return quantity(values, unit);
}

py::object bind_particle_density_total(const PYDomain& domain) {
    py::object unit = inverse_unit(registry_unit("meter**3"));
    return quantity(py::float_(domain.particle_density_total()), unit);
}

py::array_t<double> bind_volume_fraction_per_radius(const PYDomain& domain) {
    return to_numpy_1d(domain.volume_fraction_per_radius());
}

}  // namespace

void add_domain_properties(DomainClass& cls) {
    cls.def_property_readonly("size", units::method_getter(cls, &bind_size), docs::kSizeDoc);
    cls.def_property_readonly("radii", units::method_getter(cls, &bind_radii), docs::kRadiiDoc);
    // def_readonly reads the public field directly, so Python gets a float it cannot assign, and
    // no method_getter is involved.
    cls.def_readonly("volume_fraction", &PYDomain::volume_fraction, docs::kVolumeFractionDoc);
    cls.def_property_readonly("number_fractions", units::method_getter(cls, &bind_number_fractions),
                              docs::kNumberFractionsDoc);
    cls.def_property_readonly("volume", units::method_getter(cls, &bind_volume), docs::kVolumeDoc);
    cls.def_property_readonly("particle_volumes", units::method_getter(cls, &bind_particle_volumes),
                              docs::kParticleVolumesDoc);
    cls.def_property_readonly("total_particle_volume", units::method_getter(cls, &bind_total_particle_volume),
                              docs::kTotalParticleVolumeDoc);
    cls.def_property_readonly("mean_particle_volume_number_weighted",
                              units::method_getter(cls, &bind_mean_particle_volume_number_weighted),
                              docs::kMeanParticleVolumeNumberWeightedDoc);
    // Bound to the core method without a wrapper, so the total goes through pybind11's default
    // integer conversion and carries no unit.
    cls.def_property_readonly("number_of_particles_total",
                              units::method_getter(cls, &PYDomain::number_of_particles_total),
                              docs::kNumberOfParticlesTotalDoc);
    cls.def_property_readonly("number_of_particles_per_radius",
                              units::method_getter(cls, &bind_number_of_particles_per_radius),
                              docs::kNumberOfParticlesPerRadiusDoc);
    cls.def_property_readonly("particle_densities_per_radius",
                              units::method_getter(cls, &bind_particle_densities_per_radius),
                              docs::kParticleDensitiesPerRadiusDoc);
    cls.def_property_readonly("particle_density_total", units::method_getter(cls, &bind_particle_density_total),
                              docs::kParticleDensityTotalDoc);
    cls.def_property_readonly("volume_fraction_per_radius",
                              units::method_getter(cls, &bind_volume_fraction_per_radius),
                              docs::kVolumeFractionPerRadiusDoc);
}

}  // namespace tessaro::domain_bindings
