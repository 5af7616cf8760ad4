#include "platform/kit/message_box/timed_message_box.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/message_box/box_layout.h"
#include "platform/kit/message_box/box_painting.h"
#include "platform/kit/message_box/button_mouse.h"
#include "platform/kit/message_box/countdown_title.h"
#include "platform/kit/render/text_render.h"
#include "platform/os/window_class.h"

namespace kit {
namespace {

struct BoxButton {
    HWND window = nullptr;
    ButtonMouse mouse;
};

struct Box {
    explicit Box(const TimedMessageBoxArgs& a) : args(a) {}
    const TimedMessageBoxArgs& args;
    HWND window = nullptr;
    bool alive = false;
    bool closing = false;
    int result = 0;
    bool counting = false;
    std::int64_t remainingMs = 0;  // of the countdown
    UINT_PTR timer = 0;
    // When no timer could be had: when the loop runs the next tick itself; 0 otherwise.
    ULONGLONG nextTickAt = 0;
    int defaultButton = 0;  // a valid button number, or 0
    BoxLayout layout;
    BoxFonts fonts;
    ButtonMouse closeButton;
    std::vector<BoxButton> buttons;  // button n is buttons[n - 1]
    std::vector<HWND> disabled;
};

// Thread timers carry no window, so their ticks find the box by timer id.
// Boxes nest when a box is opened from a message dispatched by another's loop.
thread_local std::vector<Box*> openBoxes;

Box* boxOf(HWND window) { return reinterpret_cast<Box*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

void stopClock(Box& box) {
    if (box.timer) KillTimer(nullptr, box.timer);
    box.timer = 0;
    box.nextTickAt = 0;
}

BOOL CALLBACK disableIfOurs(HWND window, LPARAM param) {
    auto& box = *reinterpret_cast<Box*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != GetCurrentProcessId() || window == box.window || !IsWindowEnabled(window)) return TRUE;
    // The thread's input-method helper windows are the system's, not the program's.
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (lstrcmpiA(cls, "IME") == 0) return TRUE;
    EnableWindow(window, FALSE);
    box.disabled.push_back(window);
    return TRUE;
}

// Only windows this box disabled come back: one that was disabled already stays so.
void enableOthers(Box& box) {
    for (HWND window : box.disabled)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    box.disabled.clear();
}

// The others come back before the box goes, so activation returns to the
// program rather than to some other application.
void closeBox(Box& box, int result) {
    if (box.closing || !box.alive) return;
    box.closing = true;
    box.result = result;
    stopClock(box);
    enableOthers(box);
    DestroyWindow(box.window);
}

void showCountdown(Box& box) {
    SetWindowTextA(box.window, countdownTitle(box.args.title, box.remainingMs).c_str());
    if (box.defaultButton) {
        const std::size_t index = static_cast<std::size_t>(box.defaultButton) - 1;
        SetWindowTextA(box.buttons[index].window, countdownTitle(box.args.buttons[index], box.remainingMs).c_str());
    }
}

// Counts ticks, not elapsed time: a late tick keeps the box open longer.
void tick(Box& box) {
    if (countdownTick(box.remainingMs))
        closeBox(box, timeoutResult(box.args.defaultButton, box.args.buttons.size()));
    else
        showCountdown(box);
}

void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = std::find_if(openBoxes.begin(), openBoxes.end(), [id](Box* b) { return b->timer == id; });
    if (it != openBoxes.end()) tick(**it);
}

void startClock(Box& box) {
    box.timer = SetTimer(nullptr, 0, kBoxTickMilliseconds, onTimer);
    // Without a timer the box still counts down and closes: the loop keeps the time.
    if (!box.timer) box.nextTickAt = GetTickCount64() + kBoxTickMilliseconds;
}

// Runs a tick that is due of a box counting without a timer, whichever box's
// loop is running. Returns the milliseconds until the next one, or INFINITE
// when every open box has a timer or none counts.
DWORD runDueTick() {
    const ULONGLONG now = GetTickCount64();
    ULONGLONG wait = INFINITE;
    for (Box* box : openBoxes) {
        if (!box->nextTickAt) continue;
        if (box->nextTickAt <= now) {
            box->nextTickAt = now + kBoxTickMilliseconds;
            tick(*box);  // may close boxes: the list has changed
            return 0;
        }
        wait = std::min(wait, box->nextTickAt - now);
    }
    return static_cast<DWORD>(wait);
}

// The one road of the mouse to a button's state, for the close button (in the
// box's window) and the captioned buttons (each its own window) alike.
// `window` takes the capture and the leave notice; `bounds` is the button's
// place in its client area. Nothing for a message that is not the mouse's.
std::optional<ButtonMouseStep> routeMouse(ButtonMouse& mouse, HWND window, UINT msg, LPARAM lp, const RECT& bounds) {
    MouseInput input;
    switch (msg) {
    case WM_MOUSEMOVE: input = MouseInput::Move; break;
    case WM_MOUSELEAVE: input = MouseInput::Leave; break;
    case WM_LBUTTONDOWN: input = MouseInput::Press; break;
    case WM_LBUTTONUP: input = MouseInput::Release; break;
    case WM_CAPTURECHANGED: input = MouseInput::CaptureLost; break;
    default: return std::nullopt;
    }
    const POINT point{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    const bool over = (input == MouseInput::Move || input == MouseInput::Press || input == MouseInput::Release) &&
                      PtInRect(&bounds, point);
    const ButtonMouseStep step = applyMouseInput(mouse, input, over);
    if (step.trackLeave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        mouse.leaveTracked = TrackMouseEvent(&track) != FALSE;
    }
    if (step.capture) SetCapture(window);
    if (step.releaseCapture) ReleaseCapture();
    if (step.repaint) InvalidateRect(window, &bounds, FALSE);
    return step;
}

LRESULT CALLBACK boxProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* box = static_cast<Box*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box));
        box->window = window;
        box->alive = true;
        openBoxes.push_back(box);
    }
    Box* box = boxOf(window);
    if (!box) return DefWindowProcA(window, msg, wp, lp);
    if (auto step = routeMouse(box->closeButton, window, msg, lp, gdiRect(box->layout.closeButton))) {
        if (step->clicked) closeBox(*box, 0);
        return 0;
    }
    switch (msg) {
    case WM_NCHITTEST: {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ScreenToClient(window, &pt);
        if (box->layout.titleBar.contains(pt.x, pt.y) && !box->layout.closeButton.contains(pt.x, pt.y))
            return HTCAPTION;
        return HTCLIENT;
    }
    case WM_KEYDOWN:
        if (wp == VK_ESCAPE || wp == VK_RETURN) closeBox(*box, 0);
        return 0;
    case WM_CLOSE:
        closeBox(*box, 0);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(window, msg, wp, lp);
        RECT bar = gdiRect(box->layout.titleBar);
        InvalidateRect(window, &bar, FALSE);
        return r;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintBox(window, box->layout, box->fonts, box->closeButton, box->args.message);
        return 0;
    case WM_DESTROY:
        // Also reached when the box goes some other way (its owner destroyed).
        stopClock(*box);
        enableOthers(*box);
        if (box->args.callback)
            reinterpret_cast<TimedBoxCallback>(box->args.callback)(window, kTimedBoxClosing);
        return 0;
    case WM_NCDESTROY:
        box->alive = false;
        std::erase(openBoxes, box);
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcA(window, msg, wp, lp);
}

LRESULT CALLBACK buttonProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    Box* box = boxOf(GetParent(window));
    const int number = GetDlgCtrlID(window);
    if (!box || number < 1 || static_cast<std::size_t>(number) > box->buttons.size())
        return DefWindowProcA(window, msg, wp, lp);
    ButtonMouse& mouse = box->buttons[static_cast<std::size_t>(number) - 1].mouse;
    RECT client;
    GetClientRect(window, &client);
    if (auto step = routeMouse(mouse, window, msg, lp, client)) {
        if (step->clicked) closeBox(*box, number);
        return 0;
    }
    switch (msg) {
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(window, msg, wp, lp);
        InvalidateRect(window, nullptr, FALSE);
        return r;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintBoxButton(window, box->fonts.button.get(), number == box->defaultButton, mouse.hot);
        return 0;
    }
    return DefWindowProcA(window, msg, wp, lp);
}

// Registered at every showing: a class that once failed is tried again.
bool registerBoxClasses() {
    return registerWindowClass(kTimedBoxClassName, boxProc, LoadCursorA(nullptr, IDC_ARROW), nullptr, CS_DROPSHADOW) &&
           registerWindowClass(kTimedBoxButtonClassName, buttonProc, LoadCursorA(nullptr, IDC_HAND), nullptr, 0);
}

void runLoop(Box& box) {
    MSG msg;
    while (box.alive) {
        const DWORD untilTick = runDueTick();
        if (!box.alive) return;
        BOOL got;
        if (untilTick == INFINITE) {
            got = GetMessageA(&msg, nullptr, 0, 0);
        } else if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            got = msg.message != WM_QUIT;
        } else {
            MsgWaitForMultipleObjectsEx(0, nullptr, untilTick, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        if (got == 0) {
            // The quit belongs to the caller's loop: give it back and stop ours.
            closeBox(box, 0);
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got == -1) {
            closeBox(box, 0);
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

int showTimedMessageBox(const TimedMessageBoxArgs& args) {
    Box box(args);
    box.counting = args.timeoutMs > 0;
    box.remainingMs = args.timeoutMs;
    int def = timeoutResult(args.defaultButton, args.buttons.size());
    box.defaultButton = def > 0 ? def : 0;

    std::string title = box.counting ? countdownTitle(args.title, box.remainingMs) : args.title;
    std::vector<std::string> captions = args.buttons;
    if (box.counting && box.defaultButton) {
        std::string& caption = captions[static_cast<std::size_t>(box.defaultButton) - 1];
        caption = countdownTitle(caption, box.remainingMs);
    }

    box.layout = layoutTimedBox(measureBoxTexts(box.fonts, title, args.message, captions));
    int width = box.layout.box.width, height = box.layout.box.height;
    int x = centredOrigin(GetSystemMetrics(SM_CXSCREEN), width);
    int y = centredOrigin(GetSystemMetrics(SM_CYSCREEN), height);

    HWND owner = reinterpret_cast<HWND>(args.owner);
    if (owner && !IsWindow(owner)) owner = nullptr;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // The countdown title is the window text from creation on, so it is
    // there from the first moment the box can be seen.
    HWND window = registerBoxClasses()
                      ? CreateWindowExA(WS_EX_TOPMOST, kTimedBoxClassName, title.c_str(), WS_POPUP | WS_CLIPCHILDREN,
                                        x, y, width, height, owner, nullptr, instance, &box)
                      : nullptr;
    if (!window) {
        // The warning must still reach the user: the system's own box, same
        // title and text, closed by the user; then as if the box was closed.
        MessageBoxW(owner, wideFromCp936(args.message).c_str(), wideFromCp936(args.title).c_str(),
                    MB_OK | MB_ICONWARNING | MB_TOPMOST | (owner ? MB_APPLMODAL : MB_TASKMODAL));
        return 0;
    }

    // Sized first, so that a button finds its own state from its first message.
    box.buttons.resize(captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const BoxRect& r = box.layout.buttons[i];
        box.buttons[i].window = CreateWindowExA(0, kTimedBoxButtonClassName, captions[i].c_str(), WS_CHILD | WS_VISIBLE,
                                                r.left, r.top, r.width(), r.height(), window,
                                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)), instance, nullptr);
    }
    if (args.callback) reinterpret_cast<TimedBoxCallback>(args.callback)(window, kTimedBoxCreated);

    if (box.alive && box.counting) startClock(box);
    if (box.alive) {
        EnumWindows(disableIfOurs, reinterpret_cast<LPARAM>(&box));
        // Shown without activation, then activated: the same on Windows as
        // SW_SHOW, but under Wine with no window manager an activated show
        // marks the X window as managed, and hiding a managed window then
        // waits two seconds for a manager that never answers.
        ShowWindow(window, SW_SHOWNA);
        SetActiveWindow(window);
        UpdateWindow(window);
    }
    runLoop(box);
    enableOthers(box);
    return box.result;
}

}  // namespace kit
