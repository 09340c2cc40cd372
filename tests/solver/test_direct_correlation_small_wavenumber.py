"""Cpy at small k R, where the closed form of the sphere transforms cancels."""

import numpy as np
import pytest

from Tessaro._unit_registry import get_ureg
from Tessaro.solver import PercusYevickSolver

ureg = get_ureg()
RADIUS = 1.0e-9

# k R from far below the small-argument rules through the switch to the series
# at 0.01 and up to where the oscillation dominates.
U = np.array([1e-11, 1e-9, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 0.0099, 0.01, 0.0101, 0.03,
              0.1, 0.5, 1.0, 2.0, 5.0, 10.0, 30.0, 100.0])


def direct_correlation(densities, radii, wavenumber):
    solver = PercusYevickSolver(np.asarray(densities) / ureg.meter**3, np.asarray(radii) * ureg.meter,
                                wavenumber=np.asarray(wavenumber) / ureg.meter)
    # A single distance at 0 asks for no transform resolution, hence no warning.
    return solver.compute(np.array([0.0]) * ureg.meter).Cpy


def one_component_rho_c_hat(eta, diameter, k, nodes=400):
    """rho 4 pi int_0^sigma r^2 c(r) sin(kr)/(kr) dr for the one-component PY c(r)
    (Wertheim, Thiele), by Gauss-Legendre quadrature: the integrand has no
    cancellation at small k, unlike the expanded closed form."""
    lambda1 = (1.0 + 2.0 * eta) ** 2 / (1.0 - eta) ** 4
    lambda2 = -((1.0 + eta / 2.0) ** 2) / (1.0 - eta) ** 4
    x, w = np.polynomial.legendre.leggauss(nodes)
    s = 0.5 * (x + 1.0)  # r / sigma on (0, 1)
    c = -lambda1 - 6.0 * eta * lambda2 * s - 0.5 * eta * lambda1 * s**3
    kr = np.outer(k, s * diameter)
    sinc = np.where(kr == 0.0, 1.0, np.sin(kr) / np.where(kr == 0.0, 1.0, kr))
    integral = (sinc * (0.5 * w * s**2 * c)).sum(axis=1) * diameter**3
    rho = eta / (np.pi / 6.0 * diameter**3)
    return rho * 4.0 * np.pi * integral


@pytest.mark.parametrize("eta", [0.1, 0.3, 0.45])
def test_one_species_matches_the_percus_yevick_transform(eta):
    k = U / RADIUS
    rho = eta / (4.0 * np.pi / 3.0 * RADIUS**3)
    cpy = direct_correlation([rho], [RADIUS], k)[0, 0]
    expected = one_component_rho_c_hat(eta, 2.0 * RADIUS, k)
    np.testing.assert_allclose(cpy, expected, rtol=1e-11, atol=0.0)


def test_two_species_approach_their_value_at_zero_smoothly(binary_mixture):
    densities, radii = binary_mixture
    r = radii.magnitude
    # k R from 1e-10 to 1e-5 for both radii; the true change from k = 0 is of order (k R)^2.
    k = np.concatenate(([0.0], np.geomspace(1e-10 / r.min(), 1e-5 / r.max(), 12)))
    cpy = direct_correlation(densities.magnitude, r, k)
    np.testing.assert_allclose(cpy[:, :, 1:], np.broadcast_to(cpy[:, :, :1], (2, 2, 12)),
                               rtol=1e-9, atol=0.0)
