"""PercusYevickDomain.__new__ without __init__ leaves no PYDomain behind; every
member must then refuse the instance instead of reading uninitialised memory.
Run in a child interpreter, since a failure here would be a crash."""

import pytest

import isolated

PROPERTIES = ["size", "radii", "volume_fraction", "number_fractions", "volume", "particle_volumes",
              "total_particle_volume", "mean_particle_volume_number_weighted",
              "number_of_particles_total", "number_of_particles_per_radius",
              "particle_densities_per_radius", "particle_density_total", "volume_fraction_per_radius"]
METHODS = [("sample_radii", [("int", 3)]), ("print_bins", []), ("bins_table", []), ("__repr__", [])]


@pytest.mark.parametrize("member, arguments", [(name, []) for name in PROPERTIES] + METHODS)
def test_members_refuse_an_instance_without_init(member, arguments):
    outcome = isolated.call("without_init.call_member", "Tessaro.domain", "PercusYevickDomain",
                            member, arguments)
    assert outcome[0] == "raise" and outcome[1] == "TypeError", outcome
    assert "incompatible function arguments" in outcome[2]
