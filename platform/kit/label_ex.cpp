// LabelEx: a skinned label. It keeps its own copy of its text, repaints its
// whole area when the text is set, and takes the mouse on its rectangle, on
// nothing, or only on the pixels it has drawn.
#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "platform/kit/format/control_values.h"
#include "platform/kit/kinds.h"
#include "platform/kit/kit_element.h"
#include "platform/kit/plain_look.h"

namespace kit {
namespace {

enum LabelProperty { kText = 0, kAlignment = 1, kWordWrap = 2, kTextColour = 5, kVisible = 7, kOpacity = 8 };
enum PassThrough { kWholeRect = 0, kNone = 1, kDrawnPixels = 2 };

class LabelEx final : public KitElement {
public:
    LabelEx(const KindCreateArgs& args, LabelExValues values) : KitElement(args), values_(std::move(values)) {
        if (values_.opacity > 255) values_.opacity = 255;
        mirrorText(values_.text);
    }

    PropertyValue readProperty(int k) const override {
        switch (k) {
            case kText: return PropertyValue::ofText(values_.text.c_str());
            case kAlignment: return PropertyValue::ofInteger(values_.alignment);
            case kWordWrap: return PropertyValue::ofBoolean(values_.wordWrap);
            case kTextColour: return PropertyValue::ofInteger(values_.textColour);
            case kVisible: return PropertyValue::ofBoolean(values_.visible);
            case kOpacity: return PropertyValue::ofInteger(values_.opacity);
            default: return {};
        }
    }

    void writeProperty(int k, const PropertyValue& v) override {
        switch (k) {
            case kText: values_.text = v.text ? v.text : ""; mirrorText(values_.text); break;
            case kAlignment: values_.alignment = static_cast<std::int32_t>(v.number); break;
            case kWordWrap: values_.wordWrap = v.number != 0; break;
            case kTextColour: values_.textColour = static_cast<std::uint32_t>(v.number); break;
            case kVisible: values_.visible = v.number != 0; break;
            case kOpacity: values_.opacity = static_cast<std::int32_t>(std::min<std::int64_t>(v.number, 255)); break;
            default: return;
        }
        image_.reset();
        repaint();
    }

    bool takesMouseAt(POINT p) const override {
        if (!values_.visible) return false;
        switch (values_.mousePassThrough) {
            case kNone: return false;
            case kDrawnPixels: {
                if (!image_) return false;
                Gdiplus::Color c;
                image_->GetPixel(p.x - bounds_.left, p.y - bounds_.top, &c);
                return c.GetA() != 0;
            }
            default: return true;
        }
    }

    void paint(Gdiplus::Graphics& g) override {
        if (!values_.visible || values_.opacity <= 0) return;
        if (!image_) render();
        g.DrawImage(image_.get(), static_cast<INT>(bounds_.left), static_cast<INT>(bounds_.top));
    }

private:
    // The label's own drawing, kept so that a repaint is one copy and so that
    // its drawn pixels can answer the mouse.
    void render() {
        int w = bounds_.right - bounds_.left, h = bounds_.bottom - bounds_.top;
        image_ = std::make_unique<Gdiplus::Bitmap>(w, h, PixelFormat32bppPARGB);
        Gdiplus::Graphics g(image_.get());
        std::uint32_t bg = values_.backgroundColour;
        g.Clear(Gdiplus::Color(bg >> 24, (bg >> 16) & 0xFF, (bg >> 8) & 0xFF, bg & 0xFF));
        COLORREF c = values_.textColour;
        RECT box{0, 0, w, h};
        drawPlainText(g, values_.text, box, Gdiplus::Color(254, GetRValue(c), GetGValue(c), GetBValue(c)), 14.0f,
                      values_.alignment, values_.wordWrap);
    }

    LabelExValues values_;
    std::unique_ptr<Gdiplus::Bitmap> image_;
};

std::unique_ptr<ControlObject> createLabel(const KindCreateArgs& args) {
    auto label = std::make_unique<LabelEx>(args, readLabelExValues(args.kindData));
    if (!label->created()) return nullptr;
    return label;
}

}  // namespace

extern const ControlKind kLabelExKind{"exui.LabelEx", true, true, createLabel};

}  // namespace kit
