"""Every entry point while the package's unit registry misbehaves (in the child
interpreter; the registry module is restored afterwards)."""

import numpy as np

import Tessaro._unit_registry as registry_module
from domain_checks import outcome
from Tessaro.domain import PercusYevickDomain
from Tessaro.solver import PercusYevickSolver

MISSING_TEXT = "Tessaro._unit_registry.get_ureg not found."

DOMAIN_UNITLESS = ("volume_fraction", "number_fractions", "number_of_particles_total",
                   "number_of_particles_per_radius", "volume_fraction_per_radius")
DOMAIN_DIMENSIONED = ("size", "radii", "volume", "particle_volumes", "total_particle_volume",
                      "mean_particle_volume_number_weighted", "particle_densities_per_radius",
                      "particle_density_total")
RESULT_UNITLESS = ("epsilons", "A_i", "Cpy", "H", "h", "g")
RESULT_DIMENSIONED = ("radii", "densities", "wavenumber", "distances", "R_ij", "S_ij", "B_i", "D_ij")


class Unitless:
    """A registry whose units cannot be looked up."""

    def __getattr__(self, name):
        raise LookupError(f"no unit {name}")


def _fault(kind):
    """(replacement for get_ureg or None to delete it, expected exception type, message)."""
    if kind == "missing":
        return None, "RuntimeError", MISSING_TEXT
    if kind == "raising":
        def get_ureg():
            raise KeyError("registry unavailable")
        return get_ureg, "KeyError", "'registry unavailable'"
    if kind == "none":
        return (lambda: None), "AttributeError", None
    if kind == "unitless":
        return (lambda: Unitless()), "LookupError", None
    raise ValueError(kind)


def check(kind):
    ureg = registry_module.get_ureg()
    domain = PercusYevickDomain(1e-6 * ureg.meter, np.array([1e-9, 2e-9]) * ureg.meter, 0.2,
                                [1.0, 1.0])
    densities = np.array([3e25, 3e24]) / ureg.meter**3
    radii = np.array([1e-9, 2e-9]) * ureg.meter
    distances = np.array([1e-9, 3e-9]) * ureg.meter
    result = PercusYevickSolver(densities, radii).compute(distances)

    replacement, error_type, message = _fault(kind)
    original = registry_module.get_ureg
    if replacement is None:
        del registry_module.get_ureg
    else:
        registry_module.get_ureg = replacement
    try:
        outcomes = {
            **{f"domain.{name}": outcome(lambda name=name: getattr(domain, name))
               for name in DOMAIN_UNITLESS + DOMAIN_DIMENSIONED},
            **{f"result.{name}": outcome(lambda name=name: getattr(result, name))
               for name in RESULT_UNITLESS + RESULT_DIMENSIONED},
            "domain.sample_radii": outcome(lambda: domain.sample_radii(4, 1)),
            "domain.bins_table": outcome(lambda: domain.bins_table()),
            "PercusYevickDomain()": outcome(lambda: PercusYevickDomain(
                1e-6 * ureg.meter, radii, 0.2, [1.0, 1.0])),
            "PercusYevickSolver().compute()": outcome(
                lambda: PercusYevickSolver(densities, radii).compute(distances)),
        }
    finally:
        registry_module.get_ureg = original

    needs_registry = {f"domain.{name}" for name in DOMAIN_DIMENSIONED} | {
        f"result.{name}" for name in RESULT_DIMENSIONED} | {"domain.sample_radii",
                                                              "PercusYevickDomain()"}
    problems = []
    for name, happened in outcomes.items():
        if name in needs_registry:
            if happened[0] != "raise" or happened[1] != error_type or (
                    message is not None and happened[2] != message):
                problems.append(f"{name}: {happened!r}, expected {error_type} {message!r}")
        elif happened[0] != "ok":
            problems.append(f"{name} needs no registry but raised {happened[1]} {happened[2]!r}")
    return problems
