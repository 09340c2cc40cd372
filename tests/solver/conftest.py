import numpy as np
import pytest

from Tessaro._unit_registry import get_ureg


@pytest.fixture
def ureg():
    return get_ureg()


@pytest.fixture
def binary_mixture(ureg):
    """Two species, 1 nm and 2 nm radii, total volume fraction about 0.25."""
    radii = np.array([1.0e-9, 2.0e-9]) * ureg.meter
    densities = np.array([3.0e25, 3.0e24]) / ureg.meter**3
    return densities, radii
