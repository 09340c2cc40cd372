"""Property-based fuzz of every PercusYevickSolver and PercusYevickResult entry
point.

Each example runs in a child interpreter (isolated.call), so a crash or a
sanitizer abort fails the example instead of the whole run. Construction and
compute must raise exactly the documented error for the first bad argument;
a result must meet the identities of solver_checks, and for a physical
mixture (volume fraction below 0.5, sane scales) every correlation function
must be finite.
"""

import math

from hypothesis import example, given, reject
from hypothesis import strategies as st

import isolated
from fuzz_strategies import (LENGTH_UNITS, any_floats, fuzz_settings, length_scalars, mostly,
                             numbers, positive_floats, quantities, quantity_arrays)

PI_OVER_SIX = 0.5235987755982988

DENSITY_UNITS = ("1/meter**3", "1/nanometer**3", "1/liter")
WRONG_DENSITY_UNITS = ("meter", "dimensionless", "1/meter**2")
WAVENUMBER_UNITS = ("1/meter", "1/nanometer")
WRONG_WAVENUMBER_UNITS = ("meter", "second")


def check(function, *args):
    problems = isolated.call(function, *args)
    if problems is None:
        reject()  # an automatic grid too long to wait for
    assert problems == [], "\n".join(problems)


def quantity_list(unit, values, layout="list"):
    return ("quantity", unit, ("array", layout, list(values)))


layouts = st.sampled_from(["list", "contiguous", "strided", "reversed", "unaligned", "big_endian",
                           "int64", "float32"])
non_negative = st.one_of(st.sampled_from([0.0, -0.0, 5e-324, 1e-170, 1e20, 1e25, 1e300]),
                         st.floats(min_value=0.0, max_value=1e300))

good_densities = st.tuples(st.sampled_from(DENSITY_UNITS), st.tuples(
    layouts, st.lists(non_negative, min_size=1, max_size=4)).map(lambda p: ("array",) + p)).map(
    lambda p: ("quantity",) + p)
good_radii = st.tuples(st.sampled_from(LENGTH_UNITS), st.tuples(
    layouts, st.lists(positive_floats, min_size=1, max_size=4)).map(lambda p: ("array",) + p)).map(
    lambda p: ("quantity",) + p)
grids = st.lists(st.one_of(non_negative, any_floats), min_size=0, max_size=6).map(sorted)
good_grids = st.tuples(st.sampled_from(WAVENUMBER_UNITS), st.tuples(layouts, grids).map(
    lambda p: ("array",) + p)).map(lambda p: ("quantity",) + p)
wavenumbers = mostly(
    st.sampled_from([("str", "auto"), ("str_subclass", "auto")]),
    st.one_of(
        good_grids,
        quantity_arrays(WAVENUMBER_UNITS, WRONG_WAVENUMBER_UNITS),
        st.sampled_from([("str", "AUTO"), ("str", " auto"), ("str", ""), ("str", "auto\udcff"),
                         ("none",)]),
    ),
    tenths_good=5,
)
samples = mostly(
    st.sampled_from([("int", 12), ("int", 8), ("int", 20)]),
    st.one_of(numbers(), st.integers(-(2**31), 2**31 - 1).map(lambda i: ("int", i)),
              st.sampled_from([("np_int64", 20), ("index_only", 9), ("int_subclass", 12)])),
    tenths_good=6,
)


@fuzz_settings(examples=3000)
@given(
    densities=mostly(good_densities, quantity_arrays(DENSITY_UNITS, WRONG_DENSITY_UNITS)),
    radii=mostly(good_radii, quantity_arrays(LENGTH_UNITS, ("second", "1/meter"))),
    wavenumber=wavenumbers,
    radial_resolution=mostly(st.just(("none",)), length_scalars(), tenths_good=6),
    samples_per_oscillation=samples,
)
def test_construction(densities, radii, wavenumber, radial_resolution, samples_per_oscillation):
    check("solver_checks.check_construction", densities, radii, wavenumber, radial_resolution,
          samples_per_oscillation)


NONE, AUTO = ("none",), ("str", "auto")
NM = 1e-9


def solver(densities, radii, wavenumber=AUTO, radial_resolution=NONE, samples=("int", 12)):
    return (quantity_list("1/meter**3", densities), quantity_list("meter", radii), wavenumber,
            radial_resolution, samples)


def grid(values):
    return quantity_list("1/meter", values)


# Solvers that construct, from ordinary to hostile: automatic grids with their
# settings, explicit grids fine and coarse, a one-point grid, a volume fraction
# of exactly 1 and beyond, zero and subnormal densities, radii at the ends of
# the double range.
SOLVERS = [
    solver([3e25, 3e24], [1 * NM, 2 * NM]),
    solver([1e26], [1 * NM], radial_resolution=("quantity", "nanometer", ("float", 0.1)),
           samples=("int", 8)),
    solver([1e26], [1 * NM], radial_resolution=("quantity", "meter", ("float", math.inf))),
    solver([1e26], [1 * NM], radial_resolution=("quantity", "meter", ("float", 1e-320))),
    solver([1e26, 0.0], [1 * NM, 1e-320]),
    solver([3e25, 3e24], [1 * NM, 2 * NM], grid([0.0, 1e9, 2e9])),
    solver([3e25, 3e24], [1 * NM, 2 * NM], grid([i * 5e7 for i in range(400)])),
    solver([1e26], [1 * NM], grid([0.0])),
    solver([0.3 / PI_OVER_SIX], [0.5], grid([0.0, 0.5, 1.0])),
    solver([1.0 / PI_OVER_SIX], [0.5], grid([0.0, 0.5, 1.0])),  # volume fraction exactly 1
    solver([3.0 / PI_OVER_SIX], [0.5], grid([0.0, 0.5, 1.0])),  # beyond 1
    solver([1e-170, 1e-170], [1.0, 2.0], grid([0.0, 1.0, 2.0])),  # densities whose product underflows
    solver([0.0, 0.0], [1.0, 2.0]),
    solver([1e300], [1e300], grid([0.0, 1e300])),
    solver([1e20], [1e-6], grid([0.0, 1e300, 1.7976931348623157e308])),
]

good_distances = st.tuples(
    st.sampled_from(("meter", "nanometer")),
    st.tuples(layouts, st.lists(st.one_of(
        st.sampled_from([0.0, -0.0, 1.0, 2.0, 3.0, 1e-9, 2e-9, 3e-9, 1e-8, 5e-8]),
        st.floats(min_value=0.0, max_value=1e-7)), min_size=1, max_size=6)).map(
        lambda p: ("array",) + p),
).map(lambda p: ("quantity",) + p)
distances = mostly(good_distances, st.one_of(
    quantity_arrays(LENGTH_UNITS, ("second", "1/meter")),
    quantities(("meter",), st.tuples(layouts, st.lists(any_floats, min_size=0, max_size=4)).map(
        lambda p: ("array",) + p)),
))


@fuzz_settings(examples=3000)
@given(solver_description=st.sampled_from(SOLVERS), distances=distances)
@example(solver_description=SOLVERS[0], distances=quantity_list("meter", [1e300]))
@example(solver_description=SOLVERS[0], distances=quantity_list("meter", [1.0]))
@example(solver_description=SOLVERS[0], distances=quantity_list("meter", [5e-324]))
@example(solver_description=SOLVERS[0], distances=quantity_list("meter", [0.0, -0.0]))
@example(solver_description=SOLVERS[2], distances=quantity_list("meter", [1e-8]))
@example(solver_description=SOLVERS[3], distances=quantity_list("meter", [1e-8]))
@example(solver_description=SOLVERS[3], distances=quantity_list("meter", [5e-324]))
@example(solver_description=SOLVERS[4], distances=quantity_list("meter", [1e-8]))
@example(solver_description=SOLVERS[5], distances=quantity_list("meter", [1e-6, -1.0]))
@example(solver_description=solver([1e26], [1 * NM], samples=("int", 2**31 - 1)),
         distances=quantity_list("meter", [1e300]))
def test_compute(solver_description, distances):
    check("solver_checks.check_compute", solver_description, distances)


@st.composite
def physical_mixtures(draw):
    """1 to 6 species of 0.5 to 5 nm at a total volume fraction up to 0.45,
    on the automatic grid or an explicit grid reaching the same resolution."""
    n = draw(st.integers(1, 6))
    radii = [draw(st.floats(0.5, 5.0)) * NM for _ in range(n)]
    weights = [draw(st.sampled_from([0.0, 0.1, 0.5, 1.0, 3.0])) for _ in range(n)]
    if not sum(weights) > 0.0:
        weights[0] = 1.0
    volume_fraction = draw(st.sampled_from([1e-6, 0.05, 0.2, 0.35, 0.45]))
    densities = [volume_fraction * w / sum(weights) / (PI_OVER_SIX * (2 * r) ** 3)
                 for w, r in zip(weights, radii)]
    largest_contact = 2 * max(radii)
    distance_values = draw(st.lists(st.one_of(
        st.sampled_from([0.0, radii[0] + radii[-1], largest_contact]),
        st.floats(0.0, 4 * largest_contact)), min_size=1, max_size=8))
    if not max(distance_values) > 0.0:
        distance_values.append(largest_contact)
    if draw(st.booleans()):
        wavenumber = AUTO
    else:
        k_max = math.pi / (min(radii) / 20.0)
        points = draw(st.integers(2, 3000))
        wavenumber = grid([k_max * i / (points - 1) for i in range(points)])
    return (solver(densities, radii, wavenumber),
            quantity_list("meter", distance_values, draw(st.sampled_from(["list", "strided", "reversed", "unaligned"]))))


@fuzz_settings(examples=800)
@given(physical_mixtures())
def test_physical_mixtures_give_finite_results(mixture):
    solver_description, distance_description = mixture
    check("solver_checks.check_compute", solver_description, distance_description, True)


def test_result_has_no_constructor():
    check("solver_checks.check_result_class")
