// LabelEx: a skinned label. It keeps its own copy of its text, repaints its
// whole area when the text is set, and takes the mouse on its rectangle, on
// nothing, or only on the pixels it has drawn.
#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "platform/kit/format/control_values.h"
#include "platform/kit/format/font_value.h"
#include "platform/kit/kinds.h"
#include "platform/kit/kit_element.h"
#include "platform/kit/render/drawing.h"
#include "platform/kit/render/gdi_handles.h"
#include "platform/kit/render/text_render.h"

namespace kit {
namespace {

// Property indexes the kit reads and writes by number; the text takes the kind's first property
// slot.
enum LabelProperty { kText = kFirstKindProperty, kAlignment = 9, kWordWrap = 10, kTextColour = 13, kVisible = 15, kOpacity = 16 };
// Values of values_.mousePassThrough for takesMouseAt; any value other than kNone or kDrawnPixels
// acts like kWholeRect.
enum PassThrough { kWholeRect = 0, kNone = 1, kDrawnPixels = 2 };

// What a label block of no bytes stands for: the kit's default style.
LabelExValues defaultLabelValues() {
    LabelExValues v;
    v.text = "\xB1\xEA\xC7\xA9";  // 标签
    v.wordWrap = true;
    v.visible = true;
    v.opacity = 255;
    return v;
}

class LabelEx final : public KitElement {
public:
    // Opacity is clamped to a byte so paint and readProperty agree, e.g. 300 becomes 255 and -5
    // becomes 0; the font value is read once here.
    LabelEx(const KindCreateArgs& args, LabelExValues values) : KitElement(args), values_(std::move(values)) {
        values_.opacity = std::clamp(values_.opacity, 0, 255);
        font_ = readFontValue(values_.font);
        mirrorText(values_.text);
    }

    // An index outside the listed properties gives a default PropertyValue.
    PropertyValue readProperty(int index) const override {
        switch (index) {
            case kText: return PropertyValue::ofText(values_.text.c_str());
            case kAlignment: return PropertyValue::ofInteger(values_.alignment);
            case kWordWrap: return PropertyValue::ofBoolean(values_.wordWrap);
            case kTextColour: return PropertyValue::ofInteger(values_.textColour);
            case kVisible: return PropertyValue::ofBoolean(values_.visible);
            case kOpacity: return PropertyValue::ofInteger(values_.opacity);
            default: return {};
        }
    }

    // Every handled property drops the cached drawing and repaints, since text, colour, alignment,
    // wrapping and opacity all show on screen; an unknown index returns before that. Null text is
    // stored as an empty string, and opacity is clamped in 64 bits before it is narrowed, so 1000
    // gives 255.
    void writeProperty(int index, const PropertyValue& v) override {
        switch (index) {
            case kText: values_.text = v.text ? v.text : ""; mirrorText(values_.text); break;
            case kAlignment: values_.alignment = static_cast<std::int32_t>(v.number); break;
            case kWordWrap: values_.wordWrap = v.number != 0; break;
            case kTextColour: values_.textColour = static_cast<std::uint32_t>(v.number); break;
            case kVisible: values_.visible = v.number != 0; break;
            case kOpacity: values_.opacity = static_cast<std::int32_t>(std::clamp<std::int64_t>(v.number, 0, 255)); break;
            default: return;
        }
        image_.reset();
        repaint();
    }

    // A hidden label never takes the mouse. For kDrawnPixels, the point is made relative to the
    // label and the alpha of the cached drawing there decides, so a background colour with nonzero
    // alpha makes the whole area count as drawn.
    bool takesMouseAt(POINT p) const override {
        if (!values_.visible) return false;
        switch (values_.mousePassThrough) {
            case kNone: return false;
            case kDrawnPixels: {
                const Gdiplus::Bitmap* image = rendered();
                if (!image) return false;
                Gdiplus::Color c;
                // GDI+'s GetPixel is not a const member, hence the cast.
                const_cast<Gdiplus::Bitmap*>(image)->GetPixel(p.x - bounds_.left, p.y - bounds_.top, &c);
                return c.GetA() != 0;
            }
            default: return true;
        }
    }

    // The cached bitmap has the old size; rendered() builds one of the new size at the next paint.
    void onResized() override { image_.reset(); }

    void paint(Gdiplus::Graphics& g, const RECT&) override {
        // A hidden or fully transparent label returns before the drawing is ever built.
        if (!values_.visible || values_.opacity <= 0) return;
        if (Gdiplus::Bitmap* image = rendered())
            drawUnscaled(g, *image, {0, 0, width(), height()}, bounds_.left, bounds_.top, values_.opacity);
    }

    // Colours follow the mouse only when the label asks for it.
    void onMouseEnter() override { setMouse(true, pressed_); }
    void onMouseLeave() override { setMouse(false, pressed_); }
    void onPress(POINT) override { setMouse(true, true); }
    void onRelease(POINT, bool) override { setMouse(true, false); }
    // A cancelled press ends pressed but keeps the current hover state.
    void onPressCancelled() override { setMouse(hover_, false); }

private:
    int width() const { return bounds_.right - bounds_.left; }
    int height() const { return bounds_.bottom - bounds_.top; }

    // Pressed wins over hover, and both apply only while hoverColours is above 0.
    std::uint32_t currentColour() const {
        if (values_.hoverColours > 0) {
            if (pressed_) return values_.pressedTextColour;
            if (hover_) return values_.hoverTextColour;
        }
        return values_.textColour;
    }

    // Only a change of the colour in use rebuilds and repaints, so with hoverColours at 0 mouse
    // events cost nothing.
    void setMouse(bool hover, bool pressed) {
        const std::uint32_t before = currentColour();
        hover_ = hover;
        pressed_ = pressed;
        if (currentColour() == before) return;
        image_.reset();
        repaint();
    }

    // The label's own drawing, kept so that a repaint is one copy and so that
    // its drawn pixels can answer the mouse; made again after a change.
    Gdiplus::Bitmap* rendered() const {
        if (image_) return image_.get();
        image_ = newSurfaceBitmap(width(), height());
        // If the bitmap cannot be made, image_ stays null, paint draws nothing, and the next call
        // tries again.
        if (!image_) return nullptr;
        Gdiplus::Graphics g(image_.get());
        const std::uint32_t bg = values_.backgroundColour;  // ARGB
        // Clear takes ARGB, so the background's alpha decides which pixels count as drawn for
        // kDrawnPixels.
        g.Clear(Gdiplus::Color(bg));
        drawText(g, values_.text, textStyleFor(font_, currentColour()), {0, 0, width(), height()},
                 {textPlacementForAlignment(values_.alignment), values_.wordWrap});
        // A synchronous flush makes sure the text is in the bitmap before it is copied or its
        // pixels are read.
        g.Flush(Gdiplus::FlushIntentionSync);
        return image_.get();
    }

    LabelExValues values_;
    FontValue font_;
    bool hover_ = false;
    bool pressed_ = false;
    // Mutable so the const methods rendered() and takesMouseAt can fill the cache.
    mutable std::unique_ptr<Gdiplus::Bitmap> image_;
};

}  // namespace

// Registers the kind under "LabelEx", created from the default values or from values read from its
// block.
extern const ControlKind kLabelExKind{"LabelEx", true, true,
                                      createControl<LabelEx, defaultLabelValues, readLabelExValues>};

}  // namespace kit
