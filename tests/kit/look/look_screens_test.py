"""Qorvalin's finished look on a real display under Wine: screenshots at rest,
with the mouse over a button and with a button pressed, checked by pixels and
kept as artifacts; dragging the frame moves the window. What the control
buttons do when clicked is the end-to-end panel tests' part
(tests/e2e/panel_clicks_test.py)."""

import sys
import time
import unittest
from pathlib import Path

import qvharness
from qvharness import Session, load_png, wait_until, share_session

sys.path.insert(0, str(qvharness.ROOT / "tests" / "e2e"))
import frame_geometry as frame  # noqa: E402
import panel_driver  # noqa: E402

EXAMPLE_INI = (qvharness.ROOT / "examples" / "特征码.ini").read_bytes()
W, H = frame.WINDOW_SIZE
BUTTON_EX1 = panel_driver.BUTTONS[1][:2] + panel_driver.BUTTON_SIZE
STATUS_BOX = panel_driver.STATUS_LABEL
TITLE_BAR = (12, 7, 290, 30)

# Every button's place.
BUTTONS = [(left, top) for left, top, _ in panel_driver.BUTTONS.values()]

session: Session

share_session(globals())


def black(p):
    """The X root, which shows where a window drew nothing."""
    return max(p[:3]) < 8


def dark(p):
    """Caption and title ink (its antialiased part: a black window is no caption)."""
    return not black(p) and max(p[:3]) < 90


def light(p):
    """The face of a button at rest."""
    return min(p[:3]) > 200


def green(p):
    return p[1] > 150 and p[0] < 110 and 50 < p[2] < 200


class LookTest(unittest.TestCase):
    def setUp(self):
        self.program = session.run_program(ini=EXAMPLE_INI)
        self.window = session.wait_for_window(self.program.pid, lambda w: w.visible and w.width == W)
        # The pointer starts on the frame's background, then outside: no hover anywhere.
        session.move(self.window, *frame.FRAME_SPOT)
        time.sleep(0.2)
        session.move(None, 5, 5)
        time.sleep(0.5)

    def tearDown(self):
        self.program.kill()

    def shot(self, name):
        window = session.window(self.window.hwnd)
        return load_png(session.screenshot(name)).crop(window.left, window.top, W, H)

    def region(self, image, box):
        return image.crop(*box)

    def test_at_rest_over_a_button_and_pressed(self):
        rest = self.shot("rest")
        for x, y in [(0, 0), (W - 1, 0), (0, H - 1), (W - 1, H - 1)]:
            self.assertEqual(rest.pixel(x, y)[:3], (0, 0, 0), f"corner {x},{y} shows the X root")
        self.assertNotEqual(rest.pixel(W // 2, H // 2)[:3], (0, 0, 0))
        self.assertGreater(self.region(rest, STATUS_BOX).count(green), 40, "green status text in its box")
        self.assertEqual(rest.crop(STATUS_BOX[0], STATUS_BOX[1] - 6, STATUS_BOX[2], 6).count(green), 0)
        self.assertGreater(self.region(rest, TITLE_BAR).count(dark), 40, "title in the title bar")
        for left, top in BUTTONS:
            with self.subTest(button=(left, top)):
                self.assertGreater(rest.crop(left + 5, top + 5, 94, 16).count(dark), 15, "caption")
                # Most of the 104 by 26 button is its light face around the caption.
                self.assertGreater(rest.crop(left, top, 104, 26).count(light), 1500, "light face")

        x, y, w, h = BUTTON_EX1
        session.move(self.window, x + 50, y + 13)
        time.sleep(0.4)
        hover = self.shot("hover")
        session.press(self.window, x + 50, y + 13)
        time.sleep(0.4)
        pressed = self.shot("pressed")
        # Released away from every button, so nothing is clicked.
        session.release(self.window, *frame.FRAME_SPOT)

        faces = [self.region(s, BUTTON_EX1).rgba for s in (rest, hover, pressed)]
        self.assertEqual(len(set(faces)), 3, "the three state images differ at the button")
        # Only the button under the mouse changed.
        neighbour = (140, 72, 104, 26)
        self.assertEqual(self.region(rest, neighbour).rgba, self.region(hover, neighbour).rgba)

    def test_dragging_the_frame_moves_the_window(self):
        before = session.window(self.window.hwnd)
        fx, fy = frame.FRAME_SPOT
        session.drag(before, fx, fy, fx - 120, fy + 70)
        moved = wait_until(lambda: (lambda w: w if (w.left, w.top) != (before.left, before.top) else None)(
            session.window(self.window.hwnd)), timeout=10, what="window moved")
        self.assertEqual((moved.left - before.left, moved.top - before.top), (-120, 70))
        self.shot("moved")


if __name__ == "__main__":
    unittest.main(verbosity=2)
