"""Another process holds the clipboard open for several seconds while the
user clicks again and again with the real mouse: each click reports the
failure, the former contents survive, the window never stops answering (a
watcher measures how long its thread takes to answer, all through the
clicks), and once the clipboard is free the next click copies. Each bound
here only catches a thread that hangs; how quickly a click gives up is a
benchmark figure."""

import threading
import time
import unittest

from qvharness import Session, gbk, share_session
from robust import BUTTONS, Panel, Watcher, copied, not_copied

FORMER = b"former contents \xd6\xb5"  # 值
CAPTIONS = [gbk(BUTTONS[n][2]) for n in (1, 2, 3, 4, 50, 15)]
INI = gbk("[配置]\r\n") + b"".join(c + b"=value of " + c + b"\r\n" for c in CAPTIONS)
HANG_MS = 1000
MIN_ANSWERS = 20

session: Session

share_session(globals())


class ClipboardContention(unittest.TestCase):
    def test_clicks_while_another_process_holds_the_clipboard(self):
        program = session.run_program(ini=INI)
        watcher = Watcher(session)
        try:
            panel = Panel(session, program=program)
            session.clipboard_set(FORMER)
            time.sleep(0.2)
            hold_ms = 7000
            hold = session.clipboard_hold(hold_ms)
            held_at = time.monotonic()
            latency = {}
            measuring = threading.Thread(
                target=lambda: latency.update(answer=watcher.ask(f"latency {panel.window.hwnd:#x} 4500")))
            measuring.start()
            seen = []
            for caption in CAPTIONS[:-1]:
                start = time.monotonic()
                label = panel.click_for_label(caption, timeout=5)
                seen.append((label, time.monotonic() - start))
            # The clicks must fall within the hold; the measuring may end later.
            self.assertLess(time.monotonic() - held_at, hold_ms / 1000, "the clicks outlasted the hold")
            measuring.join(timeout=30)
            for caption, (label, _) in zip(CAPTIONS, seen):
                self.assertEqual(label, not_copied(caption))
            longest, answered, unanswered = (float(latency["answer"][1]), int(latency["answer"][2]),
                                             int(latency["answer"][3]))
            print(f"longest wait of the window's thread: {longest:.1f} ms over {answered} round trips "
                  f"({unanswered} unanswered); "
                  f"click to label seen from outside: {[round(s * 1000) for _, s in seen]} ms", flush=True)
            self.assertEqual(unanswered, 0, "the window's thread stopped answering")
            # Round trips of a few ms over 4.5 s: a thread that answered only now and then was stuck.
            self.assertGreaterEqual(answered, MIN_ANSWERS, "the window's thread answered too rarely")
            self.assertLess(longest, HANG_MS)
            hold.wait(timeout=20)
            self.assertEqual(session.clipboard_read().text, FORMER + b"\0")

            time.sleep(0.2)
            label = panel.click_for_label(CAPTIONS[-1], timeout=5)
            self.assertEqual(label, copied(CAPTIONS[-1]))
            self.assertEqual(session.clipboard_read().text, b"value of " + CAPTIONS[-1] + b"\0")
            self.assertTrue(program.running)
        finally:
            watcher.close()
            program.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
