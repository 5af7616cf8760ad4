// ButtonEx: a skinned push button. It clicks on a press and a release of the
// left button on itself, never by a key, once for a double click. Its look is
// its skin's state image for the mouse's state with the caption over it.
#include <windows.h>
#include <gdiplus.h>

#include <array>

#include "platform/kit/control_geometry.h"
#include "platform/kit/format/control_values.h"
#include "platform/kit/format/font_value.h"
#include "platform/kit/kinds.h"
#include "platform/kit/kit_element.h"
#include "platform/kit/kit_host.h"
#include "platform/kit/render/drawing.h"
#include "platform/kit/render/text_render.h"
#include "platform/kit/skin_look.h"
#include "platform/kit/state_fade.h"

namespace kit {
namespace {

enum ButtonProperty { kCaption = kFirstKindProperty, kTextColour = 11, kVisible = 12, kOpacity = 13, kDisabled = 15 };
constexpr std::int32_t kClickEvent = 0;
constexpr UINT_PTR kFadeTimer = 1;

// What a button block of no bytes stands for: the kit's own look and style.
ButtonExValues defaultButtonValues() {
    ButtonExValues v;
    v.caption = "\xB0\xB4\xC5\xA5";  // 按钮
    v.visible = true;
    v.opacity = 255;
    return v;
}

class ButtonEx final : public KitElement {
public:
    ButtonEx(const KindCreateArgs& args, ButtonExValues values)
        : KitElement(args), values_(std::move(values)), fade_(usableFadePeriod(values_.fadePeriod)) {
        if (values_.opacity > 255) values_.opacity = 255;
        values_.fadePeriod = fade_.period();
        // Skin sets are the frame's; a negative index means set entry 4.
        if (values_.skinIndex < 0) values_.skinIndex = 4;
        const Skin skin = readSkin(values_.skin);
        // An empty block stands for the kit's own look; an empty or unreadable
        // skin in a stored block draws no image, only the caption.
        images_ = args.kindData.empty() ? builtInButtonLook() : stateImagesOf(skin);
        wrapsCaption_ = skin.parameters.empty() || skin.parameters.front() == 0;
        font_ = readFontValue(values_.font);
        style_ = &textStyleFor(font_, values_.textColour);
        fade_.reset(kNormalState);
        mirrorText(values_.caption);
    }

    PropertyValue readProperty(int index) const override {
        switch (index) {
            case kCaption: return PropertyValue::ofText(values_.caption.c_str());
            case kTextColour: return PropertyValue::ofInteger(values_.textColour);
            case kVisible: return PropertyValue::ofBoolean(values_.visible);
            case kOpacity: return PropertyValue::ofInteger(values_.opacity);
            case kDisabled: return PropertyValue::ofBoolean(values_.disabled);
            default: return {};
        }
    }

    void writeProperty(int index, const PropertyValue& v) override {
        switch (index) {
            case kCaption:
                values_.caption = v.text ? v.text : "";
                mirrorText(values_.caption);
                forgetFaces();
                break;
            case kTextColour:
                values_.textColour = static_cast<std::uint32_t>(v.number);
                style_ = &textStyleFor(font_, values_.textColour);
                forgetFaces();
                break;
            case kVisible: values_.visible = v.number != 0; break;
            case kOpacity: values_.opacity = static_cast<std::int32_t>(std::clamp<std::int64_t>(v.number, 0, 255)); break;
            case kDisabled: values_.disabled = v.number != 0; break;
            default: return;
        }
        repaint();
    }

    bool takesMouseAt(POINT) const override { return values_.visible; }

    void paint(Gdiplus::Graphics& g, const RECT& dirty) override {
        if (!values_.visible || values_.opacity <= 0) return;
        const int w = bounds_.right - bounds_.left, h = bounds_.bottom - bounds_.top;
        if (values_.opacity >= 255) {
            // At rest the face of each state is composed once and copied in
            // code: fifty GDI+ draws of image and caption cost more than the
            // window's push under Wine.
            if (!fade_.running()) {
                const PremultipliedImage* face = restingFace(w, h);
                if (face && host()->blendOver(*face, bounds_.left, bounds_.top, dirty)) return;
            }
            drawFace(g, bounds_.left, bounds_.top);
            return;
        }
        drawThroughLayer(g, blendSurface_, {bounds_.left, bounds_.top, w, h}, values_.opacity,
                         [&](Gdiplus::Graphics& own) { drawFace(own, 0, 0); });
    }

    void onMouseEnter() override { setState(kHoverState); }
    void onMouseLeave() override { setState(kNormalState); }
    void onPress(POINT) override { setState(kPressedState); }
    void onDoubleClick(POINT) override { setState(kPressedState); }
    void onPressCancelled() override { setState(kNormalState); }
    void onRelease(POINT, bool pressedHere) override {
        setState(kHoverState);
        if (pressedHere && !values_.disabled) raise(kClickEvent);
    }

    void onResized() override {
        forgetFaces();
        blendSurface_.reset();
    }

    void onTimer(UINT_PTR id) override {
        if (id != kFadeTimer) return;
        if (!fade_.tick()) stopTimer(kFadeTimer);
        repaint();
    }

private:
    // State image (or the fade's two), then the caption inside the current
    // state image's content insets.
    void drawFace(Gdiplus::Graphics& g, int x, int y) {
        const int w = bounds_.right - bounds_.left, h = bounds_.bottom - bounds_.top;
        const StateImage now = drawStateImage(g, images_, fade_, values_.disabled, {x, y, w, h});
        const PixelRect area = contentArea({x, y, w, h}, now.info);
        // Rendered again only when the caption, style or area changed.
        caption_.prepare(values_.caption, *style_, area.width, area.height,
                         {{HorizontalPlacement::Centre, VerticalPlacement::Middle}, wrapsCaption_});
        caption_.draw(g, area.x, area.y);
    }

    // The state image and caption of the current material, composed over
    // transparency; kept per material until the caption or its colour changes.
    const PremultipliedImage* restingFace(int w, int h) {
        const int number = materialForState(fade_.state(), 0, values_.disabled);
        if (number < 1 || number > static_cast<int>(faces_.size())) return nullptr;
        PremultipliedImage& face = faces_[number - 1];
        if (face.empty()) {
            auto surface = newSurfaceBitmap(w, h);
            if (!surface) return nullptr;
            {
                Gdiplus::Graphics own(surface.get());
                drawFace(own, 0, 0);
            }
            face = imageFromBitmap(*surface);
            if (face.width != w || face.height != h) {
                face = {};
                return nullptr;
            }
        }
        return &face;
    }

    void forgetFaces() {
        for (PremultipliedImage& face : faces_) face = {};
    }

    void setState(ButtonState s) {
        bool begins = false;
        if (!fade_.change(s, begins)) return;
        if (begins) startTimer(kFadeTimer, static_cast<UINT>(fade_.period()));
        repaint();
    }

    ButtonExValues values_;
    StateFade fade_;
    std::vector<StateImage> images_;
    bool wrapsCaption_ = true;
    FontValue font_;
    const TextStyle* style_ = nullptr;
    PreparedText caption_;
    std::array<PremultipliedImage, 4> faces_;  // per material number 1..4
    std::unique_ptr<Gdiplus::Bitmap> blendSurface_;
};

}  // namespace

extern const ControlKind kButtonExKind{"ButtonEx", true, true,
                                       createControl<ButtonEx, defaultButtonValues, readButtonExValues>};

}  // namespace kit
