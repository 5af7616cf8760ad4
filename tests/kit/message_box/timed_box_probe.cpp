// Watches the timed box from another process, as a user would see it: every
// change of its visibility, window text, place, topmost flag or buttons is
// printed as one line, stamped in milliseconds since the probe started. The
// close button's screen centre comes from the box's own layout rule.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/kit/message_box/box_layout.h"
#include "platform/kit/message_box/timed_message_box.h"
#include "tests/kit/message_box/hex_text.h"

namespace {

// Takes exactly the count GetWindowTextA returns, so empty text or a failed read (0) gives an
// empty string, and longer text is cut to the 511 bytes the buffer holds.
std::string textOf(HWND window) {
    char buf[512] = {};
    int n = GetWindowTextA(window, buf, sizeof buf);
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

BOOL CALLBACK describeButton(HWND child, LPARAM param) {
    auto& out = *reinterpret_cast<std::string*>(param);
    RECT r;
    GetWindowRect(child, &r);
    char place[64];
    std::snprintf(place, sizeof place, "@%ld,%ld", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (!out.empty()) out += ';';
    out += hexText(textOf(child));
    out += place;
    return TRUE;
}

// Builds one line from everything a user could see change, so any difference in any field makes
// main print a new line. The close button's rectangle is relative to the box, so it comes from the
// box's width alone and is shifted by the box's screen left and top.
std::string describe(HWND box) {
    RECT r;
    GetWindowRect(box, &r);
    kit::BoxRect close = kit::boxCloseButtonRect(r.right - r.left);
    std::string buttons;
    EnumChildWindows(box, describeButton, reinterpret_cast<LPARAM>(&buttons));
    char line[256];
    std::snprintf(line, sizeof line, "visible=%d rect=%ld,%ld,%ld,%ld topmost=%d owner=%d close=%ld,%ld",
                  IsWindowVisible(box) ? 1 : 0, r.left, r.top, r.right - r.left, r.bottom - r.top,
                  (GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0, GetWindow(box, GW_OWNER) ? 1 : 0,
                  r.left + (close.left + close.right) / 2, r.top + (close.top + close.bottom) / 2);
    return std::string(line) + " title=" + hexText(textOf(box)) + " buttons=" + buttons;
}

}  // namespace

int main(int argc, char** argv) {
    // A first argument that is not a number gives 0 from atoi, so the loop never runs and the
    // probe reports the limit at once.
    DWORD limitMs = static_cast<DWORD>((argc > 1 ? std::atoi(argv[1]) : 10) * 1000);
    DWORD start = GetTickCount();
    // The flush sends "ready" immediately even when stdout is a pipe and fully buffered.
    std::printf("screen=%dx%d\nready\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    std::fflush(stdout);
    std::string last;
    bool seen = false;
    // Unsigned subtraction of tick counts keeps the elapsed time right even when GetTickCount
    // wraps around.
    while (GetTickCount() - start < limitMs) {
        HWND box = FindWindowA(kit::kTimedBoxClassName, nullptr);
        // An absent box counts as closed only after it has been seen once; before that it has
        // simply not been shown yet.
        if (!box && seen) {
            std::printf("t=%lu gone\n", GetTickCount() - start);
            std::fflush(stdout);
            return 0;
        }
        if (box) {
            seen = true;
            std::string now = describe(box);
            if (now != last) {
                std::printf("t=%lu %s\n", GetTickCount() - start, now.c_str());
                std::fflush(stdout);
                last = now;
            }
        }
        // Polling every 5 ms bounds how finely the t= stamps can time a change.
        Sleep(5);
    }
    // The limit ran out without the box disappearing, which exits with 1.
    std::printf("limit\n");
    std::fflush(stdout);
    return 1;
}
