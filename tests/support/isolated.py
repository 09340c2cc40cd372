"""Calls test functions in a child interpreter, so that a crash, an abort by a
sanitizer or a runaway allocation fails one test instead of ending the run.

The child imports the support modules from this folder, works under a memory
cap (so that a huge allocation becomes MemoryError instead of swapping the
machine) and is restarted after it dies. Requests and replies are pickles of
plain data on two private pipes: the child's standard output stays free for
print_bins.
"""

import atexit
import os
import pickle
import select
import struct
import subprocess
import sys
import tempfile

SUPPORT_DIR = os.path.dirname(os.path.abspath(__file__))

# Address space the child may use beyond what it holds after its imports.
MEMORY_HEADROOM_MB = 2048

_CHILD_MAIN = r"""
import importlib, os, pickle, resource, struct, sys, traceback

request_fd, reply_fd, headroom_mb = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])

import numpy, pint, Tessaro.domain, Tessaro.solver  # noqa: E401,F401  (imports before the cap)

if "libasan" not in os.environ.get("LD_PRELOAD", ""):
    # ASan reserves terabytes of shadow memory, so it gets its own limits
    # (environment) instead of an address-space cap.
    with open("/proc/self/statm") as statm:
        used = int(statm.read().split()[0]) * os.sysconf("SC_PAGE_SIZE")
    limit = used + headroom_mb * 1024 * 1024
    resource.setrlimit(resource.RLIMIT_AS, (limit, resource.getrlimit(resource.RLIMIT_AS)[1]))

def read_exactly(count):
    data = b""
    while len(data) < count:
        chunk = os.read(request_fd, count - len(data))
        if not chunk:
            sys.exit(0)
        data += chunk
    return data

while True:
    (length,) = struct.unpack("<Q", read_exactly(8))
    module_name, function_name, args = pickle.loads(read_exactly(length))
    try:
        function = getattr(importlib.import_module(module_name), function_name)
        reply = ("return", function(*args))
    except BaseException:
        reply = ("error", traceback.format_exc())
    data = pickle.dumps(reply)
    os.write(reply_fd, struct.pack("<Q", len(data)) + data)
"""


class ChildFailure(AssertionError):
    """The child died, hung, or raised where the called function should not."""


class IsolatedInterpreter:
    def __init__(self, headroom_mb=MEMORY_HEADROOM_MB):
        self._headroom_mb = headroom_mb
        self._process = None
        self._stderr = None

    def _start(self):
        request_read, self._request_write = os.pipe()
        self._reply_read, reply_write = os.pipe()
        if self._stderr is not None:
            self._stderr.close()
        self._stderr = tempfile.TemporaryFile()
        env = dict(os.environ)
        # One BLAS thread: fewer stacks and buffers under the memory cap.
        env.setdefault("OPENBLAS_NUM_THREADS", "1")
        env.setdefault("OMP_NUM_THREADS", "1")
        if "libasan" in env.get("LD_PRELOAD", ""):
            # The counterpart of the address-space cap: allocations beyond it
            # fail as std::bad_alloc / MemoryError.
            env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "")
                                   + f":max_allocation_size_mb={self._headroom_mb}"
                                   + f":soft_rss_limit_mb={2 * self._headroom_mb}"
                                   + ":allocator_may_return_null=1")
        self._process = subprocess.Popen(
            [sys.executable, "-c", _CHILD_MAIN, str(request_read), str(reply_write),
             str(self._headroom_mb)],
            cwd=SUPPORT_DIR,  # so the support modules import, and the source tree's Tessaro does not
            env=env,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=self._stderr,
            pass_fds=(request_read, reply_write),
        )
        os.close(request_read)
        os.close(reply_write)

    def _stop(self):
        if self._process is None:
            return
        for fd in (self._request_write, self._reply_read):
            try:
                os.close(fd)
            except OSError:
                pass
        if self._process.poll() is None:
            self._process.kill()
        self._process.wait()
        self._process = None

    def _child_stderr(self):
        self._stderr.seek(0)
        return self._stderr.read().decode(errors="replace")[-6000:]

    def _read_reply(self, timeout):
        data = b""
        needed = 8
        length = None
        while len(data) < needed:
            ready, _, _ = select.select([self._reply_read], [], [], timeout)
            if not ready:
                return None
            chunk = os.read(self._reply_read, needed - len(data))
            if not chunk:
                return None
            data += chunk
            if length is None and len(data) == 8:
                (length,) = struct.unpack("<Q", data)
                data, needed = b"", length
        return pickle.loads(data)

    def call(self, function, *args, timeout=120.0):
        """Runs support-module function `function` ("module.name") with `args`
        in the child and returns its result; a crash, a hang or an exception
        the function lets escape raises ChildFailure."""
        module_name, function_name = function.rsplit(".", 1)
        if self._process is None or self._process.poll() is not None:
            self._stop()
            self._start()
        request = pickle.dumps((module_name, function_name, args))
        try:
            os.write(self._request_write, struct.pack("<Q", len(request)) + request)
            reply = self._read_reply(timeout)
        except (BrokenPipeError, OSError):
            reply = None
        if reply is None:
            hung = self._process.poll() is None
            if hung:
                self._process.kill()
            status = self._process.wait()
            stderr = self._child_stderr()
            self._stop()
            what = f"hung for more than {timeout} s" if hung else f"died with exit status {status}"
            raise ChildFailure(f"{function}{args!r}: the child interpreter {what}.\n"
                               f"--- its standard error ---\n{stderr}")
        kind, value = reply
        if kind == "error":
            raise ChildFailure(f"{function}{args!r} raised in the child:\n{value}")
        return value

    def close(self):
        self._stop()
        if self._stderr is not None:
            self._stderr.close()
            self._stderr = None


_shared = None


def interpreter():
    """The child shared by every test of the session."""
    global _shared
    if _shared is None:
        _shared = IsolatedInterpreter()
        atexit.register(_shared.close)
    return _shared


def call(function, *args, timeout=120.0):
    return interpreter().call(function, *args, timeout=timeout)
