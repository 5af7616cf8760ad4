#include "platform/kit/kit_element.h"

#include <utility>

#include "platform/kit/kit.h"
#include "platform/kit/kit_host.h"
#include "platform/os/window_class.h"

namespace kit {
namespace {

constexpr char kControlClass[] = "QorvalinKitControl";

// The native windows of kit controls are never shown; they only forward
// restacking to the host, which draws in their order.
LRESULT CALLBACK controlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_WINDOWPOSCHANGED && GetWindowLongPtrA(hwnd, GWLP_USERDATA))
        if (HWND parent = GetParent(hwnd))
            if (KitHost* host = KitHost::forWindow(parent)) host->stackingChanged();
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void CALLBACK elementTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    if (auto* element = reinterpret_cast<KitElement*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA))) element->onTimer(id);
}

}  // namespace

KitElement::KitElement(const KindCreateArgs& args) : windowId_(args.windowId), recordId_(args.recordId) {
    bounds_ = {args.left, args.top, args.left + args.width, args.top + args.height};
    if (!args.parent || !IsWindow(args.parent)) return;
    registerWindowClass(kControlClass, controlProc);
    native_ = CreateWindowExA(0, kControlClass, "", WS_CHILD, args.left, args.top, args.width, args.height,
                              args.parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(args.recordId)),
                              GetModuleHandleA(nullptr), nullptr);
    if (!native_) return;
    host_ = KitHost::forWindow(args.parent);
    if (!host_) {
        // Not drawn and not reached by the mouse: no control at all.
        DestroyWindow(std::exchange(native_, nullptr));
        return;
    }
    SetWindowLongPtrA(native_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    host_->add(this);
}

KitElement::~KitElement() {
    if (host_) host_->remove(this);
    if (native_ && IsWindow(native_)) {
        SetWindowLongPtrA(native_, GWLP_USERDATA, 0);
        DestroyWindow(native_);
    }
}

bool KitElement::takesMouseAt(POINT) const { return true; }

void KitElement::repaint() {
    if (host_) host_->repaint(bounds());
}

void KitElement::repaint(const RECT& area) {
    if (host_) host_->repaint(area);
}

void KitElement::startTimer(UINT_PTR id, UINT periodMs) {
    if (native_) SetTimer(native_, id, periodMs, elementTimerProc);
}

void KitElement::stopTimer(UINT_PTR id) {
    if (native_) KillTimer(native_, id);
}

bool KitElement::raise(std::int32_t event) {
    auto deliver = kitServices().raiseControlEvent;
    return deliver && deliver(windowId_, recordId_, event);
}

void KitElement::mirrorText(const std::string& text) {
    if (native_) SetWindowTextA(native_, text.c_str());
}

}  // namespace kit
