"""The frame's control buttons under a real mouse (X events through xdotool),
as Qorvalin shows them on a real display under Wine: a control button
pressed and then left with the mouse button still down shows its normal
look, and its pressed look again once the pointer is back over it; released
away from it, it does nothing; released over it after such a trip, it
minimizes or closes the window.

Each look is told from the committed state images, decoded here by the
harness's own PNG reader: every opaque pixel of the image must show on the
screen as it is. Where an image is translucent the frame below shows
through, so each shot is also compared whole with the button's look at rest
(normal) or as first pressed."""

import sys
import time
import unittest

import qvharness
from qvharness import Image, Session, decode_png, load_png, share_session, wait_until

sys.path.insert(0, str(qvharness.ROOT / "tests" / "e2e"))
import frame_geometry as frame  # noqa: E402

EXAMPLE_INI = (qvharness.ROOT / "examples" / "特征码.ini").read_bytes()
SKINS = qvharness.ROOT / "panel" / "skins"
W, H = frame.WINDOW_SIZE
BOXES = {"minimize": frame.MINIMIZE_RECT, "close": frame.CLOSE_RECT}
# Screen points well away from the window, which opens centred on the screen.
OUTSIDE = (1800, 1000)
PARKED = (5, 1070)

session: Session

share_session(globals())


def state_image(button: str, state: str) -> Image:
    return decode_png((SKINS / f"{button}_{state}.png").read_bytes())


def opaque_mismatches(shown: Image, image: Image) -> list:
    """The opaque pixels of the image that the screen does not show as they are."""
    wrong = []
    for y in range(image.height):
        for x in range(image.width):
            want = image.pixel(x, y)
            if want[3] == 255 and max(abs(a - b) for a, b in zip(shown.pixel(x, y)[:3], want[:3])) > 2:
                wrong.append((x, y, shown.pixel(x, y)[:3], want[:3]))
    return wrong


class ControlButtonPressTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Only useful if the looks can be told apart by their opaque pixels.
        for button in BOXES:
            normal, pressed = state_image(button, "normal"), state_image(button, "pressed")
            assert (normal.width, normal.height) == BOXES[button][2:], button
            assert len(opaque_mismatches(pressed, normal)) >= 5, f"{button}: normal and pressed alike"
            assert len(opaque_mismatches(normal, pressed)) >= 5, f"{button}: pressed and normal alike"

    def setUp(self):
        self.program = session.run_program(ini=EXAMPLE_INI)
        self.window = session.wait_for_window(self.program.pid, lambda w: w.visible and w.width == W)
        session.move(None, *PARKED)

    def tearDown(self):
        self.program.kill()

    def button_shot(self, button: str, name: str) -> Image:
        window = session.window(self.window.hwnd)
        left, top, width, height = BOXES[button]
        return load_png(session.screenshot(name)).crop(window.left + left, window.top + top, width, height)

    def wait_for_look(self, button: str, state: str, step: str) -> Image:
        """The button's pixels once they show the state's image; fails with
        what still differs when they do not within a generous bound."""
        image = state_image(button, state)
        last = {}

        def shown():
            last["shot"] = self.button_shot(button, f"{button}-{step}")
            return last["shot"] if not opaque_mismatches(last["shot"], image) else None

        try:
            return wait_until(shown, timeout=8, interval=0.2, what=f"{button} {state} look ({step})")
        except TimeoutError:
            self.fail(f"{button}, {step}: not its {state} look; differing opaque pixels "
                      f"(x, y, shown, image): {opaque_mismatches(last['shot'], image)[:6]}")

    def centre(self, button: str):
        left, top, width, height = BOXES[button]
        return left + width // 2, top + height // 2

    def press_leave_and_return(self, button: str) -> Image:
        """Presses the button, leaves it (onto the frame, then off the window)
        and comes back each time, the mouse button held throughout; returns
        the look at rest."""
        cx, cy = self.centre(button)
        rest = self.wait_for_look(button, "normal", "rest")
        session.press(self.window, cx, cy)
        pressed = self.wait_for_look(button, "pressed", "pressed")
        self.assertNotEqual(rest.rgba, pressed.rgba)
        for place, (x, y), where in (("onto-the-frame", frame.FRAME_SPOT, self.window),
                                     ("off-the-window", OUTSIDE, None)):
            with self.subTest(left=place):
                session.move(where, x, y)
                left = self.wait_for_look(button, "normal", "left-" + place)
                self.assertEqual(left.rgba, rest.rgba, f"left {place}: the look at rest")
                session.move(self.window, cx, cy)
                back = self.wait_for_look(button, "pressed", "back-from-" + place)
                self.assertEqual(back.rgba, pressed.rgba, f"back from {place}: the look as pressed")
        return rest

    def test_released_away_from_the_button_does_nothing(self):
        for button in ("minimize", "close"):
            with self.subTest(button=button):
                rest = self.press_leave_and_return(button)
                session.release(self.window, *frame.FRAME_SPOT)
                time.sleep(0.8)
                window = session.window(self.window.hwnd)
                self.assertIsNotNone(window, "the window is still there")
                self.assertTrue(window.visible and not window.minimized, "neither closed nor minimized")
                self.assertTrue(self.program.running)
                self.assertEqual(self.wait_for_look(button, "normal", "released-away").rgba, rest.rgba)
                session.move(None, *PARKED)

    def test_minimize_after_coming_back_minimizes(self):
        self.press_leave_and_return("minimize")
        session.release(self.window, *self.centre("minimize"))
        wait_until(lambda: session.window(self.window.hwnd).minimized, timeout=10, what="minimized")
        self.assertTrue(self.program.running)

    def test_close_after_coming_back_ends_the_program_with_zero(self):
        self.press_leave_and_return("close")
        session.release(self.window, *self.centre("close"))
        self.assertEqual(self.program.wait(timeout=15), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
