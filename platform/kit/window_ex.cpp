// WindowEx: the skinned frame. Placed in a window it takes over the window's
// whole look: no system caption or border, its own border, background, title
// and control buttons, a layered surface with rounded corners, and moving by
// dragging.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <array>

#include "platform/kit/control_geometry.h"
#include "platform/kit/format/control_values.h"
#include "platform/kit/format/font_value.h"
#include "platform/kit/kinds.h"
#include "platform/kit/kit_element.h"
#include "platform/kit/kit_host.h"
#include "platform/kit/render/drawing.h"
#include "platform/kit/render/pictures.h"
#include "platform/kit/render/text_render.h"
#include "platform/kit/skin_look.h"
#include "platform/kit/state_fade.h"

namespace kit {
namespace {

enum ControlButton { kNoButton = -1, kMinimizeButton = 0, kCloseButton = 1 };
enum FrameProperty { kTitle = 33 };
constexpr int kPlainButtonWidth = 27, kPlainButtonHeight = 22;  // the kit's own control buttons

RECT rectOf(const Box& b) { return {b.left, b.top, b.right, b.bottom}; }

const Picture* backgroundPictureOf(const Bytes& value) {
    if (value.size() == 4) {
        const std::uint32_t id = static_cast<std::uint32_t>(value[0]) | static_cast<std::uint32_t>(value[1]) << 8 |
                                 static_cast<std::uint32_t>(value[2]) << 16 | static_cast<std::uint32_t>(value[3]) << 24;
        // Any other 4-byte value names a picture loaded earlier, by its hash.
        return id == kDefaultBackgroundPictureId ? defaultBackgroundPicture() : pictureByHash(id);
    }
    return value.empty() ? nullptr : pictureFromBytes(value);
}

class WindowEx final : public KitElement {
public:
    WindowEx(const KindCreateArgs& args, WindowExValues values) : KitElement(args), values_(std::move(values)) {
        if (!created()) return;
        plainButtons_ = args.kindData.empty();
        if (!values_.titleWasStored) values_.title = kDefaultFrameTitle;
        values_.windowOpacity = std::clamp(values_.windowOpacity, 0, 255);
        values_.frameOpacity = std::clamp(values_.frameOpacity, 0, 255);
        const Skin border = readSkin(values_.borderSkin);
        if (values_.borderType == kSkinnedBorder) borderImage_ = stateImage(stateImagesOf(border), 1);
        geometry_ = frameGeometry(border.parameters, values_.borderType);
        const std::vector<Skin> buttons = readSkinSequence(values_.controlButtonSkins);
        for (std::size_t i = 0; i < buttons.size() && i < buttonImages_.size(); ++i)
            buttonImages_[i] = stateImagesOf(buttons[i]);
        for (StateFade& fade : buttonFades_) fade = StateFade(usableFadePeriod(values_.buttonFadePeriod));
        background_ = backgroundPictureOf(values_.backgroundPicture);
        if (values_.showIcon) icon_ = pictureFromBytes(values_.iconPicture);
        titleStyle_ = &textStyleFor(readFontValue(values_.titleFont), values_.titleColour);
        for (int button : {kMinimizeButton, kCloseButton}) buttonSizes_[button] = controlButtonSize(button);
        host()->removeSystemFrame();
        if (values_.layered)
            host()->makeLayered(static_cast<BYTE>(values_.windowOpacity), geometry_.cornerValue);
        if (!values_.windowVisible) host()->keepHidden();
        mirrorText(values_.title);
        SetWindowTextA(host()->window(), values_.title.c_str());
    }

    // Whatever its stored place, the frame covers the whole window.
    RECT bounds() const override {
        RECT r{};
        if (host()) GetClientRect(host()->window(), &r);
        return r;
    }

    PropertyValue readProperty(int index) const override {
        if (index == kTitle) return PropertyValue::ofText(values_.title.c_str());
        return {};
    }

    bool takesMouseAt(POINT) const override { return values_.windowVisible; }

    void paint(Gdiplus::Graphics& g, const RECT& dirty) override {
        if (!values_.windowVisible || values_.frameOpacity <= 0) return;
        if (values_.frameOpacity >= 255) {
            drawFrame(g, dirty, true);
            return;
        }
        // Translucent: border, background, title and control buttons are
        // composed first and faded together, as a button's image and caption.
        const RECT b = bounds();
        drawThroughLayer(g, translucentLayer_, {0, 0, b.right, b.bottom}, values_.frameOpacity,
                         [&](Gdiplus::Graphics& own) { drawFrame(own, dirty, false); });
    }

    void onMouseMove(POINT p) override { setHoverButton(buttonAt(p)); }
    void onMouseLeave() override { setHoverButton(kNoButton); }

    void onPress(POINT p) override {
        const int button = buttonAt(p);
        hoverButton_ = button;  // a press comes with its point, moved to or not
        if (button != kNoButton) pressedButton_ = button;
        updateButtonStates();
        if (button == kNoButton && values_.dragMove >= 1) {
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
        hoverButton_ = button;
        updateButtonStates();
        if (!pressedHere || button == kNoButton || button != pressed || values_.frameDisabled) return;
        // Posted: the window may not go away while the kit still handles this release.
        HWND window = host()->window();
        if (button == kCloseButton) PostMessageA(window, WM_CLOSE, 0, 0);
        else PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }

    void onPressCancelled() override {
        pressedButton_ = kNoButton;
        updateButtonStates();
    }

    void onTimer(UINT_PTR id) override {
        const int button = static_cast<int>(id) - 1;
        if (button != kMinimizeButton && button != kCloseButton) return;
        if (!buttonFades_[button].tick()) stopTimer(id);
        repaint(buttonRect(button));
    }

private:
    // Border, background and title: everything of the frame that does not
    // follow the mouse, drawn once per window size. A repaint copies the part
    // it needs.
    Gdiplus::Bitmap* preparedBase(int w, int h) {
        if (base_ && baseWidth_ == w && baseHeight_ == h) return base_.get();
        base_ = newSurfaceBitmap(w, h);
        baseWidth_ = w;
        baseHeight_ = h;
        if (!base_) return nullptr;
        const RECT area = rectOf(backgroundArea(geometry_, w, h));
        // An opaque blended background hides all of the border inside it: the
        // border is drawn around it only, and the background copied in code
        // (GDI+ blends a window-sized image pixel by pixel under Wine).
        const PremultipliedImage opaque = opaqueBackground(area);
        {
            Gdiplus::Graphics g(base_.get());
            if (opaque.empty()) {
                drawBorder(g, w, h);
                drawBackground(g, area);
            } else {
                drawBorder(g, w, h, {area.left, area.top, opaque.width, opaque.height});
            }
        }
        if (!opaque.empty() && !copyOpaqueImage(opaque, *base_, area.left, area.top)) {
            Gdiplus::Graphics g(base_.get());
            drawBackground(g, area);
        }
        {
            Gdiplus::Graphics g(base_.get());
            if (values_.titleBar) drawTitle(g, area);
            g.Flush(Gdiplus::FlushIntentionSync);
        }
        basePixels_ = imageFromBitmap(*base_);
        if (basePixels_.width != w || basePixels_.height != h) base_.reset();
        return base_.get();
    }

    // `covered`: a part that is drawn over opaquely later, left out when that saves work.
    void drawBorder(Gdiplus::Graphics& g, int w, int h, PixelRect covered = {}) {
        switch (values_.borderType) {
            case kSkinnedBorder:
                drawNineGridAround(g, borderImage_.picture, borderImage_.info, {0, 0, w, h}, covered);
                break;
            case kLinesRounded:
            case kLinesSquare: {
                Gdiplus::Pen outer(Gdiplus::Color(values_.borderOuterColour));
                Gdiplus::Pen inner(Gdiplus::Color(values_.borderInnerColour));
                g.DrawRectangle(&outer, 0, 0, w - 1, h - 1);
                g.DrawRectangle(&inner, 1, 1, w - 3, h - 3);
                break;
            }
            default:
                break;
        }
    }

    // The blended background when it covers its area opaquely; else empty.
    PremultipliedImage opaqueBackground(const RECT& area) const {
        const int w = area.right - area.left, h = area.bottom - area.top;
        if (!background_ || values_.backgroundMode != 0 || w < 1 || h < 1) return {};
        PremultipliedImage image = blendedBackground(background_->pixels, w, h);
        return isOpaque(image) ? image : PremultipliedImage{};
    }

    void drawBackground(Gdiplus::Graphics& g, const RECT& area) {
        const int w = area.right - area.left, h = area.bottom - area.top;
        if (!background_ || w < 1 || h < 1) return;
        const PixelRect target{area.left, area.top, w, h};
        if (values_.backgroundMode == 0) {
            if (auto blended = prepareBlendedBackground(background_, w, h))
                drawUnscaled(g, *blended, {0, 0, w, h}, area.left, area.top);
            return;
        }
        MaterialInfo stretch;  // no margins: the whole picture over the area
        if (values_.backgroundMode < 0) {
            const int m = values_.backgroundMode == INT32_MIN ? INT32_MAX : -values_.backgroundMode;
            stretch.marginLeft = stretch.marginTop = stretch.marginRight = stretch.marginBottom = m;
        }
        drawNineGrid(g, background_, stretch, target);
    }

    void drawTitle(Gdiplus::Graphics& g, const RECT& area) {
        const bool withIcon = values_.showIcon && icon_;
        const TitleLayout title = titleLayout({area.left, area.top, area.right, area.bottom}, geometry_.titleBarHeight,
                                              withIcon, buttonRect(kMinimizeButton).left);
        if (withIcon) drawNineGrid(g, icon_, MaterialInfo{}, title.icon);
        if (!values_.showTitle) return;
        drawText(g, values_.title, *titleStyle_, title.text,
                 {{HorizontalPlacement::Left, VerticalPlacement::Middle}, false});
    }

    // Each control button at the size of its normal image; the minimize
    // button stands left of the close button.
    Size controlButtonSize(int button) const {
        if (plainButtons_) return {kPlainButtonWidth, kPlainButtonHeight};
        const SIZE size = drawingSize(stateImage(buttonImages_[button], kNormalState));
        return {size.cx, size.cy};
    }

    RECT buttonRect(int button) const {
        const ControlButtonBoxes boxes =
            controlButtonBoxes(geometry_, bounds().right, buttonSizes_[kMinimizeButton], buttonSizes_[kCloseButton]);
        return rectOf(button == kMinimizeButton ? boxes.minimize : boxes.close);
    }

    int buttonAt(POINT p) const {
        for (int button : {kMinimizeButton, kCloseButton}) {
            RECT r = buttonRect(button);
            if (PtInRect(&r, p)) return button;
        }
        return kNoButton;
    }

    // As a button: pressed only while the pointer is over the button it was
    // pressed on (normal once it leaves, pressed again when it comes back);
    // under the mouse only while nothing is pressed.
    ButtonState buttonState(int button) const {
        if (button == pressedButton_) return button == hoverButton_ ? kPressedState : kNormalState;
        return button == hoverButton_ && pressedButton_ == kNoButton ? kHoverState : kNormalState;
    }

    // The frame's part of `dirty`; `onSurface` when `g` draws on the host's
    // surface, which the base may be copied to directly.
    void drawFrame(Gdiplus::Graphics& g, const RECT& dirty, bool onSurface) {
        const RECT b = bounds();
        RECT part;
        if (preparedBase(b.right, b.bottom) && IntersectRect(&part, &dirty, &b)) {
            // Window-sized and mostly opaque: copied in code, not by GDI+.
            if (!onSurface || !host()->blendOver(basePixels_, 0, 0, part))
                drawUnscaled(g, *base_, {part.left, part.top, part.right - part.left, part.bottom - part.top},
                             part.left, part.top);
        }
        for (int button : {kMinimizeButton, kCloseButton}) {
            RECT r = buttonRect(button), overlap;
            if (IntersectRect(&overlap, &r, &dirty)) drawControlButton(g, button, r);
        }
    }

    void drawControlButton(Gdiplus::Graphics& g, int button, const RECT& r) {
        const PixelRect target = pixelRectOf({r.left, r.top, r.right, r.bottom});
        const StateFade& fade = buttonFades_[button];
        if (plainButtons_) drawPlainControlButton(g, button, target, fade.state());
        else drawStateImage(g, buttonImages_[button], fade, values_.frameDisabled, target);
    }

    // Without control-button skins: a light face and a drawn glyph.
    static void drawPlainControlButton(Gdiplus::Graphics& g, int button, PixelRect r, int state) {
        if (state != kNormalState) {
            Gdiplus::SolidBrush face(state == kHoverState ? Gdiplus::Color(255, 190, 210, 238)
                                                          : Gdiplus::Color(255, 150, 175, 215));
            g.FillRectangle(&face, static_cast<INT>(r.x), static_cast<INT>(r.y), kPlainButtonWidth, kPlainButtonHeight);
        }
        Gdiplus::Pen pen(Gdiplus::Color(255, 40, 40, 40), 1.5f);
        const int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        if (button == kMinimizeButton) {
            g.DrawLine(&pen, cx - 5, cy + 3, cx + 5, cy + 3);
        } else {
            g.DrawLine(&pen, cx - 4, cy - 4, cx + 4, cy + 4);
            g.DrawLine(&pen, cx - 4, cy + 4, cx + 4, cy - 4);
        }
    }

    void setHoverButton(int button) {
        if (button == hoverButton_) return;
        hoverButton_ = button;
        updateButtonStates();
    }

    // Each control button moves to the state the mouse gives it; only the
    // buttons that changed are drawn again.
    void updateButtonStates() {
        for (int button : {kMinimizeButton, kCloseButton}) {
            bool begins = false;
            if (!buttonFades_[button].change(buttonState(button), begins)) continue;
            if (begins) startTimer(static_cast<UINT_PTR>(button + 1), static_cast<UINT>(buttonFades_[button].period()));
            repaint(buttonRect(button));
        }
    }

    WindowExValues values_;
    FrameGeometry geometry_;
    StateImage borderImage_;
    std::array<std::vector<StateImage>, 2> buttonImages_;  // minimize, close
    std::array<StateFade, 2> buttonFades_;
    std::array<Size, 2> buttonSizes_{};

    bool plainButtons_ = false;  // an empty block: the kit's own drawn control buttons
    const Picture* background_ = nullptr;
    const Picture* icon_ = nullptr;
    const TextStyle* titleStyle_ = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> base_;
    PremultipliedImage basePixels_;  // the same pixels, for plain copies
    std::unique_ptr<Gdiplus::Bitmap> translucentLayer_;  // a translucent frame's whole drawing
    int baseWidth_ = 0, baseHeight_ = 0;
    int hoverButton_ = kNoButton;
    int pressedButton_ = kNoButton;
};

}  // namespace

extern const ControlKind kWindowExKind{"WindowEx", true, true,
                                       createControl<WindowEx, defaultWindowExValues, readWindowExValues>};

}  // namespace kit
