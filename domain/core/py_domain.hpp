#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A cube of side `size` holding spheres sorted into bins. Every value is in SI
// base units; the object never changes after construction and caches nothing.
class PYDomain {
public:
    enum class RoundingMode : std::int32_t { floor = 0, round = 1 };

    double size;
    std::vector<double> radii;
    double volume_fraction;
    std::vector<double> number_fractions;
    RoundingMode rounding_mode;

    PYDomain(double size, std::vector<double> radii, double volume_fraction,
             std::vector<double> number_fractions, RoundingMode rounding_mode);

    // Volumes (m^3).
    double volume() const;
    std::vector<double> particle_volumes() const;
    double total_particle_volume() const;
    double mean_particle_volume_number_weighted() const;

    // Integer counts and what derives from them.
    std::int64_t number_of_particles_total() const;
    std::vector<std::int64_t> number_of_particles_per_radius() const;
    std::vector<double> particle_densities_per_radius() const;
    double particle_density_total() const;
    std::vector<double> volume_fraction_per_radius() const;

    std::vector<std::int64_t> round_expected_counts(const std::vector<double>& expected) const;
    std::int64_t round_count(double x) const;

    // Radii drawn with probability equal to the number fractions.
    std::vector<double> sample_radii(std::int64_t number_of_samples, std::uint64_t seed) const;

    // The per-bin summary table, and the same text written to standard output.
    std::string bins_table(int precision) const;
    void print_bins(int precision) const;
};

// Validates the fractions against the expected length and divides them by their sum in place.
void normalize_number_fractions(std::vector<double>& number_fractions, std::size_t expected_size);

// The constant (4.0 / 3.0) * pi as doubles give it, one unit in the last place
// below the double nearest 4 pi / 3.
inline constexpr double kSphereVolumeFactor = 4.1887902047863905;
