#include "platform/kit/message_box/timed_message_box.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/message_box/box_layout.h"
#include "platform/kit/message_box/close_button.h"
#include "platform/kit/message_box/countdown_title.h"
#include "platform/kit/render/gdi_handles.h"
#include "platform/kit/render/text_render.h"

namespace kit {
namespace {

// The box's texts are code page 936 whatever the system's ANSI code page:
// they are drawn through wideFromCp936.
constexpr COLORREF kFrameColour = RGB(0x2B, 0x57, 0x97);
constexpr COLORREF kTitleTextColour = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBackgroundColour = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kMessageColour = RGB(0x22, 0x22, 0x22);
constexpr COLORREF kButtonColour = RGB(0xE9, 0xEC, 0xF1);
constexpr COLORREF kButtonHotColour = RGB(0xD5, 0xDC, 0xE8);
constexpr COLORREF kButtonTextColour = RGB(0x22, 0x22, 0x22);
constexpr COLORREF kDefaultButtonHotColour = RGB(0x3A, 0x6C, 0xB4);

constexpr UINT kTitleFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT kMessageFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT;
constexpr UINT kButtonFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX;

std::string windowText(HWND window) {
    int n = GetWindowTextLengthA(window);
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    n = GetWindowTextA(window, out.data(), n + 1);
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
}

RECT toRect(const BoxRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Paints into a memory bitmap and copies it out at once, so a countdown
// rewrite never flickers.
// rewrite never flickers. Without a memory bitmap it paints directly.
class BufferedPaint {
public:
    explicit BufferedPaint(HWND window)
        : window_(window), target_(BeginPaint(window, &ps_)), memory_(target_) {
        GetClientRect(window, &rect_);
        if (memory_) bitmap_ = BitmapHandle(CreateCompatibleBitmap(target_, rect_.right, rect_.bottom));
        if (bitmap_) selection_.emplace(memory_.get(), bitmap_.get());
    }
    ~BufferedPaint() {
        if (buffered()) BitBlt(target_, 0, 0, rect_.right, rect_.bottom, memory_.get(), 0, 0, SRCCOPY);
        EndPaint(window_, &ps_);
    }
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    HDC dc() const { return buffered() ? memory_.get() : target_; }
    const RECT& rect() const { return rect_; }
private:
    bool buffered() const { return selection_ && *selection_; }
    HWND window_;
    PAINTSTRUCT ps_{};
    HDC target_;
    RECT rect_{};
    // Released in reverse: the bitmap leaves the DC before either goes.
    MemoryDc memory_;
    BitmapHandle bitmap_;
    std::optional<DcSelection> selection_;
};

void fill(HDC dc, const RECT& r, COLORREF colour) {
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    if (brush) FillRect(dc, &r, brush.get());
}

HFONT makeFont(int pixels, int weight) {
    // 微软雅黑: present on Chinese Windows; the Wine prefix maps it to an installed CJK face.
    return CreateFontW(-pixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       L"\u5FAE\u8F6F\u96C5\u9ED1");
}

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
    int defaultButton = 0;  // a valid button number, or 0
    BoxLayout layout;
    GdiObject<HFONT> titleFont{makeFont(15, FW_BOLD)};
    GdiObject<HFONT> messageFont{makeFont(16, FW_NORMAL)};
    GdiObject<HFONT> buttonFont{makeFont(14, FW_NORMAL)};
    BoxCloseButton close;
    std::vector<HWND> buttons;
    std::vector<HWND> disabled;
};

// Thread timers carry no window, so their ticks find the box by timer id.
// Boxes nest when a box is opened from a message dispatched by another's loop.
thread_local std::vector<Box*> openBoxes;

Box* boxOf(HWND window) { return reinterpret_cast<Box*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

void stopClock(Box& box) {
    if (box.timer) KillTimer(nullptr, box.timer);
    box.timer = 0;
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
        HWND button = box.buttons[static_cast<std::size_t>(box.defaultButton) - 1];
        SetWindowTextA(button, countdownTitle(box.args.buttons[static_cast<std::size_t>(box.defaultButton) - 1], box.remainingMs).c_str());
    }
}

// Counts ticks, not elapsed time: a late tick keeps the box open longer.
void CALLBACK onTick(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = std::find_if(openBoxes.begin(), openBoxes.end(), [id](Box* b) { return b->timer == id; });
    if (it == openBoxes.end()) return;
    Box& box = **it;
    if (countdownTick(box.remainingMs))
        closeBox(box, timeoutResult(box.args.defaultButton, box.args.buttons.size()));
    else
        showCountdown(box);
}

void paintBox(Box& box) {
    BufferedPaint paint(box.window);
    HDC dc = paint.dc();
    const BoxLayout& l = box.layout;
    fill(dc, paint.rect(), kBackgroundColour);
    fill(dc, toRect(l.titleBar), kFrameColour);
    {
        GdiObject<HBRUSH> border(CreateSolidBrush(kFrameColour));
        if (border) FrameRect(dc, &paint.rect(), border.get());
    }
    SetBkMode(dc, TRANSPARENT);

    box.close.paint(dc);

    // The frame draws the window's own text, so the two cannot disagree.
    std::wstring title = wideFromCp936(windowText(box.window));
    RECT titleRect = toRect(l.titleText);
    SetTextColor(dc, kTitleTextColour);
    {
        DcSelection font(dc, box.titleFont.get());
        DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &titleRect, kTitleFormat);
    }

    std::wstring message = wideFromCp936(box.args.message);
    RECT messageRect = toRect(l.message);
    SetTextColor(dc, kMessageColour);
    DcSelection font(dc, box.messageFont.get());
    DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &messageRect, kMessageFormat);
}

bool trackLeave(HWND window) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
    return TrackMouseEvent(&track) != FALSE;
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
    switch (msg) {
    case WM_NCHITTEST: {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ScreenToClient(window, &pt);
        if (box->layout.titleBar.contains(pt.x, pt.y) && !box->close.contains(pt.x, pt.y)) return HTCAPTION;
        return HTCLIENT;
    }
    case WM_MOUSEMOVE:
        box->close.onMouseMove(window, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    case WM_MOUSELEAVE:
        box->close.onMouseLeave(window);
        return 0;
    case WM_LBUTTONDOWN:
        box->close.onPress(window, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    case WM_LBUTTONUP:
        if (box->close.onRelease(window, GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) closeBox(*box, 0);
        return 0;
    case WM_CAPTURECHANGED:
        box->close.onCaptureChanged(window);
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_ESCAPE || wp == VK_RETURN) closeBox(*box, 0);
        return 0;
    case WM_CLOSE:
        closeBox(*box, 0);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(window, msg, wp, lp);
        RECT bar = toRect(box->layout.titleBar);
        InvalidateRect(window, &bar, FALSE);
        return r;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintBox(*box);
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

// Button state lives in the window's user data: bit 0 hot, bit 1 pressed, bit 2 tracking.
constexpr LONG_PTR kHot = 1, kPressed = 2, kTracking = 4;

void paintButton(HWND button) {
    Box* box = boxOf(GetParent(button));
    LONG_PTR state = GetWindowLongPtrA(button, GWLP_USERDATA);
    bool isDefault = box && GetDlgCtrlID(button) == box->defaultButton;
    bool hot = state & kHot;
    BufferedPaint paint(button);
    HDC dc = paint.dc();
    fill(dc, paint.rect(), kBackgroundColour);
    COLORREF face = isDefault ? (hot ? kDefaultButtonHotColour : kFrameColour) : (hot ? kButtonHotColour : kButtonColour);
    {
        GdiObject<HBRUSH> brush(CreateSolidBrush(face));
        GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, isDefault ? kFrameColour : RGB(0xC4, 0xCA, 0xD4)));
        DcSelection brushIn(dc, brush.get());
        DcSelection penIn(dc, pen.get());
        const RECT& r = paint.rect();
        RoundRect(dc, r.left, r.top, r.right, r.bottom, 6, 6);
    }
    std::wstring caption = wideFromCp936(windowText(button));
    RECT r = paint.rect();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, isDefault ? kTitleTextColour : kButtonTextColour);
    DcSelection font(dc, box ? box->buttonFont.get() : nullptr);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r, kButtonFormat);
}

LRESULT CALLBACK buttonProc(HWND button, UINT msg, WPARAM wp, LPARAM lp) {
    LONG_PTR state = GetWindowLongPtrA(button, GWLP_USERDATA);
    auto setState = [&](LONG_PTR next) {
        if (next == state) return;
        SetWindowLongPtrA(button, GWLP_USERDATA, next);
        if ((next & (kHot | kPressed)) != (state & (kHot | kPressed))) InvalidateRect(button, nullptr, FALSE);
        state = next;
    };
    auto inside = [&] {
        RECT r;
        GetClientRect(button, &r);
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        return PtInRect(&r, pt) != FALSE;
    };
    switch (msg) {
    case WM_MOUSEMOVE: {
        LONG_PTR next = inside() ? state | kHot : state & ~kHot;
        if (!(state & kTracking) && trackLeave(button)) next |= kTracking;
        setState(next);
        return 0;
    }
    case WM_MOUSELEAVE:
        setState(state & ~(kHot | kTracking));
        return 0;
    case WM_LBUTTONDOWN:
        setState(state | kPressed | kHot);
        SetCapture(button);
        return 0;
    case WM_LBUTTONUP:
        if (state & kPressed) {
            bool clicked = inside();
            setState(state & ~kPressed);
            ReleaseCapture();
            if (clicked)
                if (Box* box = boxOf(GetParent(button))) closeBox(*box, GetDlgCtrlID(button));
        }
        return 0;
    case WM_CAPTURECHANGED:
        setState(state & ~kPressed);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(button, msg, wp, lp);
        InvalidateRect(button, nullptr, FALSE);
        return r;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintButton(button);
        return 0;
    }
    return DefWindowProcA(button, msg, wp, lp);
}

void registerClasses(HINSTANCE instance) {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXA box{};
    box.cbSize = sizeof box;
    box.style = CS_DROPSHADOW;
    box.lpfnWndProc = boxProc;
    box.hInstance = instance;
    box.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    box.lpszClassName = kTimedBoxClassName;
    RegisterClassExA(&box);
    WNDCLASSEXA button = box;
    button.style = 0;
    button.lpfnWndProc = buttonProc;
    button.hCursor = LoadCursorA(nullptr, IDC_HAND);
    button.lpszClassName = kTimedBoxButtonClassName;
    RegisterClassExA(&button);
    registered = true;
}

BoxSize measure(HDC dc, HGDIOBJ font, const std::string& text, UINT format, int wrapWidth) {
    std::wstring wide = wideFromCp936(text);
    if (wide.empty()) return {};
    DcSelection fontIn(dc, font);
    RECT r{0, 0, wrapWidth, 0};
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, format | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

void runLoop(Box& box) {
    MSG msg;
    while (box.alive) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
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
    HINSTANCE instance = GetModuleHandleA(nullptr);
    registerClasses(instance);

    Box box(args);
    box.counting = args.timeoutMs > 0;
    box.remainingMs = args.timeoutMs;
    int def = timeoutResult(args.defaultButton, args.buttons.size());
    box.defaultButton = def > 0 ? def : 0;

    std::string title = box.counting ? countdownTitle(args.title, box.remainingMs) : args.title;
    std::vector<std::string> captions = args.buttons;
    if (box.counting && box.defaultButton)
        captions[static_cast<std::size_t>(box.defaultButton) - 1] = countdownTitle(captions[static_cast<std::size_t>(box.defaultButton) - 1], box.remainingMs);

    BoxMetrics metrics;
    {
        ScreenDc dc;
        metrics.title = measure(dc.get(), box.titleFont.get(), title, DT_SINGLELINE | DT_NOPREFIX, 0);
        metrics.message = measure(dc.get(), box.messageFont.get(), args.message, kMessageFormat, kBoxMaxTextWidth);
        for (const std::string& caption : captions)
            metrics.buttonTexts.push_back(measure(dc.get(), box.buttonFont.get(), caption, DT_SINGLELINE | DT_NOPREFIX, 0).width);
    }
    box.layout = layoutTimedBox(metrics);
    box.close.place(box.layout.closeButton);
    int width = box.layout.box.width, height = box.layout.box.height;
    int x = centredOrigin(GetSystemMetrics(SM_CXSCREEN), width);
    int y = centredOrigin(GetSystemMetrics(SM_CYSCREEN), height);

    HWND owner = reinterpret_cast<HWND>(args.owner);
    if (owner && !IsWindow(owner)) owner = nullptr;
    // The countdown title is the window text from creation on, so it is
    // there from the first moment the box can be seen.
    HWND window = CreateWindowExA(WS_EX_TOPMOST, kTimedBoxClassName, title.c_str(),
                                  WS_POPUP | WS_CLIPCHILDREN, x, y, width, height, owner, nullptr,
                                  instance, &box);
    if (!window) {
        // The warning must still reach the user: the system's own box, same
        // title and text, closed by the user; then as if the box was closed.
        MessageBoxW(owner, wideFromCp936(args.message).c_str(), wideFromCp936(args.title).c_str(),
                    MB_OK | MB_ICONWARNING | MB_TOPMOST | (owner ? MB_APPLMODAL : MB_TASKMODAL));
        return 0;
    }

    for (std::size_t i = 0; i < captions.size(); ++i) {
        const BoxRect& r = box.layout.buttons[i];
        box.buttons.push_back(CreateWindowExA(0, kTimedBoxButtonClassName, captions[i].c_str(), WS_CHILD | WS_VISIBLE,
                                              r.left, r.top, r.width(), r.height(), window,
                                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)), instance, nullptr));
    }
    if (args.callback) reinterpret_cast<TimedBoxCallback>(args.callback)(window, kTimedBoxCreated);

    if (box.alive && box.counting) box.timer = SetTimer(nullptr, 0, kBoxTickMilliseconds, onTick);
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
