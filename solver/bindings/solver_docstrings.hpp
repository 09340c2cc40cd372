/*
 * Holds the docstrings of the solver module, its solver class, constructor and compute method, and
 * the result class as compile-time string constants that the bindings attach. The raw string
 * literals keep the numpydoc section layout, leading newline included, exactly as Python's help
 * shows it.
 */
#pragma once

// The Python-visible docstrings of module `solver`, exactly as users read them.

namespace tessaro::solver_docs {

// Set as the module's __doc__ by init_solver_module before any class is registered.
inline constexpr const char* kSolverModuleDoc = "Percus Yevick mixture solver (C++ core, Pint handled in wrapper).";

inline constexpr const char* kSolverInitDoc = "Create a Percus-Yevick solver.";

// The defaults described here, wavenumber "auto" and samples_per_oscillation 12, must match the
// defaults given to py::init in register_percus_yevick_solver; a change to either needs the same
// change in both places. The lower bound of 8 and the eight-sample warning threshold are only
// described by this text, not enforced by it.
inline constexpr const char* kSolverClassDoc = R"doc(
Solve the multicomponent Percus-Yevick hard-sphere model.

Parameters
----------
densities : pint.Quantity, shape (n_species,)
    Species number densities, convertible to inverse cubic meters.
radii : pint.Quantity, shape (n_species,)
    Species radii, convertible to meters.
wavenumber : pint.Quantity or "auto", default="auto"
    Strictly increasing wavenumber grid, convertible to inverse meters. ``"auto"``
    derives a grid when :meth:`compute` receives the requested distances.
radial_resolution : pint.Quantity or None, optional
    Smallest real-space feature to resolve when ``wavenumber="auto"``. By
    default this is one twentieth of the smallest particle radius.
samples_per_oscillation : int, default=12
    Reciprocal-space samples per sinc-kernel oscillation at the largest
    requested distance when ``wavenumber="auto"``. Must be at least 8.

Notes
-----
The inverse radial transform must resolve the sinc kernel at the largest
requested distance. :meth:`compute` emits a ``RuntimeWarning`` when this grid
has fewer than eight samples per kernel oscillation. Use
``Tessaro.analytical.make_wavenumber_grid`` to construct a balanced grid.
)doc";

// Attached to compute, which converts distances to meters and may emit the coarse-grid
// RuntimeWarning before calculating.
inline constexpr const char* kComputeDoc = R"doc(
Compute the correlation functions on a real-space distance grid.

Parameters
----------
distances : pint.Quantity, shape (n_r,)
    Radial positions, convertible to meters.

Returns
-------
PercusYevickResult
    Computed structural and correlation functions.
)doc";

// Documents a subset of the read-only properties that register_percus_yevick_result defines; the
// units stated here match the units each getter attaches.
inline constexpr const char* kResultClassDoc = R"doc(
Result of a multicomponent Percus-Yevick calculation.

Attributes
----------
radii : pint.Quantity, shape (n_species,)
    Particle radii in meters.
densities : pint.Quantity, shape (n_species,)
    Number densities in inverse cubic meters.
wavenumber : pint.Quantity, shape (n_wavenumber,)
    Wavenumber grid in inverse meters used for the inverse transform.
g, h, H : numpy.ndarray
    Real-space and reciprocal-space correlation functions.
)doc";

}  // namespace tessaro::solver_docs
