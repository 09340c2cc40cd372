"""Python objects built from plain, picklable descriptions.

The fuzz tests draw descriptions (tuples of str, int, float and lists) and the
child interpreter turns them into the objects a user might pass: quantities of
any unit, arrays of any layout, numbers, texts, subclasses and oddities.

Descriptions:
  ("float", x)  ("int", i)  ("bool", b)  ("np_float64", x)  ("np_int64", i)
  ("float_subclass", stored, returned)   a float whose __float__ returns another value
  ("int_subclass", i)  ("index_only", i)  an object with only __index__
  ("raising_number",)                    __float__, __int__ and __index__ raise ArithmeticError
  ("str", text)  ("str_subclass", text)  ("none",)  ("object",)  ("list", [descriptions])
  ("array", layout, [floats])            layouts: see ARRAY_LAYOUTS
  ("quantity", unit, magnitude)          magnitude: a number or array description
  ("converted", magnitude)               quantity-like: .to(anything) returns itself, so the
                                         magnitude reaches the module exactly as built
"""

import numpy as np

from Tessaro._unit_registry import get_ureg

ARRAY_LAYOUTS = ("list", "contiguous", "strided", "reversed", "unaligned", "big_endian", "float32",
                 "int64", "ndarray_subclass", "zero_dim", "two_dim", "column", "ragged", "strings")


class FloatSubclass(float):
    def __new__(cls, stored, returned):
        obj = super().__new__(cls, stored)
        obj.returned = returned
        return obj

    def __float__(self):
        return self.returned


class IntSubclass(int):
    pass


class StrSubclass(str):
    pass


class IndexOnly:
    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value


class RaisingNumber:
    def _fail(self):
        raise ArithmeticError("raised by the number itself")

    __float__ = __int__ = __index__ = _fail


class ArraySubclass(np.ndarray):
    pass


class AlreadyConverted:
    """All the modules ask of a quantity is .to(unit) and .magnitude; Pint would
    copy an odd array into a plain one on the way, this hands it over as is."""

    def __init__(self, magnitude):
        self.magnitude = magnitude

    def to(self, unit):
        return self


def _array(layout, values):
    data = np.asarray(values, dtype=np.float64)
    if layout == "list":
        return [float(v) for v in values]
    if layout == "contiguous":
        return data.copy()
    if layout == "strided":
        doubled = np.empty(2 * len(data))
        doubled[::2] = data
        doubled[1::2] = -7.0
        return doubled[::2]
    if layout == "reversed":
        return data[::-1].copy()[::-1]
    if layout == "unaligned":
        # A float64 view one byte into a buffer: contiguous, but not aligned.
        view = np.ndarray(data.shape, dtype=np.float64, buffer=bytearray(8 * len(data) + 1), offset=1)
        view[...] = data
        return view
    if layout == "big_endian":
        return data.astype(">f8")
    if layout == "float32":
        return data.astype(np.float32)
    if layout == "int64":
        # Whole numbers only: other values go as their nearest int64 where they have one.
        return np.array([int(v) if np.isfinite(v) and abs(v) < 2**62 else 0 for v in values],
                        dtype=np.int64)
    if layout == "ndarray_subclass":
        return data.copy().view(ArraySubclass)
    if layout == "zero_dim":
        return np.asarray(data[0] if len(data) else 1.0)
    if layout == "two_dim":
        return data.reshape(1, -1)
    if layout == "column":
        return data.reshape(-1, 1)
    if layout == "ragged":
        return [[float(v)] for v in values] + [[1.0, 2.0]]
    if layout == "strings":
        return ["x" + repr(float(v)) for v in values] or ["x"]
    raise ValueError(f"unknown layout {layout!r}")


def build(description):
    kind = description[0]
    if kind == "float":
        return float(description[1])
    if kind == "int":
        return int(description[1])
    if kind == "bool":
        return bool(description[1])
    if kind == "np_float64":
        return np.float64(description[1])
    if kind == "np_int64":
        return np.int64(description[1])
    if kind == "float_subclass":
        return FloatSubclass(description[1], description[2])
    if kind == "int_subclass":
        return IntSubclass(description[1])
    if kind == "index_only":
        return IndexOnly(description[1])
    if kind == "raising_number":
        return RaisingNumber()
    if kind == "str":
        return str(description[1])
    if kind == "str_subclass":
        return StrSubclass(description[1])
    if kind == "none":
        return None
    if kind == "object":
        return object()
    if kind == "list":
        return [build(item) for item in description[1]]
    if kind == "array":
        return _array(description[1], description[2])
    if kind == "quantity":
        return get_ureg().Quantity(build(description[2]), description[1])
    if kind == "converted":
        return AlreadyConverted(build(description[1]))
    raise ValueError(f"unknown description {description!r}")


def describe_exception(error):
    """(type name, message) of an exception, as plain data."""
    return type(error).__name__, str(error)
