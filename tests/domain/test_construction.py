"""Construction of PercusYevickDomain: conversions, validation and normalisation."""

import math

import numpy as np
import pytest

from Tessaro.domain import PercusYevickDomain, RoundingMode

NEXT_ABOVE_ONE = math.nextafter(1.0, 2.0)


def make(ureg, size=1e-5, radii=(1e-7, 2e-7), volume_fraction=0.1, fractions=(1.0, 1.0), **kwargs):
    return PercusYevickDomain(size * ureg.meter, np.asarray(radii) * ureg.meter, volume_fraction,
                              list(fractions), **kwargs)


@pytest.mark.parametrize(
    "overrides, message",
    [
        (dict(size=math.nan), "size must be positive."),
        (dict(size=math.inf), "size must be positive."),
        (dict(size=0.0), "size must be positive."),
        (dict(size=-1e-5), "size must be positive."),
        (dict(size=-1.0, volume_fraction=2.0), "size must be positive."),
        (dict(volume_fraction=0.0), "volume_fraction must be in (0, 1]."),
        (dict(volume_fraction=math.nan), "volume_fraction must be in (0, 1]."),
        (dict(volume_fraction=NEXT_ABOVE_ONE), "volume_fraction must be in (0, 1]."),
        (dict(volume_fraction=math.inf), "volume_fraction must be in (0, 1]."),
        (dict(radii=(), fractions=()), "radii must not be empty."),
        (dict(radii=(1e-7, 0.0)), "radii must be strictly positive and finite."),
        (dict(radii=(-0.0, 1e-7)), "radii must be strictly positive and finite."),
        (dict(radii=(1e-7, math.inf)), "radii must be strictly positive and finite."),
        (dict(radii=(math.nan, 1e-7)), "radii must be strictly positive and finite."),
        (dict(fractions=(1.0, 1.0, math.nan)), "number_fractions must have the same length as radii."),
        (dict(radii=(1e-7, 1e-7, 1e-7), fractions=(0.5, -1.0, math.nan)),
         "number_fractions must be non negative."),
        (dict(fractions=(math.nan, -1.0)), "number_fractions must be finite."),
        (dict(fractions=(-math.inf, 1.0)), "number_fractions must be finite."),
        (dict(fractions=(0.0, 0.0)), "number_fractions must sum to a positive value."),
        (dict(fractions=(-0.0, 0.0)), "number_fractions must sum to a positive value."),
    ],
)
def test_validation_reports_the_first_failure(ureg, overrides, message):
    with pytest.raises(ValueError) as raised:
        make(ureg, **overrides)
    assert str(raised.value) == message


def test_volume_fraction_of_exactly_one_is_accepted(ureg):
    assert make(ureg, volume_fraction=1.0).volume_fraction == 1.0


@pytest.mark.parametrize(
    "fractions, expected",
    [
        ((2.0, 1.0, 1.0), [0.5, 0.25, 0.25]),
        ((1.0, 1.0, 1.0), [1.0 / 3.0] * 3),
        ((1.0, 3.0), [0.25, 0.75]),
        ((7.5,), [1.0]),
        ((1e308, 1e308), [0.0, 0.0]),
    ],
)
def test_number_fractions_are_divided_by_their_sum(ureg, fractions, expected):
    domain = make(ureg, radii=[1e-7] * len(fractions), fractions=fractions)
    assert domain.number_fractions.tolist() == expected


def test_negative_zero_fraction_stays_negative_zero(ureg):
    domain = make(ureg, fractions=(-0.0, 1.0))
    assert math.copysign(1.0, domain.number_fractions[0]) == -1.0


@pytest.mark.parametrize(
    "volume_fraction, expected",
    [("0.25", 0.25), (True, 1.0), (np.float64(0.5), 0.5), (1, 1.0)],
)
def test_volume_fraction_goes_through_float(ureg, volume_fraction, expected):
    domain = make(ureg, volume_fraction=volume_fraction)
    assert type(domain.volume_fraction) is float
    assert domain.volume_fraction == expected


def test_dimensionless_quantity_is_a_volume_fraction(ureg):
    assert make(ureg, volume_fraction=0.3 * ureg.dimensionless).volume_fraction == 0.3


def test_float_subclass_contributes_its_stored_value(ureg):
    class Odd(float):
        def __float__(self):
            return 0.9

    assert make(ureg, volume_fraction=Odd(0.2)).volume_fraction == 0.2


@pytest.mark.parametrize(
    "volume_fraction, error", [(None, TypeError), ([0.1], TypeError), ("a lot", ValueError)]
)
def test_unconvertible_volume_fraction_raises_pythons_error(ureg, volume_fraction, error):
    with pytest.raises(error):
        make(ureg, volume_fraction=volume_fraction)


def test_conversion_errors_come_before_validation(ureg):
    with pytest.raises(ValueError, match="^number_fractions must be a one dimensional array.$"):
        make(ureg, size=-1.0, fractions=[[0.5, 0.5]])


def test_size_error_wins_over_radii_error():
    with pytest.raises(AttributeError):
        PercusYevickDomain(1.0, [1.0, 2.0], 0.1, [1.0, 1.0])


@pytest.mark.parametrize("rounding_mode", [1, None, "floor", 0.0])
def test_rounding_mode_must_be_the_enum(ureg, rounding_mode):
    with pytest.raises(TypeError, match="incompatible constructor arguments"):
        # An unconvertible size shows that binding fails before any conversion.
        PercusYevickDomain(1.0, None, None, None, rounding_mode)


@pytest.mark.parametrize(
    "mode, expected", [(RoundingMode.floor, [2653, 2652]), (RoundingMode.round, [2652, 2653]),
                       (RoundingMode(1), [2652, 2653]), (RoundingMode(7), [2652, 2653])]
)
def test_rounding_mode_reaches_the_core(ureg, mode, expected):
    domain = make(ureg, rounding_mode=mode)
    assert domain.number_of_particles_per_radius.tolist() == expected


def test_positional_and_keyword_forms_agree(ureg):
    radii = [1e-7, 2e-7] * ureg.meter
    by_position = PercusYevickDomain(1e-5 * ureg.meter, radii, 0.1, [1, 2], RoundingMode.round)
    by_keyword = PercusYevickDomain(number_fractions=[1, 2], rounding_mode=RoundingMode.round,
                                    volume_fraction=0.1, radii=radii, size=1e-5 * ureg.meter)
    assert repr(by_position) == repr(by_keyword)
    assert by_position.number_fractions.tolist() == by_keyword.number_fractions.tolist()
    assert by_position.number_of_particles_total == by_keyword.number_of_particles_total


def test_default_rounding_mode_is_floor(ureg):
    assert make(ureg).number_of_particles_per_radius.tolist() == [2653, 2652]


def test_subclass_that_calls_the_base_init_behaves_like_the_base(ureg):
    class Tagged(PercusYevickDomain):
        def __init__(self, *args):
            super().__init__(*args)
            self.tag = "mine"

    domain = Tagged(1e-5 * ureg.meter, [1e-7, 2e-7] * ureg.meter, 0.1, [1, 1])
    assert domain.tag == "mine"
    assert repr(domain) == "<PercusYevickDomain size=1e-05 m, species=2>"


def test_subclass_that_skips_the_base_init_fails(ureg):
    class Forgetful(PercusYevickDomain):
        def __init__(self):
            pass

    with pytest.raises(TypeError, match=r"PercusYevickDomain.__init__\(\) must be called"):
        Forgetful()


def test_instances_accept_new_attributes_but_not_property_assignment(ureg):
    domain = make(ureg)
    domain.label = "sample A"
    assert domain.__dict__["label"] == "sample A"
    with pytest.raises(AttributeError):
        domain.size = 2.0 * ureg.meter
