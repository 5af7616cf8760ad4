// window_watch.exe <seconds>: watches every top-level window on the desktop
// from outside, polling every few milliseconds, and prints each change as it
// happens, so a window that is visible for a moment is not missed:
//   ready
//   t=<ms> pid=<pid> hwnd=0x.. visible=<0|1> class=<name> title=<hex>
//   t=<ms> pid=<pid> hwnd=0x.. gone
// Windows that already exist at the start are listed too. Ends after the
// given seconds (the caller usually ends it sooner).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "../tools/tool_output.h"

namespace {

struct Seen {
    DWORD pid = 0;
    std::string state;
    bool alive = false;
};

std::map<HWND, Seen> seen;
DWORD start;

BOOL CALLBACK look(HWND hwnd, LPARAM) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    std::string state = std::string("visible=") + (IsWindowVisible(hwnd) ? "1" : "0") +
                        " class=" + qvtool::className(hwnd) + " title=" + qvtool::windowTextHex(hwnd);
    Seen& s = seen[hwnd];
    s.alive = true;
    if (s.state != state || s.pid != pid) {
        s.pid = pid;
        s.state = state;
        std::printf("t=%lu pid=%lu hwnd=0x%llx %s\n", GetTickCount() - start, pid, qvtool::handleValue(hwnd),
                    state.c_str());
        std::fflush(stdout);
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    qvtool::binaryStdout();
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_watch <seconds>\n");
        return 2;
    }
    DWORD seconds = std::strtoul(argv[1], nullptr, 10);
    start = GetTickCount();
    bool first = true;
    while (GetTickCount() - start < seconds * 1000) {
        for (auto& [hwnd, s] : seen) s.alive = false;
        EnumWindows(look, 0);
        for (auto it = seen.begin(); it != seen.end();) {
            if (it->second.alive) {
                ++it;
                continue;
            }
            std::printf("t=%lu pid=%lu hwnd=0x%llx gone\n", GetTickCount() - start, it->second.pid,
                        qvtool::handleValue(it->first));
            std::fflush(stdout);
            it = seen.erase(it);
        }
        if (first) {
            std::printf("ready\n");
            std::fflush(stdout);
            first = false;
        }
        Sleep(5);
    }
    return 0;
}
