"""What `import Tessaro.solver` gives: namespace, class layout, docstrings and signatures."""

import pytest

import Tessaro.solver as solver
from Tessaro.solver import PercusYevickResult, PercusYevickSolver

IMPORT_MACHINERY = {"__name__", "__loader__", "__package__", "__spec__", "__file__"}

SOLVER_CLASS_DOC = '''
Solve the multicomponent Percus-Yevick hard-sphere model.

Parameters
----------
densities : pint.Quantity, shape (n_species,)
    Species number densities, convertible to inverse cubic meters.
radii : pint.Quantity, shape (n_species,)
    Species radii, convertible to meters.
wavenumber : pint.Quantity or "auto", default="auto"
    Strictly increasing wavenumber grid, convertible to inverse meters. ``"auto"``
    derives a grid when :meth:`compute` receives the requested distances.
radial_resolution : pint.Quantity or None, optional
    Smallest real-space feature to resolve when ``wavenumber="auto"``. By
    default this is one twentieth of the smallest particle radius.
samples_per_oscillation : int, default=12
    Reciprocal-space samples per sinc-kernel oscillation at the largest
    requested distance when ``wavenumber="auto"``. Must be at least 8.

Notes
-----
The inverse radial transform must resolve the sinc kernel at the largest
requested distance. :meth:`compute` emits a ``RuntimeWarning`` when this grid
has fewer than eight samples per kernel oscillation. Use
``Tessaro.analytical.make_wavenumber_grid`` to construct a balanced grid.
'''

COMPUTE_DOC = '''
Compute the correlation functions on a real-space distance grid.

Parameters
----------
distances : pint.Quantity, shape (n_r,)
    Radial positions, convertible to meters.

Returns
-------
PercusYevickResult
    Computed structural and correlation functions.
'''

RESULT_CLASS_DOC = '''
Result of a multicomponent Percus-Yevick calculation.

Attributes
----------
radii : pint.Quantity, shape (n_species,)
    Particle radii in meters.
densities : pint.Quantity, shape (n_species,)
    Number densities in inverse cubic meters.
wavenumber : pint.Quantity, shape (n_wavenumber,)
    Wavenumber grid in inverse meters used for the inverse transform.
g, h, H : numpy.ndarray
    Real-space and reciprocal-space correlation functions.
'''

INIT_SIGNATURE = (
    "__init__(self: Tessaro.solver.PercusYevickSolver, densities: object, radii: object, "
    "wavenumber: object = 'auto', radial_resolution: object = None, "
    "samples_per_oscillation: typing.SupportsInt | typing.SupportsIndex = 12) -> None"
)
COMPUTE_SIGNATURE = (
    "compute(self: Tessaro.solver.PercusYevickSolver, distances: object) "
    "-> Tessaro.solver.PercusYevickResult"
)

RESULT_PROPERTIES = [
    ("epsilons", "numpy.typing.NDArray[numpy.float64]"),
    ("radii", "object"),
    ("densities", "object"),
    ("wavenumber", "object"),
    ("distances", "object"),
    ("R_ij", "object"),
    ("S_ij", "object"),
    ("A_i", "numpy.typing.NDArray[numpy.float64]"),
    ("B_i", "object"),
    ("D_ij", "object"),
    ("Cpy", "numpy.typing.NDArray[numpy.float64]"),
    ("H", "numpy.typing.NDArray[numpy.float64]"),
    ("h", "numpy.typing.NDArray[numpy.float64]"),
    ("g", "numpy.typing.NDArray[numpy.float64]"),
]


def test_module_holds_only_its_docstring_and_the_two_classes():
    assert set(vars(solver)) - IMPORT_MACHINERY == {"__doc__", "PercusYevickResult", "PercusYevickSolver"}
    assert solver.__doc__ == "Percus Yevick mixture solver (C++ core, Pint handled in wrapper)."


@pytest.mark.parametrize(
    "cls, doc", [(PercusYevickSolver, SOLVER_CLASS_DOC), (PercusYevickResult, RESULT_CLASS_DOC)]
)
def test_class_docstrings(cls, doc):
    assert cls.__doc__ == doc
    assert cls.__module__ == "Tessaro.solver"


@pytest.mark.parametrize(
    "method, doc",
    [
        (PercusYevickSolver.__init__, INIT_SIGNATURE + "\n\nCreate a Percus-Yevick solver.\n"),
        (PercusYevickSolver.compute, COMPUTE_SIGNATURE + "\n\n" + COMPUTE_DOC + "\n"),
        (PercusYevickSolver.__repr__, "__repr__(self: Tessaro.solver.PercusYevickSolver) -> str\n"),
        (PercusYevickResult.__repr__, "__repr__(self: Tessaro.solver.PercusYevickResult) -> str\n"),
    ],
)
def test_method_signatures_and_docstrings(method, doc):
    assert method.__doc__ == doc


def test_result_properties_are_registered_in_order_without_docstrings():
    properties = [name for name, value in vars(PercusYevickResult).items() if isinstance(value, property)]
    assert properties == [name for name, _ in RESULT_PROPERTIES]
    for name, annotation in RESULT_PROPERTIES:
        prop = vars(PercusYevickResult)[name]
        assert prop.fset is None and prop.fdel is None
        assert not prop.__doc__
        assert prop.fget.__doc__ == f"(self: Tessaro.solver.PercusYevickResult) -> {annotation}\n"


def test_solver_exposes_only_its_three_methods():
    own = {name for name in vars(PercusYevickSolver) if name not in {"__doc__", "__module__"}}
    assert own == {"__init__", "compute", "__repr__", "_pybind11_conduit_v1_"}
