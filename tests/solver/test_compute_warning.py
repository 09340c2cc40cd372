"""The coarse-grid RuntimeWarning of compute: when, where it points, and as an error."""

import inspect
import warnings

import numpy as np
import pytest

from Tessaro._unit_registry import get_ureg
from Tessaro.solver import PercusYevickSolver

ureg = get_ureg()

DENSITIES = np.array([1.0e15]) / ureg.meter**3
RADII = np.array([1.0e-7]) * ureg.meter
# Steps of 1e6 1/m against distances up to 2e-6 m: 2 pi / (1e6 * 2e-6) = pi samples
# per kernel oscillation, well below the eight that the warning asks for.
COARSE_GRID = np.array([0.0, 1.0e6, 2.0e6]) / ureg.meter
FAR = np.array([1.0e-6, 2.0e-6]) * ureg.meter
COARSE_TEXT = (
    "The wavenumber grid is likely too coarse for distances up to 2e-06 m: it provides 3.14159 "
    "samples per sinc-kernel oscillation (recommended: at least 8). Increase the number of "
    "wavenumber points or reduce the maximum wavenumber."
)


def compute_for_caller(solver, distances):
    # Stands for a user's helper: the warning should point at *its* caller.
    return solver.compute(distances)


def test_one_warning_per_call_attributed_to_the_callers_caller():
    solver = PercusYevickSolver(DENSITIES, RADII, COARSE_GRID)
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        first_line = inspect.currentframe().f_lineno + 1
        result = compute_for_caller(solver, FAR)
        compute_for_caller(solver, FAR)
    assert [w.category for w in caught] == [RuntimeWarning, RuntimeWarning]
    assert str(caught[0].message) == COARSE_TEXT
    assert (caught[0].filename, caught[0].lineno) == (__file__, first_line)
    assert caught[1].lineno == first_line + 1
    assert result.g.shape == (1, 1, 2)


def test_warning_as_error_stops_compute_before_the_distances_are_validated():
    solver = PercusYevickSolver(DENSITIES, RADII, COARSE_GRID)
    # A negative distance would make the calculation fail; the RuntimeWarning comes first.
    bad_distances = np.array([1.0e-6, -1.0]) * ureg.meter
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(RuntimeWarning, match="too coarse"):
            solver.compute(bad_distances)
    with pytest.warns(RuntimeWarning):
        with pytest.raises(ValueError, match=r"^distances must be non negative and finite\.$"):
            solver.compute(bad_distances)


@pytest.mark.parametrize(
    "wavenumber, distances",
    [
        ("auto", FAR),
        (COARSE_GRID, np.array([1.0e-9]) * ureg.meter),
        (COARSE_GRID[:1], FAR),
    ],
    ids=["automatic grid", "fine enough for short distances", "one-point grid"],
)
def test_no_warning(wavenumber, distances):
    solver = PercusYevickSolver(DENSITIES, RADII, wavenumber)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        try:
            solver.compute(distances)
        except ValueError as error:
            # The one-point grid cannot be integrated; it just must not warn first.
            assert str(error) == "wavenumber must have at least two points for trapezoid integration."


def test_distances_are_converted_before_any_warning():
    solver = PercusYevickSolver(DENSITIES, RADII, COARSE_GRID)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(ValueError, match=r"^Expected a one dimensional quantity array\.$"):
            solver.compute(2.0e-6 * ureg.meter)
        with pytest.raises(AttributeError):
            solver.compute(FAR.magnitude)
