#!/usr/bin/env python3
"""The timed message box on a real display under Wine.

A stand-in program (timed_box_demo.exe) shows the box and reports what it saw
from inside; a probe in a second process (timed_box_probe.exe) prints every
change of the box as seen from outside; real X input comes from xdotool.
Runs inside the environment of scripts/wine-env.sh (WINEPREFIX, DISPLAY).
"""
import argparse
import os
import queue
import subprocess
import sys
import threading
import time


def gbk_hex(text):
    return text.encode("gbk").hex().upper()


WARNING = "警告 :"
TITLE_2 = gbk_hex(WARNING + "  (2秒)")
TITLE_1 = gbk_hex(WARNING + "  (1秒)")
OK_BUTTON = gbk_hex("确定")
CANCEL_2 = gbk_hex("取消  (2秒)")
CANCEL_1 = gbk_hex("取消  (1秒)")
PROMPT_1 = gbk_hex("提示  (1秒)")

failures = []
passes = 0


def check(condition, what):
    global passes
    if condition:
        passes += 1
    else:
        failures.append(what)
        print("FAIL:", what, flush=True)


def parse_state(line):
    """'t=812 visible=1 rect=... title=... buttons=...' into a dict."""
    state = {}
    for field in line.split(" "):
        key, _, value = field.partition("=")
        state[key] = value
    if "rect" in state:
        state["rect"] = [int(v) for v in state["rect"].split(",")]
    if "close" in state:
        state["close"] = [int(v) for v in state["close"].split(",")]
    if "t" in state:
        state["t"] = int(state["t"]) / 1000.0
    state["buttons"] = [b.split("@") for b in state.get("buttons", "").split(";") if b]
    return state


class Probe:
    def __init__(self, exe, seconds=12):
        self.proc = subprocess.Popen(["wine64", exe, str(seconds)], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True)
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.strip())
        self.lines.put(None)

    def wait_for(self, predicate, timeout):
        """The first line (kept in self.seen) that satisfies predicate, or None."""
        end = time.monotonic() + timeout
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return None
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                return None
            if line is None:
                return None
            self.seen.append(line)
            if predicate(line):
                return line

    def finish(self):
        try:
            self.proc.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def run(demo_exe, probe_exe, mode, act=None, appears_within=15):
    """Shows the box in the given mode and returns (states, demo report, screen)."""
    probe = Probe(probe_exe, seconds=appears_within + 12)
    ready = probe.wait_for(lambda l: l == "ready", 20)
    screen = next((l for l in probe.seen if l.startswith("screen=")), "screen=0x0")
    screen = [int(v) for v in screen[len("screen="):].split("x")]
    if ready is None:
        probe.finish()
        return [], {}, screen
    demo = subprocess.Popen(["wine64", demo_exe, mode], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True)
    first = probe.wait_for(lambda l: " visible=1 " in l, appears_within)
    if first is not None and act:
        act(parse_state(first))
    probe.wait_for(lambda l: l.endswith(" gone"), 15)
    try:
        out, _ = demo.communicate(timeout=15)
    except subprocess.TimeoutExpired:
        demo.kill()
        out, _ = demo.communicate()
    probe.finish()
    report = dict(l.split("=", 1) for l in out.splitlines() if "=" in l)
    states = [parse_state(l) for l in probe.seen if l.startswith("t=")]
    return states, report, screen


def visible_titles(states):
    """The distinct window texts in the order they were visible."""
    titles = []
    for s in states:
        if s.get("visible") == "1" and (not titles or titles[-1] != s["title"]):
            titles.append(s["title"])
    return titles


def first_visible(states):
    return next((s for s in states if s.get("visible") == "1"), None)


def gone_at(states):
    return next((s["t"] for s in states if "gone" in s), None)


def click(x, y):
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=False)
    time.sleep(0.1)
    subprocess.run(["xdotool", "click", "1"], check=False)


def expect_modal_and_gone(name, report):
    """What every way of closing shares: modality and a clean return."""
    check(report.get("standin_checks") == "1", f"{name}: the box's loop dispatched the program's timer")
    check(report.get("standin_enabled_during") == "0", f"{name}: the hidden main window is disabled while the box is open")
    check(report.get("standin_enabled_after") == "1", f"{name}: the hidden main window is enabled again afterwards")
    check(report.get("already_disabled_enabled_after") == "0", f"{name}: a window disabled before the box stays disabled")
    check(report.get("box_exists_after") == "0", f"{name}: the box is gone when the call returns")


def expect_warning_counts_down(name, states, report):
    """The warning's countdown as the user sees it; the first visible state, or None."""
    first = first_visible(states)
    check(first is not None, f"{name}: the box became visible")
    if first is None:
        return None
    check(first["title"] == TITLE_2, f"{name}: first visible title is 警告 :  (2秒), got {first['title']}")
    check(visible_titles(states) == [TITLE_2, TITLE_1],
          f"{name}: titles (2秒) then (1秒) and nothing else, got {visible_titles(states)}")
    second = next((s for s in states if s.get("title") == TITLE_1), None)
    if second:
        check(0.5 <= second["t"] - first["t"] <= 2.0, f"{name}: (1秒) about one second after the box appeared")
    gone = gone_at(states)
    check(gone is not None and 1.5 <= gone - first["t"] <= 4.0,
          f"{name}: gone about two seconds after it appeared ({gone} vs {first['t']})")
    check(report.get("result") == "-9999", f"{name}: result -9999, got {report.get('result')}")
    return first


def scenario_time_out(args):
    shot = os.path.join(args.artifacts, "msgbox.png")

    def screenshot(_):
        subprocess.run(["import", "-window", "root", shot], check=False)

    states, report, screen = run(args.demo, args.probe, "program", screenshot)
    first = first_visible(states)
    check(first is not None, "time-out: the box became visible")
    if first is None:
        return
    # The countdown of this very box (its titles, when each shows, when it
    # closes) is checked on the program itself: tests/e2e/startup_check_test.py.
    x, y, w, h = first["rect"]
    check((x, y) == (int((screen[0] - w) / 2), int((screen[1] - h) / 2)),
          f"time-out: centred on {screen}: at {x},{y} for {w}x{h}")
    check(first.get("topmost") == "1", "time-out: the box is topmost")
    check(first.get("owner") == "0", "time-out: the box has no owner")
    check(first["buttons"] == [], "time-out: no buttons")
    check(gone_at(states) is not None, "time-out: the box closed by itself")
    check(report.get("result") == "-9999", f"time-out: result -9999, got {report.get('result')}")
    check(report.get("box_active_during") == "1", "time-out: the box is the active window")
    check(report.get("callback_calls") == "0", "time-out: no callback was given, none called")
    expect_modal_and_gone("time-out", report)
    check(os.path.exists(shot), "time-out: screenshot kept")


def scenario_no_timer(args):
    """The system gives the box no timer: it keeps the time itself, the same countdown."""
    # Taking every timer first takes a few seconds under Wine.
    states, report, _ = run(args.demo, args.probe, "no-timer", appears_within=60)
    check(report.get("timers_refused") == "1", "no timer: the system refused the box a timer")
    if expect_warning_counts_down("no timer", states, report) is not None:
        expect_modal_and_gone("no timer", report)


def scenario_closed_early(args, name, mode, close, result="0"):
    """The box closed by hand before its first tick: at once, nothing counts down."""
    acted = {}

    def act(first):
        time.sleep(0.5)  # the demo checks from inside at 0.25 s, while the box is open
        acted["t"] = time.monotonic()
        close(first)
        acted["done"] = time.monotonic()

    states, report, _ = run(args.demo, args.probe, mode, act)
    first = first_visible(states)
    check(first is not None and "t" in acted, f"{name}: the box became visible")
    if first is None or "t" not in acted:
        return
    check(TITLE_1 not in visible_titles(states), f"{name}: closed before the first tick")
    check(report.get("result") == result, f"{name}: result {result}, got {report.get('result')}")
    check(int(report.get("elapsed_ms", "99999")) < 1500, f"{name}: the call returned at once ({report.get('elapsed_ms')} ms)")
    return states, report


def scenario_buttons(args):
    states, report, _ = run(args.demo, args.probe, "buttons")
    first = first_visible(states)
    check(first is not None, "buttons: the box became visible")
    if first is None:
        return
    captions = [b[0] for b in first["buttons"]]
    check(captions == [OK_BUTTON, CANCEL_2], f"buttons: 确定 and 取消  (2秒) from the first moment, got {captions}")
    later = [[b[0] for b in s["buttons"]] for s in states if s.get("visible") == "1"]
    check([OK_BUTTON, CANCEL_1] in later, "buttons: the default button counts down to (1秒)")
    check(first.get("owner") == "1", "buttons: the given owner owns the box")
    check(report.get("result") == "2", f"buttons: time-out gives the default button's number, got {report.get('result')}")
    check(report.get("callback_calls") == "2", f"buttons: callback once on creation and once on closing, got {report.get('callback_calls')}")
    check(report.get("callback_same_box") == "1" and report.get("callback_box_was_window") == "1",
          "buttons: both callback calls get the live box window")
    check(report.get("owner_is_standin") == "1", "buttons: owner seen from inside")
    expect_modal_and_gone("buttons", report)


def scenario_default_out_of_range(args):
    states, report, _ = run(args.demo, args.probe, "bad-default")
    first = first_visible(states)
    check(first is not None, "bad default: the box became visible")
    if first is None:
        return
    check(first["title"] == PROMPT_1, "bad default: one second to go from the start")
    check([b[0] for b in first["buttons"]] == [OK_BUTTON, gbk_hex("取消")],
          "bad default: no button carries the countdown")
    check(report.get("result") == "-9999", f"bad default: time-out result -9999, got {report.get('result')}")
    gone = gone_at(states)
    check(gone is not None and 0.5 <= gone - first["t"] <= 3.0, "bad default: closes at the first tick")


def scenario_no_time_out(args):
    """A time-out of 0: the plain title, no clock; it stays until closed."""
    def act(first):
        time.sleep(1.6)  # past the first tick a countdown would have had
        subprocess.run(["xdotool", "key", "Escape"], check=False)

    states, report, _ = run(args.demo, args.probe, "no-timeout", act)
    first = first_visible(states)
    check(first is not None, "no time-out: the box became visible")
    if first is None:
        return
    check(visible_titles(states) == [gbk_hex("提示")], f"no time-out: the plain title only, got {visible_titles(states)}")
    gone = gone_at(states)
    check(gone is not None and gone - first["t"] >= 1.5, "no time-out: still open until Esc")
    check(report.get("result") == "0", f"no time-out: closed by Esc gives 0, got {report.get('result')}")
    expect_modal_and_gone("no time-out", report)


def scenario_no_window(args):
    """The box's window cannot be made: the warning still shows, in the system's box."""
    try:
        out = subprocess.run(["wine64", args.demo, "no-window"], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True, timeout=30).stdout
    except subprocess.TimeoutExpired:
        check(False, "no window: the call returned once the system box was answered")
        return
    report = dict(l.split("=", 1) for l in out.splitlines() if "=" in l)
    check(report.get("system_box_title") == gbk_hex(WARNING), f"no window: system box titled 警告 :, got {report.get('system_box_title')}")
    check(report.get("system_box_text") == gbk_hex("缺少配置文件！！！"),
          f"no window: system box says 缺少配置文件！！！, got {report.get('system_box_text')}")
    check(report.get("result") == "0", f"no window: result 0 as for a closed box, got {report.get('result')}")
    check(report.get("box_exists_after") == "0", "no window: nothing left behind")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--demo", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)

    scenario_time_out(args)

    def close_button(first):
        click(*first["close"])

    got = scenario_closed_early(args, "close button", "program", close_button)
    if got:
        expect_modal_and_gone("close button", got[1])

    got = scenario_closed_early(args, "Esc key", "program",
                                lambda first: subprocess.run(["xdotool", "key", "Escape"], check=False))
    if got:
        expect_modal_and_gone("Esc key", got[1])

    def first_button(first):
        click(*[int(v) for v in first["buttons"][0][1].split(",")])

    got = scenario_closed_early(args, "button click", "buttons", first_button, result="1")
    if got:
        expect_modal_and_gone("button click", got[1])
        check(got[1].get("callback_calls") == "2", "button click: callback on creation and closing")

    # WM_QUIT posted while the box is open (the demo posts it at 0.25 s).
    got = scenario_closed_early(args, "quit", "quit", lambda first: None)
    if got:
        check(got[1].get("quit_reposted") == "1", "quit: WM_QUIT is posted again for the caller's loop")
        check(got[1].get("box_exists_after") == "0", "quit: the box is gone when the call returns")
        check(got[1].get("standin_enabled_after") == "1", "quit: the hidden main window is enabled again")

    scenario_buttons(args)
    scenario_default_out_of_range(args)
    scenario_no_time_out(args)
    scenario_no_window(args)
    scenario_no_timer(args)

    print(f"{passes} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
