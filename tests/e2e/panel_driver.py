"""What the end-to-end tests of the panel share: where the controls are, the
texts the panel shows, and ways to watch the program from outside."""

from __future__ import annotations

import ast
import queue
import re
import subprocess
import threading
import time
from pathlib import Path
from typing import Optional

from qvharness import ROOT, HarnessError, Session, gbk, load_png, wait_until

WINDOW_SIZE = (380, 747)
# Centred on the 1920 by 1080 test screen.
WINDOW_PLACE = ((1920 - 380) // 2, (1080 - 747) // 2)
STATUS_LABEL_ID = 50  # 标签EX1, the 50th stored control
STATUS_LABEL = (65, 40, 248, 32)
CREDIT_LABEL = (266, 713, 104, 26)
BUTTON_SIZE = (104, 26)

# The buttons' table and the label's texts are written out once for every
# test, C++ and Python alike, in tests/support/signature_buttons.h (apart
# from the layout under test); they are read from there.
_TABLE = (ROOT / "tests" / "support" / "signature_buttons.h").read_text(encoding="utf-8")


def _c_bytes(literal: str) -> bytes:
    """The bytes of a C string literal made of byte escapes and plain ASCII."""
    return ast.literal_eval("b" + literal)


def _c_constant(name: str) -> bytes:
    match = re.search(name + r"(?:\[\])? =\s*(\"[^\"]*\")", _TABLE)
    if not match:
        raise HarnessError(f"{name} is not in signature_buttons.h")
    return _c_bytes(match.group(1))


# 按钮EX<n>: its stored left and top, and its caption.
BUTTONS = {int(n): (int(left), int(top), _c_bytes(caption).decode("gbk")) for n, left, top, caption in
           re.findall(r'^\s*\{(\d+), (\d+), (\d+), ("[^"]*")\},', _TABLE, re.M)}
if sorted(BUTTONS) != list(range(1, 51)):
    raise HarnessError(f"signature_buttons.h gave buttons {sorted(BUTTONS)}, not 1 to 50")

PROMPT = _c_constant("kPrompt")
COPIED = _c_constant("kCopied")
NOT_COPIED = _c_constant("kNotCopied")
SIGNATURE = _c_constant("kSignature")
BOX_TITLE_2 = gbk("警告 :  (2秒)")
BOX_TITLE_1 = gbk("警告 :  (1秒)")
BOX_TITLE_START = gbk("警告 :")


def _caption_bytes(caption) -> bytes:
    return caption if isinstance(caption, bytes) else gbk(caption)


def copied(caption) -> bytes:
    """The status label's confirmation of a copy; the caption as text or as GBK bytes."""
    return COPIED + _caption_bytes(caption) + SIGNATURE


def not_copied(caption) -> bytes:
    return NOT_COPIED + _caption_bytes(caption) + SIGNATURE


def ini(values: dict, section: str = "配置") -> bytes:
    """A 特征码.ini in code page 936 with CRLF lines."""
    lines = [f"[{section}]"] + [f"{k}={v}" for k, v in values.items()]
    return gbk("\r\n".join(lines) + "\r\n")


def button_centre(n: int) -> tuple:
    left, top, _ = BUTTONS[n]
    return left + BUTTON_SIZE[0] // 2, top + BUTTON_SIZE[1] // 2


def is_main_window(w) -> bool:
    return w.visible and (w.width, w.height) == WINDOW_SIZE


class Panel:
    """One running Qorvalin (or probe) with its main window on screen: started
    here from an INI file's bytes, or a program that the caller started."""

    def __init__(self, session: Session, ini_bytes=None, exe=None, program=None, timeout: float = 30.0):
        self.session = session
        self.program = program or session.run_program(exe=exe, ini=ini_bytes)
        self.window = session.wait_for_window(self.program.pid, is_main_window, timeout=timeout)
        self._per_copy: Optional[int] = None
        # Each caption (GBK bytes) with its button's centre on the screen.
        self.buttons = {gbk(caption): (self.window.left + button_centre(n)[0], self.window.top + button_centre(n)[1])
                        for n, (_, _, caption) in BUTTONS.items()}

    @property
    def hwnd(self) -> int:
        return self.window.hwnd

    @property
    def label_window(self):
        """The status label's native window, for watchers that ask it directly."""
        label = [c for c in self.session.children(self.hwnd) if c.control_id == STATUS_LABEL_ID]
        if not label:
            raise HarnessError("no status label among the window's children")
        return label[0]

    def label(self) -> Optional[bytes]:
        return self.session.control_text(self.hwnd, STATUS_LABEL_ID)

    def label_text(self) -> bytes:
        return self.label() or b""

    def click_for_label(self, caption: bytes, timeout: float = 20.0) -> bytes:
        """Clicks the button of that caption; the label's text once it has changed."""
        before = self.label_text()
        self.session.click(None, *self.buttons[caption])
        return wait_until(lambda: (lambda t: t if t != before else None)(self.label_text()), timeout=timeout,
                          interval=0.05, what="the status label to change")

    def wait_label(self, expected: bytes, timeout: float = 10.0) -> bytes:
        wait_until(lambda: self.label() == expected, timeout=timeout, interval=0.05,
                   what=f"status label {expected.decode('gbk')}")
        return expected

    def click_button(self, n: int):
        self.session.click(self.hwnd, *button_centre(n))

    def click_and_wait(self, n: int, expected_label: Optional[bytes] = None):
        """Clicks 按钮EX<n> and waits until the label confirms it (the copy is done by then).

        When the label shows that confirmation already (the same button was
        clicked before), the copy is waited for on the clipboard's sequence
        number instead; a click that copies nothing must change the label."""
        expected = expected_label or copied(BUTTONS[n][2])
        shown_already = self.label() == expected
        if shown_already:
            assert expected.startswith(COPIED), "the label already shows what the click is to show"
            before = self.sequence()
        self.click_button(n)
        if shown_already:
            step = self._per_copy or 1
            wait_until(lambda: self.sequence() - before >= step, timeout=10, interval=0.05,
                       what=f"a copy by 按钮EX{n}")
        self.wait_label(expected)

    def label_on_screen(self, name: str) -> bytes:
        """The status label's pixels on the screen (the screenshot is kept as name)."""
        shot = load_png(self.session.screenshot(name))
        w = self.session.window(self.hwnd)
        left, top, width, height = STATUS_LABEL
        return shot.crop(w.left + left, w.top + top, width, height).rgba

    def wait_label_drawn(self, name: str, unlike: bytes, timeout: float = 10.0) -> bytes:
        """The label's pixels once they differ from `unlike`: a text that
        changed must also reach the screen."""
        return wait_until(lambda: (lambda now: now if now != unlike else None)(self.label_on_screen(name)),
                          timeout=timeout, interval=0.2, what=f"the status label repainted ({name})")

    def others_visible(self) -> list:
        return [w for w in self.program.windows() if w.visible and w.hwnd != self.hwnd]

    # Copies are counted through the clipboard's sequence number, which
    # grows by the same amount for every copy the panel makes. A sentinel
    # click after the action under test drains the program's input queue
    # (input is handled in order), so nothing of the action is still to come.
    def sequence(self) -> int:
        exe = self.session.build / "tests" / "e2e" / "clipboard_sequence.exe"
        done = subprocess.run(["wine64", str(exe)], env=self.session.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=20, check=True)
        return int(done.stdout.strip())

    def per_copy(self, calibrate_with: int) -> int:
        if self._per_copy is None:
            before = self.sequence()
            self.click_and_wait(calibrate_with)
            self._per_copy = self.sequence() - before
            assert self._per_copy > 0, "a copy did not change the clipboard's sequence number"
        return self._per_copy

    def copies_made_by(self, action, sentinel: int) -> int:
        step = self.per_copy(sentinel)
        before = self.sequence()
        action()
        time.sleep(0.6)  # past the double-click time, so the sentinel is a click of its own
        self.click_and_wait(sentinel)
        grown = self.sequence() - before - step
        assert grown % step == 0, f"clipboard sequence grew by {grown + step}, not a multiple of {step}"
        return grown // step


class WindowWatch:
    """window_watch.exe in the background: every change of every top-level
    window, from before the program under test starts."""

    def __init__(self, session: Session, seconds: int = 60):
        exe = session.build / "tests" / "e2e" / "window_watch.exe"
        self._process = subprocess.Popen(["wine64", str(exe), str(seconds)], env=session.env,
                                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL)
        self._lines: "queue.Queue[Optional[str]]" = queue.Queue()
        self.events: list = []
        threading.Thread(target=self._pump, daemon=True).start()
        # The windows already there come first, then "ready".
        deadline = time.monotonic() + 30
        while (line := self.next(timeout=max(0.0, deadline - time.monotonic()))) != "ready":
            if line is None:
                self.stop()
                raise RuntimeError("window_watch did not start")

    def _pump(self):
        for raw in iter(self._process.stdout.readline, b""):
            self._lines.put(raw.decode("ascii", "replace").strip())
        self._lines.put(None)

    def next(self, timeout: float) -> Optional[str]:
        try:
            line = self._lines.get(timeout=timeout)
        except queue.Empty:
            return None
        if line and line.startswith("t="):
            event = {}
            for field in line.split(" "):
                key, _, value = field.partition("=")
                event[key] = value if value or key != "gone" else True
            event["t"] = int(event["t"]) / 1000.0
            event["pid"] = int(event["pid"])
            event["arrived"] = time.monotonic()
            if "title" in event:
                event["title"] = bytes.fromhex(event["title"])
            self.events.append(event)
        return line

    def until(self, predicate, timeout: float):
        """Reads events until one satisfies predicate; returns it, or None on time-out."""
        deadline = time.monotonic() + timeout
        for event in self.events:
            if predicate(event):
                return event
        while time.monotonic() < deadline:
            line = self.next(timeout=max(0.0, deadline - time.monotonic()))
            if line is None and self._process.poll() is not None:
                return None
            if self.events and line and line.startswith("t=") and predicate(self.events[-1]):
                return self.events[-1]
        return None

    def of(self, pid: int) -> list:
        return [e for e in self.events if e["pid"] == pid]

    def stop(self):
        if self._process.poll() is None:
            self._process.kill()
        self._process.wait(timeout=10)
        while self.next(timeout=0.5) is not None:
            pass
        self._process.stdout.close()
