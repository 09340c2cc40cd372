"""Property-based fuzz of every PercusYevickDomain entry point.

Each example runs in a child interpreter (isolated.call), so a crash or a
sanitizer abort fails the example instead of the whole run. An entry point
must either raise exactly the documented error for the first bad argument, or
return values that meet the domain's identities; see domain_checks.
"""

import math

import pytest
from hypothesis import example, given
from hypothesis import strategies as st

import isolated
from fuzz_strategies import (LENGTH_UNITS, WRONG_LENGTH_UNITS, arrays, edge_floats, fuzz_settings,
                             huge_ints, length_scalars, mostly, numbers, positive_floats, quantities,
                             quantity_arrays, scalar_magnitudes)

MODES = st.sampled_from(["floor", "round"])

# Mostly sound arguments, so that the later conversions and checks are reached.
good_sizes = quantities(LENGTH_UNITS, positive_floats.map(lambda x: ("float", x)))
good_radii = quantities(("meter", "nanometer"), st.tuples(
    st.sampled_from(["list", "contiguous", "strided", "reversed", "unaligned", "int64"]),
    st.lists(positive_floats, min_size=1, max_size=5)).map(lambda p: ("array",) + p))
good_fractions = st.tuples(st.sampled_from(["list", "contiguous", "strided", "unaligned", "big_endian",
                                            "float32"]),
                           st.lists(st.sampled_from([0.0, -0.0, 1.0, 0.5, 5e-324, 1e308, 3.0]),
                                    min_size=1, max_size=5)).map(lambda p: ("array",) + p)
volume_fractions = mostly(
    st.sampled_from([0.1, 1.0, 5e-324, 0.5, math.nextafter(1.0, 2.0), 0.0]).map(lambda x: ("float", x)),
    st.one_of(numbers(), quantities(("dimensionless", "percent", "meter"), scalar_magnitudes())),
    tenths_good=6,
)
rounding_modes = mostly(
    st.sampled_from([("mode", "floor"), ("mode", "round")]),
    st.sampled_from([("mode_value", 7), ("int", 1), ("none",), ("str", "floor")]),
    tenths_good=9,
)


def run(function, *args):
    problems = isolated.call(function, *args)
    assert problems == [], "\n".join(problems)


@fuzz_settings(examples=3000)
@given(
    size=mostly(good_sizes, length_scalars()),
    radii=mostly(good_radii, quantity_arrays(LENGTH_UNITS, WRONG_LENGTH_UNITS)),
    volume_fraction=volume_fractions,
    number_fractions=mostly(good_fractions, st.one_of(arrays(), numbers())),
    rounding_mode=rounding_modes,
)
@example(size=("quantity", "meter", ("float", -1.0)),
         radii=("quantity", "meter", ("array", "list", [1e-7])),
         volume_fraction=("float", 0.1),
         number_fractions=("array", "two_dim", [1.0]),
         rounding_mode=("mode", "floor"))
def test_construction(size, radii, volume_fraction, number_fractions, rounding_mode):
    run("domain_checks.check_construction", size, radii, volume_fraction, number_fractions,
        rounding_mode)


# Valid domains of any scale: every property either meets its identity or
# fails with a documented text (no particles fit, too many to count).
bins = st.one_of(st.integers(1, 5), st.integers(17, 24))  # beyond 16 bins the sort may differ


@st.composite
def valid_domains(draw):
    n = draw(bins)
    size = draw(positive_floats)
    radii = draw(st.lists(positive_floats, min_size=n, max_size=n))
    volume_fraction = draw(st.one_of(st.sampled_from([1.0, 5e-324, 1e-300, 0.3]),
                                     st.floats(min_value=5e-324, max_value=1.0)))
    fractions = draw(st.lists(st.one_of(st.sampled_from([0.0, -0.0, 5e-324, 1.0, 1e308]),
                                        st.floats(min_value=0.0, max_value=1e308)),
                              min_size=n, max_size=n).filter(lambda f: sum(f) > 0.0))
    return size, radii, volume_fraction, fractions, draw(MODES)


@fuzz_settings(examples=3000)
@given(valid_domains())
@example((1e-5, [1e-7, 2e-7], 0.1, [1.0, 1.0], "round"))  # ties in both directions
@example((1.0, [1e-110], 1.0, [1.0], "floor"))  # particle volumes underflow to 0
@example((1e-300, [1e-7], 1.0, [1.0], "floor"))  # the cube's volume underflows to 0
@example((1e300, [1e-300, 1.0], 1.0, [1.0, 1.0], "round"))  # far beyond 2^63 particles
@example((1.0, [1.0, 1.0], 0.5, [1e308, 1e308], "floor"))  # fractions divided to 0
@example((1.0, [1e200, 1e-9], 0.5, [1.0, 0.0], "floor"))  # infinite particle volume
@example((2.0**21, [0.6203504908994], 1.0, [1.0], "floor"))  # N near 2^63
@example((2.0**20, [0.3907] * 5, 1.0, [1.0, 2.0, 1.0, 3.0, 1.0], "round"))  # N near 2^62, many bins
@example((2.0**20, [0.3907] * 5, 1.0, [1.0, 2.0, 1.0, 3.0, 1.0], "floor"))
@example((2.0**20, [0.3907, 1e-3], 1.0, [1.0, 1e-300], "round"))
def test_properties_of_valid_domains(domain):
    run("domain_checks.check_domain", *domain)


SMALL_DOMAINS = st.sampled_from([
    (1e-5, [1e-7, 2e-7], 0.1, [1.0, 1.0], "floor"),
    (1.0, [1e-110], 1.0, [1.0], "floor"),
    (1e-5, [1e-6, 2e-6, 3e-6], 0.3, [0.0, 1.0, -0.0], "round"),
    (1.0, [1e200, 1e-9], 0.5, [1.0, 0.0], "floor"),
])

precisions = st.one_of(
    st.integers(-3, 40).map(lambda i: ("int", i)),
    st.sampled_from([2**31 - 1, -(2**31), 800, 801, 10**6]).map(lambda i: ("int", i)),
    huge_ints.map(lambda i: ("int", i)),
    numbers(edge_floats),
    st.sampled_from([("index_only", 12), ("int_subclass", 3), ("np_int64", 9)]),
)


@fuzz_settings(examples=1000)
@given(domain=SMALL_DOMAINS, precision=precisions)
@example(domain=(1e-5, [5e-324, 1.7976931348623157e308], 0.1, [1.0, 1.0], "floor"),
         precision=("int", 2**31 - 1))  # the longest exact expansions
def test_bins_table_and_print_bins(domain, precision):
    run("domain_checks.check_table_precision", domain, precision)


sample_counts = st.one_of(
    st.integers(-3, 300).map(lambda i: ("int", i)),
    huge_ints.map(lambda i: ("int", i)),
    st.sampled_from([("np_int64", 5), ("index_only", 4), ("int_subclass", 6), ("float", 2.0),
                     ("bool", True), ("str", "5"), ("none",), ("raising_number",)]),
)
seeds = st.one_of(
    st.integers(0, 2**64 - 1).map(lambda i: ("int", i)),
    huge_ints.map(lambda i: ("int", i)),
    st.sampled_from([("none",), ("bool", True), ("float", 3.9), ("float", -0.5), ("float", math.nan),
                     ("float", math.inf), ("str", "42"), ("str", "x"), ("index_only", 5),
                     ("int_subclass", 7), ("np_int64", -1), ("raising_number",),
                     ("list", [("int", 1)]), ("object",)]),
)


@fuzz_settings(examples=1000)
@given(domain=SMALL_DOMAINS, number_of_samples=sample_counts, seed=seeds)
def test_sample_radii(domain, number_of_samples, seed):
    run("domain_checks.check_sample_radii", domain, number_of_samples, seed)


@pytest.mark.parametrize("number_of_samples", [2**29, 2**40, 2**59, 2**60 - 1, 2**60, 2**63 - 1])
def test_sample_counts_beyond_memory_fail_cleanly(number_of_samples):
    run("domain_checks.check_huge_sample_count", (1e-5, [1e-7, 2e-7], 0.1, [1.0, 1.0], "floor"),
        number_of_samples)
