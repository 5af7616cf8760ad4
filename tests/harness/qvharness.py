"""Drives Qorvalin's real Windows programs under Wine for end-to-end tests.

A Session brings up what the tests need (a virtual display and a persistent
wineserver when none is there yet), starts programs through qv_run.exe so the
exit code a Windows parent sees is known, reads windows from outside through
the helper programs in tests/tools, moves the mouse with real X events and
keeps screenshots as artifacts. Everything it starts it also ends, by process
id, on every road out of the `with` block.

Standard library only; ImageMagick's `import` and xdotool are the only outside
programs besides Wine.
"""

from __future__ import annotations

import ctypes
import functools
import os
import queue
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib
from pathlib import Path
from typing import Callable, Iterable, NamedTuple, Optional, Sequence, Union

ROOT = Path(__file__).resolve().parents[2]
WINE_ENV_SCRIPT = ROOT / "scripts" / "wine-env.sh"
INI_NAME = "特征码.ini"

__all__ = [
    "Session", "Program", "Window", "Child", "MessageBox", "ClipboardContents", "ClipboardHold",
    "Image", "HarnessError", "load_png", "decode_png", "pixel", "wait_until", "windows_path", "gbk",
    "share_session", "skip_unless",
]


class HarnessError(Exception):
    """The harness itself could not do what was asked (as opposed to a failed check)."""


def gbk(text: str) -> bytes:
    """The code page 936 bytes of a text, as the programs read and write them."""
    return text.encode("gbk")


def windows_path(path: Union[str, Path]) -> str:
    """The path Wine's Z: drive gives a Unix path."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def wait_until(predicate: Callable[[], object], timeout: float = 10.0, interval: float = 0.1,
               what: str = "condition"):
    """Polls until predicate gives something true and returns it; TimeoutError otherwise."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError(f"{what} not met within {timeout:g} s")
        time.sleep(interval)


def _die_with_parent():
    # A harness killed outright (CTest's timeout) must not leave its display,
    # its wineserver or its programs behind: they get SIGTERM when it dies.
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except Exception:
        pass


def skip_unless(condition: bool, reason: str):
    """unittest.skipUnless for a test that needs an outside tool, except under
    the test command (QV_NO_SKIPS=1), where a missing tool fails the test
    instead of letting it pass unseen."""
    if condition or os.environ.get("QV_NO_SKIPS") != "1":
        return unittest.skipUnless(condition, reason)

    def fail(self, *args, **kwargs):
        self.fail(reason)

    def failing(test):
        if isinstance(test, type):
            test.setUp = fail
            return test
        return functools.wraps(test)(fail)

    return failing


def share_session(module: dict) -> None:
    """Gives a test module one Session for all its tests: call
    share_session(globals()) at module level. The module's setUpModule
    starts it as the module's global `session`; its tearDownModule closes it."""

    def setUpModule():
        module["session"] = Session().__enter__()

    def tearDownModule():
        session = module.pop("session", None)
        if session is not None:
            session.close()

    module["setUpModule"] = setUpModule
    module["tearDownModule"] = tearDownModule


class Window(NamedTuple):
    """A top-level window as qv_windows.exe reports it (title as GBK bytes)."""
    hwnd: int
    visible: bool
    enabled: bool
    minimized: bool
    left: int
    top: int
    width: int
    height: int
    exstyle: int
    style: int
    class_name: str
    title: bytes

    @classmethod
    def parse(cls, line: str) -> "Window":
        f = line.split("\t")
        if len(f) != 12:
            raise HarnessError(f"unexpected qv_windows line: {line!r}")
        return cls(int(f[0], 16), f[1] == "1", f[2] == "1", f[3] == "1", int(f[4]), int(f[5]), int(f[6]),
                   int(f[7]), int(f[8], 16), int(f[9], 16), f[10], bytes.fromhex(f[11]))


class Child(NamedTuple):
    """A descendant window: control id, visibility, text (GBK bytes) and screen rectangle."""
    hwnd: int
    control_id: int
    visible: bool
    text: bytes
    class_name: str
    left: int
    top: int
    width: int
    height: int

    @classmethod
    def parse(cls, line: str) -> "Child":
        f = line.split("\t")
        if len(f) != 9:
            raise HarnessError(f"unexpected qv_windows --children line: {line!r}")
        return cls(int(f[0], 16), int(f[1]), f[2] == "1", bytes.fromhex(f[3]), f[4], int(f[5]), int(f[6]),
                   int(f[7]), int(f[8]))


class MessageBox(NamedTuple):
    hwnd: int
    visible: bool
    title: bytes
    text: bytes
    buttons: list  # of (control id, caption bytes)


class ClipboardContents(NamedTuple):
    formats: list          # format numbers in enumeration order
    text: Optional[bytes]  # the whole CF_TEXT block (GlobalSize bytes), None when absent
    size: Optional[int]    # GlobalSize of the CF_TEXT block


class _LineReader:
    """Collects a process's stdout lines on a thread so reads can time out."""

    def __init__(self, stream):
        self.lines: "queue.Queue[Optional[str]]" = queue.Queue()
        self._stream = stream
        self._thread = threading.Thread(target=self._pump, args=(stream,), daemon=True)
        self._thread.start()

    def close(self, timeout: float = 5.0):
        """Closes the stream once its writers are gone (the pump has seen the end)."""
        self._thread.join(timeout)
        if not self._thread.is_alive():
            self._stream.close()

    def _pump(self, stream):
        for raw in iter(stream.readline, b""):
            self.lines.put(raw.decode("ascii", "replace").rstrip("\r\n"))
        self.lines.put(None)

    def next(self, timeout: float) -> Optional[str]:
        """The next line, None at end of output; TimeoutError when none comes in time."""
        try:
            return self.lines.get(timeout=timeout)
        except queue.Empty:
            raise TimeoutError(f"no output within {timeout:g} s") from None


class Program:
    """A program started through qv_run.exe: its Windows pid, folder and exit code."""

    def __init__(self, session: "Session", exe: Path, directory: Path, process: subprocess.Popen):
        self.session = session
        self.exe = exe
        self.directory = directory
        self.ini_path = directory / INI_NAME
        self._process = process
        self._reader = _LineReader(process.stdout)
        self.exit_code: Optional[int] = None
        self.pid: int = 0
        line = self._reader.next(timeout=30)
        if not line or not line.startswith("pid "):
            self.kill()
            raise HarnessError(f"qv_run could not start {exe}: {line!r}")
        self.pid = int(line.split()[1])

    @property
    def running(self) -> bool:
        return self.exit_code is None and self._process.poll() is None

    def wait(self, timeout: float = 30.0) -> int:
        """The exit code GetExitCodeProcess gave (e.g. 0xFFFFFFFF); TimeoutError if still running."""
        if self.exit_code is not None:
            return self.exit_code
        deadline = time.monotonic() + timeout
        while True:
            line = self._reader.next(timeout=max(0.0, deadline - time.monotonic()))
            if line is None:
                raise HarnessError(f"qv_run ended without reporting an exit code for {self.exe.name}")
            if line.startswith("exit "):
                self.exit_code = int(line.split()[1], 16)
                try:
                    self._process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    pass
                self._reader.close()
                return self.exit_code

    def kill(self):
        """Ends the program: qv_run dies and its job takes the program with it."""
        if self._process.poll() is None:
            self._process.kill()
            self._process.wait(timeout=10)
        if self.pid and self.exit_code is None:
            # The job's kill happens in the wineserver; wait until it is done so
            # the next test does not meet this program's windows.
            try:
                wait_until(lambda: not self.session.top_windows(self.pid), timeout=10, interval=0.1,
                           what=f"windows of pid {self.pid} gone")
            except TimeoutError:
                pass
        self._reader.close()

    def windows(self) -> list:
        return self.session.top_windows(self.pid)


class ClipboardHold:
    """qv_clipboard.exe hold <ms>: the clipboard is open by another process until it ends."""

    def __init__(self, process: subprocess.Popen):
        self._process = process
        self._reader = _LineReader(process.stdout)
        line = self._reader.next(timeout=30)
        if line != "held":
            process.kill()
            process.wait()
            self._reader.close()
            raise HarnessError(f"qv_clipboard hold did not open the clipboard: {line!r}")

    def wait(self, timeout: float = 30.0):
        self._process.wait(timeout=timeout)
        self._reader.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        try:
            self.wait()
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()


WindowRef = Union[Window, Child, int, None]


class Session:
    """One test's environment. Use as a context manager.

    build: the Windows build tree (argument, else $QV_BUILD, else build/windows).
    test_name: names the artifacts folder (else $QV_TEST_NAME, else the script's name).
    """

    SERVER_LINGER = 10  # seconds an own wineserver outlives its last program

    def __init__(self, build: Union[str, Path, None] = None, test_name: Optional[str] = None):
        self.build = Path(build or os.environ.get("QV_BUILD") or ROOT / "build" / "windows").resolve()
        self.test_name = test_name or os.environ.get("QV_TEST_NAME") or Path(sys.argv[0]).stem or "session"
        self.tools = self.build / "tests" / "tools"
        self.app_exe = self.build / "app" / "Qorvalin.exe"
        self.artifacts = self.build / "artifacts" / self.test_name
        self.env: dict = {}
        self._xvfb: Optional[subprocess.Popen] = None
        self._wineserver: Optional[subprocess.Popen] = None
        self._keepalive: Optional[Program] = None
        self._programs: list = []
        self._holds: list = []
        self._tmp: Optional[Path] = None
        self._log = None
        self._old_sigterm = None

    @property
    def temp_dir(self) -> Path:
        """This session's scratch folder (removed when it closes)."""
        return self._tmp

    # ---- life cycle -------------------------------------------------------
    def __enter__(self) -> "Session":
        if threading.current_thread() is threading.main_thread():
            # SIGTERM ends the test through the same cleanup as an exception.
            self._old_sigterm = signal.signal(signal.SIGTERM, self._on_sigterm)
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    @staticmethod
    def _on_sigterm(signum, frame):
        raise SystemExit(128 + signum)

    def start(self):
        if not (self.tools / "qv_run.exe").is_file():
            raise HarnessError(f"helper programs not built in {self.tools}")
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self._log = open(self.artifacts / "wine.log", "ab")
        # Inside the build tree: a session killed outright leaves its folders
        # where the next clean build removes them, not in /tmp.
        scratch = self.build / "e2e-tmp"
        scratch.mkdir(exist_ok=True)
        self._tmp = Path(tempfile.mkdtemp(prefix=self.test_name + "-", dir=scratch))
        self.env = self._wine_env()
        if not os.environ.get("DISPLAY"):
            self._start_xvfb()
        else:
            self.env["DISPLAY"] = os.environ["DISPLAY"]
        self._init_prefix()
        self._start_wineserver()
        if self._wineserver is not None and (self.tools / "qv_keepalive.exe").is_file():
            # Run by hand: nobody else keeps the clipboard's contents alive.
            self._keepalive = self.run_program(self.tools / "qv_keepalive.exe", copy=False)

    def close(self):
        """Ends everything this session started, by process id. Safe to call twice."""
        for hold in self._holds:
            if hold._process.poll() is None:
                hold._process.kill()
            hold.wait()
        self._holds.clear()
        for program in reversed(self._programs):
            try:
                program.kill()
            except Exception:
                pass
        self._programs.clear()
        self._keepalive = None
        if self._wineserver is not None:
            subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
            self._end(self._wineserver)
            self._wineserver = None
        if self._xvfb is not None:
            self._end(self._xvfb)
            self._xvfb = None
        if self._tmp is not None:
            shutil.rmtree(self._tmp, ignore_errors=True)
            self._tmp = None
        if self._log is not None:
            self._log.close()
            self._log = None
        if self._old_sigterm is not None:
            signal.signal(signal.SIGTERM, self._old_sigterm)
            self._old_sigterm = None

    @staticmethod
    def _end(process: subprocess.Popen):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def _wine_env(self) -> dict:
        # The very variables the shell scripts use, taken from the script itself.
        env = dict(os.environ, QV_BUILD=str(self.build))
        out = subprocess.run(["bash", "-c", 'source "$1" && env -0', "bash", str(WINE_ENV_SCRIPT)], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
        result = {}
        for item in out.split(b"\0"):
            if b"=" in item:
                k, v = item.split(b"=", 1)
                result[k.decode()] = v.decode()
        return result

    def _start_xvfb(self):
        read_fd, write_fd = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=_die_with_parent)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise HarnessError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number.decode()

    def _init_prefix(self):
        if (Path(self.env["WINEPREFIX"]) / ".qorvalin-ready").exists():
            return
        subprocess.run(["bash", "-c", 'source "$1" && qv_prefix_init', "bash", str(WINE_ENV_SCRIPT)],
                       env=self.env, stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log,
                       check=True, timeout=300)

    def _start_wineserver(self):
        # In the foreground so its process id is ours; it exits with 2 at once
        # when a wineserver of this prefix is already running (scripts/test.sh).
        # It is not tied to our life like the rest: a server killed at the same
        # moment as its clients leaves them running without their jobs' kill.
        # Should we die outright, it ends itself a few seconds after the last
        # program, which the death of our qv_run processes takes with them.
        server = subprocess.Popen(["wineserver", "-f", f"-p{self.SERVER_LINGER}"], env=self.env,
                                  stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log)
        prefix = os.stat(self.env["WINEPREFIX"])
        server_dir = f"server-{prefix.st_dev:x}-{prefix.st_ino:x}"

        def settled():
            if server.poll() is not None:
                return True
            try:
                return os.readlink(f"/proc/{server.pid}/cwd").endswith(server_dir)
            except OSError:
                return False

        wait_until(settled, timeout=20, interval=0.02, what="wineserver start")
        time.sleep(0.3)
        if server.poll() is not None:
            return
        self._wineserver = server
        # Wine's own services start with the first program and would keep any
        # pipe they inherit open: let them start with none of ours.
        subprocess.run(["wine64", "cmd", "/c", "exit"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)

    # ---- programs ---------------------------------------------------------
    def _tool(self, name: str) -> Path:
        path = self.tools / name
        if not path.is_file():
            raise HarnessError(f"{name} is not built in {self.tools}")
        return path

    def run_tool(self, name: str, *args: str, timeout: float = 20.0, check: bool = True) -> str:
        """Runs a helper from tests/tools and returns its stdout."""
        done = subprocess.run(["wine64", str(self._tool(name)), *args], env=self.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=self._log, timeout=timeout,
                              preexec_fn=_die_with_parent)
        if check and done.returncode != 0:
            raise HarnessError(f"{name} {' '.join(args)} exited with {done.returncode}")
        return done.stdout.decode("ascii", "replace")

    def run_program(self, exe: Union[str, Path, None] = None, ini: Union[None, bytes, str] = None,
                    dirname: Optional[str] = None, args: Sequence[str] = (), copy: bool = True) -> Program:
        """Starts exe (default Qorvalin.exe) from a fresh temporary folder.

        ini: None writes no 特征码.ini, bytes writes them, 'empty' an empty file,
        'dir' a directory of that name. dirname names the folder (double-byte
        characters welcome). copy=False runs the exe where it is.
        """
        source = Path(exe) if exe is not None else self.app_exe
        if not source.is_absolute():
            source = self.build / source
        if not source.is_file():
            raise HarnessError(f"no such program: {source}")
        if copy:
            directory = Path(tempfile.mkdtemp(prefix="run-", dir=self._tmp))
            if dirname:
                directory = directory / dirname
                directory.mkdir()
            target = directory / source.name
            shutil.copy2(source, target)
            ini_path = directory / INI_NAME
            if isinstance(ini, (bytes, bytearray)):
                ini_path.write_bytes(bytes(ini))
            elif ini == "empty":
                ini_path.write_bytes(b"")
            elif ini == "dir":
                ini_path.mkdir()
            elif ini is not None:
                raise HarnessError(f"ini must be None, bytes, 'empty' or 'dir', not {ini!r}")
        else:
            if ini is not None or dirname:
                raise HarnessError("ini and dirname need copy=True")
            target, directory = source, source.parent
        process = subprocess.Popen(["wine64", str(self._tool("qv_run.exe")), windows_path(target), *args],
                                   env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=self._log, preexec_fn=_die_with_parent)
        try:
            program = Program(self, target, directory, process)
        except BaseException:
            if process.poll() is None:
                process.kill()
                process.wait()
            raise
        self._programs.append(program)
        return program

    # ---- windows ----------------------------------------------------------
    def top_windows(self, pid: int) -> list:
        """The process's top-level windows (hidden ones too), as Window records."""
        out = self.run_tool("qv_windows.exe", str(pid))
        return [Window.parse(line) for line in out.splitlines() if line]

    def window(self, hwnd: int) -> Optional[Window]:
        """One window's current state, None once it is gone."""
        out = self.run_tool("qv_windows.exe", "--window", hex(hwnd), check=False)
        lines = [line for line in out.splitlines() if line]
        return Window.parse(lines[0]) if lines else None

    def wait_for_window(self, pid: int, predicate: Optional[Callable[[Window], bool]] = None,
                        timeout: float = 15.0) -> Window:
        """The first top-level window of pid that satisfies predicate (default: visible)."""
        predicate = predicate or (lambda w: w.visible)

        def find():
            return next((w for w in self.top_windows(pid) if predicate(w)), None)

        return wait_until(find, timeout=timeout, interval=0.1, what=f"window of pid {pid}")

    def children(self, hwnd: int) -> list:
        """Every descendant of a window, hidden ones too, as Child records."""
        out = self.run_tool("qv_windows.exe", "--children", hex(hwnd), check=False)
        return [Child.parse(line) for line in out.splitlines() if line]

    def control_text(self, hwnd: int, control_id: int) -> Optional[bytes]:
        """The GBK text of the descendant with that control id, None if there is none."""
        return next((c.text for c in self.children(hwnd) if c.control_id == control_id), None)

    def message_box(self, pid: int) -> Optional[MessageBox]:
        """The process's message box (dialog class #32770) as it is now, or None."""
        out = self.run_tool("qv_msgbox.exe", str(pid), check=False)
        fields = {}
        buttons = []
        for line in out.splitlines():
            key, _, value = line.partition(" ")
            if key == "button":
                ident, _, caption = value.partition(" ")
                buttons.append((int(ident), bytes.fromhex(caption)))
            else:
                fields[key] = value
        if "hwnd" not in fields:
            return None
        return MessageBox(int(fields["hwnd"], 16), fields.get("visible") == "1",
                          bytes.fromhex(fields.get("title", "")), bytes.fromhex(fields.get("text", "")), buttons)

    def wait_for_message_box(self, pid: int, timeout: float = 15.0) -> MessageBox:
        """The process's message box once it is on screen (its texts are set by then)."""
        return wait_until(lambda: (lambda box: box if box and box.visible else None)(self.message_box(pid)),
                          timeout=timeout, interval=0.1, what=f"message box of pid {pid}")

    # ---- mouse and keyboard (real X events) -------------------------------
    def _screen(self, where: WindowRef, x: int, y: int):
        if where is None:
            return x, y
        if isinstance(where, int):
            found = self.window(where)
            if found is None:
                raise HarnessError(f"no window {where:#x}")
            where = found
        return where.left + x, where.top + y

    def xdotool(self, *args: str):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=30, stdin=subprocess.DEVNULL)

    def move(self, where: WindowRef, x: int, y: int):
        """Moves the pointer to (x, y) of a window (Window, Child, hwnd) or of the screen (None)."""
        sx, sy = self._screen(where, x, y)
        self.xdotool("mousemove", str(sx), str(sy))

    def press(self, where: WindowRef, x: int, y: int, button: int = 1):
        sx, sy = self._screen(where, x, y)
        self.xdotool("mousemove", str(sx), str(sy), "mousedown", str(button))

    def release(self, where: WindowRef, x: int, y: int, button: int = 1):
        sx, sy = self._screen(where, x, y)
        self.xdotool("mousemove", str(sx), str(sy), "mouseup", str(button))

    def click(self, where: WindowRef, x: int, y: int, button: int = 1):
        # A short pause between moving and pressing, as a hand makes, lets the
        # program see the hover before the press.
        sx, sy = self._screen(where, x, y)
        self.xdotool("mousemove", str(sx), str(sy), "sleep", "0.05", "mousedown", str(button),
                     "sleep", "0.05", "mouseup", str(button))

    def double_click(self, where: WindowRef, x: int, y: int, button: int = 1):
        sx, sy = self._screen(where, x, y)
        self.xdotool("mousemove", str(sx), str(sy), "sleep", "0.05", "click", "--repeat", "2", "--delay", "80",
                     str(button))

    def drag(self, where: WindowRef, x0: int, y0: int, x1: int, y1: int, steps: int = 10, button: int = 1,
             pause: float = 0.03):
        """Press at (x0, y0), move in steps, release at (x1, y1); window coordinates as at the press."""
        sx0, sy0 = self._screen(where, x0, y0)
        dx, dy = x1 - x0, y1 - y0
        args = ["mousemove", str(sx0), str(sy0), "sleep", "0.05", "mousedown", str(button)]
        for i in range(1, steps + 1):
            args += ["sleep", f"{pause:g}", "mousemove", str(sx0 + dx * i // steps), str(sy0 + dy * i // steps)]
        args += ["sleep", "0.05", "mouseup", str(button)]
        self.xdotool(*args)

    def key(self, *keys: str):
        """Sends key presses (xdotool names such as Return, Escape, alt+F4) to the focused window."""
        self.xdotool("key", *keys)

    # ---- pictures -----------------------------------------------------------
    def screenshot(self, name: str) -> Path:
        """The whole screen as <build>/artifacts/<test>/<name>.png."""
        path = self.artifacts / (name if name.endswith(".png") else name + ".png")
        subprocess.run(["import", "-window", "root", str(path)], env=self.env, check=True, timeout=60,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self._log)
        return path

    # ---- clipboard (qv_clipboard.exe) -------------------------------------
    def clipboard_read(self) -> ClipboardContents:
        out = self.run_tool("qv_clipboard.exe", "read", check=False)
        formats, text, size = [], None, None
        for line in out.splitlines():
            key, _, value = line.partition(" ")
            if key == "formats":
                formats = [int(v) for v in value.split()]
            elif key == "text":
                text = bytes.fromhex(value)
            elif key == "size":
                size = int(value)
        return ClipboardContents(formats, text, size)

    def clipboard_text(self) -> Optional[bytes]:
        """The CF_TEXT bytes up to (not including) the first NUL, None when there is no text."""
        text = self.clipboard_read().text
        return None if text is None else text.split(b"\0", 1)[0]

    def clipboard_set(self, data: bytes):
        self.run_tool("qv_clipboard.exe", "set", data.hex())

    def clipboard_hold(self, ms: int) -> ClipboardHold:
        """Returns once another process has the clipboard open; it stays open for ms."""
        process = subprocess.Popen(["wine64", str(self._tool("qv_clipboard.exe")), "hold", str(ms)],
                                   env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=self._log, preexec_fn=_die_with_parent)
        hold = ClipboardHold(process)
        self._holds.append(hold)
        return hold


# ---- PNG reading ------------------------------------------------------------
class Image:
    """Decoded pixels, each (r, g, b, a) with 8 bits per channel."""

    def __init__(self, width: int, height: int, rgba: bytes):
        self.width, self.height, self.rgba = width, height, rgba

    def pixel(self, x: int, y: int) -> tuple:
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"({x}, {y}) outside {self.width}x{self.height}")
        i = (y * self.width + x) * 4
        return tuple(self.rgba[i:i + 4])

    def crop(self, left: int, top: int, width: int, height: int) -> "Image":
        if left < 0 or top < 0 or left + width > self.width or top + height > self.height:
            raise IndexError("crop outside the image")
        rows = [self.rgba[((top + y) * self.width + left) * 4:((top + y) * self.width + left + width) * 4]
                for y in range(height)]
        return Image(width, height, b"".join(rows))

    def pixels(self) -> Iterable[tuple]:
        for i in range(0, len(self.rgba), 4):
            yield tuple(self.rgba[i:i + 4])

    def count(self, predicate: Callable[[tuple], bool]) -> int:
        return sum(1 for p in self.pixels() if predicate(p))


def _paeth(a: int, b: int, c: int) -> int:
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


# ImageMagick proper, not a stand-in that may sit earlier on PATH.
_CONVERT = "/usr/bin/convert"


def load_png(path: Union[str, Path], decoder: str = "auto") -> Image:
    """Reads a PNG. decoder: 'imagemagick' (fast, for full screenshots), 'python'
    (the stdlib decoder below) or 'auto' (ImageMagick when installed)."""
    if decoder == "auto":
        decoder = "imagemagick" if os.access(_CONVERT, os.X_OK) else "python"
    if decoder == "python":
        return decode_png(Path(path).read_bytes())
    if decoder != "imagemagick":
        raise ValueError(f"unknown decoder {decoder!r}")
    header = Path(path).read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    width, height = struct.unpack(">II", header[16:24])
    rgba = subprocess.run([_CONVERT, str(path), "-depth", "8", "rgba:-"], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, check=True, timeout=60).stdout
    if len(rgba) != width * height * 4:
        raise ValueError(f"ImageMagick gave {len(rgba)} bytes for {width}x{height}")
    return Image(width, height, rgba)


def decode_png(data: bytes) -> Image:
    """Decodes a non-interlaced PNG of any colour type at bit depth 8 or 16 (palette
    and grey also below 8) with zlib alone. Slow on a full screen: a few seconds."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, palette, trns = 8, [], None, None
    width = height = depth = ctype = interlace = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if interlace:
        raise ValueError("interlaced PNGs are not supported")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    bits = channels * depth
    stride = (width * bits + 7) // 8
    bpp = max(1, bits // 8)
    raw = zlib.decompress(b"".join(idat))
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        ftype, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif ftype == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 255
        rows.append(line)
        prev = line
    out = bytearray(width * height * 4)
    o = 0
    for line in rows:
        if depth == 16:
            # Rounded to the nearest 8-bit value (ImageMagick 6 truncates here;
            # screenshots are 8-bit, so the roads differ only on such files).
            samples = [((line[i] << 8 | line[i + 1]) + 128) // 257 for i in range(0, len(line), 2)]
        elif depth == 8:
            samples = line
        else:
            per = 8 // depth
            mask = (1 << depth) - 1
            samples = [(line[i // per] >> (8 - depth * (i % per + 1))) & mask for i in range(width)]
        for x in range(width):
            s = samples[x * channels:(x + 1) * channels]
            if ctype == 3:
                r, g, b = palette[s[0]]
                a = trns[s[0]] if trns is not None and s[0] < len(trns) else 255
            elif ctype == 0:
                v = s[0] * 255 // ((1 << depth) - 1) if depth < 8 else s[0]
                r = g = b = v
                a = 255
            elif ctype == 4:
                r = g = b = s[0]
                a = s[1]
            elif ctype == 2:
                r, g, b = s
                a = 255
            else:
                r, g, b, a = s
            out[o:o + 4] = bytes((r, g, b, a))
            o += 4
    return Image(width, height, bytes(out))


def pixel(png: Union[str, Path, Image], x: int, y: int) -> tuple:
    """(r, g, b, a) of one pixel of a PNG file (or an already loaded Image)."""
    image = png if isinstance(png, Image) else load_png(png)
    return image.pixel(x, y)
