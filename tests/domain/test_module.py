"""The domain module as Python sees it: namespace, docstrings, enum, text form, start-up."""

import glob
import os
import shutil
import subprocess
import sys
import textwrap

import pytest

import Tessaro.domain as domain_module
from Tessaro.domain import PercusYevickDomain, RoundingMode


def test_namespace_holds_only_the_enum_and_the_class():
    own = {name for name in vars(domain_module) if not name.startswith("__")}
    assert own == {"PercusYevickDomain", "RoundingMode"}
    assert not hasattr(domain_module, "floor")
    assert not hasattr(domain_module, "round")


@pytest.mark.parametrize(
    "text, length, first_line, tail",
    [
        (domain_module.__doc__, 1250,
         "            Polydisperse cubic domain (analytical) with unit handling performed in the pybind11 wrapper.",
         "\n" + " " * 8),
        (PercusYevickDomain.__doc__, 1461,
         "            Cubic simulation domain containing a polydisperse population of spherical particles.",
         "\n" + " " * 12),
        (RoundingMode.__doc__, 336 + len("\n\nMembers:\n\n  floor\n\n  round"),
         "                Rounding mode used when converting expected (non integer) particle counts to integers.",
         "\n\nMembers:\n\n  floor\n\n  round"),
    ],
)
def test_docstrings(text, length, first_line, tail):
    assert len(text) == length
    assert text.startswith("\n" + first_line + "\n")
    assert text.endswith(tail)


def test_module_docstring_blank_lines_are_empty():
    lines = domain_module.__doc__.split("\n")[1:-1]
    assert lines.count("") == 4
    assert all(line.startswith(" " * 12) for line in lines if line)


def test_init_signature_and_docstring():
    doc = PercusYevickDomain.__init__.__doc__
    signature, rest = doc.split("\n", 1)
    assert signature == (
        "__init__(self: Tessaro.domain.PercusYevickDomain, size: object, radii: object, "
        "volume_fraction: object, number_fractions: object, "
        "rounding_mode: Tessaro.domain.RoundingMode = <RoundingMode.floor: 0>) -> None"
    )
    docstring = rest[1:-1]
    assert len(docstring) == 417
    assert docstring.startswith("\n                Create a polydisperse cubic domain.\n")
    assert docstring.endswith("                    A configured domain instance.\n" + " " * 12)


def test_repr_has_only_its_signature():
    assert PercusYevickDomain.__repr__.__doc__ == (
        "__repr__(self: Tessaro.domain.PercusYevickDomain) -> str\n"
    )


def test_enum_behaviour():
    assert RoundingMode.floor.value == 0 and RoundingMode.round.value == 1
    assert int(RoundingMode.round) == 1
    assert RoundingMode(1) == RoundingMode.round
    assert str(RoundingMode.floor) == "RoundingMode.floor"
    assert repr(RoundingMode.floor) == "<RoundingMode.floor: 0>"
    assert list(RoundingMode.__members__) == ["floor", "round"]
    assert RoundingMode.floor.name == "floor"
    assert {RoundingMode.floor: "f"}[RoundingMode(0)] == "f"
    with pytest.raises(TypeError):
        RoundingMode.floor < RoundingMode.round  # noqa: B015


@pytest.mark.parametrize(
    "size, radii, text",
    [
        (1e-5, [1e-7, 2e-7, 3e-7], "<PercusYevickDomain size=1e-05 m, species=3>"),
        (0.001, [1e-7], "<PercusYevickDomain size=0.001 m, species=1>"),
        (1.0, [1e-7], "<PercusYevickDomain size=1 m, species=1>"),
        (2.5e-6, [1e-7], "<PercusYevickDomain size=2.5e-06 m, species=1>"),
        (1234567.0, [1e-7], "<PercusYevickDomain size=1.23457e+06 m, species=1>"),
    ],
)
def test_repr(ureg, size, radii, text):
    domain = PercusYevickDomain(size * ureg.meter, radii * ureg.meter, 0.1, [1.0] * len(radii))
    assert repr(domain) == text


def test_reimport_returns_the_same_module_and_types():
    module, domain_type, enum_type = domain_module, PercusYevickDomain, RoundingMode
    del sys.modules["Tessaro.domain"]
    try:
        import Tessaro.domain as again

        assert again is module
        assert again.PercusYevickDomain is domain_type
        assert again.RoundingMode is enum_type
        assert len(again.__doc__) == 1250
    finally:
        sys.modules["Tessaro.domain"] = module


def _other_python():
    """A working CPython of a later minor version installed beside this one, if any.

    An older interpreter lacks symbols the module links against, so the loader
    fails before the module's own version check could run.
    """
    candidates = sorted(glob.glob(os.path.expanduser("~/.pyenv/versions/3.*/bin/python3.[0-9]*")))
    candidates += [shutil.which(f"python3.{minor}") for minor in range(8, 20)]
    for candidate in candidates:
        if not candidate or not candidate[-1].isdigit() or not os.access(candidate, os.X_OK):
            continue
        probe = subprocess.run([candidate, "-c", "import sys; print(sys.version_info[1])"],
                               capture_output=True, text=True, timeout=60)
        if probe.returncode == 0 and probe.stdout.strip().isdigit():
            if int(probe.stdout) > sys.version_info.minor:
                return candidate
    return None


def test_another_python_version_refuses_to_load_the_module():
    other = _other_python()
    if other is None:
        pytest.skip("no later CPython minor version on this machine")
    script = textwrap.dedent(
        f"""
        import importlib.machinery, importlib.util, sys
        loader = importlib.machinery.ExtensionFileLoader("domain", {domain_module.__file__!r})
        spec = importlib.util.spec_from_loader("domain", loader)
        try:
            importlib.util.module_from_spec(spec)
        except ImportError as error:
            print(error)
        """
    )
    result = subprocess.run([other, "-c", script], capture_output=True, text=True, timeout=60)
    other_version = subprocess.run([other, "-c", "import sys; print(sys.version)"],
                                   capture_output=True, text=True, timeout=60).stdout.strip()
    compiled_for = f"{sys.version_info.major}.{sys.version_info.minor}"
    assert result.stdout.strip() == (
        f"Python version mismatch: module was compiled for Python {compiled_for}, "
        f"but the interpreter version is incompatible: {other_version}."
    )
