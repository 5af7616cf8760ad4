/*
 * Keeps the close button's rectangle and its hover, press and leave-tracking state, and acts on
 * the box's mouse messages itself with Win32 calls, invalidating only its own square when its look
 * changes; paint then fills the square when hot and draws the cross over it.
 */
#include "platform/kit/message_box/close_button.h"

#include "platform/kit/render/gdi_handles.h"

namespace kit {
namespace {

constexpr COLORREF kGlyphColour = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kHotColour = RGB(0xE8, 0x11, 0x23);
constexpr COLORREF kPressedColour = RGB(0xA8, 0x0C, 0x18);
constexpr int kGlyphInset = 7;

RECT toRect(const BoxRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

void BoxCloseButton::invalidate(HWND box) const {
    const RECT r = toRect(rect_);
    InvalidateRect(box, &r, FALSE);
}

void BoxCloseButton::onMouseMove(HWND box, int x, int y) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, box, 0};
        // A leave notice is asked for once and is asked for again only after WM_MOUSELEAVE clears
        // the flag; a failed request leaves it false, so the next move tries again.
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    const bool hot = contains(x, y);
    if (hot == hot_) return;
    hot_ = hot;
    invalidate(box);
}

void BoxCloseButton::onMouseLeave(HWND box) {
    trackingLeave_ = false;
    if (!hot_) return;
    hot_ = false;
    invalidate(box);
}

bool BoxCloseButton::onPress(HWND box, int x, int y) {
    if (!contains(x, y)) return false;
    pressed_ = hot_ = true;
    SetCapture(box);
    invalidate(box);
    return true;
}

// The capture is given back wherever the release lands; only a release inside the square counts as
// a click.
bool BoxCloseButton::onRelease(HWND, int x, int y) {
    if (!pressed_) return false;
    pressed_ = false;
    ReleaseCapture();
    return contains(x, y);
}

// A lost capture ends the press without a click but leaves hot as it was, so the square stays lit
// if the pointer is still on it.
void BoxCloseButton::onCaptureChanged(HWND box) {
    if (!pressed_) return;
    pressed_ = false;
    invalidate(box);
}

void BoxCloseButton::paint(HDC dc) const {
    const RECT r = toRect(rect_);
    if (hot_) {
        GdiObject<HBRUSH> face(CreateSolidBrush(pressed_ ? kPressedColour : kHotColour));
        if (face) FillRect(dc, &r, face.get());
    }
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 2, kGlyphColour));
    DcSelection penIn(dc, pen.get());
    MoveToEx(dc, r.left + kGlyphInset, r.top + kGlyphInset, nullptr);
    LineTo(dc, r.right - kGlyphInset, r.bottom - kGlyphInset);
    MoveToEx(dc, r.right - kGlyphInset - 1, r.top + kGlyphInset, nullptr);
    LineTo(dc, r.left + kGlyphInset - 1, r.bottom - kGlyphInset);
}

}  // namespace kit
