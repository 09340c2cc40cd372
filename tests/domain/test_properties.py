"""The thirteen read-only properties of PercusYevickDomain."""

import math

import numpy as np
import pytest

import Tessaro._unit_registry as registry_module
from Tessaro._unit_registry import get_ureg
from Tessaro.domain import PercusYevickDomain, RoundingMode


def make(size=1e-5, radii=(1e-7, 2e-7), volume_fraction=0.1, fractions=(1.0, 1.0), **kwargs):
    ureg = get_ureg()
    return PercusYevickDomain(size * ureg.meter, np.asarray(radii) * ureg.meter, volume_fraction,
                              list(fractions), **kwargs)


SELF = "self: Tessaro.domain.PercusYevickDomain"
FLOAT_ARRAY = "numpy.typing.NDArray[numpy.float64]"

# name, unit ("" for none), Python kind, getter's result annotation
PROPERTIES = [
    ("size", "meter", "scalar", "object"),
    ("radii", "meter", "array", "object"),
    ("volume_fraction", "", "float", "float"),
    ("number_fractions", "", "array", FLOAT_ARRAY),
    ("volume", "meter**3", "scalar", "object"),
    ("particle_volumes", "meter**3", "array", "object"),
    ("total_particle_volume", "meter**3", "scalar", "object"),
    ("mean_particle_volume_number_weighted", "meter**3", "scalar", "object"),
    ("number_of_particles_total", "", "int", "int"),
    ("number_of_particles_per_radius", "", "int_array", "numpy.typing.NDArray[numpy.int64]"),
    ("particle_densities_per_radius", "1/meter**3", "array", "object"),
    ("particle_density_total", "1/meter**3", "scalar", "object"),
    ("volume_fraction_per_radius", "", "array", FLOAT_ARRAY),
]
NAMES = [name for name, *_ in PROPERTIES]
DIMENSIONED = [name for name, unit, *_ in PROPERTIES if unit]
DIMENSIONLESS = [name for name, unit, *_ in PROPERTIES if not unit]


def test_properties_are_registered_in_order_between_init_and_the_methods():
    members = [name for name in PercusYevickDomain.__dict__ if not name.startswith("_")]
    assert members == NAMES + ["sample_radii", "print_bins", "bins_table"]


@pytest.mark.parametrize("name, unit, kind, annotation", PROPERTIES)
def test_result_types_units_and_signatures(name, unit, kind, annotation):
    ureg = get_ureg()
    value = getattr(make(radii=(1e-7, 2e-7, 3e-7), fractions=(1, 1, 2)), name)
    if unit:
        assert isinstance(value, ureg.Quantity)
        assert value.units == ureg.Unit(unit)
        value = value.magnitude
    if kind == "scalar" or kind == "float":
        assert type(value) is float
    elif kind == "int":
        assert type(value) is int
    else:
        assert isinstance(value, np.ndarray)
        assert value.dtype == (np.int64 if kind == "int_array" else np.float64)
        assert value.shape == (3,)
        assert value.flags.c_contiguous and value.flags.writeable and value.flags.owndata
    prop = getattr(PercusYevickDomain, name)
    assert prop.fget.__doc__ == f"({SELF}) -> {annotation}\n"
    assert prop.__doc__.startswith("\n                ") and prop.__doc__.endswith("\n            ")


def test_worked_example_values():
    floor = make()
    rounded = make(rounding_mode=RoundingMode.round)
    assert floor.size.magnitude == 1e-5
    assert floor.volume.magnitude == 1.0000000000000003e-15
    assert floor.particle_volumes.magnitude.tolist() == [4.1887902047863896e-21, 3.3510321638291117e-20]
    assert floor.mean_particle_volume_number_weighted.magnitude == 1.8849555921538752e-20
    assert floor.total_particle_volume.magnitude == 1.0000000000000003e-15 * 0.1
    assert floor.number_of_particles_total == rounded.number_of_particles_total == 5305
    assert floor.number_of_particles_per_radius.tolist() == [2653, 2652]
    assert rounded.number_of_particles_per_radius.tolist() == [2652, 2653]
    assert floor.particle_density_total.magnitude == 5.304999999999999e+18
    volume = floor.volume.magnitude
    assert floor.particle_densities_per_radius.magnitude.tolist() == [2653 / volume, 2652 / volume]
    volumes = floor.particle_volumes.magnitude
    assert floor.volume_fraction_per_radius.tolist() == [2653 * volumes[0] / volume, 2652 * volumes[1] / volume]


def test_counts_agree_with_the_closed_form():
    # N = floor(phi L^3 / (sum f_i 4/3 pi r_i^3)), computed here independently.
    radii, fractions, size, phi = (1.5e-6, 2.5e-6, 4e-6), (0.2, 0.5, 0.3), 1e-4, 0.35
    mean = sum(f * 4.0 / 3.0 * math.pi * r**3 for f, r in zip(fractions, radii))
    domain = make(size=size, radii=radii, volume_fraction=phi, fractions=fractions)
    assert domain.number_of_particles_total == math.floor(phi * size**3 / mean)
    counts = domain.number_of_particles_per_radius
    assert counts.sum() == domain.number_of_particles_total
    assert np.all(np.abs(counts - np.asarray(fractions) * counts.sum()) < 1.0)
    assert math.isclose(domain.volume_fraction_per_radius.sum(), phi, rel_tol=1e-3)


def test_number_fractions_are_normalised_and_volume_fraction_is_a_float():
    domain = make(fractions=(1, 3), volume_fraction="0.25")
    assert domain.number_fractions.tolist() == [0.25, 0.75]
    assert type(domain.volume_fraction) is float and domain.volume_fraction == 0.25


@pytest.mark.parametrize("name", ["radii", "number_fractions", "particle_volumes", "number_of_particles_per_radius",
                                  "particle_densities_per_radius", "volume_fraction_per_radius"])
def test_every_read_returns_a_new_array(name):
    domain = make()
    first = getattr(domain, name)
    first_values = first.magnitude if hasattr(first, "magnitude") else first
    expected = first_values.copy()
    first_values[:] = 0
    second = getattr(domain, name)
    second_values = second.magnitude if hasattr(second, "magnitude") else second
    assert second_values is not first_values
    np.testing.assert_array_equal(second_values, expected)


def test_one_bin_gives_arrays_of_one_element():
    domain = make(radii=(1e-7,), fractions=(2.0,))
    for name, _, kind, _ in PROPERTIES:
        if "array" in kind:
            value = getattr(domain, name)
            assert np.shape(getattr(value, "magnitude", value)) == (1,)
    assert domain.number_of_particles_per_radius.tolist() == [domain.number_of_particles_total]


@pytest.mark.parametrize("name", NAMES)
def test_properties_cannot_be_assigned_or_deleted(name):
    domain = make()
    with pytest.raises(AttributeError):
        setattr(domain, name, 1.0)
    with pytest.raises(AttributeError):
        delattr(domain, name)
    domain.note = "kept"
    assert domain.__dict__ == {"note": "kept"}


@pytest.mark.parametrize("name", NAMES)
def test_without_the_registry_only_dimensioned_properties_fail(name):
    domain = make()
    expected = getattr(domain, name)
    with pytest.MonkeyPatch.context() as patch:
        patch.delattr(registry_module, "get_ureg")
        if name in DIMENSIONED:
            with pytest.raises(RuntimeError, match=r"^Tessaro\._unit_registry\.get_ureg not found\.$"):
                getattr(domain, name)
        else:
            np.testing.assert_array_equal(getattr(domain, name), expected)
    assert hasattr(registry_module, "get_ureg")


COUNT_BASED = ["number_of_particles_total", "number_of_particles_per_radius", "particle_densities_per_radius",
               "particle_density_total", "volume_fraction_per_radius"]


def test_underflowing_particle_volumes():
    domain = make(radii=(1e-110, 2e-110))
    assert domain.particle_volumes.magnitude.tolist() == [0.0, 0.0]
    assert domain.mean_particle_volume_number_weighted.magnitude == 0.0
    for name in COUNT_BASED:
        with pytest.raises(ValueError, match=r"^mean particle volume must be positive\.$"):
            getattr(domain, name)


def test_scalar_getters_fetch_the_unit_first_and_array_getters_compute_first(monkeypatch):
    domain = make(radii=(1e-110, 2e-110))
    monkeypatch.delattr(registry_module, "get_ureg")
    with pytest.raises(RuntimeError, match="get_ureg not found"):
        domain.particle_density_total
    with pytest.raises(ValueError, match="mean particle volume must be positive"):
        domain.particle_densities_per_radius


def test_a_unit_lookup_failure_passes_through(monkeypatch):
    domain = make()

    class NoUnits:
        pass

    monkeypatch.setattr(registry_module, "get_ureg", NoUnits)
    with pytest.raises(AttributeError):
        domain.size
    assert domain.number_of_particles_total == 5305


@pytest.mark.parametrize("size", [1e200, 1e300])
def test_expected_counts_beyond_64_bits_raise(size):
    # The cube's volume overflows to infinity, and so does the expected count.
    domain = make(size=size)
    for name in COUNT_BASED:
        with pytest.raises(ValueError, match=r"^expected particle count does not fit in a 64-bit integer\.$"):
            getattr(domain, name)
    with pytest.raises(ValueError, match="64-bit"):
        domain.bins_table()
