/*
 * Derives the domain's volumes: the cube, each bin's sphere, the total particle volume set by the
 * volume fraction, and the number-weighted mean particle volume.
 */
#include "domain/core/py_domain.hpp"

double PYDomain::volume() const {
    return (size * size) * size;
}

std::vector<double> PYDomain::particle_volumes() const {
    std::vector<double> volumes;
    volumes.reserve(radii.size());
    for (double radius : radii) {
        volumes.push_back(((radius * kSphereVolumeFactor) * radius) * radius);
    }
    return volumes;
}

double PYDomain::total_particle_volume() const {
    return ((size * size) * size) * volume_fraction;
}

double PYDomain::mean_particle_volume_number_weighted() const {
    const std::vector<double> volumes = particle_volumes();
    double mean = 0.0;
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        // number_fractions already sums to one, so no division is needed; fractions {0.25, 0.75}
        // with volumes {1, 3} give 2.5.
        mean = mean + number_fractions[i] * volumes[i];
    }
    return mean;
}
