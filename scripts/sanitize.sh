#!/usr/bin/env bash
# Runs the tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the run.
#  1. The C++ tests (CTest), built in build/sanitize.
#  2. The Python tests against a second build of the package, installed apart
#     from .venv into build/sanitize-site and run by .venv's interpreter with the
#     ASan runtime preloaded.
# Expects .venv from scripts/install.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
export PATH="$ROOT/.venv/bin:$PATH"
JOBS=${JOBS:-4}

# GCC leaves float-to-integer overflow out of "undefined"; it is the UB we most
# need to see, so it is named on its own.
SANITIZERS=address,undefined,float-cast-overflow

# Every finding is fatal (-fno-sanitize-recover=all at compile time, halt_on_error
# here) and prints its stack. An allocation too large for the machine must stay
# an ordinary std::bad_alloc (MemoryError in Python), as it is without ASan.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_COMMON=allocator_may_return_null=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1

echo "== C++ tests under $SANITIZERS"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_BUILD_TESTS=ON \
    -DTESSARO_SANITIZE="$SANITIZERS" \
    -DPython_EXECUTABLE="$ROOT/.venv/bin/python" \
    -Dpybind11_DIR="$(python -m pybind11 --cmakedir)" >/dev/null
# Only the test programs are built here; the extension modules are built with
# the same flags for the Python tests below.
TEST_TARGETS=$(ninja -C build/sanitize -t targets all | sed -n 's/^\(test_[a-z_]*\): phony$/\1/p')
# The units bridge tests embed CPython, which keeps memory past its finalisation;
# the suppression file names CPython's and NumPy's libraries only, so leaks of
# our own heap are still reported. (Set for the build too: it runs the test
# programs to list their tests.)
export ASAN_OPTIONS=$ASAN_COMMON:detect_leaks=1
export LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan_suppressions.txt:print_suppressions=0
cmake --build build/sanitize -j "$JOBS" ${TEST_TARGETS:+--target $TEST_TARGETS}
ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"
unset ASAN_OPTIONS LSAN_OPTIONS

echo "== Python tests against the package built with $SANITIZERS"
SITE=build/sanitize-site
python -m pip install -q --no-deps --no-build-isolation --upgrade --target "$SITE" \
    -C build-dir=build/sanitize-wheel -C cmake.build-type=RelWithDebInfo \
    -C cmake.define.TESSARO_SANITIZE="$SANITIZERS" . 2>&1 | { grep -v '^WARNING: Location' || true; }

# The interpreter is not built with ASan, so its runtime has to come first in
# the process; libstdc++ too, or ASan cannot intercept C++ throws from modules
# loaded later.
PRELOAD="$(g++ -print-file-name=libasan.so) $(g++ -print-file-name=libstdc++.so)"

# Guard against a run that silently tests the ordinary build: the package must
# come from $SITE, and every extension module in it must carry both runtimes.
# (Run from inside $SITE so that the source tree's Tessaro/ is not on sys.path.)
(cd "$SITE" && LD_PRELOAD="$PRELOAD" ASAN_OPTIONS=detect_leaks=0 PYTHONPATH="$ROOT/$SITE" \
    python - "$ROOT/$SITE") <<'EOF'
import glob, os, subprocess, sys
import Tessaro.domain, Tessaro.solver
site = os.path.realpath(sys.argv[1])
for module in (Tessaro.domain, Tessaro.solver):
    path = os.path.realpath(module.__file__)
    if not path.startswith(site):
        sys.exit(f"{module.__name__} imported from {path}, not from {site}")
    env = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    linked = subprocess.run(["ldd", path], capture_output=True, text=True, check=True, env=env).stdout
    for runtime in ("libasan", "libubsan"):
        if runtime not in linked:
            sys.exit(f"{path} is not linked with {runtime}")
EOF

# Leak detection stays off here: every object our code creates is allocated
# through libpython, so LSan could not tell our leaks from CPython's. The
# resident-memory leak check of the ordinary run covers them, and is skipped
# here (marker "memory") because the sanitizer runtimes change resident memory.
# Output is captured at the Python level only (--capture=sys): a sanitizer
# report on file descriptor 2 must reach the log even when it ends the process.
LD_PRELOAD="$PRELOAD" ASAN_OPTIONS=$ASAN_COMMON:detect_leaks=0 PYTHONPATH="$ROOT/$SITE" \
    pytest -q -p no:cacheprovider -m "not memory" --capture=sys
