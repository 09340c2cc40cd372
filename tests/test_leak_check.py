"""Resident memory must stay flat while both modules are used over and over:
constructions, every property, bins_table, sample_radii, a small compute, and
calls that fail half way (they must release what they took)."""

import pytest

import isolated

CYCLES = 10_000
WARM_UP = 2_000
# A leak of a single float object per cycle (24 bytes) over the 8000 measured
# cycles stays below this, one small array or vector (> 128 bytes) does not.
BOUND_BYTES = 1 << 20


@pytest.mark.memory
def test_resident_memory_stays_flat():
    child = isolated.IsolatedInterpreter()  # a fresh process: nothing else grows in it
    try:
        samples = child.call("leak_cycles.run", CYCLES, (WARM_UP, CYCLES // 2, CYCLES), timeout=300)
    finally:
        child.close()
    growth = samples[CYCLES] - samples[WARM_UP]
    assert growth < BOUND_BYTES, f"resident memory grew by {growth} bytes after warm-up: {samples}"
