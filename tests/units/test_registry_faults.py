"""With the unit registry missing or broken, every quantity of both modules
fails with the registry's own error, everything unitless still answers, and
nothing crashes (run in a child interpreter)."""

import pytest

import isolated


@pytest.mark.parametrize("fault", ["missing", "raising", "none", "unitless"])
def test_every_entry_point_with_a_broken_registry(fault):
    problems = isolated.call("registry_faults.check", fault)
    assert problems == [], "\n".join(problems)
