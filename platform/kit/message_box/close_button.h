#pragma once
// The timed box's close button: a square at the right of its title bar, lit
// under the mouse and darker while pressed. A press and a release both on it
// make a click, as with any button.
#include <windows.h>

#include "platform/kit/message_box/box_layout.h"

namespace kit {

class BoxCloseButton {
public:
    void place(const BoxRect& rect) { rect_ = rect; }
    bool contains(int x, int y) const { return rect_.contains(x, y); }

    // Mouse messages of the box, in its client coordinates. A change of
    // look invalidates the button's part of `box`.
    void onMouseMove(HWND box, int x, int y);
    void onMouseLeave(HWND box);
    // True when the press is the button's: it takes the mouse until released.
    bool onPress(HWND box, int x, int y);
    // True for a click: pressed here and released here.
    bool onRelease(HWND box, int x, int y);
    void onCaptureChanged(HWND box);

    void paint(HDC dc) const;

private:
    void invalidate(HWND box) const;

    BoxRect rect_;
    bool hot_ = false;
    bool pressed_ = false;
    bool trackingLeave_ = false;
};

}  // namespace kit
