"""PercusYevickDomain.sample_radii: seeds, determinism, the draw itself, errors."""

import bisect
import itertools

import numpy as np
import pytest

from Tessaro._unit_registry import get_ureg
from Tessaro.domain import PercusYevickDomain

MASK64 = (1 << 64) - 1


class MT19937_64:
    """The published 64-bit Mersenne Twister (Matsumoto and Nishimura), seeded with one word."""

    N, M = 312, 156
    MATRIX_A = 0xB5026F5AA96619E9
    UPPER, LOWER = 0xFFFFFFFF80000000, 0x7FFFFFFF

    def __init__(self, seed):
        self.state = [seed & MASK64]
        for i in range(1, self.N):
            previous = self.state[-1]
            self.state.append((6364136223846793005 * (previous ^ (previous >> 62)) + i) & MASK64)
        self.index = self.N

    def _twist(self):
        s = self.state
        for i in range(self.N):
            x = (s[i] & self.UPPER) | (s[(i + 1) % self.N] & self.LOWER)
            s[i] = s[(i + self.M) % self.N] ^ (x >> 1) ^ (self.MATRIX_A if x & 1 else 0)
        self.index = 0

    def next(self):
        if self.index >= self.N:
            self._twist()
        x = self.state[self.index]
        self.index += 1
        x ^= (x >> 29) & 0x5555555555555555
        x ^= (x << 17) & 0x71D67FFFEDA60000
        x ^= (x << 37) & 0xFFF7EEE000000000
        x ^= x >> 43
        return x


def reference_samples(radii, fractions, count, seed):
    """Draw as documented: u = double(y) * 2^-64 redrawn while u >= 1, then the lower bound."""
    total = 0.0
    for fraction in fractions:
        total += fraction
    cumulative = list(itertools.accumulate(fraction / total for fraction in fractions))
    cumulative[-1] = 1.0
    engine = MT19937_64(seed)
    samples = []
    while len(samples) < count:
        u = float(engine.next()) * 2.0**-64
        if u < 1.0:
            samples.append(radii[bisect.bisect_left(cumulative, u)])
    return samples


def make(radii=(1e-7, 2e-7, 3e-7), fractions=(0.2, 0.3, 0.5)):
    ureg = get_ureg()
    return PercusYevickDomain(1e-5 * ureg.meter, np.asarray(radii) * ureg.meter, 0.1, list(fractions))


def draws(domain, count, seed):
    return domain.sample_radii(count, seed).magnitude.tolist()


def test_reference_engine_meets_the_standard_check_value():
    engine = MT19937_64(5489)
    for _ in range(9999):
        engine.next()
    assert engine.next() == 9981545732273789042


@pytest.mark.parametrize("seed", [0, 1, 5489, 2**32 + 7, 2**64 - 1])
def test_draws_match_an_independent_reimplementation(seed):
    domain = make()
    expected = reference_samples(domain.radii.magnitude.tolist(), domain.number_fractions.tolist(), 700, seed)
    assert draws(domain, 700, seed) == expected


def test_result_is_a_meter_quantity_of_float64():
    ureg = get_ureg()
    samples = make().sample_radii(number_of_samples=4, seed=3)
    assert isinstance(samples, ureg.Quantity) and samples.units == ureg.meter
    assert samples.magnitude.dtype == np.float64 and samples.magnitude.shape == (4,)
    assert set(samples.magnitude.tolist()) <= {1e-7, 2e-7, 3e-7}


def test_same_seed_same_draws_and_prefixes_agree():
    domain = make()
    ten = draws(domain, 10, 99)
    assert draws(domain, 10, 99) == ten
    assert draws(domain, 5, 99) == ten[:5]


@pytest.mark.parametrize("seed, same_as", [(True, 1), (3.9, 3), ("42", 42), (np.int64(8), 8), (2**64 - 1, 2**64 - 1)])
def test_seeds_go_through_int(seed, same_as):
    domain = make()
    assert draws(domain, 50, seed) == draws(domain, 50, same_as)


@pytest.mark.parametrize("seed, error", [(-1, OverflowError), (2**64, OverflowError), ([1], TypeError),
                                         ("forty", ValueError)])
def test_seeds_that_do_not_convert(seed, error):
    with pytest.raises(error):
        make().sample_radii(3, seed)


def test_seed_none_draws_valid_radii():
    samples = make().sample_radii(20)
    assert samples.magnitude.shape == (20,)
    assert set(samples.magnitude.tolist()) <= {1e-7, 2e-7, 3e-7}


def read_system_calls():
    with open("/proc/self/io") as io:
        return next(int(line.split()[1]) for line in io if line.startswith("syscr:"))


def read_system_calls_during(call):
    before = read_system_calls()
    call()
    return read_system_calls() - before


def test_seed_none_reads_the_operating_system_source():
    # A processor instruction would leave the count of read system calls as
    # it is for a seeded call.
    domain = make()
    seeded, unseeded = (lambda: domain.sample_radii(3, 7)), (lambda: domain.sample_radii(3))
    seeded(), unseeded()  # anything loaded on first use is loaded now
    assert read_system_calls_during(unseeded) > read_system_calls_during(seeded)


def test_one_bin_returns_copies_of_its_radius():
    domain = make(radii=(4e-7,), fractions=(1.0,))
    assert draws(domain, 6, 123) == [4e-7] * 6
    assert draws(domain, 6, None) == [4e-7] * 6


@pytest.mark.parametrize("count", [0, -5])
def test_count_must_be_positive(count):
    with pytest.raises(ValueError, match=r"^number_of_samples must be > 0\.$"):
        make().sample_radii(count, 1)


def test_count_beyond_any_vector():
    with pytest.raises(ValueError, match=r"^cannot create std::vector larger than max_size\(\)$"):
        make().sample_radii(2**60, 1)


@pytest.mark.parametrize("count", [2.0, None, 2**63])
def test_count_must_be_a_64_bit_int(count):
    with pytest.raises(TypeError, match="incompatible function arguments"):
        make().sample_radii(count)


def test_seed_is_formed_before_the_count_is_checked():
    with pytest.raises(OverflowError):
        make().sample_radii(0, -1)


def test_signature():
    assert PercusYevickDomain.sample_radii.__doc__.splitlines()[0] == (
        "sample_radii(self: Tessaro.domain.PercusYevickDomain, number_of_samples: typing.SupportsInt | "
        "typing.SupportsIndex, seed: object = None) -> object")
