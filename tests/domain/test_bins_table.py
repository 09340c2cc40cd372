"""PercusYevickDomain.bins_table and print_bins."""

import ctypes

import numpy as np
import pytest

from Tessaro._unit_registry import get_ureg
from Tessaro.domain import PercusYevickDomain, RoundingMode

LIBC = ctypes.CDLL(None)

HEADERS = ["bin", "radius (m)", "particle_volume (m^3)", "number_fraction", "volume_fraction", "particle_count",
           "number_density (1/m^3)"]


def make(size=1e-4, radii=(1.5e-6, 2.5e-6, 4e-6), volume_fraction=0.3, fractions=(0.2, 0.5, 0.3), **kwargs):
    ureg = get_ureg()
    return PercusYevickDomain(size * ureg.meter, np.asarray(radii) * ureg.meter, volume_fraction,
                              list(fractions), **kwargs)


def printed(capfd, domain, *args, **kwargs):
    capfd.readouterr()
    assert domain.print_bins(*args, **kwargs) is None
    LIBC.fflush(None)
    return capfd.readouterr().out


def cells(line):
    return [cell.strip() for cell in line.split("|")[1:-1]]


def test_default_table_layout_and_cells():
    domain = make()
    text = domain.bins_table()
    lines = text.split("\n")
    assert lines[-1] == "" and len(lines) == 3 + 4 + 1
    lines = lines[:-1]
    assert all(len(line) == 122 for line in lines)
    assert lines[0] == lines[2] == lines[-1] == "+" + "+".join("-" * (len(h) + 2) for h in HEADERS) + "+"
    assert lines[1] == "| " + " | ".join(HEADERS) + " |"
    counts = domain.number_of_particles_per_radius
    for i, line in enumerate(lines[3:6]):
        assert cells(line)[0] == str(i)
        assert cells(line)[5] == str(counts[i])
        assert float(cells(line)[1]) == domain.radii.magnitude[i]
        assert float(cells(line)[3]) == pytest.approx(domain.number_fractions[i], rel=1e-5)
        assert float(cells(line)[6]) == pytest.approx(domain.particle_densities_per_radius.magnitude[i], rel=1e-5)
        # Right-aligned cells.
        assert line.startswith("| " + " " * (3 - len(str(i))) + str(i) + " |")


def test_precision_17_widens_the_radius_column():
    lines = make(radii=(1e-6, 2e-6), fractions=(1, 1)).bins_table(precision=17).splitlines()
    assert cells(lines[3])[1] == "9.9999999999999995e-07"
    assert lines[1].startswith("| bin | radius (m)" + " " * 12 + " | ")
    assert len({len(line) for line in lines}) == 1


def test_precision_zero_and_negative():
    domain = make()
    assert domain.bins_table(0) == domain.bins_table(1)
    assert domain.bins_table(-1) == domain.bins_table(6) == domain.bins_table()


def test_negative_zero_fraction_and_nan_volume_fraction():
    domain = make(size=1e-5, radii=(1e-7, 2e-7, 1e103), volume_fraction=0.1, fractions=(-0.0, 1.0, 1.0))
    lines = domain.bins_table().splitlines()
    assert cells(lines[3])[3] == "-0"
    assert cells(lines[5]) == ["2", "1e+103", "inf", "0.5", "nan", "0", "0"]


def test_thousand_and_one_bins_widen_the_first_column():
    lines = make(radii=[1e-7] * 1001, fractions=[1.0] * 1001, volume_fraction=0.1).bins_table().splitlines()
    assert len(lines) == 1005
    assert lines[1].startswith("| bin  | ")
    assert lines[-2].startswith("| 1000 | ")


@pytest.mark.parametrize("precision", [6, 1, 17, -4])
def test_print_bins_writes_exactly_the_table_to_file_descriptor_1(capfd, precision):
    domain = make(rounding_mode=RoundingMode.round)
    assert printed(capfd, domain, precision) == domain.bins_table(precision)
    assert printed(capfd, domain, precision=precision) == domain.bins_table(precision=precision)


def test_failing_counts_raise_and_print_nothing(capfd):
    domain = make(radii=(1e-110, 2e-110), fractions=(1, 1))
    with pytest.raises(ValueError, match=r"^mean particle volume must be positive\.$"):
        domain.bins_table()
    capfd.readouterr()
    with pytest.raises(ValueError, match=r"^mean particle volume must be positive\.$"):
        domain.print_bins()
    LIBC.fflush(None)
    assert capfd.readouterr().out == ""


@pytest.mark.parametrize("method", ["bins_table", "print_bins"])
@pytest.mark.parametrize("precision", [6.0, None, "6", 2**31])
def test_precision_must_be_a_32_bit_int(method, precision):
    with pytest.raises(TypeError, match="incompatible function arguments"):
        getattr(make(), method)(precision)


@pytest.mark.parametrize("method, result", [("print_bins", "None"), ("bins_table", "str")])
def test_signatures(method, result):
    assert getattr(PercusYevickDomain, method).__doc__.splitlines()[0] == (
        f"{method}(self: Tessaro.domain.PercusYevickDomain, precision: typing.SupportsInt | typing.SupportsIndex = 6)"
        f" -> {result}")
