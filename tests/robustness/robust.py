"""What the robustness suites share beside the end-to-end tests' panel driver
(tests/e2e/panel_driver.py, whose Panel and texts they use): expectations
computed by GetPrivateProfileStringA itself under the same Wine, a long-lived
watcher process for long series of clicks, and a fast real mouse."""

from __future__ import annotations

import ctypes
import subprocess
import sys
import time
from pathlib import Path
from typing import Dict, Iterable

from qvharness import ROOT, HarnessError, Session, gbk, windows_path

sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from panel_driver import BUTTONS, Panel, copied, not_copied  # noqa: E402,F401  (shared by the suites)

HERE_TOOLS = "tests/robustness"


def tool(session: Session, name: str) -> Path:
    path = session.build / HERE_TOOLS / name
    if not path.is_file():
        raise HarnessError(f"{name} is not built")
    return path


def expected_values(session: Session, ini: Path, captions: Iterable[bytes]) -> Dict[bytes, bytes]:
    """What GetPrivateProfileStringA gives for each caption in section 配置 of ini."""
    captions = list(captions)
    out = subprocess.run(["wine64", str(tool(session, "qv_ini_expect.exe")), windows_path(ini),
                          *[c.hex() for c in captions]], env=session.env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=180, check=True).stdout
    values = [bytes.fromhex(line.split(" ", 1)[1]) if " " in line else b""
              for line in out.decode("ascii").splitlines() if line.startswith("value")]
    if len(values) != len(captions):
        raise HarnessError(f"qv_ini_expect gave {len(values)} values for {len(captions)} keys")
    return dict(zip(captions, values))


class Watcher:
    """qv_panel_watch.exe: one Wine process answering many questions quickly."""

    def __init__(self, session: Session):
        self._process = subprocess.Popen(["wine64", str(tool(session, "qv_panel_watch.exe"))], env=session.env,
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

    def ask(self, line: str) -> list:
        self._process.stdin.write((line + "\n").encode())
        self._process.stdin.flush()
        answer = self._process.stdout.readline().decode("ascii").split()
        if not answer:
            raise HarnessError(f"qv_panel_watch gave no answer to {line!r}")
        return answer

    def next_click(self, label_hwnd: int, old_label: bytes, timeout_ms: int = 10000):
        """(label, clipboard) once the label has changed; clipboard None when it holds no text."""
        answer = self.ask(f"next {label_hwnd:#x} {old_label.hex() or '-'} {timeout_ms}")
        if answer[0] != "next":
            raise AssertionError(f"the label did not change within {timeout_ms} ms")
        label = bytes.fromhex(answer[1]) if len(answer) > 1 else b""
        clip = None if answer[2] == "none" else bytes.fromhex(answer[2]) if answer[2] != "busy" else b"<busy>"
        return label, clip

    def private_bytes(self, pid: int) -> int:
        return int(self.ask(f"mem {pid}")[1])

    def resting_private_bytes(self, pid: int, samples: int = 25, interval: float = 0.02) -> int:
        """The least private bytes over half a second. Each push of a layered
        window's image under Wine holds a DIB of the whole window for a few
        milliseconds (over a megabyte here), so one reading taken just after a
        click may or may not include it; what a leak keeps stays in the least."""
        least = self.private_bytes(pid)
        for _ in range(samples - 1):
            time.sleep(interval)
            least = min(least, self.private_bytes(pid))
        return least

    def close(self):
        if self._process.poll() is None:
            try:
                self._process.stdin.write(b"quit\n")
                self._process.stdin.close()
                self._process.wait(timeout=10)
                self._process.stdout.close()
            except Exception:
                self._process.kill()
                self._process.wait()


class XMouse:
    """Real X pointer events through XTest, without a process per event."""

    def __init__(self, display: str):
        self._x11 = ctypes.CDLL("libX11.so.6")
        self._xtst = ctypes.CDLL("libXtst.so.6")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x11.XFlush.argtypes = [ctypes.c_void_p]
        self._x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_ulong]
        self._xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self._dpy = self._x11.XOpenDisplay(display.encode())
        if not self._dpy:
            raise HarnessError(f"cannot open display {display}")

    def click(self, x: int, y: int, pause: float = 0.02):
        self._xtst.XTestFakeMotionEvent(self._dpy, -1, x, y, 0)
        self._x11.XFlush(self._dpy)
        time.sleep(pause)
        self._xtst.XTestFakeButtonEvent(self._dpy, 1, 1, 0)
        self._x11.XFlush(self._dpy)
        time.sleep(pause)
        self._xtst.XTestFakeButtonEvent(self._dpy, 1, 0, 0)
        self._x11.XFlush(self._dpy)

    def close(self):
        if self._dpy:
            self._x11.XCloseDisplay(self._dpy)
            self._dpy = None
