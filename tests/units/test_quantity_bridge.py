"""The quantity bridge as the domain constructor uses it."""

import sys
import types

import numpy as np
import pint
import pytest

import Tessaro._unit_registry as registry_module
from Tessaro.domain import PercusYevickDomain


def build(size, radii, fractions=None):
    if fractions is None:
        fractions = [1.0] * 3
    return PercusYevickDomain(size, radii, 0.1, fractions)


@pytest.fixture
def radii(ureg):
    return [1e-9, 2e-9, 3e-9] * ureg.meter


@pytest.mark.parametrize("size", [1e-6, 2, None])
def test_size_without_units_fails_on_the_to_lookup(radii, size):
    with pytest.raises(AttributeError, match="to"):
        build(size, radii)


def test_radii_without_units_fail_on_the_to_lookup(ureg):
    with pytest.raises(AttributeError, match="to"):
        build(1e-6 * ureg.meter, [1e-9, 2e-9, 3e-9])


def test_size_in_seconds_raises_pints_own_error(ureg, radii):
    with pytest.raises(pint.DimensionalityError):
        build(1.0 * ureg.second, radii)


@pytest.mark.parametrize(
    "size, shown",
    [("1 nanometer", "size=1e-09"), ("2 meter", "size=2"), ("3 micrometer", "size=3e-06")],
)
def test_size_is_converted_to_meters(ureg, size, shown):
    domain = build(ureg.Quantity(size), [1e-10, 2e-10, 3e-10] * ureg.meter)
    assert shown in repr(domain)


def test_one_nanometer_gives_exactly_1e_minus_9(ureg):
    domain = build(1 * ureg.nanometer, [1e-11, 2e-11, 3e-11] * ureg.meter)
    assert domain.size.magnitude == 1e-9


def test_radii_in_other_units_become_meters(ureg):
    domain = build(1e-6 * ureg.meter, [1.0, 2.0, 3.0] * ureg.nanometer)
    assert domain.radii.magnitude.tolist() == (np.array([1.0, 2.0, 3.0]) * ureg.nanometer).to("meter").magnitude.tolist()


@pytest.mark.parametrize(
    "magnitude", [np.float64(1e-9), np.array([[1e-9, 2e-9, 3e-9]]), np.zeros((0, 3))]
)
def test_radii_must_be_one_dimensional(ureg, magnitude):
    with pytest.raises(ValueError) as raised:
        build(1e-6 * ureg.meter, ureg.Quantity(magnitude, "meter"))
    assert str(raised.value) == "radii must be a one dimensional quantity array."


def test_empty_radii_reach_the_constructor(ureg):
    with pytest.raises(ValueError, match="^radii must not be empty.$"):
        build(1e-6 * ureg.meter, np.array([]) * ureg.meter, [])


@pytest.mark.parametrize("fractions", [0.5, [[0.5, 0.5, 0.5]], np.ones((3, 1))])
def test_number_fractions_must_be_one_dimensional(ureg, radii, fractions):
    with pytest.raises(ValueError) as raised:
        build(1e-6 * ureg.meter, radii, fractions)
    assert str(raised.value) == "number_fractions must be a one dimensional array."


@pytest.mark.parametrize(
    "fractions",
    [
        [1, 2, 1],
        np.array([1, 2, 1], dtype=np.int8),
        np.array([1.0, 9.0, 2.0, 9.0, 1.0])[::2],
        np.array([[1.0, 2.0, 1.0], [7.0, 7.0, 7.0]])[0],
        np.array([1.0, 2.0, 1.0], dtype=">f8"),
        (1.0, 2.0, 1.0),
    ],
)
def test_any_one_dimensional_array_like_gives_its_elements(ureg, radii, fractions):
    domain = build(1e-6 * ureg.meter, radii, fractions)
    assert domain.number_fractions.tolist() == [0.25, 0.5, 0.25]


def test_strided_radii_give_exactly_the_viewed_elements(ureg):
    values = np.array([1e-9, -1.0, 2e-9, -1.0, 3e-9, -1.0])[::2]
    domain = build(1e-6 * ureg.meter, ureg.Quantity(values, "meter"))
    assert domain.radii.magnitude.tolist() == [1e-9, 2e-9, 3e-9]


def test_non_numeric_fractions_raise_numpys_error(ureg, radii):
    with pytest.raises(ValueError, match="could not convert"):
        build(1e-6 * ureg.meter, radii, ["a", "b", "c"])


def test_registry_module_without_get_ureg(ureg, radii, monkeypatch):
    monkeypatch.delattr(registry_module, "get_ureg")
    with pytest.raises(RuntimeError) as raised:
        build(1e-6 * ureg.meter, radii)
    assert str(raised.value) == "Tessaro._unit_registry.get_ureg not found."


def test_registry_module_that_does_not_import(ureg, radii, monkeypatch):
    monkeypatch.setitem(sys.modules, "Tessaro._unit_registry", None)
    with pytest.raises(ImportError):
        build(1e-6 * ureg.meter, radii)


def test_get_ureg_raising_propagates(ureg, radii, monkeypatch):
    def broken():
        raise KeyError("no registry today")

    monkeypatch.setattr(registry_module, "get_ureg", broken)
    with pytest.raises(KeyError, match="no registry today"):
        build(1e-6 * ureg.meter, radii)


def test_get_ureg_is_called_afresh_for_every_conversion(ureg, radii, monkeypatch):
    calls = []

    def counting():
        calls.append(1)
        return ureg

    monkeypatch.setattr(registry_module, "get_ureg", counting)
    build(1e-6 * ureg.meter, radii)
    assert len(calls) == 2
    build(1e-6 * ureg.meter, radii)
    assert len(calls) == 4


def test_a_new_registry_takes_effect_at_the_next_conversion(ureg, radii, monkeypatch):
    monkeypatch.setattr(registry_module, "get_ureg", lambda: types.SimpleNamespace())
    with pytest.raises(AttributeError, match="meter"):
        build(1e-6 * ureg.meter, radii)
    monkeypatch.setattr(registry_module, "get_ureg", lambda: ureg)
    assert "species=3" in repr(build(1e-6 * ureg.meter, radii))


@pytest.mark.parametrize("value", [np.nan, np.inf, -1.0, 0.0])
def test_values_pass_the_bridge_unchecked_and_fail_validation(ureg, radii, value):
    with pytest.raises(ValueError, match="^size must be positive.$"):
        build(value * ureg.meter, radii)
