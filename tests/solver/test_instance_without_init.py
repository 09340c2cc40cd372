"""PercusYevickSolver.__new__ and PercusYevickResult.__new__ without __init__
leave no C++ object behind; every member must then refuse the instance instead
of reading uninitialised memory. Run in a child interpreter, since a failure
here is a crash."""

import pytest

import isolated

DISTANCES = ("quantity", "meter", ("array", "list", [1e-9]))
RESULT_PROPERTIES = ["epsilons", "radii", "densities", "wavenumber", "distances", "R_ij", "S_ij",
                     "A_i", "B_i", "D_ij", "Cpy", "H", "h", "g"]
CASES = ([("PercusYevickSolver", "compute", [DISTANCES]), ("PercusYevickSolver", "__repr__", [])]
         + [("PercusYevickResult", name, []) for name in RESULT_PROPERTIES]
         + [("PercusYevickResult", "__repr__", [])])


@pytest.mark.parametrize("class_name, member, arguments", CASES)
def test_members_refuse_an_instance_without_init(class_name, member, arguments):
    outcome = isolated.call("without_init.call_member", "Tessaro.solver", class_name, member,
                            arguments)
    assert outcome[0] == "raise" and outcome[1] == "TypeError", outcome
    assert "incompatible function arguments" in outcome[2]
