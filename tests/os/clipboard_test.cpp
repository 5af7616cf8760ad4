/*
 * Tests setClipboardText on the live clipboard, reading it back through qv_clipboard.exe, a child
 * process that prints the formats and the CF_TEXT block (read), places bytes given in hex (set) or
 * keeps the clipboard open for some milliseconds (hold). The early tests use the real system
 * calls. The last one swaps in a ClipboardCalls table of fakes that fail chosen steps, count
 * opens, closes, sleeps and frees, and otherwise pass through to the real calls. The fakes must be
 * taken out again with useClipboardCallsForTesting(nullptr), which both the test and TearDown do.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/clipboard.h"
#include "platform/os/clipboard_calls.h"
#include "tests/support/child_process.h"

namespace {

// ---- qv_clipboard.exe: a second process that reads or holds the clipboard.

std::string toolPath() { return testExeDirectory() + "\\..\\tools\\qv_clipboard.exe"; }

class Tool : public ChildProcess {
public:
    explicit Tool(const std::string& args) : ChildProcess(toolPath(), args) {}
};

// Lowercase, two digits per byte, so 0x0A becomes "0a". It carries bytes to the tool's command
// line, and the block the tool prints is compared against it as a string.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) { out += digits[b >> 4]; out += digits[b & 15]; }
    return out;
}

// The rest of the line that starts with the name, if there is one.
std::optional<std::string> lineValue(const std::string& output, const std::string& name) {
    // A line equal to the name gives an empty value, and a line starting with the name and a space
    // gives the rest: "size 9" with name "size" yields "9". The space keeps "size" from matching a
    // line such as "sizes 3".
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(at, end - at);
        if (line == name) return std::string();
        if (line.rfind(name + " ", 0) == 0) return line.substr(name.size() + 1);
        at = end + 1;
    }
    return std::nullopt;
}

struct Contents {
    std::vector<unsigned> formats;
    bool hasText = false;
    std::string blockHex;  // the whole CF_TEXT block
    std::size_t size = 0;
};

Contents readBack() {
    Tool tool("read");
    // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
    // value; a failed read still yields a Contents.
    EXPECT_TRUE(tool.started());
    DWORD code = tool.finish();
    EXPECT_EQ(code, 0u) << "qv_clipboard read: " << tool.output();
    Contents c;
    std::string formats = lineValue(tool.output(), "formats").value_or("");
    // The formats line holds decimal numbers split on single spaces; the check end > i skips the
    // empty pieces that doubled spaces leave.
    for (std::size_t i = 0; i < formats.size();) {
        std::size_t end = formats.find(' ', i);
        if (end == std::string::npos) end = formats.size();
        if (end > i) c.formats.push_back(std::stoul(formats.substr(i, end - i)));
        i = end + 1;
    }
    if (auto text = lineValue(tool.output(), "text")) {
        c.hasText = true;
        c.blockHex = *text;
        // The size line is only read when a text line exists; a missing size counts as 0.
        c.size = std::stoul(lineValue(tool.output(), "size").value_or("0"));
    }
    return c;
}

// Sets the clipboard from the tool process, so before the call under test the contents belong to
// another program.
void placeFormer(const std::string& bytes) {
    std::string args = "set ";
    args += hex(bytes);
    Tool tool(args);
    ASSERT_EQ(tool.finish(), 0u) << tool.output();
}

// Our item and nothing else: CF_TEXT comes first; what follows may only be
// the text formats the system derives from it when another program asks.
void expectOnlyOurText(const Contents& c, const std::string& text) {
    ASSERT_FALSE(c.formats.empty());
    EXPECT_EQ(c.formats.front(), static_cast<unsigned>(CF_TEXT));
    for (std::size_t i = 1; i < c.formats.size(); ++i) {
        unsigned f = c.formats[i];
        EXPECT_TRUE(f == CF_OEMTEXT || f == CF_UNICODETEXT || f == CF_LOCALE)
            << "unexpected format " << f;
    }
    ASSERT_TRUE(c.hasText);
    // One byte more than the text, for the single NUL terminator.
    EXPECT_EQ(c.size, text.size() + 1);
    EXPECT_EQ(c.blockHex, hex(text + std::string(1, '\0')));
}

class Clipboard : public ::testing::Test {
protected:
    // The clipboard empties once the last Wine process with a window has
    // gone; this one keeps it while the tests run.
    static void SetUpTestSuite() {
        keeper = CreateWindowExA(0, "STATIC", "clipboard test", 0, 0, 0, 1, 1, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    }
    static void TearDownTestSuite() { if (keeper) DestroyWindow(keeper); }
    // Puts back the system calls even when a test stopped at a failed assertion while the fakes
    // were in use.
    void TearDown() override { useClipboardCallsForTesting(nullptr); }
    static HWND keeper;
};
HWND Clipboard::keeper = nullptr;

TEST_F(Clipboard, PlacesTheBytesAndOneNulUnderCfText) {
    const std::string cases[] = {
        "",                                              // a one-byte item
        "\xCC\xD8\xD5\xF7\xC2\xEB\xBD\xE1\xCA\xF8",      // 特征码结束: ten bytes
        "\x81\x5B\x81\x5C\x81\x5D a\\b",                 // 乕乗乚: ASCII trail bytes
        "\x80\xFF\x7F\x01 raw",                          // no code-page conversion
        std::string(10239, 'v'),
    };
    // The empty text still makes a one-byte block, and the 10,239-byte text a 10,240-byte one.
    for (const std::string& text : cases) {
        SCOPED_TRACE(hex(text.substr(0, 16)));
        ASSERT_TRUE(setClipboardText(text.c_str()));
        expectOnlyOurText(readBack(), text);
    }
}

TEST_F(Clipboard, SecondCallReplacesTheFirst) {
    ASSERT_TRUE(setClipboardText("first text, the longer one"));
    ASSERT_TRUE(setClipboardText("second"));
    expectOnlyOurText(readBack(), "second");
}

TEST_F(Clipboard, AbsentTextIsPlacedAsEmpty) {
    placeFormer("former");
    ASSERT_TRUE(setClipboardText(nullptr));
    expectOnlyOurText(readBack(), "");
}

TEST_F(Clipboard, HeldByAnotherProcessGivesFalseAndKeepsFormerContents) {
    placeFormer("former contents");
    // The holder keeps the clipboard for 1000 ms, far longer than the retries last, so the call
    // must give up in 90 to 150 ms and leave the former contents.
    Tool holder("hold 1000");
    // Waiting for the held line ensures the clipboard is already open elsewhere when the call
    // starts.
    ASSERT_TRUE(holder.waitForLine("held")) << holder.output();
    auto start = std::chrono::steady_clock::now();
    bool copied = setClipboardText("lost");
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(copied);
    EXPECT_GE(ms, 90) << "gives up only after trying for 100 ms";
    EXPECT_LT(ms, 150);
    ASSERT_EQ(holder.finish(), 0u);
    expectOnlyOurText(readBack(), "former contents");
}

TEST_F(Clipboard, ShortHoldIsWaitedOut) {
    placeFormer("former contents");
    // 30 ms is shorter than the 100 ms of retries, so a later try gets the clipboard.
    Tool holder("hold 30");
    ASSERT_TRUE(holder.waitForLine("held")) << holder.output();
    EXPECT_TRUE(setClipboardText("after the hold"));
    ASSERT_EQ(holder.finish(), 0u);
    expectOnlyOurText(readBack(), "after the hold");
}

// ---- Roads the real system does not take on demand, through the call seam.

struct Faults {
    int openRefusals = 0;  // -1: always
    // Each flag makes one step fail every time. The cases set the flags by position, so {0, false,
    // true} means only the lock fails.
    bool allocFails = false, lockFails = false, setRefuses = false;
};
Faults faults;
// Filled by the fakes and reset for each case; closes are compared with successful opens, and the
// freed block with the allocated one.
struct Record {
    int opens = 0, openSuccesses = 0, closes = 0, sleeps = 0;
    HGLOBAL allocated = nullptr;
    std::vector<HGLOBAL> freed;
} record;

const ClipboardCalls& real() { return systemClipboardCalls(); }

// Refuses the first openRefusals calls, or every call when the count is negative; only opens the
// real call grants count toward the closes expected.
BOOL WINAPI fakeOpen(HWND owner) {
    ++record.opens;
    if (faults.openRefusals < 0 || record.opens <= faults.openRefusals) return FALSE;
    BOOL ok = real().openClipboard(owner);
    record.openSuccesses += ok ? 1 : 0;
    return ok;
}
HGLOBAL WINAPI fakeAlloc(UINT flags, SIZE_T bytes) {
    if (faults.allocFails) return nullptr;
    record.allocated = real().globalAlloc(flags, bytes);
    return record.allocated;
}
LPVOID WINAPI fakeLock(HGLOBAL block) { return faults.lockFails ? nullptr : real().globalLock(block); }
HANDLE WINAPI fakeSet(UINT format, HANDLE block) {
    return faults.setRefuses ? nullptr : real().setClipboardData(format, block);
}
BOOL WINAPI fakeClose() { ++record.closes; return real().closeClipboard(); }
HGLOBAL WINAPI fakeFree(HGLOBAL block) { record.freed.push_back(block); return real().globalFree(block); }
// Every pause between tries must be 10 ms; with 100 ms of trying that allows about ten tries,
// hence 5 to 15 opens below.
void WINAPI fakeSleep(DWORD ms) { ++record.sleeps; EXPECT_EQ(ms, 10u); real().sleep(ms); }

TEST_F(Clipboard, EveryRoadReportsExactlyAndClosesTheClipboard) {
    enum class After { Former, Empty, New };
    struct Case { const char* what; Faults faults; bool result; After after; bool blockFreed; };
    // In these expectations a failed allocation still leaves the clipboard empty, so emptying
    // comes before the block is made; a block that exists but cannot be locked or placed is freed
    // exactly once.
    const Case cases[] = {
        {"all steps run", {}, true, After::New, false},
        {"open refused three times, then granted", {3}, true, After::New, false},
        {"open always refused", {-1}, false, After::Former, false},
        {"no block", {0, true}, false, After::Empty, false},
        {"block cannot be locked", {0, false, true}, false, After::Empty, true},
        {"block refused by the clipboard", {0, false, false, true}, false, After::Empty, true},
    };
    // Emptying and unlocking go straight to the system calls; the other entries are the recording
    // fakes.
    const ClipboardCalls fake = {fakeOpen, real().emptyClipboard, fakeAlloc, fakeLock,
                                 real().globalUnlock, fakeSet, fakeClose, fakeFree, fakeSleep};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placeFormer("former contents");
        faults = c.faults;
        record = Record{};
        useClipboardCallsForTesting(&fake);
        auto start = std::chrono::steady_clock::now();
        bool result = setClipboardText("new text");
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start).count();
        // Restored right after the call, before any check can stop the case.
        useClipboardCallsForTesting(nullptr);

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(record.closes, record.openSuccesses) << "closed once for every open";
        if (c.blockFreed) {
            ASSERT_EQ(record.freed.size(), 1u);
            EXPECT_EQ(record.freed[0], record.allocated);
        } else {
            EXPECT_TRUE(record.freed.empty()) << "a block the clipboard owns is never freed";
        }
        if (c.faults.openRefusals > 0) {
            // With {3}, three refusals each get one pause and the fourth open succeeds: 4 opens
            // and 3 sleeps.
            EXPECT_EQ(record.opens, c.faults.openRefusals + 1);
            EXPECT_EQ(record.sleeps, c.faults.openRefusals);
        }
        if (c.faults.openRefusals < 0) {
            EXPECT_GE(record.opens, 5) << "tried again";
            EXPECT_LE(record.opens, 15) << "a pause between tries, not a busy loop";
            EXPECT_GE(ms, 90);
            EXPECT_LT(ms, 150);
        }
        // Another process can open the clipboard: it was not left open.
        Contents after = readBack();
        switch (c.after) {
            case After::Former: expectOnlyOurText(after, "former contents"); break;
            case After::New: expectOnlyOurText(after, "new text"); break;
            case After::Empty: EXPECT_TRUE(after.formats.empty()); EXPECT_FALSE(after.hasText); break;
        }
    }
}

}  // namespace
