"""One cycle of everything both modules do, repeated, with the resident memory
of the process sampled along the way (run in a fresh child interpreter)."""

import gc
import os

import numpy as np

from Tessaro._unit_registry import get_ureg
from Tessaro.domain import PercusYevickDomain, RoundingMode
from Tessaro.solver import PercusYevickSolver

DOMAIN_PROPERTIES = ("size", "radii", "volume_fraction", "number_fractions", "volume",
                     "particle_volumes", "total_particle_volume",
                     "mean_particle_volume_number_weighted", "number_of_particles_total",
                     "number_of_particles_per_radius", "particle_densities_per_radius",
                     "particle_density_total", "volume_fraction_per_radius")
RESULT_PROPERTIES = ("epsilons", "radii", "densities", "wavenumber", "distances", "R_ij", "S_ij",
                     "A_i", "B_i", "D_ij", "Cpy", "H", "h", "g")

_PAGE = os.sysconf("SC_PAGE_SIZE")


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * _PAGE


def _raises(action):
    try:
        action()
    except (ValueError, TypeError, AttributeError):
        return
    raise AssertionError("an invalid call did not raise")


def _inputs():
    ureg = get_ureg()
    return {
        "size": 1e-6 * ureg.meter,
        "radii": np.array([1e-9, 1.5e-9, 2e-9]) * ureg.meter,
        "tiny_radii": np.array([1e-110]) * ureg.meter,
        "fractions": [1.0, 2.0, 1.0],
        "densities": np.array([3e25, 3e24]) / ureg.meter**3,
        "solver_radii": np.array([1e-9, 2e-9]) * ureg.meter,
        "grid": np.linspace(0.0, 1e10, 64) / ureg.meter,  # fine enough: no coarse-grid warning
        "distances": np.array([0.0, 2e-9, 3e-9, 4e-9]) * ureg.meter,
        "bad_distances": np.array([1e-9, -1.0]) * ureg.meter,
        "bad_grid": np.array([1.0, 0.5]) / ureg.meter,
    }


def one_cycle(inputs):
    domain = PercusYevickDomain(inputs["size"], inputs["radii"], 0.3, inputs["fractions"],
                                RoundingMode.round)
    for name in DOMAIN_PROPERTIES:
        getattr(domain, name)
    domain.bins_table(8)
    domain.sample_radii(16, seed=7)
    repr(domain)

    solver = PercusYevickSolver(inputs["densities"], inputs["solver_radii"], inputs["grid"])
    result = solver.compute(inputs["distances"])
    for name in RESULT_PROPERTIES:
        getattr(result, name)
    repr(result)
    repr(solver)

    # Failing calls must release what they took on the way.
    _raises(lambda: PercusYevickDomain(inputs["size"], inputs["radii"], 0.3, [1.0, -1.0, 1.0]))
    _raises(lambda: PercusYevickDomain(inputs["size"], inputs["radii"], 0.3, [[1.0, 2.0, 1.0]]))
    tiny = PercusYevickDomain(inputs["size"], inputs["tiny_radii"], 0.3, [1.0])
    _raises(lambda: tiny.number_of_particles_per_radius)
    _raises(lambda: tiny.bins_table())
    _raises(lambda: domain.sample_radii(0))
    _raises(lambda: PercusYevickSolver(inputs["densities"], inputs["solver_radii"],
                                       inputs["bad_grid"]))
    _raises(lambda: PercusYevickSolver(inputs["densities"], inputs["solver_radii"], "AUTO"))
    _raises(lambda: solver.compute(inputs["bad_distances"]))


def run(cycles, sample_at):
    """Resident bytes after each cycle count in `sample_at` (after a collection)."""
    inputs = _inputs()
    samples = {}
    for cycle in range(1, cycles + 1):
        one_cycle(inputs)
        if cycle in sample_at:
            gc.collect()
            samples[cycle] = resident_bytes()
    return samples
