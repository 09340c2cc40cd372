"""PercusYevickResult as Python sees it: shapes, units, fresh arrays, attributes, lifetime."""

import gc

import numpy as np
import pytest

import Tessaro._unit_registry as unit_registry
from Tessaro.solver import PercusYevickResult, PercusYevickSolver

PLAIN = ["epsilons", "A_i", "Cpy", "H", "h", "g"]
QUANTITIES = ["radii", "densities", "wavenumber", "distances", "R_ij", "S_ij", "B_i", "D_ij"]


def shapes(n, n_k, n_r):
    return {
        "epsilons": (4,), "radii": (n,), "densities": (n,), "wavenumber": (n_k,), "distances": (n_r,),
        "R_ij": (n, n), "S_ij": (n, n), "A_i": (n,), "B_i": (n,), "D_ij": (n, n),
        "Cpy": (n, n, n_k), "H": (n, n, n_k), "h": (n, n, n_r), "g": (n, n, n_r),
    }


@pytest.fixture
def result(ureg, binary_mixture):
    densities, radii = binary_mixture
    grid = np.linspace(0.0, 1.0e10, 200) / ureg.meter
    return PercusYevickSolver(densities, radii, grid).compute(np.linspace(0.5, 8.0, 7) * ureg.nanometer)


@pytest.mark.parametrize("n", [1, 2])
def test_shapes_and_repr(ureg, n):
    densities = np.full(n, 1.0e24) / ureg.meter**3
    radii = np.arange(1.0, n + 1.0) * ureg.nanometer
    grid = np.linspace(0.0, 1.0e10, 100) / ureg.meter
    result = PercusYevickSolver(densities, radii, grid).compute(np.linspace(1.0, 5.0, 5) * ureg.nanometer)
    for name, shape in shapes(n, 100, 5).items():
        value = getattr(result, name)
        assert np.shape(value) == shape, name
    assert repr(result) == f"<PercusYevickResult species={n}, wavenumber_points=100>"


def test_units_come_from_the_package_registry(ureg, result):
    expected = {
        "radii": ureg.meter, "distances": ureg.meter, "R_ij": ureg.meter, "S_ij": ureg.meter,
        "B_i": ureg.meter, "D_ij": ureg.meter**2, "densities": 1 / ureg.meter**3, "wavenumber": 1 / ureg.meter,
    }
    for name, unit in expected.items():
        value = getattr(result, name)
        assert isinstance(value, ureg.Quantity), name
        assert value.units == unit, name
        assert value.magnitude.dtype == np.float64
    for name in PLAIN:
        value = getattr(result, name)
        assert type(value) is np.ndarray and value.dtype == np.float64, name


@pytest.mark.parametrize("name", PLAIN + QUANTITIES)
def test_every_read_is_a_new_owned_array(result, name):
    def read():
        value = getattr(result, name)
        return getattr(value, "magnitude", value)

    first, second = read(), read()
    assert first is not second and not np.shares_memory(first, second)
    assert first.flags.owndata and first.flags.writeable and first.flags.c_contiguous
    assert np.array_equal(first, second)
    kept = second.copy()
    first[...] = 7.0
    assert np.array_equal(read(), kept)


def test_layout_rows_and_columns(result):
    radius = result.radii.magnitude
    assert np.array_equal(result.R_ij.magnitude, radius[:, None] + radius[None, :])
    assert np.array_equal(result.S_ij.magnitude, radius[None, :] - radius[:, None])
    # g is 0 inside contact and 1 + h from contact on, element for element.
    r = result.distances.magnitude
    contact = result.R_ij.magnitude[:, :, None]
    expected = np.where(contact > r[None, None, :], 0.0, result.h + 1.0)
    assert np.array_equal(result.g, expected)


def test_result_outlives_its_solver(ureg, binary_mixture):
    densities, radii = binary_mixture
    solver = PercusYevickSolver(densities, radii)
    result = solver.compute(np.array([3.0, 6.0]) * ureg.nanometer)
    expected = result.g
    del solver
    gc.collect()
    assert np.array_equal(result.g, expected)
    assert result.radii.magnitude.tolist() == [1.0e-9, 2.0e-9]


def test_properties_are_read_only_but_new_attributes_are_welcome(result):
    for name in PLAIN + QUANTITIES:
        with pytest.raises(AttributeError):
            setattr(result, name, 0)
        with pytest.raises(AttributeError):
            delattr(result, name)
    result.label = "binary"
    assert result.label == "binary"
    assert vars(result) == {"label": "binary"}


def test_no_constructor():
    with pytest.raises(TypeError) as caught:
        PercusYevickResult()
    assert str(caught.value) == "Tessaro.solver.PercusYevickResult: No constructor defined!"


def test_without_a_registry_only_the_quantities_fail(monkeypatch, result):
    monkeypatch.delattr(unit_registry, "get_ureg")
    for name in QUANTITIES:
        with pytest.raises(RuntimeError, match=r"^Tessaro\._unit_registry\.get_ureg not found\.$"):
            getattr(result, name)
    for name in PLAIN:
        assert isinstance(getattr(result, name), np.ndarray)
    assert repr(result) == "<PercusYevickResult species=2, wavenumber_points=200>"
