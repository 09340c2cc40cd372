#!/usr/bin/env bash
# Sets up a fresh machine: system packages, a virtual environment in .venv with
# the build and test dependencies, and the package itself built from source.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! [ -f /usr/include/gtest/gtest.h ] && command -v apt-get >/dev/null 2>&1; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq libgtest-dev >/dev/null
fi

PYTHON=${PYTHON:-python3}
if ! [ -x .venv/bin/python ]; then
    "$PYTHON" -m venv .venv
fi
.venv/bin/python -m pip install -q --upgrade pip
.venv/bin/python -m pip install -q "pybind11==3.1.0" "scikit-build-core>=0.10" cmake ninja \
    numpy pint pytest hypothesis
.venv/bin/python -m pip install -q --no-build-isolation -C build-dir=build/wheel .
