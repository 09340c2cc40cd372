#!/usr/bin/env bash
# Installs everything, then runs the C++ tests (CTest) and the Python tests (pytest),
# then both again under sanitizers (scripts/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh

export PATH="$PWD/.venv/bin:$PATH"
cmake -S . -B build/tests -G Ninja -DTESSARO_BUILD_TESTS=ON \
    -DPython_EXECUTABLE="$PWD/.venv/bin/python" \
    -Dpybind11_DIR="$(.venv/bin/python -m pybind11 --cmakedir)" >/dev/null
cmake --build build/tests -j "$(nproc)"
ctest --test-dir build/tests --output-on-failure -j "$(nproc)"

.venv/bin/pytest -q -p no:cacheprovider

# The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
bash scripts/sanitize.sh
