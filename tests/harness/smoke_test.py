"""The harness checked against real programs under Wine: exit codes as a
Windows parent sees them, windows read from outside, real mouse events,
screenshots, and that nothing it starts outlives it."""

import os
import shutil
import subprocess
import sys
import textwrap
import time
import unittest
from pathlib import Path

import qvharness
from qvharness import INI_NAME, Session, gbk, load_png, wait_until, windows_path, share_session, skip_unless

session: Session

share_session(globals())


def tool(name):
    return session.tools / name


class RunProgramTest(unittest.TestCase):
    def test_qorvalin_without_its_file_exits_zero_from_a_double_byte_folder(self):
        # Without 特征码.ini the program ends by itself with 0 (after its
        # timed warning, once it has one), so no window needs closing here.
        program = session.run_program(dirname="测试 目录")
        self.assertEqual(program.directory.name, "测试 目录")
        self.assertEqual((program.directory / "Qorvalin.exe").read_bytes(), session.app_exe.read_bytes())
        self.assertFalse(program.ini_path.exists())
        self.assertEqual(program.wait(timeout=60), 0)

    def test_qorvalin_copies_from_the_file_beside_it_in_any_folder(self):
        # 乗 is 81 5C in code page 936: the folder's last byte is a backslash's.
        # The deep path fits Windows' 260 characters but not 260 bytes, and
        # each folder above the exe holds a 特征码.ini of its own, which a run
        # directory cut short would read instead.
        deep = session.temp_dir / "deep"
        cases = [
            ("trail byte 0x5C", session.temp_dir / "end", ["目录乗"], False),
            ("fourteen Chinese folders", deep, self.deep_folder_names(deep), True),
        ]
        for name, top, folders, decoys in cases:
            with self.subTest(name):
                directory = top.joinpath(*folders)
                directory.mkdir(parents=True)
                exe_path = windows_path(directory / "Qorvalin.exe")
                if decoys:
                    self.assertLess(len(exe_path), 240, exe_path)
                    self.assertGreater(len(gbk(exe_path)), 280, f"too short in bytes to be cut: {exe_path}")
                    for depth in range(len(folders)):
                        (top.joinpath(*folders[:depth]) / INI_NAME).write_bytes(gbk("[配置]\r\n结束=上层的文件\r\n"))
                else:
                    self.assertTrue(gbk(exe_path).endswith(b"\x81\x5c\\Qorvalin.exe"), exe_path)
                shutil.copy2(session.app_exe, directory / "Qorvalin.exe")
                value = gbk(f"旁边的文件 {name}")
                (directory / INI_NAME).write_bytes(gbk("[配置]\r\n结束=") + value + b"\r\n")

                program = session.run_program(directory / "Qorvalin.exe", copy=False)
                self.addCleanup(program.kill)
                shown = wait_until(lambda: next((w for w in program.windows() if w.visible), None)
                                   or (not program.running and "ended"), timeout=30, what="a window or the end")
                self.assertNotEqual(shown, "ended", "the program ended without showing its window")
                self.assertEqual((shown.width, shown.height), (380, 747), "not the main window: the warning?")
                before = gbk("之前的内容")
                session.clipboard_set(before)
                session.click(shown, 14 + 52, 72 + 13)  # 按钮EX1, 结束
                wait_until(lambda: session.clipboard_text() != before, timeout=10, what="a copy")
                self.assertEqual(session.clipboard_text(), value)
                program.kill()

    @staticmethod
    def deep_folder_names(top: Path) -> list:
        """Fourteen Chinese folder names that make the exe's path about 220 characters long."""
        characters = "深层目录里的长路径测试文件夹名称示例中文字符"
        room = 220 - len(windows_path(top)) - len("\\Qorvalin.exe") - 14
        per_folder = max(3, room // 14)
        return [(characters * 2)[i:i + per_folder] for i in range(14)]

    def test_ini_variants_are_laid_out_before_the_start(self):
        # qv_windows.exe without arguments exits at once with 2: a program that
        # shows qv_run passes a non-zero code through and the folder is ready.
        cases = [
            (None, lambda p: not p.exists()),
            ("empty", lambda p: p.is_file() and p.stat().st_size == 0),
            ("dir", lambda p: p.is_dir()),
            (b"\xa1\xa1[\xc5\xe4\xd6\xc3]\r\n", lambda p: p.read_bytes() == b"\xa1\xa1[\xc5\xe4\xd6\xc3]\r\n"),
        ]
        for ini, laid_out in cases:
            with self.subTest(ini=ini):
                program = session.run_program(tool("qv_windows.exe"), ini=ini)
                self.assertEqual(program.wait(), 2)
                self.assertTrue(laid_out(program.directory / INI_NAME))
        with self.assertRaises(qvharness.HarnessError):
            session.run_program(tool("qv_windows.exe"), ini="something else")

    def test_a_program_that_cannot_start_is_reported(self):
        broken = session.temp_dir / "not-a-program.exe"
        broken.write_bytes(b"MZ but nothing more")
        with self.assertRaises(qvharness.HarnessError):
            session.run_program(broken)


class KeepAliveTest(unittest.TestCase):
    def test_hidden_window_is_listed_and_the_named_event_ends_it(self):
        keepalive = session.run_program(tool("qv_keepalive.exe"), args=["QvSmokeKeepAliveStop"])
        window = session.wait_for_window(keepalive.pid, lambda w: w.class_name == "QvKeepAlive")
        self.assertFalse(window.visible)
        self.assertTrue(window.enabled)
        self.assertFalse(window.minimized)
        self.assertEqual(window.title, b"qv_keepalive")
        self.assertEqual((window.left, window.top, window.width, window.height), (0, 0, 1, 1))
        self.assertTrue(window.exstyle & 0x80)  # WS_EX_TOOLWINDOW
        self.assertEqual(window.style & 0x80000000, 0x80000000)  # WS_POPUP
        self.assertEqual(session.window(window.hwnd), window)
        self.assertEqual(session.children(window.hwnd), [])

        # Only the keepalive of that name stops; the shared one keeps running.
        session.run_tool("qv_keepalive.exe", "--stop", "QvSmokeKeepAliveStop")
        self.assertEqual(keepalive.wait(timeout=15), 0)
        self.assertIsNone(session.window(window.hwnd))
        stopped_again = subprocess.run(["wine64", str(tool("qv_keepalive.exe")), "--stop", "QvSmokeKeepAliveStop"],
                                       env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.assertEqual(stopped_again.returncode, 1)

    def test_kill_ends_the_windows_program_too(self):
        keepalive = session.run_program(tool("qv_keepalive.exe"), args=["QvSmokeKilled"])
        session.wait_for_window(keepalive.pid, lambda w: w.class_name == "QvKeepAlive")
        keepalive.kill()
        self.assertFalse(keepalive.running)
        self.assertEqual(session.top_windows(keepalive.pid), [])


class MessageBoxTest(unittest.TestCase):
    def test_read_screenshot_and_click_ok(self):
        title = gbk("错误")
        # 0x5C as a trailing byte (乗, 81 5C) must survive as it is.
        text = gbk("找不到文件：特征码.ini 乗")
        probe = session.run_program(tool("qv_probe.exe"), args=["msgbox", title.hex(), text.hex()])
        box = session.wait_for_message_box(probe.pid)
        self.assertEqual((box.title, box.text), (title, text))
        self.assertIn(1, [ident for ident, _ in box.buttons])  # IDOK
        self.assertEqual(session.control_text(box.hwnd, 0xFFFF), text)
        self.assertIsNone(session.control_text(box.hwnd, 4242))

        window = session.wait_for_window(probe.pid, lambda w: w.class_name == "#32770")
        self.assertEqual(window.hwnd, box.hwnd)
        self.assertTrue(window.visible and window.enabled)
        self.assertEqual(window.title, title)

        # Window rectangles are X root coordinates: the box is on the
        # screenshot where GetWindowRect says, on the black root.
        shot = load_png(session.screenshot("message-box"))
        self.assertEqual((shot.width, shot.height), (1920, 1080))
        self.assertNotEqual(shot.pixel(window.left + window.width // 2, window.top + window.height - 4)[:3],
                            (0, 0, 0))
        self.assertEqual(shot.pixel(window.left - 3, window.top - 3)[:3], (0, 0, 0))

        ok = next(c for c in session.children(box.hwnd) if c.control_id == 1)
        session.click(None, ok.left + ok.width // 2, ok.top + ok.height // 2)
        self.assertEqual(probe.wait(timeout=15), 0xFFFFFFFF)
        self.assertIsNone(session.message_box(probe.pid))


class MouseTest(unittest.TestCase):
    """Real X events land at window coordinates; the probe window lists what it got."""

    def setUp(self):
        self.probe = session.run_program(tool("qv_probe.exe"), args=["mouse", "300", "200", "240", "160"])
        self.window = session.wait_for_window(self.probe.pid, lambda w: w.class_name == "QvMouseProbe")
        self.assertEqual((self.window.left, self.window.top, self.window.width, self.window.height),
                         (300, 200, 240, 160))
        # The pointer starts away from the probe so every case begins alike.
        session.move(None, 5, 5)

    def tearDown(self):
        self.probe.kill()

    def events(self, expected):
        return wait_until(lambda: (lambda t: t if t == expected else None)(session.window(self.window.hwnd).title),
                          timeout=10, what=f"events {expected!r}")

    def test_clicks_land_at_window_coordinates(self):
        cases = [
            ("click", lambda: session.click(self.window, 50, 60), b"d 50 60 u 50 60"),
            ("press and release", lambda: (session.press(self.window, 10, 30), session.release(self.window, 200, 150)),
             b"d 10 30 u 200 150"),
            ("double click", lambda: session.double_click(self.window.hwnd, 120, 100),
             b"d 120 100 u 120 100 D 120 100 u 120 100"),
        ]
        done = b""
        for name, act, expected in cases:
            with self.subTest(name):
                act()
                done = (done + b" " + expected).strip()
                self.events(done)
                time.sleep(0.6)  # no accidental double click with the next case

    def test_drag_on_the_caption_moves_the_window(self):
        session.drag(self.window, 40, 10, 40 + 130, 10 + 90)
        moved = wait_until(lambda: (lambda w: w if w.left != self.window.left else None)(
            session.window(self.window.hwnd)), timeout=10, what="probe moved")
        self.assertEqual((moved.left, moved.top), (300 + 130, 200 + 90))
        self.assertEqual(moved.title, b"")  # the caption took the button, not the client area


@skip_unless((Path(os.environ.get("QV_BUILD", qvharness.ROOT / "build" / "windows")) / "tests" / "tools"
              / "qv_clipboard.exe").is_file(), "qv_clipboard.exe is not built")
class ClipboardTest(unittest.TestCase):
    def test_set_read_and_hold(self):
        data = gbk("特征码 表")
        session.clipboard_set(data)
        contents = session.clipboard_read()
        self.assertIn(1, contents.formats)  # CF_TEXT
        self.assertEqual(contents.text, data + b"\0")
        self.assertEqual(session.clipboard_text(), data)
        with session.clipboard_hold(4000):
            # Held, nobody else can change it (a setter gives up after 2 s).
            with self.assertRaises(qvharness.HarnessError):
                session.clipboard_set(gbk("别人的"))
        self.assertEqual(session.clipboard_text(), data)


class CleanupTest(unittest.TestCase):
    """Nothing a session starts outlives it: not on an exception, not when the
    test is killed outright (as CTest does on a timeout)."""

    SCRIPT = textwrap.dedent("""
        import os, sys, time
        from qvharness import Session
        how = sys.argv[1]
        if how != "program":
            os.environ.pop("DISPLAY", None)  # a display of its own
        with Session(test_name="harness_cleanup") as s:
            if how == "program":
                p = s.run_program(s.tools / "qv_probe.exe", args=["mouse", "700", "20", "60", "60"])
                s.wait_for_window(p.pid)
                print(p.pid, s.env["DISPLAY"], s.temp_dir, flush=True)
            else:
                print(s._xvfb.pid, s.env["DISPLAY"], s.temp_dir, flush=True)
            if how == "raise":
                raise RuntimeError("a failing test")
            time.sleep(60)
    """)

    @staticmethod
    def alive(pid):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                return stat.read().split(") ")[1][0] != "Z"
        except FileNotFoundError:
            return False

    def test_nothing_outlives_the_session(self):
        env = dict(os.environ, PYTHONPATH=str(Path(qvharness.__file__).parent), QV_BUILD=str(session.build),
                   DISPLAY=session.env["DISPLAY"])
        for how in ("raise", "kill", "program"):
            with self.subTest(how=how):
                child = subprocess.Popen([sys.executable, "-c", self.SCRIPT, how], env=env,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                pid, display, scratch = child.stdout.readline().decode().split()
                pid = int(pid)
                if how == "program":
                    self.assertEqual(display, session.env["DISPLAY"])
                    self.assertTrue(session.top_windows(pid))
                else:
                    self.assertNotEqual(display, session.env["DISPLAY"])
                    self.assertTrue(self.alive(pid))
                if how != "raise":
                    child.kill()
                child.wait(timeout=30)
                child.stdout.close()
                if how == "program":
                    wait_until(lambda: not session.top_windows(pid), timeout=15, what="program ended")
                else:
                    wait_until(lambda: not self.alive(pid), timeout=10, what="Xvfb ended")
                # Killed outright, the child could not remove its scratch folder.
                self.assertEqual(Path(scratch).exists(), how != "raise")
                shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
