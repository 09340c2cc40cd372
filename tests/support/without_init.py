"""Instances made by Class.__new__(Class), whose __init__ never ran."""

import importlib

from domain_checks import outcome
from fuzz_objects import build


def call_member(module_name, class_name, member, arguments=()):
    """The outcome of reading property `member`, or calling method `member` with
    the described arguments, on an instance whose C++ object was never constructed."""
    cls = getattr(importlib.import_module(module_name), class_name)
    instance = cls.__new__(cls)
    if isinstance(getattr(cls, member), property):
        return outcome(lambda: getattr(instance, member))
    values = [build(argument) for argument in arguments]
    return outcome(lambda: getattr(instance, member)(*values))
