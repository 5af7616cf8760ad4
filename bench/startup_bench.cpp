// Start-up: from CreateProcess to the program's main window visible, for
// Qorvalin and for its three floors (a plain window; one that draws one GDI+
// caption before it shows; a layered one whose one frame holds the same
// texts as Qorvalin's), interleaved so that all four see the same machine. Only the main window counts: a warning box that opens
// instead (no configuration file found) is a failed start. "Answering" adds
// the wait until the window's thread takes a message again, which covers the
// first paint that follows the show.
//   startup_bench <Qorvalin.exe> <plain_window.exe> <runs>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_support.h"

namespace {

constexpr char kMainWindowClass[] = "QorvalinWindow";
constexpr char kPlainWindowClass[] = "QvPlainWindow";

struct Search {
    DWORD pid;
    const char* windowClass;
    HWND found;
    bool otherVisible;  // a visible window of the process that is not the one awaited
};

BOOL CALLBACK awaitedOfProcess(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner != s->pid || !IsWindowVisible(hwnd)) return TRUE;
    char name[64] = "";
    GetClassNameA(hwnd, name, sizeof name);
    if (std::strcmp(name, s->windowClass) != 0) {
        s->otherVisible = true;
        return TRUE;
    }
    s->found = hwnd;
    return FALSE;
}

struct Program {
    std::string exe, arguments;
    const char* windowClass;
};

struct Start { bool ok; bool otherWindow; double visible; double answering; };

Start startOnce(const Program& program) {
    std::string cmd = "\"" + program.exe + "\"" + (program.arguments.empty() ? "" : " " + program.arguments);
    std::string dir = bench::directoryOf(program.exe);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const double t0 = bench::nowMs();
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi))
        return {false, false, 0, 0};
    Start result{false, false, 0, 0};
    Search s{pi.dwProcessId, program.windowClass, nullptr, false};
    while (bench::nowMs() - t0 < 20000) {
        EnumWindows(awaitedOfProcess, reinterpret_cast<LPARAM>(&s));
        if (s.found) break;
        if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    result.otherWindow = s.otherVisible;
    if (s.found) {
        result.visible = bench::nowMs() - t0;
        DWORD_PTR ignored;
        if (SendMessageTimeoutA(s.found, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored)) {
            result.answering = bench::nowMs() - t0;
            result.ok = true;
        }
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}

struct Figures { bench::Series visible, answering; };

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_bench <Qorvalin.exe> <plain_window.exe> <runs>\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[3]));
    const Program programs[] = {
        {argv[1], "", kMainWindowClass},
        {argv[2], "", kPlainWindowClass},
        {argv[2], "caption", kPlainWindowClass},
        {argv[2], "text", kPlainWindowClass},
    };
    constexpr int kCount = sizeof programs / sizeof programs[0];
    bench::writeFiftyKeyIni(bench::iniBeside(programs[0].exe));

    // One start of each first: the first start of an exe also loads it from disk.
    for (const Program& p : programs) startOnce(p);
    Figures figures[kCount];
    int failures = 0, otherWindows = 0;
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < kCount; ++k) {
            const int which = (i + k) % kCount;  // each takes every place in turn
            Start s = startOnce(programs[which]);
            if (s.otherWindow) ++otherWindows;
            if (!s.ok) {
                ++failures;
                continue;
            }
            figures[which].visible.add(s.visible);
            figures[which].answering.add(s.answering);
        }
    }
    const char* plain = "plain 380x747 window";
    const char* caption = "plain window + GDI+ start, one font family, one caption";
    const char* sameText = "layered window, the same texts with their glow, one push";
    bench::row("Start-up to the window visible", figures[0].visible, sameText, figures[3].visible, 1.3);
    bench::row("Start-up to the window visible and answering", figures[0].answering, sameText,
               figures[3].answering, 1.3);
    bench::row("Start-up to the window visible (against one caption)", figures[0].visible, caption,
               figures[2].visible, 0);
    bench::row("Start-up to the window visible and answering (against one caption)", figures[0].answering, caption,
               figures[2].answering, 0);
    bench::row("Start-up to the window visible (against the plain window)", figures[0].visible, plain,
               figures[1].visible, 0);
    bench::row("Start-up to the window visible and answering (against the plain window)", figures[0].answering,
               plain, figures[1].answering, 0);
    if (failures) bench::note(std::to_string(failures) + " start(s) showed no main window answering within 20 s");
    if (otherWindows)
        bench::note(std::to_string(otherWindows) + " start(s) showed another window (a warning box?) of the program");
    return failures ? 1 : 0;
}
