// Stands in for a program that shows the timed box: it owns a hidden
// top-level window (as the program's main window is hidden at that moment)
// and one that is disabled already, shows the box, and reports what it saw
// from inside as key=value lines for the driving script.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/kit/message_box/timed_message_box.h"
#include "tests/kit/message_box/hex_text.h"

namespace {

HWND standIn = nullptr;
HWND alreadyDisabled = nullptr;
bool quitMode = false;
int standInChecks = 0;
int standInEnabledDuring = 0;
int boxVisibleDuring = 0;
int boxActiveDuring = 0;

HWND createdBox = nullptr;
HWND closingBox = nullptr;
int callbackCalls = 0;
bool boxWasWindowAtEachCall = true;
HWND ownerAtCreation = nullptr;

// Runs from the box's own message loop: proof that it dispatches the
// program's messages while it is open.
void CALLBACK probeWhileOpen(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    HWND box = FindWindowA(kit::kTimedBoxClassName, nullptr);
    ++standInChecks;
    if (IsWindowEnabled(standIn)) ++standInEnabledDuring;
    if (box && IsWindowVisible(box)) ++boxVisibleDuring;
    if (box && GetActiveWindow() == box) ++boxActiveDuring;
    if (quitMode) PostQuitMessage(7);
}

void __stdcall onBoxStage(HWND box, int stage) {
    ++callbackCalls;
    if (!IsWindow(box)) boxWasWindowAtEachCall = false;
    if (stage == kit::kTimedBoxCreated) {
        createdBox = box;
        ownerAtCreation = GetWindow(box, GW_OWNER);
    } else if (stage == kit::kTimedBoxClosing) {
        closingBox = box;
    }
}

// "no-window": the box's own window is refused, so the system's box shows.
HHOOK refuseBoxHook = nullptr;
std::string systemBoxTitle, systemBoxText;

LRESULT CALLBACK refuseBoxWindow(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND) {
        const char* cls = reinterpret_cast<CBT_CREATEWNDA*>(lp)->lpcs->lpszClass;
        if (HIWORD(reinterpret_cast<ULONG_PTR>(cls)) && lstrcmpiA(cls, kit::kTimedBoxClassName) == 0) return 1;
    }
    return CallNextHookEx(refuseBoxHook, code, wp, lp);
}

BOOL CALLBACK collectText(HWND child, LPARAM) {
    char cls[32] = {}, text[256] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0) systemBoxText += text;
    return TRUE;
}

BOOL CALLBACK findSystemBox(HWND window, LPARAM found) {
    char cls[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Runs from the system box's loop: reads it as a user sees it, then answers it.
void CALLBACK readAndCloseSystemBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findSystemBox, reinterpret_cast<LPARAM>(&box));
    if (!box || !IsWindowVisible(box)) return;
    KillTimer(nullptr, id);
    char title[256] = {};
    GetWindowTextA(box, title, sizeof title);
    systemBoxTitle = title;
    EnumChildWindows(box, collectText, 0);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// "no-timer": takes every thread timer the system gives, so that the box's
// own SetTimer fails. True once the system gives no more.
bool takeEveryTimer() {
    for (int i = 0; i < 1000000; ++i)
        if (!SetTimer(nullptr, 0, USER_TIMER_MAXIMUM, nullptr)) return true;
    return false;
}

HWND hiddenWindow(const char* name) {
    return CreateWindowExA(0, "Static", name, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "program";
    standIn = hiddenWindow("stand-in main window");
    alreadyDisabled = hiddenWindow("disabled before the box");
    EnableWindow(alreadyDisabled, FALSE);

    kit::TimedMessageBoxArgs args;
    if (mode == "program" || mode == "quit" || mode == "no-window" || mode == "no-timer") {
        args.title = "\xBE\xAF\xB8\xE6 :";                                                  // 警告 :
        args.message = "\xC8\xB1\xC9\xD9\xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE\xA3\xA1\xA3\xA1\xA3\xA1";  // 缺少配置文件！！！
        args.timeoutMs = 2000;
        quitMode = mode == "quit";
        if (mode == "no-window") {
            refuseBoxHook = SetWindowsHookExA(WH_CBT, refuseBoxWindow, nullptr, GetCurrentThreadId());
            SetTimer(nullptr, 0, 100, readAndCloseSystemBox);
        }
    } else if (mode == "buttons" || mode == "bad-default") {
        args.title = "\xCC\xE1\xCA\xBE";                          // 提示
        args.message = "\xBC\xCC\xD0\xF8\xC2\xF0\xA3\xBF";        // 继续吗？
        args.buttons = {"\xC8\xB7\xB6\xA8", "\xC8\xA1\xCF\xFB"};  // 确定, 取消
        // Out of range, the default button is none; one tick then suffices.
        args.defaultButton = mode == "buttons" ? 2 : 3;
        args.timeoutMs = mode == "buttons" ? 2000 : 1000;
        args.owner = reinterpret_cast<std::intptr_t>(standIn);
        args.callback = reinterpret_cast<std::intptr_t>(&onBoxStage);
    } else if (mode == "no-timeout") {
        args.title = "\xCC\xE1\xCA\xBE";                    // 提示
        args.message = "\xBC\xCC\xD0\xF8\xC2\xF0\xA3\xBF";  // 继续吗？
    } else {
        std::printf("unknown mode %s\n", mode.c_str());
        return 2;
    }

    SetTimer(nullptr, 0, 250, probeWhileOpen);
    const bool timersRefused = mode == "no-timer" && takeEveryTimer();
    auto start = std::chrono::steady_clock::now();
    int result = kit::showTimedMessageBox(args);
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);

    MSG msg;
    bool quitReposted = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.wParam == 7;

    std::printf("result=%d\n", result);
    std::printf("elapsed_ms=%lld\n", static_cast<long long>(elapsed.count()));
    std::printf("standin_checks=%d\n", standInChecks);
    std::printf("standin_enabled_during=%d\n", standInEnabledDuring);
    std::printf("box_visible_during=%d\n", boxVisibleDuring);
    std::printf("box_active_during=%d\n", boxActiveDuring);
    std::printf("standin_enabled_after=%d\n", IsWindowEnabled(standIn) ? 1 : 0);
    std::printf("already_disabled_enabled_after=%d\n", IsWindowEnabled(alreadyDisabled) ? 1 : 0);
    std::printf("box_exists_after=%d\n", FindWindowA(kit::kTimedBoxClassName, nullptr) ? 1 : 0);
    std::printf("quit_reposted=%d\n", quitReposted ? 1 : 0);
    std::printf("callback_calls=%d\n", callbackCalls);
    std::printf("callback_same_box=%d\n", createdBox && createdBox == closingBox ? 1 : 0);
    std::printf("callback_box_was_window=%d\n", boxWasWindowAtEachCall ? 1 : 0);
    std::printf("owner_is_standin=%d\n", ownerAtCreation && ownerAtCreation == standIn ? 1 : 0);
    std::printf("timers_refused=%d\n", timersRefused ? 1 : 0);
    std::printf("system_box_title=%s\n", hexText(systemBoxTitle).c_str());
    std::printf("system_box_text=%s\n", hexText(systemBoxText).c_str());
    std::fflush(stdout);
    return 0;
}
