import pytest

from Tessaro._unit_registry import get_ureg


@pytest.fixture
def ureg():
    return get_ureg()
