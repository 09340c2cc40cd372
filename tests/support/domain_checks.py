"""Runs PercusYevickDomain entry points on described inputs (in the child
interpreter) and compares what happens with what should happen.

Each check_* function returns a list of problems, empty when the entry point
behaved: it raised exactly the expected exception, or it returned values that
satisfy the identities every domain must satisfy. Expected outcomes come from
a small model of the conversion and validation order written from the
documented behaviour; values are checked through identities (volume = L^3,
density_i = N_i / V, ...) in the same double arithmetic.
"""

import ctypes
import math
import os
import tempfile

import numpy as np

from fuzz_objects import build, describe_exception
from Tessaro._unit_registry import get_ureg
from Tessaro.domain import PercusYevickDomain, RoundingMode

K = 4.1887902047863905  # (4.0 / 3.0) * pi in doubles
TWO_TO_63 = 2.0**63
INT32 = (-(2**31), 2**31 - 1)
INT64 = (-(2**63), 2**63 - 1)

MEAN_VOLUME_TEXT = "mean particle volume must be positive."
COUNT_RANGE_TEXT = "expected particle count does not fit in a 64-bit integer."
VECTOR_TEXT = "cannot create std::vector larger than max_size()"
SAMPLES_TEXT = "number_of_samples must be > 0."

# Largest sample count drawn for real in a check; larger ones must fail.
LARGEST_DRAWN_SAMPLE_COUNT = 1 << 16

# Under AddressSanitizer a failing operator new reports "out of memory" and
# aborts instead of throwing std::bad_alloc, so an expected MemoryError cannot
# be observed there: such calls are left out of sanitizer runs.
UNDER_ASAN = "libasan" in os.environ.get("LD_PRELOAD", "")


class Expected(Exception):
    """An expected failure: exception type name and, where known, its message."""

    def __init__(self, type_name, message=None):
        super().__init__(type_name, message)
        self.type_name = type_name
        self.message = message


def cannot_observe(expected):
    return UNDER_ASAN and isinstance(expected, Expected) and expected.type_name == "MemoryError"


def python_outcome(action):
    """Runs the model's own Python step; its exception becomes the expectation."""
    try:
        return action()
    except Exception as error:  # noqa: BLE001 - any exception is an expectation here
        raise Expected(*describe_exception(error)) from None


def float_value(value):
    if isinstance(value, float):
        return float.__float__(value)
    return python_outcome(lambda: float(value))


def one_dimensional(value, message):
    array = python_outcome(lambda: np.asarray(value, np.float64))
    if not isinstance(array, np.ndarray) or array.ndim != 1:
        raise Expected("ValueError", message)
    return [float(v) for v in array]


def meters(quantity):
    meter = get_ureg().meter
    return python_outcome(lambda: quantity.to(meter).magnitude)


def is_finite(value):
    return abs(value) <= 1.7976931348623157e308


def _rounding_mode(description):
    kind = description[0]
    if kind == "mode":
        return getattr(RoundingMode, description[1])
    if kind == "mode_value":
        return RoundingMode(description[1])
    return build(description)


def expected_construction(size, radii, volume_fraction, number_fractions, rounding_mode):
    """(size, radii, volume_fraction, normalised fractions) in SI, or raises Expected."""
    if not isinstance(rounding_mode, RoundingMode):
        raise Expected("TypeError")
    size_m = float_value(meters(size))
    radii_m = one_dimensional(meters(radii), "radii must be a one dimensional quantity array.")
    fraction = float_value(volume_fraction)
    fractions = one_dimensional(number_fractions, "number_fractions must be a one dimensional array.")

    if not is_finite(size_m) or not size_m > 0.0:
        raise Expected("ValueError", "size must be positive.")
    if not is_finite(fraction) or not fraction > 0.0 or fraction > 1.0:
        raise Expected("ValueError", "volume_fraction must be in (0, 1].")
    if not radii_m:
        raise Expected("ValueError", "radii must not be empty.")
    for radius in radii_m:
        if not is_finite(radius) or not radius > 0.0:
            raise Expected("ValueError", "radii must be strictly positive and finite.")
    if len(fractions) != len(radii_m):
        raise Expected("ValueError", "number_fractions must have the same length as radii.")
    total = 0.0
    for value in fractions:
        if not is_finite(value):
            raise Expected("ValueError", "number_fractions must be finite.")
        if not value >= 0.0:
            raise Expected("ValueError", "number_fractions must be non negative.")
        total = total + value
    if not total > 0.0:
        raise Expected("ValueError", "number_fractions must sum to a positive value.")
    return size_m, radii_m, fraction, [ieee_div(value, total) for value in fractions]


def outcome(action):
    """("ok", value) or ("raise", type name, message) of the entry point."""
    try:
        return ("ok", action())
    except Exception as error:  # noqa: BLE001 - every exception is compared below
        return ("raise",) + describe_exception(error)


def compare_failure(what, actual, expected):
    if actual[0] == "ok":
        return [f"{what}: returned, expected {expected.type_name} {expected.message!r}"]
    _, type_name, message = actual
    if type_name != expected.type_name:
        # By exact class name: where the expectation comes from the same Python,
        # NumPy or Pint call, even a subclass would mean a different road.
        return [f"{what}: raised {type_name} {message!r}, expected {expected.type_name} "
                f"{expected.message!r}"]
    if expected.message is not None and message != expected.message:
        return [f"{what}: raised {type_name} {message!r}, expected {expected.message!r}"]
    return []


def construction_against_prediction(what, predict, construct):
    """Runs a construction beside its prediction.

    Returns (problems, None, None) when the outcome is settled by an error,
    expected or not, and ([], built object, prediction) when both succeed."""
    try:
        expected = predict()
    except Expected as failure:
        return compare_failure(what, outcome(construct), failure), None, None
    actual = outcome(construct)
    if actual[0] != "ok":
        return [f"{what}: raised {actual[1]} {actual[2]!r} on valid input"], None, None
    return [], actual[1], expected


def ieee_div(a, b):
    """IEEE division: x / 0 is an infinity or NaN, as in the core, not an exception."""
    with np.errstate(all="ignore"):
        return float(np.float64(a) / np.float64(b))


def same_double(a, b):
    """Equal doubles, NaN equal to NaN, and the sign of zero respected."""
    if math.isnan(a) or math.isnan(b):
        return math.isnan(a) and math.isnan(b)
    return a == b and math.copysign(1.0, a) == math.copysign(1.0, b)


def check_construction(size, radii, volume_fraction, number_fractions, rounding_mode):
    objects = [build(size), build(radii), build(volume_fraction), build(number_fractions),
               _rounding_mode(rounding_mode)]
    problems, domain, expected = construction_against_prediction(
        "PercusYevickDomain()", lambda: expected_construction(*objects),
        lambda: PercusYevickDomain(*objects))
    if domain is None:
        return problems
    size_m, radii_m, fraction, fractions = expected
    problems = []
    if not same_double(domain.size.magnitude, size_m):
        problems.append(f"size {domain.size.magnitude!r} != {size_m!r}")
    if [float(v) for v in domain.radii.magnitude] != radii_m:
        problems.append(f"radii {domain.radii.magnitude!r} != {radii_m!r}")
    if domain.volume_fraction != fraction or type(domain.volume_fraction) is not float:
        problems.append(f"volume_fraction {domain.volume_fraction!r} != {fraction!r}")
    if not all(same_double(a, b) for a, b in zip(domain.number_fractions, fractions)):
        problems.append(f"number_fractions {domain.number_fractions!r} != {fractions!r}")
    return problems + derived_problems(domain, objects[4] == RoundingMode.floor)


def make_domain(size, radii, volume_fraction, number_fractions, mode):
    """A domain from SI values (meters) that are known to pass validation."""
    ureg = get_ureg()
    return PercusYevickDomain(size * ureg.meter, np.asarray(radii, dtype=np.float64) * ureg.meter,
                              volume_fraction, list(number_fractions), getattr(RoundingMode, mode))


def _round_half_away(x):
    magnitude = abs(x)
    whole = math.floor(magnitude)
    if magnitude - whole >= 0.5:
        whole += 1
    return math.copysign(whole, x)


def expected_total_count(domain, floor_mode):
    """N of the domain, or raises Expected with the core's text."""
    L = domain.size.magnitude
    mean = 0.0
    for fraction, radius in zip(domain.number_fractions, domain.radii.magnitude):
        mean = mean + float(fraction) * (((float(radius) * K) * float(radius)) * float(radius))
    if not mean > 0.0:
        raise Expected("ValueError", MEAN_VOLUME_TEXT)
    x = ieee_div(((L * L) * L) * domain.volume_fraction, mean)
    if math.isnan(x) or math.isinf(x):
        raise Expected("ValueError", COUNT_RANGE_TEXT)
    if floor_mode:
        rounded = float(math.floor(x))
    else:
        rounded = _round_half_away(x)
    if not -TWO_TO_63 <= rounded < TWO_TO_63:
        raise Expected("ValueError", COUNT_RANGE_TEXT)
    return max(0, int(rounded))


def derived_problems(domain, floor_mode):
    """Every property of a constructed domain against the identities it must meet."""
    problems = []
    ureg = get_ureg()
    L = domain.size.magnitude
    radii = [float(r) for r in domain.radii.magnitude]
    fractions = [float(f) for f in domain.number_fractions]
    phi = domain.volume_fraction
    n = len(radii)
    V = (L * L) * L

    def require(condition, text):
        if not condition:
            problems.append(text)

    volume = domain.volume
    require(volume.units == ureg.meter**3 and same_double(volume.magnitude, V),
            f"volume {volume!r} != {V!r} m^3")
    particle_volumes = domain.particle_volumes
    v = [((r * K) * r) * r for r in radii]
    require(particle_volumes.units == ureg.meter**3
            and all(same_double(a, b) for a, b in zip(particle_volumes.magnitude, v)),
            f"particle_volumes {particle_volumes!r} != {v!r}")
    total_volume = domain.total_particle_volume
    require(same_double(total_volume.magnitude, V * phi), f"total_particle_volume {total_volume!r}")
    mean = 0.0
    for f_i, v_i in zip(fractions, v):
        mean = mean + f_i * v_i
    require(same_double(domain.mean_particle_volume_number_weighted.magnitude, mean),
            "mean_particle_volume_number_weighted differs from the weighted sum")
    require(abs(math.fsum(fractions) - 1.0) < 1e-12 or not math.fsum(fractions) > 0.0,
            f"number_fractions {fractions!r} do not sum to 1")

    try:
        expected_total = expected_total_count(domain, floor_mode)
    except Expected as failure:
        expected_total = failure

    count_based = {
        "number_of_particles_total": lambda: domain.number_of_particles_total,
        "number_of_particles_per_radius": lambda: domain.number_of_particles_per_radius,
        "particle_densities_per_radius": lambda: domain.particle_densities_per_radius,
        "particle_density_total": lambda: domain.particle_density_total,
        "volume_fraction_per_radius": lambda: domain.volume_fraction_per_radius,
        "bins_table": lambda: domain.bins_table(),
    }
    outcomes = {name: outcome(read) for name, read in count_based.items()}
    if isinstance(expected_total, Expected):
        for name, actual in outcomes.items():
            problems += compare_failure(name, actual, expected_total)
        return problems
    for name, actual in outcomes.items():
        if actual[0] != "ok":
            problems.append(f"{name}: raised {actual[1]} {actual[2]!r}, expected a value")
    if problems:
        return problems

    N = expected_total
    require(outcomes["number_of_particles_total"][1] == N,
            f"number_of_particles_total {outcomes['number_of_particles_total'][1]} != {N}")
    counts = outcomes["number_of_particles_per_radius"][1]
    require(isinstance(counts, np.ndarray) and counts.dtype == np.int64 and counts.shape == (n,),
            f"per-bin counts {counts!r} are no int64 array of {n}")
    require(all(c >= 0 for c in counts), f"negative per-bin count in {counts!r}")
    if N < 2**53:
        # Beyond 2^53 the expected counts are inexact and the excess walk may stop short.
        require(int(counts.sum()) == N, f"per-bin counts {counts!r} do not sum to {N}")
        expected_counts = [f * float(N) for f in fractions]
        require(all(abs(int(c) - e) < 1.5 for c, e in zip(counts, expected_counts)),
                f"per-bin counts {counts!r} stray from {expected_counts!r}")
    densities = outcomes["particle_densities_per_radius"][1]
    require(densities.units == 1 / ureg.meter**3
            and all(same_double(d, ieee_div(float(c), V)) for d, c in zip(densities.magnitude, counts)),
            f"particle_densities_per_radius {densities!r} != counts / {V!r}")
    total_density = outcomes["particle_density_total"][1]
    require(same_double(total_density.magnitude, ieee_div(float(N), V)),
            f"particle_density_total {total_density!r} != {N} / {V!r}")
    fractions_per_bin = outcomes["volume_fraction_per_radius"][1]
    require(all(same_double(a, ieee_div(float(c) * v_i, V))
                for a, c, v_i in zip(fractions_per_bin, counts, v)),
            f"volume_fraction_per_radius {fractions_per_bin!r}")
    problems += _table_problems(outcomes["bins_table"][1], n)
    return problems


def _table_problems(table, n):
    lines = table.split("\n")
    if len(lines) != n + 5 or lines[-1] != "":
        return [f"bins_table has {len(lines) - 1} lines for {n} bins"]
    if not table.isascii() or len({len(line) for line in lines[:-1]}) != 1:
        return ["bins_table lines differ in length or are not ASCII"]
    if not lines[1].startswith("| bin ") or "number_density (1/m^3)" not in lines[1]:
        return [f"bins_table header {lines[1]!r}"]
    return []


def check_domain(size, radii, volume_fraction, number_fractions, mode):
    """Properties and bins_table of a valid domain given in SI values."""
    domain = make_domain(size, radii, volume_fraction, number_fractions, mode)
    return derived_problems(domain, mode == "floor")


def expected_int(value, low, high):
    """The int that pybind11's integer conversion makes of `value`, or raises Expected."""
    if isinstance(value, float) or value is None or isinstance(value, str):
        raise Expected("TypeError")
    try:
        number = value.__index__()
    except Exception:  # noqa: BLE001
        raise Expected("TypeError") from None
    if not low <= number <= high:
        raise Expected("TypeError")
    return number


def check_table_precision(domain_values, precision):
    """bins_table and print_bins with an arbitrary precision argument."""
    domain = make_domain(*domain_values)
    value = build(precision)
    try:
        expected_int(value, *INT32)
        expected = None
    except Expected as failure:
        expected = failure
    table = outcome(lambda: domain.bins_table(value))
    printed = outcome(lambda: _captured_stdout(lambda: domain.print_bins(value)))
    if expected is not None:
        return (compare_failure("bins_table", table, expected)
                + compare_failure("print_bins", printed, expected))
    if table[0] == "raise" and table[2] in (MEAN_VOLUME_TEXT, COUNT_RANGE_TEXT):
        # The counts fail: print_bins reports the same error and writes nothing.
        if printed[0] != "raise" or printed[1:] != table[1:]:
            return [f"print_bins {printed!r} differs from bins_table {table!r}"]
        return []
    if table[0] != "ok":
        return [f"bins_table raised {table[1]} {table[2]!r}"]
    problems = _table_problems(table[1], len(domain_values[1]))
    if printed != ("ok", (None, table[1])):
        problems.append(f"print_bins wrote something else than bins_table: {printed!r}")
    return problems


def _captured_stdout(action):
    """(result, text written to file descriptor 1) of `action`."""
    libc = ctypes.CDLL(None)
    libc.fflush(None)
    saved = os.dup(1)
    with tempfile.TemporaryFile() as sink:
        os.dup2(sink.fileno(), 1)
        try:
            result = action()
        finally:
            libc.fflush(None)
            os.dup2(saved, 1)
            os.close(saved)
        sink.seek(0)
        return result, sink.read().decode("ascii", errors="replace")


def _expected_seed(value):
    if value is None:
        return None
    number = value if isinstance(value, int) else python_outcome(lambda: int(value))
    if not 0 <= number < 2**64:
        raise Expected("OverflowError")
    return number


def check_sample_radii(domain_values, number_of_samples, seed):
    domain = make_domain(*domain_values)
    count_object, seed_object = build(number_of_samples), build(seed)
    try:
        count = expected_int(count_object, *INT64)
        seed_value = _expected_seed(seed_object)
        if count <= 0:
            raise Expected("ValueError", SAMPLES_TEXT)
        if count >= 2**60:
            raise Expected("ValueError", VECTOR_TEXT)
        if count > LARGEST_DRAWN_SAMPLE_COUNT:
            raise Expected("MemoryError")
        expected = None
    except Expected as failure:
        expected = failure
    if cannot_observe(expected):
        return []
    actual = outcome(lambda: domain.sample_radii(count_object, seed_object))
    if expected is not None:
        return compare_failure("sample_radii", actual, expected)
    if actual[0] != "ok":
        return [f"sample_radii raised {actual[1]} {actual[2]!r}"]
    samples = actual[1]
    radii = set(float(r) for r in domain.radii.magnitude)
    problems = []
    if samples.units != get_ureg().meter or samples.magnitude.shape != (count,):
        problems.append(f"sample_radii returned {samples!r}")
    if not set(float(s) for s in samples.magnitude) <= radii:
        problems.append("sample_radii drew values that are no radius of the domain")
    if seed_value is not None:
        shorter = domain.sample_radii(max(1, count // 2), seed_value).magnitude
        if not np.array_equal(shorter, samples.magnitude[: len(shorter)]):
            problems.append("the same seed did not repeat the same draws")
    return problems


def check_huge_sample_count(domain_values, number_of_samples):
    """A count too large to allocate under the child's memory cap."""
    domain = make_domain(*domain_values)
    if number_of_samples >= 2**60:
        expected = Expected("ValueError", VECTOR_TEXT)
    else:
        expected = Expected("MemoryError")
    if cannot_observe(expected):
        return []
    actual = outcome(lambda: domain.sample_radii(number_of_samples, 1))
    return compare_failure("sample_radii", actual, expected)
