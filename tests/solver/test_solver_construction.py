"""PercusYevickSolver(...): argument conversion, the "auto" rules, and which error wins."""

import numpy as np
import pint
import pytest

from Tessaro._unit_registry import get_ureg
from Tessaro.solver import PercusYevickSolver

ureg = get_ureg()

DENSITIES = np.array([1.0e24, 2.0e24]) / ureg.meter**3
RADII = np.array([1.0e-9, 2.0e-9]) * ureg.meter
GRID = np.linspace(0.0, 1.0e10, 50) / ureg.meter
NOT_ONE_DIMENSIONAL = "Expected a one dimensional quantity array."
EXPLICIT_ONLY = "radial_resolution and samples_per_oscillation are only available when wavenumber='auto'."
NOT_AUTO = "wavenumber must be a quantity array or 'auto'."


class AutoText(str):
    pass


AUTOMATIC = "<PercusYevickSolver wavenumber='auto'>"
EXPLICIT = "<PercusYevickSolver>"

# (id, arguments after densities and radii, expected repr or (exception, message or None))
CASES = [
    ("defaults", {}, AUTOMATIC),
    ("auto spelled out", {"wavenumber": "auto"}, AUTOMATIC),
    ("str subclass auto", {"wavenumber": AutoText("auto")}, AUTOMATIC),
    ("nanometre resolution", {"radial_resolution": 0.1 * ureg.nanometer}, AUTOMATIC),
    ("zero resolution means not given", {"radial_resolution": 0.0 * ureg.meter}, AUTOMATIC),
    ("explicit grid", {"wavenumber": GRID}, EXPLICIT),
    ("explicit grid, 12 written out", {"wavenumber": GRID, "samples_per_oscillation": 12}, EXPLICIT),
    ("AUTO", {"wavenumber": "AUTO"}, (ValueError, NOT_AUTO)),
    ("blank before auto", {"wavenumber": " auto"}, (ValueError, NOT_AUTO)),
    ("auto and NUL", {"wavenumber": "auto\0"}, (ValueError, NOT_AUTO)),
    ("empty text", {"wavenumber": ""}, (ValueError, NOT_AUTO)),
    ("lone surrogate", {"wavenumber": "\ud800"}, (RuntimeError, None)),
    ("float samples", {"samples_per_oscillation": 12.0}, (TypeError, None)),
    ("numpy float samples", {"samples_per_oscillation": np.float64(12)}, (TypeError, None)),
    ("samples beyond int32", {"samples_per_oscillation": 2**31}, (TypeError, None)),
    ("samples None", {"samples_per_oscillation": None}, (TypeError, None)),
    ("True is one sample", {"samples_per_oscillation": True},
     (ValueError, "samples_per_oscillation must be at least 8.")),
    ("bare float resolution", {"radial_resolution": 1.0e-10}, (AttributeError, None)),
    ("negative resolution", {"radial_resolution": -1.0 * ureg.nanometer},
     (ValueError, "radial_resolution must be positive.")),
    ("resolution of the wrong dimension", {"radial_resolution": 1.0 * ureg.second},
     (pint.DimensionalityError, None)),
    ("None grid", {"wavenumber": None}, (AttributeError, None)),
    ("None grid with resolution", {"wavenumber": None, "radial_resolution": 1.0 * ureg.nanometer},
     (ValueError, EXPLICIT_ONLY)),
    ("explicit grid and 0 m resolution", {"wavenumber": GRID, "radial_resolution": 0.0 * ureg.meter},
     (ValueError, EXPLICIT_ONLY)),
    ("explicit grid and 13 samples", {"wavenumber": GRID, "samples_per_oscillation": 13},
     (ValueError, EXPLICIT_ONLY)),
    ("explicit grid and True samples", {"wavenumber": GRID, "samples_per_oscillation": True},
     (ValueError, EXPLICIT_ONLY)),
    ("unitless list grid and resolution", {"wavenumber": [0.0, 1.0], "radial_resolution": 1 * ureg.nm},
     (ValueError, EXPLICIT_ONLY)),
    ("unitless grid", {"wavenumber": [0.0, 1.0]}, (AttributeError, None)),
    ("grid in meters", {"wavenumber": np.array([0.0, 1.0]) * ureg.meter}, (pint.DimensionalityError, None)),
    ("2-D grid", {"wavenumber": np.ones((2, 2)) / ureg.meter}, (ValueError, NOT_ONE_DIMENSIONAL)),
    ("descending grid", {"wavenumber": np.array([2.0, 1.0]) / ureg.meter},
     (ValueError, "wavenumber must be strictly increasing.")),
    ("unknown keyword", {"grid": GRID}, (TypeError, None)),
]


@pytest.mark.parametrize("arguments, expected", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_construction(arguments, expected):
    if isinstance(expected, str):
        assert repr(PercusYevickSolver(DENSITIES, RADII, **arguments)) == expected
        return
    error, message = expected
    with pytest.raises(error) as caught:
        PercusYevickSolver(DENSITIES, RADII, **arguments)
    if message is not None:
        assert str(caught.value) == message


# Errors in more than one argument: the first conversion step that fails wins.
FIRST_FAILURE_CASES = [
    ("integer conversion before everything", (None, None, "nonsense", None, 12.0), TypeError, None),
    ("densities before radii", (DENSITIES.magnitude, 5.0 * ureg.meter, "AUTO"), AttributeError, None),
    ("scalar densities", (1.0e24 / ureg.meter**3, RADII), ValueError, NOT_ONE_DIMENSIONAL),
    ("2-D radii", (DENSITIES, np.ones((2, 1)) * ureg.meter), ValueError, NOT_ONE_DIMENSIONAL),
    ("radii in seconds", (DENSITIES, RADII.magnitude * ureg.second), pint.DimensionalityError, None),
    ("radii before the word auto", (DENSITIES, RADII.magnitude, "AUTO"), AttributeError, None),
    ("conversion before validation", (-DENSITIES, RADII, "AUTO"), ValueError, NOT_AUTO),
    ("settings before radii", (DENSITIES, -RADII, "auto", None, 7),
     ValueError, "samples_per_oscillation must be at least 8."),
    ("explicit: lengths before radii", (DENSITIES, RADII[:1] * -1, GRID),
     ValueError, "densities and radii must have the same length."),
    ("empty densities", (np.array([]) / ureg.meter**3, RADII), ValueError, "densities must not be empty."),
    ("missing radii", (DENSITIES,), TypeError, None),
    ("too many arguments", (DENSITIES, RADII, "auto", None, 12, 0), TypeError, None),
]


@pytest.mark.parametrize(
    "arguments, error, message", [c[1:] for c in FIRST_FAILURE_CASES], ids=[c[0] for c in FIRST_FAILURE_CASES]
)
def test_first_failure_wins(arguments, error, message):
    with pytest.raises(error) as caught:
        PercusYevickSolver(*arguments)
    if message is not None:
        assert str(caught.value) == message


def test_density_wording_follows_the_grid_kind():
    negative = np.array([-1.0, 1.0]) / ureg.meter**3
    with pytest.raises(ValueError, match=r"^densities must be non-negative and finite\.$"):
        PercusYevickSolver(negative, RADII)
    with pytest.raises(ValueError, match=r"^densities must be non negative and finite\.$"):
        PercusYevickSolver(negative, RADII, GRID)


def test_keyword_and_positional_forms_agree():
    distances = np.array([3.0, 4.0]) * ureg.nanometer
    by_position = PercusYevickSolver(DENSITIES, RADII, "auto", 0.2 * ureg.nanometer, 9).compute(distances)
    by_keyword = PercusYevickSolver(
        samples_per_oscillation=9, radial_resolution=0.2 * ureg.nanometer, radii=RADII, densities=DENSITIES
    ).compute(distances)
    assert np.array_equal(by_position.g, by_keyword.g)
    assert np.array_equal(by_position.wavenumber.magnitude, by_keyword.wavenumber.magnitude)


@pytest.mark.parametrize(
    "magnitudes",
    [
        [1.0e18, 2.0e18],
        np.array([10**18, 2 * 10**18], dtype=np.int64),
        np.array([1.0e18, 0.0, 2.0e18, 0.0])[::2],
    ],
    ids=["list", "int64", "strided view"],
)
def test_any_array_like_magnitude_reads_like_contiguous_float64(magnitudes):
    result = PercusYevickSolver(ureg.Quantity(magnitudes, "1/meter**3"), RADII).compute(5.0 * RADII)
    assert np.array_equal(result.densities.magnitude, np.array([1.0e18, 2.0e18]))


def test_units_are_converted_to_si():
    densities = np.array([1.0, 2.0]) / ureg.nanometer**3
    radii = np.array([1.0, 2.0]) * ureg.nanometer
    grid = np.array([0.0, 0.5, 1.0]) / ureg.nanometer
    result = PercusYevickSolver(densities, radii, grid).compute(np.array([1.0]) * ureg.nanometer)
    assert np.allclose(result.densities.magnitude, [1.0e27, 2.0e27], rtol=1e-15)
    assert np.allclose(result.radii.magnitude, [1.0e-9, 2.0e-9], rtol=1e-15)
    assert np.allclose(result.wavenumber.magnitude, [0.0, 5.0e8, 1.0e9], rtol=1e-15)
    assert np.allclose(result.distances.magnitude, [1.0e-9], rtol=1e-15)


@pytest.mark.parametrize(
    "settings, distances_in_m, points",
    [
        ({}, [0.0, 5.0e-9, 1.0e-8], 1202),
        ({"samples_per_oscillation": 20}, [1.0e-8], 2001),
        ({"samples_per_oscillation": np.int64(20)}, [1.0e-8], 2001),
        ({"samples_per_oscillation": 8, "radial_resolution": 0.1 * ureg.nanometer}, [1.0e-8], 401),
        ({"samples_per_oscillation": 8, "radial_resolution": 1.0e-4 * ureg.micrometer}, [1.0e-8], 401),
    ],
    ids=["defaults", "20 samples", "numpy int samples", "resolution in nm", "resolution in um"],
)
def test_automatic_grid_settings_reach_the_core(settings, distances_in_m, points):
    # One species of radius 1 nm. The grid runs to pi / dr (dr defaults to R / 20) in
    # steps that give samples_per_oscillation samples per 2 pi / r_max: N = ceil(x) + 1 points.
    solver = PercusYevickSolver(np.array([1.0e24]) / ureg.meter**3, np.array([1.0e-9]) * ureg.meter, **settings)
    result = solver.compute(np.array(distances_in_m) * ureg.meter)
    assert len(result.wavenumber) == points
    assert repr(result) == f"<PercusYevickResult species=1, wavenumber_points={points}>"


def test_solver_has_no_attribute_dictionary_but_subclasses_do():
    solver = PercusYevickSolver(DENSITIES, RADII)
    with pytest.raises(AttributeError):
        solver.note = "x"

    class Tagged(PercusYevickSolver):
        pass

    tagged = Tagged(DENSITIES, RADII, GRID)
    tagged.note = "x"
    assert tagged.note == "x"
    assert repr(tagged) == EXPLICIT
