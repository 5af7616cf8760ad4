"""The start-up check seen from outside: without 特征码.ini only the timed
warning shows and the program ends with 0 after it; any entry of that name,
even a directory or an empty file, lets the window open."""

import time
import unittest

from qvharness import Session, gbk, wait_until
import panel_driver as pd

session: Session


def setUpModule():
    global session
    session = Session().__enter__()


def tearDownModule():
    session.close()


def probe_exe():
    return session.build / "tests" / "e2e" / "qorvalin_probe.exe"


def probe_report(program) -> str:
    return (program.directory / "probe-end.txt").read_text().strip()


ENDED_CLEANLY = "code=0 releaseGlobals=1 configFilePath=absent liveTextBlocks=0"


class MissingFileTest(unittest.TestCase):
    """Watched from before the start, so a window shown for a moment is seen."""

    def setUp(self):
        self.watch = pd.WindowWatch(session)
        self.addCleanup(self.watch.stop)
        self.program = session.run_program(probe_exe())

    def box_events(self, while_open=None):
        """The program's window changes up to the box's end, and the box's hwnd;
        while_open runs as soon as the box is visible."""
        pid = self.program.pid
        first = self.watch.until(lambda e: e["pid"] == pid and e.get("visible") == "1", timeout=20)
        self.assertIsNotNone(first, "no window of the program became visible")
        box = first["hwnd"]
        if while_open:
            while_open()
        self.assertIsNotNone(self.watch.until(lambda e: e["hwnd"] == box and e.get("gone"), timeout=15),
                             "the box did not close")
        return first, box

    def check_only_the_box_was_visible(self, box):
        shown = {e["hwnd"] for e in self.watch.of(self.program.pid) if e.get("visible") == "1"}
        self.assertEqual(shown, {box}, "a window other than the warning box was visible")

    def visible_titles(self, box):
        titles = []
        for e in self.watch.of(self.program.pid):
            if e["hwnd"] == box and e.get("visible") == "1" and (not titles or titles[-1] != e["title"]):
                titles.append(e["title"])
        return titles

    def test_warning_counts_down_and_closes_by_itself(self):
        first, box = self.box_events(while_open=lambda: session.screenshot("warning-box"))
        self.assertEqual(first["title"], pd.BOX_TITLE_2, "the countdown title is there from the first appearance")
        self.assertEqual(self.visible_titles(box), [pd.BOX_TITLE_2, pd.BOX_TITLE_1])
        events = self.watch.of(self.program.pid)
        one = next(e for e in events if e["hwnd"] == box and e.get("title") == pd.BOX_TITLE_1)
        gone = next(e for e in events if e["hwnd"] == box and e.get("gone"))
        self.assertTrue(0.5 <= one["t"] - first["t"] <= 2.0, f"(1秒) after {one['t'] - first['t']:.2f} s")
        self.assertTrue(1.5 <= gone["t"] - first["t"] <= 4.0, f"closed after {gone['t'] - first['t']:.2f} s")
        self.assertEqual(self.program.wait(timeout=15), 0)
        self.check_only_the_box_was_visible(box)
        self.assertEqual(probe_report(self.program), ENDED_CLEANLY)

    def test_close_button_closes_at_once(self):
        pid = self.program.pid
        first = self.watch.until(lambda e: e["pid"] == pid and e.get("visible") == "1", timeout=20)
        self.assertIsNotNone(first)
        box = session.window(int(first["hwnd"], 16))
        self.assertTrue(box.title.startswith(pd.BOX_TITLE_START))
        session.screenshot("warning-box-before-close")
        # The close button's centre by the box's layout rule: 24 pixels square,
        # 6 from the right edge, centred in the 32-pixel title bar.
        session.click(box, box.width - 6 - 12, 16)
        clicked = time.monotonic()
        gone = self.watch.until(lambda e: e["hwnd"] == first["hwnd"] and e.get("gone"), timeout=15)
        self.assertIsNotNone(gone)
        self.assertLess(gone["arrived"] - clicked, 1.0, "the box did not close at once")
        self.assertLess(gone["t"] - first["t"], 1.9, "the box lived as long as its time-out")
        self.assertEqual(self.program.wait(timeout=15), 0)
        self.check_only_the_box_was_visible(first["hwnd"])
        self.assertEqual(probe_report(self.program), ENDED_CLEANLY)


class PresentEntryTest(unittest.TestCase):
    def test_directory_or_empty_file_passes_and_clicks_copy_empty_text(self):
        for kind in ("dir", "empty"):
            with self.subTest(entry=kind):
                panel = pd.Panel(session, kind)
                self.addCleanup(panel.program.kill)
                self.assertEqual(panel.others_visible(), [])
                session.clipboard_set(gbk("之前的内容"))
                panel.click_and_wait(1)
                contents = session.clipboard_read()
                self.assertEqual((contents.text, contents.size), (b"\0", 1))
                session.screenshot(f"entry-{kind}")
                self.assertEqual(panel.others_visible(), [], "a warning opened after the click")
                panel.program.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
