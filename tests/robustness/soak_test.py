"""Soak: thousands of real mouse clicks on random buttons, each checked
against its own key (every caption has a value of its own), and the
program's private bytes at rest at the end within 64 KiB of those after the
first hundred clicks. The first hundred visit every button twice, so that each
button's looks under the mouse, which the kit may make at first use, are
made by then: what grows after that is a leak."""

import os
import random
import time
import unittest

from qvharness import Session, gbk, share_session
from robust import Panel, Watcher, XMouse, copied, not_copied

CLICKS = int(os.environ.get("QV_SOAK_CLICKS", "2000"))
GROWTH_LIMIT = 64 * 1024
SEED = 20261214

session: Session

share_session(globals())


def value_of(caption: bytes) -> bytes:
    return b"sig " + caption + b" " + caption.hex().encode()


class Soak(unittest.TestCase):
    def test_random_clicks_copy_their_own_values_and_memory_stays_flat(self):
        # The file is read at every click, so it can be written once the
        # window has shown its captions.
        program = session.run_program(ini=gbk("[配置]\r\n"))
        watcher = Watcher(session)
        mouse = XMouse(session.env["DISPLAY"])
        try:
            panel = Panel(session, program=program)
            captions = sorted(panel.buttons)
            program.ini_path.write_bytes(gbk("[配置]\r\n") + b"".join(c + b"=" + value_of(c) + b"\r\n" for c in captions))
            rng = random.Random(SEED)
            label = panel.label_text()
            label_hwnd = panel.label_window.hwnd
            clipboard = None
            previous = None
            busy = 0
            after_100 = after_1000 = 0
            start = time.monotonic()
            warm_up = []
            while len(warm_up) < 100:
                round_ = captions[:]
                rng.shuffle(round_)
                if warm_up and round_[0] == warm_up[-1]:
                    round_.reverse()
                warm_up += round_
            for i in range(1, CLICKS + 1):
                caption = warm_up[i - 1] if i <= 100 else rng.choice([c for c in captions if c != previous])
                previous = caption
                mouse.click(*panel.buttons[caption])
                new_label, new_clipboard = watcher.next_click(label_hwnd, label)
                if new_label == not_copied(caption):
                    busy += 1  # Wine's clipboard bridge held it: the former contents stay
                    self.assertEqual(new_clipboard, clipboard, f"click {i}")
                else:
                    self.assertEqual(new_label, copied(caption), f"click {i}")
                    self.assertEqual(new_clipboard, value_of(caption), f"click {i}")
                label, clipboard = new_label, new_clipboard
                if i == 100:
                    after_100 = watcher.resting_private_bytes(program.pid)
                if i == 1000:
                    after_1000 = watcher.resting_private_bytes(program.pid)
            seconds = time.monotonic() - start
            at_end = watcher.resting_private_bytes(program.pid)
            print(f"{CLICKS} clicks in {seconds:.1f} s ({seconds * 1000 / CLICKS:.1f} ms each), "
                  f"{busy} found the clipboard busy; private bytes after 100: {after_100}, after 1000: {after_1000}, "
                  f"at the end: {at_end}, growth {at_end - after_100:+d}", flush=True)
            self.assertTrue(program.running)
            self.assertLess(busy, CLICKS // 100 + 1, "the clipboard was busy too often")
            self.assertGreater(after_100, 0, "private bytes could not be read")
            self.assertLessEqual(at_end - after_100, GROWTH_LIMIT)
        finally:
            mouse.close()
            watcher.close()
            program.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
