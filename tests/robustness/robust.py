"""What the robustness suites share: the panel as seen from outside (its
buttons by caption, its status label), expectations computed by
GetPrivateProfileStringA itself under the same Wine, and a long-lived watcher
process for long series of clicks."""

from __future__ import annotations

import ctypes
import os
import subprocess
import time
from pathlib import Path
from typing import Dict, Iterable, Optional

from qvharness import HarnessError, Session, gbk, wait_until, windows_path

HERE_TOOLS = "tests/robustness"
SECTION = gbk("配置")
COPIED = gbk("已复制  ")
NOT_COPIED = gbk("未能复制  ")
SIGNATURE = gbk("  特征码！")
PROMPT = gbk("点击下面按钮，复制特征码")
LABEL_ID = 50
CREDIT = gbk("Qorvalin 团队出品")


def confirmation(caption: bytes) -> bytes:
    return COPIED + caption + SIGNATURE


def failure(caption: bytes) -> bytes:
    return NOT_COPIED + caption + SIGNATURE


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


class Panel:
    """The running program's window: buttons by caption (screen centres) and the label."""

    def __init__(self, session: Session, program, timeout: float = 30.0):
        self.session = session
        self.program = program
        self.window = session.wait_for_window(program.pid, timeout=timeout)
        children = session.children(self.window.hwnd)
        label = [c for c in children if c.control_id == LABEL_ID]
        if not label:
            raise HarnessError("no status label among the window's children")
        self.label = label[0]
        self.buttons = {c.text: (c.left + c.width // 2, c.top + c.height // 2) for c in children
                        if c.control_id != LABEL_ID and c.text and c.text != CREDIT and (c.width, c.height) == (104, 26)}
        if len(self.buttons) != 50:
            raise HarnessError(f"found {len(self.buttons)} buttons, not 50")

    def label_text(self) -> bytes:
        text = self.session.control_text(self.window.hwnd, LABEL_ID)
        return b"" if text is None else text

    def click(self, caption: bytes, timeout: float = 20.0) -> bytes:
        """Clicks the button with real mouse events; the label once it has changed."""
        before = self.label_text()
        x, y = self.buttons[caption]
        self.session.click(None, x, y)
        return wait_until(lambda: (lambda t: t if t != before else None)(self.label_text()), timeout=timeout,
                          interval=0.05, what="the status label to change")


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
