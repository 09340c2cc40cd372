"""Runs PercusYevickSolver entry points on described inputs (in the child
interpreter) and compares what happens with what should happen.

Each check_* function returns a list of problems, empty when the call raised
exactly the expected exception, or returned a result that meets the
identities every result must meet: shapes, units, inputs copied unchanged,
moments and contact distances in the same double arithmetic, g = 0 inside
contact and 1 + h outside, and, for physical mixtures on a reasonable grid,
finite correlation functions.
"""

import ctypes
import math
import warnings

import numpy as np

from domain_checks import (INT32, VECTOR_TEXT, Expected, cannot_observe, compare_failure,
                           construction_against_prediction,
                           expected_int, float_value, ieee_div, is_finite, outcome, python_outcome,
                           same_double)
from fuzz_objects import build
from Tessaro._unit_registry import get_ureg
from Tessaro.solver import PercusYevickResult, PercusYevickSolver

PI = 3.141592653589793
TWO_PI = 6.283185307179586
PI_OVER_SIX = 0.5235987755982988

ONE_DIMENSIONAL_TEXT = "Expected a one dimensional quantity array."
AUTO_TEXT = "wavenumber must be a quantity array or 'auto'."
SETTINGS_TEXT = ("radial_resolution and samples_per_oscillation are only available when "
                 "wavenumber='auto'.")
SINGULAR_TEXT = "Singular matrix in LU solve."
EMPTY_AUTO_GRID_TEXT = ("automatic wavenumber grid has no interval: the radial resolution is too "
                        "large for the largest distance.")

# The child's memory cap lets no grid this long be computed; shorter automatic
# grids are computed for real only up to LARGEST_COMPUTED_GRID points.
SURELY_TOO_LARGE_GRID = 2**29
LARGEST_COMPUTED_GRID = 50_000

_libm = ctypes.CDLL("libm.so.6")
_libm.pow.restype = ctypes.c_double
_libm.pow.argtypes = (ctypes.c_double, ctypes.c_double)


def _pow(x, p):
    """The math library's pow, the one the core calls."""
    return _libm.pow(x, p)


def _vector(quantity, unit_text):
    magnitude = python_outcome(lambda: quantity.to(unit_text).magnitude)
    array = python_outcome(lambda: np.asarray(magnitude, np.float64))
    if not isinstance(array, np.ndarray) or array.ndim != 1:
        raise Expected("ValueError", ONE_DIMENSIONAL_TEXT)
    return [float(v) for v in array]


class Settings:
    """What a constructed solver holds, as the model sees it."""

    def __init__(self, densities, radii, wavenumber, radial_resolution, samples):
        self.densities, self.radii = densities, radii
        self.wavenumber = wavenumber  # None for the automatic grid
        self.radial_resolution, self.samples = radial_resolution, samples


def _validate_common(densities, radii):
    if not densities:
        raise Expected("ValueError", "densities must not be empty.")
    if len(radii) != len(densities):
        raise Expected("ValueError", "densities and radii must have the same length.")


def _validate_radii_densities(densities, radii, density_text):
    for radius in radii:
        if not is_finite(radius) or not radius > 0.0:
            raise Expected("ValueError", "radii must be positive and finite.")
    for density in densities:
        if not is_finite(density) or not density >= 0.0:
            raise Expected("ValueError", density_text)


def validate_explicit(densities, radii, wavenumber):
    _validate_common(densities, radii)
    if not wavenumber:
        raise Expected("ValueError", "wavenumber must not be empty.")
    _validate_radii_densities(densities, radii, "densities must be non negative and finite.")
    for k in wavenumber:
        if not is_finite(k) or not k >= 0.0:
            raise Expected("ValueError", "wavenumber must be non-negative and finite.")
    for before, after in zip(wavenumber, wavenumber[1:]):
        if not after > before:
            raise Expected("ValueError", "wavenumber must be strictly increasing.")


def expected_solver(densities, radii, wavenumber, radial_resolution, samples):
    """Settings of the solver these objects construct, or raises Expected."""
    samples = expected_int(samples, *INT32)
    densities = _vector(densities, "1/meter**3")
    radii = _vector(radii, "meter")
    if isinstance(wavenumber, str):
        try:
            text = wavenumber.encode("utf-8")
        except UnicodeEncodeError:  # a lone surrogate: the binding library cannot cast it
            raise Expected("RuntimeError") from None
        if text != b"auto":
            raise Expected("ValueError", AUTO_TEXT)
        resolution = 0.0
        if radial_resolution is not None:
            resolution = float_value(python_outcome(
                lambda: radial_resolution.to("meter").magnitude))
        _validate_common(densities, radii)
        if not resolution >= 0.0:
            raise Expected("ValueError", "radial_resolution must be positive.")
        if samples < 8:
            raise Expected("ValueError", "samples_per_oscillation must be at least 8.")
        _validate_radii_densities(densities, radii, "densities must be non-negative and finite.")
        return Settings(densities, radii, None, resolution, samples)
    if radial_resolution is not None or samples != 12:
        raise Expected("ValueError", SETTINGS_TEXT)
    grid = _vector(wavenumber, "1/meter")
    validate_explicit(densities, radii, grid)
    return Settings(densities, radii, grid, 0.0, 12)


def automatic_grid(settings, distances):
    """The grid an automatic solver derives for valid distances, or raises Expected."""
    r_max = distances[0]
    for r in distances:
        if r > r_max:
            r_max = r
    if not r_max > 0.0:
        raise Expected("ValueError",
                       "automatic wavenumber selection requires at least one positive distance.")
    r_min = settings.radii[0]
    for radius in settings.radii:
        if radius < r_min:
            r_min = radius
    resolution = settings.radial_resolution if settings.radial_resolution > 0.0 else r_min / 20.0
    k_max = ieee_div(PI, resolution)
    delta_k = ieee_div(TWO_PI, float(settings.samples) * r_max)
    x = ieee_div(k_max, delta_k)
    if not x < 2.0**60:
        raise Expected("ValueError", VECTOR_TEXT)
    if not x > 0.0:
        raise Expected("ValueError", EMPTY_AUTO_GRID_TEXT)
    intervals = math.ceil(x)
    if intervals + 1 >= SURELY_TOO_LARGE_GRID:
        raise Expected("MemoryError")
    if intervals + 1 > LARGEST_COMPUTED_GRID:
        return None  # computable, but too slow for a fuzz example
    return [ieee_div(float(i) * k_max, float(intervals)) for i in range(intervals + 1)]


def e3_of(densities, radii):
    total = 0.0
    for density, radius in zip(densities, radii):
        total = total + density * _pow(radius + radius, 3.0)
    return total * PI_OVER_SIX


def expected_coarse_warning(grid, distances):
    """Whether compute warns about a coarse explicit grid (before validating distances)."""
    if len(grid) < 2 or not distances:
        return False
    r_max = distances[0]
    for r in distances:
        if r > r_max:
            r_max = r
    if r_max <= 0.0:
        return False
    widest = 0.0
    for before, after in zip(grid, grid[1:]):
        if after - before > widest:
            widest = after - before
    q = ieee_div(TWO_PI, widest * r_max)
    return not q >= 8.0


def expected_compute(settings, distances_object):
    """(failure or None, warns, distances, grid) of compute on these distances.

    grid is None for an automatic grid that computes but is too long to wait
    for here, and when the call fails."""
    try:
        distances = _vector(distances_object, "meter")
    except Expected as failure:
        return failure, False, None, None
    warns = settings.wavenumber is not None and expected_coarse_warning(settings.wavenumber, distances)
    try:
        return None, warns, distances, _expected_grid(settings, distances)
    except Expected as failure:
        return failure, warns, distances, None


def _expected_grid(settings, distances):
    if not distances:
        raise Expected("ValueError", "distances must not be empty.")
    for r in distances:
        if not is_finite(r) or not r >= 0.0:
            raise Expected("ValueError", "distances must be non negative and finite.")
    grid = settings.wavenumber
    if grid is None:
        grid = automatic_grid(settings, distances)
        if grid is None:
            return None
        validate_explicit(settings.densities, settings.radii, grid)
    denominator = 1.0 - e3_of(settings.densities, settings.radii)
    if not is_finite(denominator) or denominator == 0.0:
        raise Expected("ValueError", "Invalid (1 - e3) denominator.")
    if len(grid) < 2:
        raise Expected("ValueError",
                       "wavenumber must have at least two points for trapezoid integration.")
    for rho_i in settings.densities:
        for rho_j in settings.densities:
            if rho_i > 0.0 and rho_j > 0.0 and not math.sqrt(rho_i * rho_j) > 0.0:
                raise Expected("ValueError", "densities must be positive for h(r) conversion.")
    return grid


# Failures that come after the matrix solve, which a singular I - C(k) pre-empts.
_AFTER_SOLVE = ("wavenumber must have at least two points for trapezoid integration.",
                "densities must be positive for h(r) conversion.")


def _solver_objects(densities, radii, wavenumber, radial_resolution, samples):
    return (build(densities), build(radii), build(wavenumber), build(radial_resolution),
            build(samples))


def check_construction(densities, radii, wavenumber, radial_resolution, samples):
    objects = _solver_objects(densities, radii, wavenumber, radial_resolution, samples)
    problems, solver, expected = construction_against_prediction(
        "PercusYevickSolver()", lambda: expected_solver(*objects),
        lambda: PercusYevickSolver(*objects))
    if solver is None:
        return problems
    text = repr(solver)
    wanted = "<PercusYevickSolver wavenumber='auto'>" if expected.wavenumber is None else (
        "<PercusYevickSolver>")
    return [] if text == wanted else [f"repr {text!r} != {wanted!r}"]


def check_compute(solver_description, distances_description, physical=False):
    """compute on a solver that constructs, then every property of its result.

    Returns None when the automatic grid would be too long to compute here."""
    objects = _solver_objects(*solver_description)
    settings = expected_solver(*objects)
    solver = PercusYevickSolver(*objects)
    distances_object = build(distances_description)
    expected, warns, distances, grid = expected_compute(settings, distances_object)
    if expected is None and grid is None:
        return None
    if cannot_observe(expected):
        return None
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        actual = outcome(lambda: solver.compute(distances_object))
    problems = []
    coarse = [w for w in caught if issubclass(w.category, RuntimeWarning)
              and str(w.message).startswith("The wavenumber grid is likely too coarse")]
    if len(coarse) != int(warns):
        problems.append(f"{len(coarse)} coarse-grid warnings, expected {int(warns)}")
    singular = actual[0] == "raise" and actual[1:] == ("ValueError", SINGULAR_TEXT)
    if singular and not physical and (expected is None or expected.message in _AFTER_SOLVE):
        return problems  # I - C(k) can be singular for unphysical mixtures
    if expected is not None:
        return problems + compare_failure("compute", actual, expected)
    if actual[0] != "ok":
        return problems + [f"compute raised {actual[1]} {actual[2]!r}"]
    return problems + result_problems(actual[1], settings, distances, grid, physical)


def result_problems(result, settings, distances, grid, physical):
    ureg = get_ureg()
    n, n_r = len(settings.radii), len(distances)
    n_k = len(result.wavenumber.magnitude)
    problems = []

    def require(condition, text):
        if not condition:
            problems.append(text)

    shapes = {"epsilons": (4,), "radii": (n,), "densities": (n,), "wavenumber": (n_k,),
              "distances": (n_r,), "R_ij": (n, n), "S_ij": (n, n), "A_i": (n,), "B_i": (n,),
              "D_ij": (n, n), "Cpy": (n, n, n_k), "H": (n, n, n_k), "h": (n, n, n_r),
              "g": (n, n, n_r)}
    units = {"radii": ureg.meter, "densities": 1 / ureg.meter**3, "wavenumber": 1 / ureg.meter,
             "distances": ureg.meter, "R_ij": ureg.meter, "S_ij": ureg.meter, "B_i": ureg.meter,
             "D_ij": ureg.meter**2}
    values = {}
    for name, shape in shapes.items():
        value = getattr(result, name)
        array = value.magnitude if name in units else value
        if name in units:
            require(value.units == units[name], f"{name} has unit {value.units}")
        require(isinstance(array, np.ndarray) and array.dtype == np.float64 and array.shape == shape,
                f"{name} is {type(array).__name__} {getattr(array, 'shape', None)}, expected {shape}")
        values[name] = array
    if problems:
        return problems
    require(repr(result) == f"<PercusYevickResult species={n}, wavenumber_points={n_k}>",
            f"repr {result!r}")
    require(values["radii"].tolist() == settings.radii, "radii are not the solver's")
    require(values["densities"].tolist() == settings.densities, "densities are not the solver's")
    require(all(same_double(a, b) for a, b in zip(values["distances"], distances)),
            "distances are not the ones passed")
    if grid is not None:
        require(values["wavenumber"].tolist() == grid, "wavenumber is not the expected grid")
    require(same_double(values["epsilons"][3], e3_of(settings.densities, settings.radii)),
            f"e3 {values['epsilons'][3]!r} != {e3_of(settings.densities, settings.radii)!r}")
    for i, r_i in enumerate(settings.radii):
        for j, r_j in enumerate(settings.radii):
            require(values["R_ij"][i, j] == r_i + r_j and values["S_ij"][i, j] == r_j - r_i,
                    f"R_ij or S_ij wrong at ({i}, {j})")
            for m, r in enumerate(distances):
                g, h = values["g"][i, j, m], values["h"][i, j, m]
                wanted = 0.0 if r_i + r_j > r else h + 1.0
                require(same_double(g, wanted) or (math.isnan(g) and math.isnan(wanted)),
                        f"g[{i}, {j}, {m}] = {g!r}, expected {wanted!r}")
            if settings.densities[i] == 0.0 or settings.densities[j] == 0.0:
                require(not values["h"][i, j].any(), f"h of pair ({i}, {j}) with no density is not 0")
    if physical:
        for name in ("epsilons", "A_i", "Cpy", "H", "h", "g"):
            require(np.isfinite(values[name]).all(), f"{name} is not finite for a physical mixture")
    return problems


def check_result_class():
    """PercusYevickResult has no constructor of its own."""
    happened = outcome(PercusYevickResult)
    if happened[0] == "raise" and happened[1] == "TypeError" and happened[2].endswith(
            "PercusYevickResult: No constructor defined!"):
        return []
    return [f"PercusYevickResult() gave {happened!r}"]
