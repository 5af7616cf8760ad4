/*
 * Builds each kit control's hidden native child window, attaches it to its parent's KitHost and
 * routes native notifications back to the element. The element pointer lives in the child's user
 * data, where the class procedure and the timer procedure find it to reach nativePlaceChanged and
 * onTimer. The destructor clears that pointer before destroying the window. Events leave through
 * the raiseControlEvent service handed over at startKit.
 */
#include "platform/kit/kit_element.h"

#include <utility>

#include "platform/kit/kit.h"
#include "platform/kit/kit_host.h"
#include "platform/os/window_class.h"

namespace kit {
namespace {

constexpr char kControlClass[] = "QorvalinKitControl";

// The native windows of kit controls are never shown; they carry the
// control's place and stacking, which the host draws from.
LRESULT CALLBACK controlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // User data is still zero while CreateWindowExA runs, so position messages sent during
    // creation reach no element.
    if (msg == WM_WINDOWPOSCHANGED)
        if (auto* element = reinterpret_cast<KitElement*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)))
            element->nativePlaceChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void CALLBACK elementTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    if (auto* element = reinterpret_cast<KitElement*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA))) element->onTimer(id);
}

}  // namespace

// bounds_ is set even when no native window follows, so a control that fails creation still has a
// place.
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
    // The pointer is stored only once a host exists, so a window without a host never calls into
    // the element.
    SetWindowLongPtrA(native_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    host_->add(this);
}

KitElement::~KitElement() {
    if (host_) host_->remove(this);
    if (native_ && IsWindow(native_)) {
        // Cleared first so that messages sent during DestroyWindow do not reach an element that is
        // being destroyed.
        SetWindowLongPtrA(native_, GWLP_USERDATA, 0);
        DestroyWindow(native_);
    }
}

void KitElement::nativePlaceChanged(const WINDOWPOS& change) {
    if (!host_) return;
    host_->stackingChanged();
    if ((change.flags & SWP_NOMOVE) && (change.flags & SWP_NOSIZE)) return;
    RECT place;
    if (!GetWindowRect(native_, &place)) return;
    // Screen to host-client coordinates: screen (300,200)-(380,230) with the client origin at
    // (250,150) gives (50,50)-(130,80).
    MapWindowPoints(nullptr, host_->window(), reinterpret_cast<POINT*>(&place), 2);
    const RECT before = bounds_;
    if (EqualRect(&place, &before)) return;
    bounds_ = place;
    if (place.right - place.left != before.right - before.left || place.bottom - place.top != before.bottom - before.top)
        onResized();
    RECT both;
    // Old and new places in one repaint: (10,10,50,30) moved to (40,10,80,30) repaints
    // (10,10,80,30).
    UnionRect(&both, &before, &place);
    repaint(both);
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
    // False before startKit or after stopKit, when no delivery routine is set.
    return deliver && deliver(windowId_, recordId_, event);
}

void KitElement::mirrorText(const std::string& text) {
    if (native_) SetWindowTextA(native_, text.c_str());
}

}  // namespace kit
