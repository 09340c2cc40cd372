"""Hypothesis strategies that draw descriptions for fuzz_objects.build, and the
shared settings of the fuzz tests."""

import math

from hypothesis import HealthCheck, settings
from hypothesis import strategies as st

from fuzz_objects import ARRAY_LAYOUTS

def fuzz_settings(examples):
    """Reproducible in CI: the same examples on every run (the sanitizer run
    included, so it instruments exactly these inputs), no example database."""
    return settings(max_examples=examples, deadline=None, derandomize=True,
                    database=None, suppress_health_check=[HealthCheck.too_slow,
                                                          HealthCheck.filter_too_much])


def mostly(good, bad, tenths_good=8):
    """`good` in about tenths_good of ten draws, else `bad`. (st.one_of flattens
    nested choices, so repeating a branch there does not weight it.)"""
    return st.integers(0, 9).flatmap(lambda i: good if i < tenths_good else bad)


EDGE_FLOATS = (
    0.0, -0.0, math.nan, -math.nan, math.inf, -math.inf,
    5e-324, -5e-324, 2.2250738585072014e-308, 1e-300, 1e-200, 1e-110, 1e-30, 1e-12, 1e-9,
    1e-6, 1e-3, 0.1, 0.5, 1.0, math.nextafter(1.0, 2.0), 2.0, 7.0, 1e6, 1e20, 1e100, 1e200,
    1e300, 1.7976931348623157e308, -1.0, -1e-9, -1e300,
)

edge_floats = st.sampled_from(EDGE_FLOATS)
any_floats = st.one_of(edge_floats, st.floats(allow_nan=True, allow_infinity=True))
positive_floats = st.one_of(
    st.sampled_from([5e-324, 1e-300, 1e-110, 1e-30, 1e-12, 1e-9, 1e-6, 1.0, 1e6, 1e100, 1e300,
                     1.7976931348623157e308]),
    st.floats(min_value=5e-324, max_value=1.7976931348623157e308),
)
huge_ints = st.sampled_from([2**31 - 1, 2**31, -(2**31) - 1, 2**53 + 1, 2**60, 2**63 - 1,
                             2**63, -(2**63), -(2**63) - 1, 2**64 - 1, 2**64, 10**400, -(10**400)])

LENGTH_UNITS = ("meter", "nanometer", "kilometer", "angstrom", "micrometer")
WRONG_LENGTH_UNITS = ("second", "kilogram", "dimensionless", "meter**2", "1/meter")


def numbers(floats=any_floats):
    """Number-like descriptions, wrong types and subclasses included."""
    return st.one_of(
        floats.map(lambda x: ("float", x)),
        st.one_of(st.integers(-10, 10), huge_ints).map(lambda i: ("int", i)),
        st.booleans().map(lambda b: ("bool", b)),
        floats.map(lambda x: ("np_float64", x)),
        st.integers(-(2**63), 2**63 - 1).map(lambda i: ("np_int64", i)),
        st.tuples(floats, floats).map(lambda p: ("float_subclass",) + p),
        st.just(("raising_number",)),
        st.sampled_from(["0.25", "1e-3", "nan", "-inf", "", "abc", "1 m"]).map(lambda t: ("str", t)),
        st.just(("none",)),
        st.just(("object",)),
    )


def value_lists(floats=any_floats, max_size=6):
    return st.lists(floats, min_size=0, max_size=max_size)


def arrays(floats=any_floats, layouts=ARRAY_LAYOUTS, max_size=6):
    return st.tuples(st.sampled_from(layouts), value_lists(floats, max_size)).map(
        lambda p: ("array",) + p)


NUMERIC_LAYOUTS = tuple(l for l in ARRAY_LAYOUTS if l not in ("ragged", "strings"))


def quantities(units, magnitudes):
    return st.tuples(st.sampled_from(units), magnitudes).map(lambda p: ("quantity",) + p)


def scalar_magnitudes(floats=any_floats):
    return st.one_of(
        floats.map(lambda x: ("float", x)),
        st.one_of(st.integers(-3, 3), huge_ints).map(lambda i: ("int", i)),
        floats.map(lambda x: ("np_float64", x)),
        st.tuples(st.sampled_from(["zero_dim", "list", "contiguous"]),
                  value_lists(floats, 3)).map(lambda p: ("array",) + p),
    )


def not_quantities():
    """What a user passes when they forget the units, or worse."""
    return st.one_of(
        numbers(),
        arrays(),
        st.just(("list", [("float", 1.0), ("float", 2.0)])),
    )


def length_scalars(good_units=LENGTH_UNITS, floats=any_floats):
    return st.one_of(
        quantities(good_units, scalar_magnitudes(floats)),
        quantities(WRONG_LENGTH_UNITS, scalar_magnitudes(floats)),
        not_quantities(),
    )


def quantity_arrays(good_units, wrong_units, floats=any_floats, max_size=6):
    return st.one_of(
        quantities(good_units, arrays(floats, NUMERIC_LAYOUTS, max_size)),
        arrays(floats, ARRAY_LAYOUTS, max_size).map(lambda a: ("converted", a)),
        quantities(good_units, scalar_magnitudes(floats)),
        quantities(wrong_units, arrays(floats, NUMERIC_LAYOUTS, max_size)),
        not_quantities(),
    )
