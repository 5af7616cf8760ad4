// qv_panel_watch: one long-lived helper that watches the panel from outside,
// so a long series of clicks does not pay a Wine start per check. Commands on
// stdin, one answer line each on stdout:
//   next <label-hwnd> <old-text-hex|-> <timeout-ms>
//       waits until the label's text differs from the old one, then reads the
//       clipboard: "next <label-hex> <CF_TEXT-hex up to the NUL|none>", or
//       "timeout <label-hex>"
//   mem <pid>         "mem <committed private bytes> <PrivateUsage>": the first
//       walked with VirtualQueryEx, since Wine reports PrivateUsage from the
//       swap it finds in /proc (usually 0); 0 when it cannot be read
//   latency <hwnd> <ms>
//       for ms milliseconds sends WM_NULL to the window, one after another:
//       "latency <longest round trip in ms> <answered> <unanswered>"; a click
//       handler that keeps the window's thread busy shows as a long round
//       trip, a call that timed out or met a dead window as unanswered (1),
//       after which no more are sent
//   quit
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "../tools/tool_output.h"

namespace {

double nowMs() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

HWND owner() {
    static HWND w = CreateWindowExA(0, "STATIC", "qv_panel_watch", 0, 0, 0, 1, 1, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
    return w;
}

std::string clipboardHex() {
    bool open = false;
    for (int i = 0; i < 200 && !(open = OpenClipboard(owner())); ++i) Sleep(5);
    if (!open) return "busy";
    std::string result = "none";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (auto* p = static_cast<const char*>(GlobalLock(h))) {
            result = qvtool::hexBytes(p, strnlen(p, GlobalSize(h)));
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return result;
}

}  // namespace

int main() {
    qvtool::binaryStdout();
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "next") {
            std::string handle, old;
            DWORD timeout = 0;
            in >> handle >> old >> timeout;
            HWND label{};
            qvtool::parseHandle(handle.c_str(), &label);
            if (old == "-") old.clear();
            const double start = nowMs();
            std::string text = qvtool::windowTextHex(label);
            while (text == old && nowMs() - start < timeout) {
                Sleep(1);
                text = qvtool::windowTextHex(label);
            }
            if (text == old)
                std::printf("timeout %s\n", text.c_str());
            else
                std::printf("next %s %s\n", text.c_str(), clipboardHex().c_str());
        } else if (command == "mem") {
            DWORD pid = 0;
            in >> pid;
            PROCESS_MEMORY_COUNTERS_EX pmc{};
            pmc.cb = sizeof pmc;
            unsigned long long committed = 0;
            if (HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid)) {
                if (!GetProcessMemoryInfo(p, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc))
                    pmc.PrivateUsage = 0;
                MEMORY_BASIC_INFORMATION m;
                for (const char* a = nullptr; VirtualQueryEx(p, a, &m, sizeof m) == sizeof m && m.RegionSize;
                     a = static_cast<const char*>(m.BaseAddress) + m.RegionSize)
                    if (m.State == MEM_COMMIT && m.Type == MEM_PRIVATE) committed += m.RegionSize;
                CloseHandle(p);
            }
            std::printf("mem %llu %llu\n", committed, static_cast<unsigned long long>(pmc.PrivateUsage));
        } else if (command == "latency") {
            std::string handle;
            DWORD ms = 0;
            in >> handle >> ms;
            HWND target{};
            qvtool::parseHandle(handle.c_str(), &target);
            double longest = 0;
            long answered = 0, unanswered = 0;
            const double start = nowMs();
            while (nowMs() - start < ms) {
                const double t0 = nowMs();
                DWORD_PTR ignored;
                const bool answer = SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
                longest = std::max(longest, nowMs() - t0);
                if (!answer) {
                    // A hang (or a window that is gone) must not read as a quiet thread.
                    ++unanswered;
                    break;
                }
                ++answered;
            }
            std::printf("latency %.1f %ld %ld\n", longest, answered, unanswered);
        } else if (command == "quit") {
            break;
        } else {
            std::printf("unknown\n");
        }
        std::fflush(stdout);
    }
    return 0;
}
