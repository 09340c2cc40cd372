"""End to end: g(r) of hard spheres against Percus-Yevick closed forms."""

import numpy as np
import pytest

from Tessaro._unit_registry import get_ureg
from Tessaro.solver import PercusYevickSolver

ureg = get_ureg()
RADIUS = 1.0e-9


def one_species(eta, **settings):
    density = eta / (4.0 * np.pi / 3.0 * RADIUS**3)
    return PercusYevickSolver(np.array([density]) / ureg.meter**3, np.array([RADIUS]) * ureg.meter, **settings)


def contact_value_from_outside(r, g, contact):
    # Right at the jump the transform rings, so fit a little way out and extrapolate back.
    window = (r > contact * 1.05) & (r < contact * 1.2)
    return np.polyfit(r[window] - contact, g[window], 2)[-1]


def lebowitz_contact_values(densities, radii):
    """Lebowitz (1964): g_ij(R_i + R_j) = 1/D + 3 xi2 s_i s_j / ((s_i + s_j) D^2), D = 1 - xi3."""
    diameters = 2.0 * radii
    xi2 = np.pi / 6.0 * np.sum(densities * diameters**2)
    xi3 = np.pi / 6.0 * np.sum(densities * diameters**3)
    d = 1.0 - xi3
    pair = np.outer(diameters, diameters) / np.add.outer(diameters, diameters)
    return 1.0 / d + 3.0 * xi2 * pair / d**2


@pytest.mark.parametrize("eta", [0.1, 0.3, 0.45])
def test_one_species_matches_the_percus_yevick_closed_forms(eta):
    r = np.linspace(0.0, 10.0 * RADIUS, 2001)
    result = one_species(eta, radial_resolution=RADIUS / 100.0 * ureg.meter).compute(r * ureg.meter)
    g = result.g[0, 0]

    # Compressibility route: S(0) = 1 + H(0) = (1 - eta)^4 / (1 + 2 eta)^2, on the k = 0 point.
    assert result.wavenumber.magnitude[0] == 0.0
    assert result.H[0, 0, 0] + 1.0 == pytest.approx((1.0 - eta) ** 4 / (1.0 + 2.0 * eta) ** 2, rel=1e-12)
    # Contact value (1 + eta/2) / (1 - eta)^2, read off the computed g(r).
    measured = contact_value_from_outside(r, g, 2.0 * RADIUS)
    assert measured == pytest.approx((1.0 + eta / 2.0) / (1.0 - eta) ** 2, rel=0.01)
    assert np.all(g[r < 2.0 * RADIUS] == 0.0)
    assert result.epsilons[3] == pytest.approx(eta, rel=1e-14)


def test_binary_mixture_contact_values_core_and_far_field(binary_mixture):
    densities, radii = binary_mixture
    r = np.linspace(0.0, 16.0e-9, 1601)
    solver = PercusYevickSolver(densities, radii, radial_resolution=0.025 * ureg.nanometer)
    result = solver.compute(r * ureg.meter)
    rho, radius = densities.magnitude, radii.magnitude
    contact = np.add.outer(radius, radius)
    expected = lebowitz_contact_values(rho, radius)
    for i in range(2):
        for j in range(2):
            g = result.g[i, j]
            assert np.all(g[r < contact[i, j]] == 0.0)
            assert contact_value_from_outside(r, g, contact[i, j]) == pytest.approx(expected[i, j], rel=0.01)
            # Three largest diameters out, the structure has died away.
            assert np.abs(g[r > 12.0e-9] - 1.0).max() < 2e-3
    assert np.allclose(result.g, result.g.transpose(1, 0, 2), rtol=0.0, atol=1e-12)
    for p in range(4):
        assert result.epsilons[p] == pytest.approx(np.pi / 6.0 * np.sum(rho * (2.0 * radius) ** p), rel=1e-14)


def test_without_particles_g_is_the_bare_excluded_volume_step():
    radii = np.array([1.0, 2.0]) * ureg.nanometer
    r = np.linspace(0.0, 8.0, 81) * ureg.nanometer
    result = PercusYevickSolver(np.zeros(2) / ureg.meter**3, radii).compute(r)
    contact = result.R_ij.magnitude[:, :, None]
    assert np.array_equal(result.g, np.where(contact > r.to("meter").magnitude, 0.0, 1.0))
