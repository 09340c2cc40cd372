#include "domain/core/py_domain.hpp"

std::vector<double> PYDomain::particle_densities_per_radius() const {
    const std::vector<std::int64_t> counts = number_of_particles_per_radius();
    std::vector<double> densities(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        densities[i] = static_cast<double>(counts[i]) / ((size * size) * size);
    }
    return densities;
}

double PYDomain::particle_density_total() const {
    // The total count itself, not the sum of the per-bin counts: the two part
    // only when the apportionment cannot remove all excess units.
    return static_cast<double>(number_of_particles_total()) / ((size * size) * size);
}

std::vector<double> PYDomain::volume_fraction_per_radius() const {
    const std::vector<std::int64_t> counts = number_of_particles_per_radius();
    const std::vector<double> volumes = particle_volumes();
    std::vector<double> fractions(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        fractions[i] = (static_cast<double>(counts[i]) * volumes[i]) / ((size * size) * size);
    }
    return fractions;
}
