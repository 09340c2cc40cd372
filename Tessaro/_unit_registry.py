"""The package's one shared Pint unit registry."""

import pint

_UREG = pint.UnitRegistry()


def get_ureg():
    """Return the unit registry that every quantity of the package is built with."""
    return _UREG
