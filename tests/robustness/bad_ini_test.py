"""Bad and unusual 特征码.ini files, end to end through real clicks: whatever
the file holds, the program neither crashes nor hangs, the clipboard holds
exactly what GetPrivateProfileStringA gives for the clicked caption (asked of
the same file under the same Wine), and the label says whether it copied.
Each case also pins the values themselves, non-empty wherever the file holds
the key, so a program that never read the file cannot pass by agreeing with
an oracle that found nothing either."""

import random
import subprocess
import time
import unittest

from qvharness import Session, gbk, windows_path, share_session
from robust import BUTTONS, Panel, copied, expected_values, not_copied, tool

END = gbk(BUTTONS[1][2])      # 结束
COMPARE = gbk(BUTTONS[2][2])  # 文本比较
FORMER = b"former contents"

session: Session

share_session(globals())


def plain(*lines: str, sep: str = "\r\n") -> str:
    return sep.join(lines) + sep


NORMAL = plain("[配置]", "结束=值一 end", "文本比较=second value")


def fifty_megabytes() -> bytes:
    filler = b"x" * 180
    lines = [b"[other]\r\n"] + [b"key%08d=%s\r\n" % (i, filler) for i in range(50 * 1024 * 1024 // 200)]
    return b"".join(lines) + gbk(plain("[配置]", "文本比较=found after 50 MB", "结束=at the very end"))


def ten_thousand_keys() -> bytes:
    body = [gbk("[配置]\r\n")]
    for i in range(9998):
        body.append(gbk(f"键{i:05d}=值{i}\r\n"))
        if i == 5000:
            body.append(gbk("结束=in the middle\r\n"))
    body.append(gbk("文本比较=last of ten thousand\r\n"))
    return b"".join(body)


# (name, file bytes, seconds a click may take, file held open without sharing,
#  the values of 结束 and 文本比较)
VALUE_1 = gbk("值一 end")
CASES = [
    ("random binary bytes, then the section", random.Random(6).randbytes(64 * 1024)
     + gbk(plain("", "[配置]", "结束=after the noise")), 20, False, (b"after the noise", b"")),
    ("a 50 MB file", fifty_megabytes(), 120, False, (b"at the very end", b"found after 50 MB")),
    ("a value of 1 MB", gbk("[配置]\r\n结束=") + (b"ab\xd6\xb5" * (256 * 1024)) + gbk("\r\n文本比较=after it\r\n"),
     20, False, (b"ab\xd6\xb5" * 2559 + b"ab", b"after it")),  # cut before a lone lead byte
    ("UTF-8 without byte-order mark, one line in GBK", NORMAL.encode("utf-8") + gbk(plain("[配置]", "文本比较=gbk line")),
     20, False, (b"", b"gbk line")),
    ("UTF-8 with byte-order mark", b"\xef\xbb\xbf" + NORMAL.encode("utf-8"), 20, False, (VALUE_1, b"second value")),
    ("UTF-16LE with byte-order mark", b"\xff\xfe" + NORMAL.encode("utf-16-le"), 20, False, (VALUE_1, b"second value")),
    ("lines ending in CR only", gbk(plain("[配置]", "结束=cr only", "文本比较=second", sep="\r")), 20, False,
     (b"cr only", b"second")),
    ("a key given twice", gbk(plain("[配置]", "结束=first", "文本比较=x", "结束=second", "文本比较=y")), 20, False,
     (b"first", b"x")),
    ("comment lines", gbk(plain("; 结束=in a comment", "[配置]", ";结束=commented", "# 文本比较=hash", "结束=real",
                                "  ;文本比较=indented comment")), 20, False, (b"real", b"")),
    ("quotation marks around a value", gbk(plain("[配置]", '结束="quoted value"', "文本比较='single'")), 20, False,
     (b"quoted value", b"single")),
    ("blanks around the equals sign", gbk(plain("[配置]", "结束  =  spaced value  ", "文本比较\t=\ttabbed\t")), 20, False,
     (b"spaced value", b"tabbed")),
    # Only the first of two sections of the same name is looked in.
    ("blanks around the section name", gbk(plain("  [ 配置 ]  ", "结束=in a spaced section", "[配置]",
                                                  "文本比较=plain section")), 20, False, (b"in a spaced section", b"")),
    ("a 10,000-key section", ten_thousand_keys(), 20, False, (b"in the middle", b"last of ten thousand")),
    # Read once before the hold (the file is there and readable), then nothing while it is held.
    ("a file held open without sharing", gbk(NORMAL), 20, True, (b"", b"")),
]


class BadIniFiles(unittest.TestCase):
    def click_and_check(self, panel: Panel, caption: bytes, expected: bytes, timeout: float):
        session.clipboard_set(FORMER)
        time.sleep(0.1)  # Wine's clipboard bridge lets go shortly after a change
        label = panel.click_for_label(caption, timeout=timeout)
        block = session.clipboard_read().text
        if label == not_copied(caption):
            # The copy failed (the clipboard was busy): the label says so and
            # the former contents stayed. The next click must copy.
            self.assertEqual(block, FORMER + b"\0")
            label = panel.click_for_label(caption, timeout=timeout)
            block = session.clipboard_read().text
        self.assertEqual(label, copied(caption))
        self.assertEqual(block, expected + b"\0")

    def test_every_file_gives_what_the_platform_reads_from_it(self):
        for name, data, timeout, held, pinned in CASES:
            with self.subTest(name):
                program = session.run_program(ini=data)
                holder = None
                try:
                    panel = Panel(session, program=program)
                    if held:
                        self.click_and_check(panel, COMPARE, b"second value", timeout)
                        holder = subprocess.Popen(
                            ["wine64", str(tool(session, "qv_hold_file.exe")), windows_path(program.ini_path), "60000"],
                            env=session.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
                        self.assertEqual(holder.stdout.readline().strip(), b"held")
                    expected = expected_values(session, program.ini_path, [END, COMPARE])
                    for caption, value in zip((END, COMPARE), pinned):
                        self.assertEqual(expected[caption], value, "what the platform reads")
                        self.click_and_check(panel, caption, value, timeout)
                    self.assertTrue(program.running, "the program ended")
                    print(f"{name}: {[expected[c][:40] for c in (END, COMPARE)]}", flush=True)
                finally:
                    if holder is not None:
                        holder.kill()
                        holder.wait()
                        holder.stdout.close()
                    program.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
