// The core library's plain window kind ("窗口"): a fixed-border window with
// title bar, system menu and minimize box, created hidden and centred.
#include <windows.h>

#include "platform/os/window_class.h"
#include "platform/shell/control_events.h"
#include "platform/shell/control_kind.h"
#include "platform/shell/layout_table.h"
#include "platform/shell/runtime.h"

namespace {

constexpr char kClassName[] = "QorvalinWindow";
constexpr std::int32_t kQueryCloseEvent = 12;
constexpr std::int32_t kCloseEvent = 1;

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto windowId = static_cast<std::uint32_t>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg) {
        case WM_CLOSE:
            // Neither event can keep this program's window open: no handler
            // of the program gives a result.
            raiseControlEvent(windowId, 0, kQueryCloseEvent);
            raiseControlEvent(windowId, 0, kCloseEvent);
            DestroyWindow(hwnd);
            return 0;
        case WM_NCDESTROY: {
            LRESULT result = DefWindowProcA(hwnd, msg, wParam, lParam);
            releaseBuiltWindow(windowId);
            noteProgramWindowDestroyed();
            return result;
        }
        default:
            return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

class PlainWindow final : public ControlObject {
public:
    explicit PlainWindow(HWND hwnd) : hwnd_(hwnd) {}
    HWND nativeWindow() const override { return hwnd_; }
private:
    HWND hwnd_;
};

std::unique_ptr<ControlObject> createWindow(const KindCreateArgs& args) {
    registerWindowClass(kClassName, windowProc, LoadCursorA(nullptr, IDC_ARROW),
                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Centred on the screen at the stored size; the stored place never shows.
    int left = (GetSystemMetrics(SM_CXSCREEN) - args.width) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - args.height) / 2;
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    HWND hwnd = CreateWindowExA(0, kClassName, "", style, left, top, args.width, args.height, args.parent,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!hwnd) return nullptr;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(args.windowId));
    return std::make_unique<PlainWindow>(hwnd);
}

}  // namespace

extern const ControlKind kPlainWindowKind{"core.Window", false, true, createWindow};
