// The ends of the program, each in a process of its own: exit codes as a
// Windows parent sees them, the run-time error box's exact text, and which
// exit routines ran.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "tests/support/child_process.h"

namespace {

struct ProbeResult {
    DWORD exitCode = 0;
    std::string output;
    bool boxShown = false;
    std::string boxTitle;
    std::string boxText;
};

struct FindBox {
    DWORD pid;
    HWND box = nullptr;
};

BOOL CALLBACK findBox(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<FindBox*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid == f->pid && std::strcmp(cls, "#32770") == 0 && IsWindowVisible(hwnd)) {
        f->box = hwnd;
        return FALSE;
    }
    return TRUE;
}

ProbeResult runProbe(const char* scenario) {
    ProbeResult result;
    ChildProcess probe(testExeDirectory() + "\\" SHELL_PROBE_NAME, scenario);
    if (!probe.started()) {
        ADD_FAILURE() << "cannot start the probe for " << scenario;
        return result;
    }
    // Wait for the end; a run-time error box is read and dismissed as a user would.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (probe.running(50)) {
        FindBox f{probe.id()};
        EnumWindows(findBox, reinterpret_cast<LPARAM>(&f));
        if (f.box && !result.boxShown) {
            result.boxShown = true;
            char buf[512] = {};
            GetWindowTextA(f.box, buf, sizeof buf);
            result.boxTitle = buf;
            GetDlgItemTextA(f.box, 0xFFFF, buf, sizeof buf);
            result.boxText = buf;
            PostMessageA(f.box, WM_COMMAND, IDOK, 0);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            probe.terminate(99);
            ADD_FAILURE() << scenario << ": hung";
        }
    }
    result.exitCode = probe.finish();
    result.output = probe.output();
    return result;
}

// "运行时出错!" CR LF CR LF "错误信息：" message CR LF
std::string errorBoxText(const std::string& message) {
    std::string text = "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!\r\n\r\n\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA";
    text.append(message).append("\r\n");
    return text;
}

TEST(ShellEnds, FatalErrorsShowTheBoxSkipExitRoutinesAndExitMinusOne) {
    const std::string kAllocationFailed =  // 分配 100000 字节内存失败!
        "\xB7\xD6\xC5\xE4 100000 \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!";
    struct Case { const char* scenario; std::string message; };
    const Case cases[] = {
        {"bad-layout", "\xD4\xD8\xC8\xEB\xB4\xB0\xBF\xDA\xC4\xA3\xB0\xE5\xCA\xFD\xBE\xDD\xB6\xCE\xB3\xF6\xB4\xED!"},  // 载入窗口模板数据段出错!
        {"unknown-kind", "\xD4\xD8\xC8\xEB\xC6\xF4\xB6\xAF\xB4\xB0\xBF\xDA\xCA\xA7\xB0\xDC"},  // 载入启动窗口失败
        {"fatal-after-register",  // 未载入欲访问窗口组件所在的窗口
         "\xCE\xB4\xD4\xD8\xC8\xEB\xD3\xFB\xB7\xC3\xCE\xCA\xB4\xB0\xBF\xDA\xD7\xE9\xBC\xFE\xCB\xF9\xD4\xDA\xB5\xC4\xB4\xB0\xBF\xDA"},
        {"alloc-fail", kAllocationFailed},
        // The same with every other allocation of the process failing too:
        // the road to the box and the end needs no heap.
        {"heap-exhausted", kAllocationFailed},
        {"heap-exhausted-shown", kAllocationFailed},
    };
    for (const Case& c : cases) {
        ProbeResult r = runProbe(c.scenario);
        EXPECT_TRUE(r.boxShown) << c.scenario;
        EXPECT_EQ(r.boxTitle, "\xB4\xED\xCE\xF3") << c.scenario;  // 错误
        EXPECT_EQ(r.boxText, errorBoxText(c.message)) << c.scenario;
        EXPECT_EQ(r.exitCode, 0xFFFFFFFFu) << c.scenario;
        EXPECT_EQ(r.output.find("exit A"), std::string::npos) << c.scenario << ": exit routines must not run";
        EXPECT_EQ(r.output.find("not reached"), std::string::npos) << c.scenario;
    }
}

TEST(ShellEnds, OutOfMemoryBeforeTheShellHasStartedStillEndsWithMinusOne) {
    // Nothing is handed to the text blocks yet: no box can be shown, but no
    // caller may see a failed allocation either.
    ProbeResult r = runProbe("alloc-fail-before-start");
    EXPECT_FALSE(r.boxShown);
    EXPECT_EQ(r.exitCode, 0xFFFFFFFFu);
    EXPECT_EQ(r.output.find("not reached"), std::string::npos);
}

TEST(ShellEnds, ClosingTheLastWindowRunsEachExitRoutineOnceInOrderAndExitsZero) {
    ProbeResult r = runProbe("close");
    EXPECT_FALSE(r.boxShown);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_EQ(r.output, "shown\nloop returned\nexit A windows=0\nexit B\n");
}

TEST(ShellEnds, EndingFromTheCreatedEventNeverShowsTheWindow) {
    ProbeResult r = runProbe("created-ends");
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_EQ(r.output.find("shown"), std::string::npos);
    EXPECT_NE(r.output.find("exit A"), std::string::npos);
}

TEST(ShellEnds, NoEventReachesAHandlerOnceTheProgramEnds) {
    ProbeResult r = runProbe("event-after-end");
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_NE(r.output.find("event after end ran=0"), std::string::npos) << r.output;
}

TEST(ShellEnds, TheMessageLoopReturnsAtOnceWithoutWindows) {
    ProbeResult r = runProbe("empty-loop");
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_EQ(r.output, "loop returned\nexit A windows=0\nexit B\n");
}

}  // namespace
