#!/usr/bin/env bash
# Runs the tests again under sanitizers; any report fails the run.
#  1. The C++ tests (CTest) built with AddressSanitizer and UndefinedBehaviorSanitizer.
#  2. The Python tests against a second build of the package with
#     UndefinedBehaviorSanitizer, installed apart from .venv into build/ubsan-site.
# Expects .venv from scripts/install.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
export PATH="$ROOT/.venv/bin:$PATH"
JOBS=${JOBS:-4}

# GCC leaves float-to-integer overflow out of "undefined"; it is the UB we most
# need to see, so it is named on its own.
UB_CHECKS=undefined,float-cast-overflow

# Every finding is fatal (-fno-sanitize-recover=all at compile time, halt_on_error
# here) and prints its stack.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The embedded interpreter of the units bridge tests keeps memory that CPython
# only frees at process exit, if ever; those leaks are CPython's and are
# suppressed by library name. Leaks of our own heap are still reported.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan_suppressions.txt:print_suppressions=0

echo "== C++ tests under address,$UB_CHECKS"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_BUILD_TESTS=ON \
    -DTESSARO_SANITIZE="address,$UB_CHECKS" \
    -DPython_EXECUTABLE="$ROOT/.venv/bin/python" \
    -Dpybind11_DIR="$(python -m pybind11 --cmakedir)" >/dev/null
cmake --build build/sanitize -j "$JOBS"
ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"

echo "== Python tests against the package built with $UB_CHECKS"
SITE=build/ubsan-site
python -m pip install -q --no-deps --no-build-isolation --upgrade --target "$SITE" \
    -C build-dir=build/ubsan-wheel -C cmake.build-type=RelWithDebInfo \
    -C cmake.define.TESSARO_SANITIZE="$UB_CHECKS" . 2>&1 | { grep -v '^WARNING: Location' || true; }

# Guard against a run that silently tests the ordinary build: the package must
# come from $SITE, and every extension module in it must carry the UBSan runtime.
PYTHONPATH="$ROOT/$SITE" python - "$ROOT/$SITE" <<'EOF'
import glob, os, subprocess, sys
import Tessaro
site = sys.argv[1]
if not os.path.realpath(Tessaro.__file__).startswith(os.path.realpath(site)):
    sys.exit(f"Tessaro imported from {Tessaro.__file__}, not from {site}")
modules = glob.glob(os.path.join(site, "Tessaro", "*.so"))
if not modules:
    sys.exit(f"no extension module in {site}/Tessaro")
for module in modules:
    linked = subprocess.run(["ldd", module], capture_output=True, text=True, check=True).stdout
    if "libubsan" not in linked:
        sys.exit(f"{module} is not built with UndefinedBehaviorSanitizer")
EOF

# The ordinary run has already measured resident memory; sanitizer runtimes
# change it, so the leak check is left to that run. The fuzz runs its reduced
# example count (HYPOTHESIS_PROFILE) since every call costs more here.
PYTHONPATH="$ROOT/$SITE" HYPOTHESIS_PROFILE=sanitize \
    pytest -q -p no:cacheprovider -m "not memory"
