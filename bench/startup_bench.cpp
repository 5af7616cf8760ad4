// Start-up: from CreateProcess to the main window visible, for Qorvalin and
// for the plain-window floor, alternating so both see the same machine.
// "Answering" adds the wait until the new window's thread takes a message
// again, which covers the first paint that follows the show.
//   startup_bench <Qorvalin.exe> <plain_window.exe> <runs>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "bench/bench_support.h"

namespace {

struct Search { DWORD pid; HWND found; };

BOOL CALLBACK visibleOfProcess(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == s->pid && IsWindowVisible(hwnd)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct Start { bool ok; double visible; double answering; };

Start startOnce(const std::string& exe) {
    std::string cmd = "\"" + exe + "\"";
    std::string dir = bench::directoryOf(exe);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const double t0 = bench::nowMs();
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi))
        return {false, 0, 0};
    Start result{false, 0, 0};
    Search s{pi.dwProcessId, nullptr};
    while (bench::nowMs() - t0 < 20000) {
        EnumWindows(visibleOfProcess, reinterpret_cast<LPARAM>(&s));
        if (s.found) break;
        if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    if (s.found) {
        result.visible = bench::nowMs() - t0;
        DWORD_PTR ignored;
        SendMessageTimeoutA(s.found, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
        result.answering = bench::nowMs() - t0;
        result.ok = true;
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_bench <Qorvalin.exe> <plain_window.exe> <runs>\n");
        return 2;
    }
    const std::string program = argv[1], floor = argv[2];
    const int runs = std::max(1, std::atoi(argv[3]));
    bench::writeFiftyKeyIni(bench::iniBeside(program));

    // One start of each first: the first start of an exe also loads it from disk.
    startOnce(floor);
    startOnce(program);
    bench::Series programVisible, programAnswering, floorVisible, floorAnswering;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const bool isProgram = (i + k) % 2 == 0;
            Start s = startOnce(isProgram ? program : floor);
            if (!s.ok) {
                ++failures;
                continue;
            }
            (isProgram ? programVisible : floorVisible).add(s.visible);
            (isProgram ? programAnswering : floorAnswering).add(s.answering);
        }
    }
    bench::row("Start-up to the window visible", programVisible, "plain 380x747 window", floorVisible, 1.3);
    bench::row("Start-up to the window visible and answering", programAnswering, "plain 380x747 window",
               floorAnswering, 0);
    if (failures) bench::note(std::to_string(failures) + " start(s) showed no window within 20 s");
    return failures ? 1 : 0;
}
