/*
 * Holds the Python-visible docstrings of the domain module, its RoundingMode enum, and the
 * PercusYevickDomain class with its constructor, properties and methods. Each is an inline
 * constexpr pointer to a raw literal, so every including file shares one definition. The text,
 * including its leading newline and indentation, is kept exactly as written. The binding files
 * hand each constant to the registration call of the member it documents.
 */
#pragma once

// The Python-visible docstrings of module `domain`, exactly as users read them.

namespace tessaro::domain_docs {

// Documents sample_radii, whose binding turns a seed of None into one 32-bit value from
// /dev/urandom and any other seed into an unsigned 64-bit integer before any sampling. The sampled
// array is then wrapped in the registry's meter unit.
inline constexpr const char* kSampleRadiiDoc = R"doc(
                Sample particle radii according to number_fractions.

                Parameters
                ----------
                number_of_samples : int
                    Number of radii draws.
                seed : Optional[int]
                    RNG seed. If None, a non deterministic seed is used.

                Returns
                -------
                pint.Quantity[ndarray]
                    One dimensional Pint quantity array of sampled radii in meters.
            )doc";

// Documents print_bins, whose wrapper forwards precision (default 6) unchanged to
// PYDomain::print_bins and returns nothing to Python.
inline constexpr const char* kPrintBinsDoc = R"doc(
                Print a per bin table describing the polydisperse population.

                The table is printed in base units and includes:
                - radius (m)
                - per particle volume (m^3)
                - number fraction (dimensionless)
                - volume fraction (dimensionless)
                - particle count (integer)
                - number density (1/m^3)

                Parameters
                ----------
                precision : int, default=6
                    Significant digits used for numeric formatting.

                Returns
                -------
                None
            )doc";

// Documents bins_table, bound straight to PYDomain::bins_table with the same precision default as
// print_bins, so the table string comes from the core unchanged.
inline constexpr const char* kBinsTableDoc = R"doc(
                Return the per bin table as a string.

                Parameters
                ----------
                precision : int, default=6
                    Significant digits used for numeric formatting.

                Returns
                -------
                str
                    Formatted table in base units.
            )doc";

// Set as the module's __doc__ by init_domain_module, before the enum and the class are registered.
inline constexpr const char* kDomainModuleDoc = R"doc(
            Polydisperse cubic domain (analytical) with unit handling performed in the pybind11 wrapper.

            This module exposes a C++ implementation of a cubic simulation domain containing a
            polydisperse population of spherical particles. The numerical core operates in
            base SI units (meters), while the Python interface accepts and returns Pint quantities.

            Key conventions
            ---------------
            - All lengths are stored internally in meters.
            - Radii arrays are returned as Pint quantities in meters.
            - Volumes are returned as Pint quantities in meter**3.
            - Number densities are returned as Pint quantities in 1/meter**3.
            - Fractions (number fractions and volume fractions) are dimensionless NumPy arrays.

            The domain is specified by:
            - size: cubic side length
            - radii: per bin particle radii
            - volume_fraction: total occupied volume fraction
            - number_fractions: per bin number fractions (normalized to sum to 1)

            The class provides deterministic conversion from fractional counts to integer
            particle counts using the configured rounding mode.
        )doc";

// Documents the RoundingMode enum. Its two members, floor and round, stay inside the enum and are
// not exported to the module, and floor is the constructor's default.
inline constexpr const char* kRoundingModeDoc = R"doc(
                Rounding mode used when converting expected (non integer) particle counts to integers.

                ``floor`` always rounds down. ``round`` rounds to the nearest
                integer. The selected mode affects particle counts and densities
                derived from the supplied number fractions.
            )doc";

// Passed to the class registration together with py::dynamic_attr, so instances also accept
// attributes set from Python.
inline constexpr const char* kDomainClassDoc = R"doc(
            Cubic simulation domain containing a polydisperse population of spherical particles.

            The numerical core stores all lengths in meters and all fractions as dimensionless
            floating point values. The wrapper converts Pint quantities to meters on input and
            reconstructs Pint quantities on output.

            Parameters
            ----------
            size : pint.Quantity
                Side length of the cubic domain. Converted to meters internally.
            radii : pint.Quantity[ndarray]
                One dimensional array of particle radii defining the bins. Converted to meters internally.
            volume_fraction : float
                Total occupied volume fraction (dimensionless). Typical range is (0, 1].
            number_fractions : array_like of float
                Number fractions per bin. Must be non negative and sum to a positive value. The
                constructor normalizes them to sum to 1.
            rounding_mode : RoundingMode, default=floor
                Rounding mode used when converting expected counts to integers.

            Notes
            -----
            The model uses number fractions and a total volume fraction as its
            sole specification mechanism. Alternative specifications should use
            separate constructors. Returned arrays are NumPy arrays; quantities
            use SI units (meter, meter**3, 1/meter**3).
            )doc";

// Documents the constructor bound through bind_init, which converts size, radii, volume_fraction
// and number_fractions, in that order, before the PYDomain constructor sees any of them.
inline constexpr const char* kDomainInitDoc = R"doc(
                Create a polydisperse cubic domain.

                All unit conversion is performed by the wrapper:
                - `size` and `radii` must be Pint quantities convertible to meters.
                - `volume_fraction` and `number_fractions` are dimensionless.

                Returns
                -------
                PYDomain
                    A configured domain instance.
            )doc";

// Documents size, whose getter looks up the meter unit before reading the stored side length.
inline constexpr const char* kSizeDoc = R"doc(
                PYDomain side length.

                Returns
                -------
                pint.Quantity
                    The cubic side length as a Pint quantity in meters.
            )doc";

// Documents radii, whose getter builds the NumPy array from the stored vector first and only then
// attaches meter.
inline constexpr const char* kRadiiDoc = R"doc(
                Particle radii bins.

                Returns
                -------
                pint.Quantity[ndarray]
                    One dimensional Pint quantity array of radii in meters.
            )doc";

// Documents volume_fraction, exposed with def_readonly straight from the field, so Python receives
// a plain float with no unit.
inline constexpr const char* kVolumeFractionDoc = R"doc(
                Total occupied volume fraction.

                Returns
                -------
                float
                    Dimensionless occupied volume fraction used to infer total particle volume.
            )doc";

// Documents number_fractions, returned as a bare double array built from the stored vector, with
// no unit attached.
inline constexpr const char* kNumberFractionsDoc = R"doc(
                Per bin number fractions.

                Returns
                -------
                numpy.ndarray
                    One dimensional array of number fractions (dimensionless). Always normalized to sum to 1.
            )doc";

// Documents volume, computed by PYDomain::volume on each access and wrapped in meter**3, with the
// unit fetched first.
inline constexpr const char* kVolumeDoc = R"doc(
                PYDomain volume.

                Returns
                -------
                pint.Quantity
                    Total cubic volume in meter**3.
            )doc";

// Documents particle_volumes: the array from PYDomain::particle_volumes is built before meter**3
// is requested.
inline constexpr const char* kParticleVolumesDoc = R"doc(
                Per bin particle volumes.

                Returns
                -------
                pint.Quantity[ndarray]
                    One dimensional array of per particle volumes in meter**3 computed as (4/3)π r^3.
            )doc";

// Documents total_particle_volume, a scalar getter that fetches meter**3 before calling the core.
inline constexpr const char* kTotalParticleVolumeDoc = R"doc(
                Total occupied particle volume.

                Returns
                -------
                pint.Quantity
                    Total occupied volume in meter**3 computed as volume_fraction * volume.
            )doc";

// Documents mean_particle_volume_number_weighted, a scalar getter in meter**3 that fetches its
// unit before the core computes.
inline constexpr const char* kMeanParticleVolumeNumberWeightedDoc = R"doc(
                Number weighted mean particle volume.

                Returns
                -------
                pint.Quantity
                    Mean per particle volume in meter**3 computed using number_fractions as weights.
            )doc";

// Documents number_of_particles_total, bound straight to the core method through method_getter, so
// the count reaches Python without any unit or wrapper.
inline constexpr const char* kNumberOfParticlesTotalDoc = R"doc(
                Total inferred particle count.

                This is computed from:
                - total_particle_volume = volume_fraction * volume
                - mean_particle_volume_number_weighted
                and then rounded according to rounding_mode.

                Returns
                -------
                int
                    Total integer particle count.
            )doc";

// Documents number_of_particles_per_radius, returned as an int64 NumPy array without a unit.
inline constexpr const char* kNumberOfParticlesPerRadiusDoc = R"doc(
                Per bin integer particle counts.

                Returns
                -------
                numpy.ndarray
                    One dimensional integer array of particle counts per radius bin.
            )doc";

// Documents particle_densities_per_radius, whose unit is built as the inverse of the registered
// meter**3 unit after the array exists.
inline constexpr const char* kParticleDensitiesPerRadiusDoc = R"doc(
                Per bin number densities.

                Returns
                -------
                pint.Quantity[ndarray]
                    One dimensional array of number densities in 1/meter**3.
            )doc";

// Documents particle_density_total, the scalar counterpart, which builds the inverse unit before
// calling the core.
inline constexpr const char* kParticleDensityTotalDoc = R"doc(
                Total number density over all bins.

                Returns
                -------
                pint.Quantity
                    Total number density in 1/meter**3.
            )doc";

// Documents volume_fraction_per_radius, a dimensionless double array returned without a unit
// wrapper.
inline constexpr const char* kVolumeFractionPerRadiusDoc = R"doc(
                Per bin occupied volume fractions.

                Returns
                -------
                numpy.ndarray
                    One dimensional array of per bin volume fractions (dimensionless).
            )doc";

}  // namespace tessaro::domain_docs
