"""The panel through its real window: real X mouse events on Qorvalin.exe
under Wine, the label read from outside and the clipboard from another
process."""

import time
import unittest

from qvharness import ROOT, Session, gbk, load_png, wait_until, share_session
import frame_geometry
import panel_driver as pd
from panel_driver import BUTTONS, Panel, copied, not_copied

session: Session

# The status label's area before the window's first frame: the black X root.
NOTHING_DRAWN = bytes((0, 0, 0, 255)) * (pd.STATUS_LABEL[2] * pd.STATUS_LABEL[3])

END = BUTTONS[1][2]  # 结束, the caption of 按钮EX1

# One distinct value per caption, with double-byte characters and a backslash.
VALUES = {caption: f"第{n}号 {caption} (\\值)" for n, (_, _, caption) in BUTTONS.items()}

share_session(globals())


def clipboard_is(test, expected: bytes):
    """One CF_TEXT item holding exactly these bytes and its NUL."""
    contents = session.clipboard_read()
    # Under load, Wine's bridge to X may still be taking the new contents over
    # when the reader asks; a missing item is asked for again, a wrong one is not.
    for _ in range(5):
        if contents.text is not None:
            break
        time.sleep(0.2)
        contents = session.clipboard_read()
    test.assertEqual((contents.text, contents.size), (expected + b"\0", len(expected) + 1))


class PanelTestCase(unittest.TestCase):
    def start(self, ini_bytes, exe=None) -> Panel:
        panel = Panel(session, ini_bytes, exe)
        self.addCleanup(panel.program.kill)
        return panel


class WindowAndCopyTest(PanelTestCase):
    def test_window_opens_centred_skinned_and_prompting(self):
        panel = self.start((ROOT / "examples" / "特征码.ini").read_bytes())
        w = panel.window
        self.assertEqual((w.left, w.top, w.width, w.height), pd.WINDOW_PLACE + pd.WINDOW_SIZE)
        self.assertEqual(w.style & 0x00C00000, 0, "WS_CAPTION")
        self.assertEqual(w.style & 0x00800000, 0, "WS_BORDER")
        self.assertEqual(w.style & 0x00040000, 0, "WS_THICKFRAME")
        self.assertTrue(w.exstyle & 0x00080000, "WS_EX_LAYERED")
        self.assertTrue(w.title.startswith(b"Qorvalin"))
        self.assertEqual(panel.label(), pd.PROMPT)
        self.assertEqual(panel.others_visible(), [])
        # Each button's native window sits where its stored place says.
        by_id = {c.control_id: c for c in session.children(panel.hwnd)}
        label = by_id[pd.STATUS_LABEL_ID]
        self.assertEqual((label.left - w.left, label.top - w.top, label.width, label.height), pd.STATUS_LABEL)
        shot = load_png(session.screenshot("window-at-start"))
        # The skin covers the window: no black X root shows in its middle.
        self.assertNotEqual(shot.pixel(w.left + 190, w.top + 300)[:3], (0, 0, 0))

    def test_example_file_copies_the_value_of_the_clicked_caption(self):
        example = (ROOT / "examples" / "特征码.ini").read_bytes()
        panel = self.start(example)

        def stored(caption):
            key = gbk(caption) + b"="
            line = next(l for l in example.split(b"\r\n") if l.startswith(key))
            return line[len(key):]

        # Each confirmation reaches the screen, and the picture is the text's
        # own: clicking a button again draws the very pixels of its first
        # confirmation, and no two buttons' confirmations look alike (a label
        # that drew a stale or cut text would repeat a picture).
        shown = panel.wait_label_drawn("example-at-start", unlike=NOTHING_DRAWN)
        pictures = {}
        for step, n in enumerate((1, 36, 1, 18, 50)):
            with self.subTest(step=step, button=n):
                panel.click_and_wait(n)
                clipboard_is(self, stored(BUTTONS[n][2]))
                shown = panel.wait_label_drawn(f"example-{step}-after-{n}", unlike=shown)
                if n in pictures:
                    self.assertEqual(shown, pictures[n], f"按钮EX{n}'s confirmation drawn otherwise than before")
                pictures[n] = shown
            time.sleep(0.6)  # a click on a spot clicked before must not be a double click
        self.assertEqual(len(set(pictures.values())), len(pictures), "two confirmations drawn alike")
        self.assertEqual(panel.label(), copied(BUTTONS[50][2]))

    def test_every_button_looks_up_its_own_caption(self):
        panel = self.start(pd.ini(VALUES))
        for n, (_, _, caption) in BUTTONS.items():
            with self.subTest(button=n, caption=caption):
                panel.click_and_wait(n)
                clipboard_is(self, gbk(VALUES[caption]))
        session.screenshot("after-fifty-clicks")
        self.assertEqual(panel.others_visible(), [])


class ConfigFileTest(PanelTestCase):
    def test_missing_key_empties_the_clipboard_and_still_confirms(self):
        panel = self.start(pd.ini({END: "有值", "置剪贴板文本": "拼错的键", BUTTONS[13][2]: "取的值"}))
        cases = [
            (2, "no such key"),
            (14, "the key of 置剪辑板文本 spelled with 剪贴板 is another key"),
        ]
        for n, why in cases:
            with self.subTest(why):
                session.clipboard_set(gbk("旧内容"))
                panel.click_and_wait(n)
                clipboard_is(self, b"")
        panel.click_and_wait(13)
        clipboard_is(self, gbk("取的值"))
        session.screenshot("missing-key")

    def test_file_read_anew_at_every_click(self):
        panel = self.start(pd.ini({END: "第一版"}))
        steps = [
            ("as started", lambda p: None, gbk("第一版")),
            ("edited", lambda p: p.write_bytes(pd.ini({END: "第二版"})), gbk("第二版")),
            ("the key removed", lambda p: p.write_bytes(pd.ini({"其他": "x"})), b""),
            ("the value emptied", lambda p: p.write_bytes(pd.ini({END: ""})), b""),
            ("section renamed", lambda p: p.write_bytes(pd.ini({END: "别处"}, section="其他")), b""),
            ("deleted", lambda p: p.unlink(), b""),
            ("back again", lambda p: p.write_bytes(pd.ini({END: "第三版"})), gbk("第三版")),
        ]
        for name, change, expected in steps:
            with self.subTest(name):
                change(panel.program.ini_path)
                session.clipboard_set(gbk("旧内容"))
                panel.click_and_wait(1)
                clipboard_is(self, expected)
                self.assertEqual(panel.others_visible(), [], "a warning opened")
                self.assertTrue(panel.program.running)
            time.sleep(0.6)  # the next click on the same spot must not be a double click
        session.screenshot("file-changes")


class ClickRuleTest(PanelTestCase):
    """What is not a click copies nothing. Copies are counted by the clipboard's
    sequence number across a sentinel click (see panel_driver.Panel)."""

    SENTINEL = 12  # 载入, far from the places pressed below

    def test_presses_that_are_no_click_copy_nothing(self):
        panel = self.start(pd.ini(VALUES))
        # The first frame may reach the screen a moment after the window shows.
        text_point = None
        for _ in range(20):
            shot = load_png(session.screenshot("before-label-clicks"))
            text_point = self.drawn_label_pixel(shot, panel.window)
            if text_point:
                break
            time.sleep(0.25)
        self.assertIsNotNone(text_point, "no text drawn in the status label")
        bx, by = frame_geometry.TITLE_BAR_BACKGROUND
        c1, c2 = pd.button_centre(1), pd.button_centre(2)
        cases = [
            ("status label, its transparent part", lambda: session.click(panel.hwnd, 67, 42)),
            ("status label, on its text", lambda: session.click(panel.hwnd, *text_point)),
            ("credit label", lambda: session.click(panel.hwnd, 266 + 52, 713 + 13)),
            ("frame's title bar", lambda: session.click(panel.hwnd, bx, by)),
            ("frame between two buttons", lambda: session.click(panel.hwnd, 129, 85)),
            ("pressed on 按钮EX1, released on 按钮EX2",
             lambda: (session.press(panel.hwnd, *c1), session.release(panel.hwnd, *c2))),
            ("pressed on 按钮EX1, released on the frame",
             lambda: (session.press(panel.hwnd, *c1), session.release(panel.hwnd, 129, 85))),
        ]
        panel.per_copy(self.SENTINEL)
        for name, act in cases:
            with self.subTest(name):
                before = panel.label()
                session.clipboard_set(gbk("标记"))
                marker_seq = panel.sequence()

                def act_and_look():
                    act()
                    time.sleep(0.5)
                    self.assertEqual(panel.label(), before, "the label changed")
                    self.assertEqual(panel.sequence(), marker_seq, "the clipboard changed")

                self.assertEqual(panel.copies_made_by(act_and_look, self.SENTINEL), 0)
                self.assertEqual((panel.window.left, panel.window.top),
                                 (session.window(panel.hwnd).left, session.window(panel.hwnd).top), "window moved")
        session.screenshot("after-non-clicks")

    @staticmethod
    def drawn_label_pixel(shot, window):
        """A window point on the status label's text (its greenest pixel), or None."""
        left, top, width, height = pd.STATUS_LABEL
        best, point = -1, None
        for y in range(top + 2, top + height - 2):
            for x in range(left + 2, left + width - 2):
                r, g, b, _ = shot.pixel(window.left + x, window.top + y)
                if g - max(r, b) > best:
                    best, point = g - max(r, b), (x, y)
        return point if best > 60 else None

    def test_double_click_copies_once(self):
        panel = self.start(pd.ini(VALUES))
        seen = {}

        def double_click():
            session.double_click(panel.hwnd, *pd.button_centre(1))
            panel.wait_label(copied(END))
            seen["clipboard"] = session.clipboard_text()

        self.assertEqual(panel.copies_made_by(double_click, self.SENTINEL), 1)
        self.assertEqual(seen["clipboard"], gbk(VALUES[END]))


class ClipboardBusyTest(PanelTestCase):
    def test_clipboard_held_by_another_program(self):
        panel = self.start(pd.ini(VALUES))
        prompt = panel.wait_label_drawn("prompt", unlike=NOTHING_DRAWN)
        session.clipboard_set(gbk("别人的内容"))
        with session.clipboard_hold(3000):
            panel.click_and_wait(1, not_copied(END))
            failed = panel.wait_label_drawn("clipboard-held", unlike=prompt)
        clipboard_is(self, gbk("别人的内容"))
        # Once free again, the next click copies and says so, on the screen too.
        time.sleep(0.6)
        panel.click_and_wait(1)
        clipboard_is(self, gbk(VALUES[END]))
        done = panel.wait_label_drawn("copied-after-held", unlike=failed)
        self.assertNotEqual(done, prompt)


class FrameButtonsTest(PanelTestCase):
    """The frame's minimize and close buttons, clicked with the real mouse once
    a button has copied: one case each, then what must follow."""

    def test_minimize_and_close_buttons(self):
        probe = session.build / "tests" / "e2e" / "qorvalin_probe.exe"
        cases = [
            ("minimize", None, frame_geometry.MINIMIZE_BUTTON, self.check_minimized_then_restored),
            ("close", probe, frame_geometry.CLOSE_BUTTON, self.check_closed),
        ]
        for name, exe, point, what_follows in cases:
            with self.subTest(name):
                panel = self.start(pd.ini(VALUES), exe=exe)
                panel.click_and_wait(36)
                session.screenshot(f"before-{name}")
                session.click(panel.hwnd, *point)
                what_follows(panel)

    def check_minimized_then_restored(self, panel):
        """Only minimized: still running and shown; restored where it was, with
        the last confirmation, and still copying."""
        wait_until(lambda: session.window(panel.hwnd).minimized, timeout=10, what="minimized")
        time.sleep(0.5)
        self.assertTrue(panel.program.running)
        self.assertTrue(session.window(panel.hwnd).visible)
        session.run_tool("qv_windows.exe", "--restore", hex(panel.hwnd))
        restored = wait_until(lambda: (lambda w: w if not w.minimized else None)(session.window(panel.hwnd)),
                              timeout=10, what="restored")
        self.assertEqual((restored.left, restored.top, restored.width, restored.height),
                         pd.WINDOW_PLACE + pd.WINDOW_SIZE)
        self.assertEqual(panel.label(), copied(BUTTONS[36][2]))
        session.screenshot("restored")
        panel.click_and_wait(50)
        clipboard_is(self, gbk(VALUES[BUTTONS[50][2]]))

    def check_closed(self, panel):
        """The program ends with 0, its exit routine run and no text left."""
        self.assertEqual(panel.program.wait(timeout=15), 0)
        report = (panel.program.directory / "probe-end.txt").read_text().strip()
        self.assertEqual(report, "code=0 releaseGlobals=1 configFilePath=absent liveTextBlocks=0")


if __name__ == "__main__":
    unittest.main(verbosity=2)
