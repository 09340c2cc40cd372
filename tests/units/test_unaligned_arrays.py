"""NumPy arrays need not be aligned: a float64 view one byte into a buffer is
contiguous and passes numpy.asarray unchanged. Every array input must still
read exactly its values (the sanitizer run checks that no misaligned load
happens on the way)."""

import numpy as np
import pytest

from Tessaro.domain import PercusYevickDomain
from Tessaro.solver import PercusYevickSolver


def unaligned(values):
    view = np.ndarray((len(values),), dtype=np.float64, buffer=bytearray(8 * len(values) + 1),
                      offset=1)
    view[:] = values
    assert not view.flags.aligned
    return view


def test_unaligned_view_is_what_numpy_hands_on():
    view = unaligned([1.0, 2.0])
    assert np.asarray(view, np.float64) is view


@pytest.mark.parametrize("make", [np.array, unaligned])
def test_domain_reads_unaligned_arrays(ureg, make):
    domain = PercusYevickDomain(1e-5 * ureg.meter, make([1e-7, 2e-7, 3e-7]) * ureg.meter, 0.1,
                                make([2.0, 1.0, 1.0]))
    assert domain.radii.magnitude.tolist() == [1e-7, 2e-7, 3e-7]
    assert domain.number_fractions.tolist() == [0.5, 0.25, 0.25]


class AlreadyConverted:
    """Quantity-like: all the solver asks of a quantity is .to(unit).magnitude,
    and Pint itself would copy the array into an aligned one."""

    def __init__(self, magnitude):
        self.magnitude = magnitude

    def to(self, unit):
        return self


def test_solver_reads_unaligned_arrays():
    inputs = dict(densities=[3e25, 3e24], radii=[1e-9, 2e-9], wavenumber=np.linspace(0.0, 6e10, 400))
    distances = [0.0, 2.5e-9, 4e-9]
    aligned = PercusYevickSolver(**{k: AlreadyConverted(np.array(v)) for k, v in inputs.items()})
    result = aligned.compute(AlreadyConverted(np.array(distances)))
    solver = PercusYevickSolver(**{k: AlreadyConverted(unaligned(v)) for k, v in inputs.items()})
    unaligned_result = solver.compute(AlreadyConverted(unaligned(distances)))
    for name in ("densities", "radii", "wavenumber", "distances"):
        assert np.array_equal(getattr(unaligned_result, name).magnitude,
                              getattr(result, name).magnitude)
    assert np.array_equal(unaligned_result.g, result.g)
