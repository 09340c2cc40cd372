"""From a polydisperse domain to the pair distribution functions of its species.

A cubic domain holds hard spheres of three radii. Its per-bin number densities
are exactly what the Percus-Yevick solver takes, so they go straight in; the
solver then gives g(r) for every pair of radii.
"""

import ctypes
import sys

import numpy as np

from Tessaro._unit_registry import get_ureg
from Tessaro.domain import PercusYevickDomain
from Tessaro.solver import PercusYevickSolver

ureg = get_ureg()


def print_bins_in_order(domain):
    # print_bins writes through the C runtime's own stdout buffer, which Python
    # neither flushes nor orders with its own output, so flush both sides.
    sys.stdout.flush()
    domain.print_bins()
    ctypes.CDLL(None).fflush(None)


def lebowitz_contact_values(densities, radii):
    """Percus-Yevick contact values of a hard-sphere mixture (Lebowitz, 1964)."""
    diameters = 2.0 * radii
    xi2 = np.pi / 6.0 * np.sum(densities * diameters**2)
    xi3 = np.pi / 6.0 * np.sum(densities * diameters**3)
    pair = np.outer(diameters, diameters) / np.add.outer(diameters, diameters)
    return 1.0 / (1.0 - xi3) + 3.0 * xi2 * pair / (1.0 - xi3) ** 2


def contact_value(r, g, contact):
    # g jumps from 0 to its contact value at R_i + R_j, and a finite wavenumber
    # grid rings right at a jump, so the first peak overshoots a little. Read the
    # contact value off a smooth stretch further out and extrapolate back.
    window = (r > 1.05 * contact) & (r < 1.2 * contact)
    return np.polyfit(r[window] - contact, g[window], 2)[-1]


def main():
    domain = PercusYevickDomain(
        size=60.0 * ureg.nanometer,
        radii=np.array([1.0, 1.5, 2.0]) * ureg.nanometer,
        volume_fraction=0.3,
        number_fractions=[0.5, 0.3, 0.2],
    )
    print(domain, "holds", domain.number_of_particles_total, "particles")
    print_bins_in_order(domain)

    # A radial resolution finer than the default (a twentieth of the smallest
    # radius) keeps the ringing at each contact jump narrow.
    solver = PercusYevickSolver(
        domain.particle_densities_per_radius,
        domain.radii,
        radial_resolution=0.02 * ureg.nanometer,
    )
    result = solver.compute(np.linspace(0.0, 12.0, 1201) * ureg.nanometer)
    print()
    print(result, "on", result.distances.shape[0], "distances")

    r = result.distances.to("nanometer").magnitude
    contact = result.R_ij.to("nanometer").magnitude
    expected = lebowitz_contact_values(result.densities.magnitude, result.radii.magnitude)
    print()
    print("pair  R_i+R_j (nm)  first peak at (nm)  peak g  g(contact)  closed form  g at 12 nm")
    for i in range(contact.shape[0]):
        for j in range(i, contact.shape[0]):
            g = result.g[i, j]
            near = (r >= contact[i, j]) & (r <= 1.5 * contact[i, j])
            peak = np.flatnonzero(near)[np.argmax(g[near])]
            print(
                f"{i}-{j}   {contact[i, j]:12.2f}  {r[peak]:18.2f}  {g[peak]:6.3f}"
                f"  {contact_value(r, g, contact[i, j]):10.3f}  {expected[i, j]:11.3f}"
                f"  {g[-1]:9.4f}"
            )


if __name__ == "__main__":
    main()
