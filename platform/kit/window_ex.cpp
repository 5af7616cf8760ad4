// WindowEx: the skinned frame. Placed in a window it takes over the window's
// whole look: no system caption or border, its own title and control buttons,
// a layered surface with rounded corners, and moving by dragging.
#include <windows.h>
#include <gdiplus.h>

#include "platform/kit/format/control_values.h"
#include "platform/kit/kinds.h"
#include "platform/kit/kit_element.h"
#include "platform/kit/kit_host.h"
#include "platform/kit/plain_look.h"

namespace kit {
namespace {

enum ControlButton { kNoButton = -1, kMinimizeButton = 0, kCloseButton = 1 };
enum FrameProperty { kTitle = 25 };
constexpr int kBorder = 8;
constexpr int kTitleBarHeight = 30;
constexpr int kCornerValue = 6;
constexpr int kButtonWidth = 27, kButtonHeight = 22;

class WindowEx final : public KitElement {
public:
    WindowEx(const KindCreateArgs& args, WindowExValues values) : KitElement(args), values_(std::move(values)) {
        if (!created()) return;
        if (values_.windowOpacity > 255) values_.windowOpacity = 255;
        if (values_.layered)
            host()->makeLayered(static_cast<BYTE>(std::max(0, values_.windowOpacity)), kCornerValue);
        mirrorText(values_.title);
        SetWindowTextA(host()->window(), values_.title.c_str());
    }

    // Whatever its stored place, the frame covers the whole window.
    RECT bounds() const override {
        RECT r{};
        if (host()) GetClientRect(host()->window(), &r);
        return r;
    }

    PropertyValue readProperty(int k) const override {
        if (k == kTitle) return PropertyValue::ofText(values_.title.c_str());
        return {};
    }

    void paint(Gdiplus::Graphics& g) override {
        RECT b = bounds();
        int w = b.right, h = b.bottom;
        Gdiplus::SolidBrush shade(Gdiplus::Color(60, 0, 0, 0));
        g.FillRectangle(&shade, 0, 0, w, h);
        Gdiplus::SolidBrush face(Gdiplus::Color(255, 246, 248, 252));
        g.FillRectangle(&face, kBorder, kBorder, w - 2 * kBorder, h - 2 * kBorder);
        Gdiplus::SolidBrush bar(Gdiplus::Color(255, 220, 230, 244));
        g.FillRectangle(&bar, kBorder, kBorder, w - 2 * kBorder, kTitleBarHeight - kBorder);
        if (values_.showTitle) {
            RECT titleBox{kBorder + 5, kBorder, w - kBorder - 2 * kButtonWidth - 4, kTitleBarHeight};
            COLORREF c = values_.titleColour;
            drawPlainText(g, values_.title, titleBox, Gdiplus::Color(254, GetRValue(c), GetGValue(c), GetBValue(c)),
                          14.0f, 1, false);
        }
        for (int button : {kMinimizeButton, kCloseButton}) {
            RECT r = buttonRect(button);
            int state = button == pressedButton_ ? 3 : button == hoverButton_ ? 2 : 1;
            Gdiplus::SolidBrush fill(state == 1   ? Gdiplus::Color(255, 220, 230, 244)
                                     : state == 2 ? Gdiplus::Color(255, 190, 210, 238)
                                                  : Gdiplus::Color(255, 150, 175, 215));
            g.FillRectangle(&fill, r.left, r.top, kButtonWidth, kButtonHeight);
            Gdiplus::Pen pen(Gdiplus::Color(255, 40, 40, 40), 1.5f);
            int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
            if (button == kMinimizeButton) {
                g.DrawLine(&pen, cx - 5, cy + 3, cx + 5, cy + 3);
            } else {
                g.DrawLine(&pen, cx - 4, cy - 4, cx + 4, cy + 4);
                g.DrawLine(&pen, cx - 4, cy + 4, cx + 4, cy - 4);
            }
        }
    }

    void onMouseMove(POINT p) override { setHoverButton(buttonAt(p)); }
    void onMouseLeave() override { setHoverButton(kNoButton); }

    void onPress(POINT p) override {
        int button = buttonAt(p);
        if (button != kNoButton) {
            pressedButton_ = button;
            repaint();
            return;
        }
        if (values_.dragMove >= 1) {
            // The system's own move loop, as a drag on a caption would start.
            HWND window = host()->window();
            ReleaseCapture();
            SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        }
    }

    void onRelease(POINT p, bool pressedHere) override {
        int button = buttonAt(p);
        int pressed = pressedButton_;
        pressedButton_ = kNoButton;
        repaint();
        if (!pressedHere || button == kNoButton || button != pressed) return;
        // Posted: the window may not go away while the kit still handles this release.
        HWND window = host()->window();
        if (button == kCloseButton) PostMessageA(window, WM_CLOSE, 0, 0);
        else PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }

    void onPressCancelled() override {
        pressedButton_ = kNoButton;
        repaint();
    }

private:
    RECT buttonRect(int button) const {
        RECT b = bounds();
        int right = b.right - kBorder - 2 - (button == kMinimizeButton ? kButtonWidth : 0);
        return {right - kButtonWidth, kBorder + 1, right, kBorder + 1 + kButtonHeight};
    }

    int buttonAt(POINT p) const {
        for (int button : {kMinimizeButton, kCloseButton}) {
            RECT r = buttonRect(button);
            if (PtInRect(&r, p)) return button;
        }
        return kNoButton;
    }

    void setHoverButton(int button) {
        if (button == hoverButton_) return;
        hoverButton_ = button;
        repaint();
    }

    WindowExValues values_;
    int hoverButton_ = kNoButton;
    int pressedButton_ = kNoButton;
};

std::unique_ptr<ControlObject> createFrame(const KindCreateArgs& args) {
    auto frame = std::make_unique<WindowEx>(args, readWindowExValues(args.kindData));
    if (!frame->created()) return nullptr;
    return frame;
}

}  // namespace

extern const ControlKind kWindowExKind{"exui.WindowEx", true, true, createFrame};

}  // namespace kit
