// ButtonEx: a skinned push button. It clicks on a press and a release of the
// left button on itself, never by a key, once for a double click.
#include <windows.h>
#include <gdiplus.h>

#include "platform/kit/format/control_values.h"
#include "platform/kit/kit_element.h"
#include "platform/kit/kit_host.h"
#include "platform/kit/kinds.h"
#include "platform/kit/plain_look.h"

namespace kit {
namespace {

enum ButtonState { kNormal = 1, kHover = 2, kPressed = 3 };
enum ButtonProperty { kCaption = 0, kTextColour = 3, kVisible = 4, kOpacity = 5, kDisabled = 7 };
constexpr std::int32_t kClickEvent = 0;

class ButtonEx final : public KitElement {
public:
    ButtonEx(const KindCreateArgs& args, ButtonExValues values) : KitElement(args), values_(std::move(values)) {
        if (values_.opacity > 255) values_.opacity = 255;
        if (values_.fadePeriod == 1 || values_.fadePeriod == 2) values_.fadePeriod = 15;
        if (values_.skinIndex < 0) values_.skinIndex = 4;
        mirrorText(values_.caption);
    }

    PropertyValue readProperty(int k) const override {
        switch (k) {
            case kCaption: return PropertyValue::ofText(values_.caption.c_str());
            case kTextColour: return PropertyValue::ofInteger(values_.textColour);
            case kVisible: return PropertyValue::ofBoolean(values_.visible);
            case kOpacity: return PropertyValue::ofInteger(values_.opacity);
            case kDisabled: return PropertyValue::ofBoolean(values_.disabled);
            default: return {};
        }
    }

    void writeProperty(int k, const PropertyValue& v) override {
        switch (k) {
            case kCaption: values_.caption = v.text ? v.text : ""; mirrorText(values_.caption); break;
            case kTextColour: values_.textColour = static_cast<std::uint32_t>(v.number); break;
            case kVisible: values_.visible = v.number != 0; break;
            case kOpacity: values_.opacity = static_cast<std::int32_t>(std::min<std::int64_t>(v.number, 255)); break;
            case kDisabled: values_.disabled = v.number != 0; break;
            default: return;
        }
        repaint();
    }

    bool takesMouseAt(POINT) const override { return values_.visible; }

    void paint(Gdiplus::Graphics& g) override {
        if (!values_.visible || values_.opacity <= 0) return;
        RECT b = bounds();
        static const Gdiplus::Color kFill[] = {{}, {255, 236, 240, 246}, {255, 214, 230, 250}, {255, 180, 200, 226}};
        Gdiplus::SolidBrush fill(kFill[state_]);
        Gdiplus::Pen edge(Gdiplus::Color(255, 120, 140, 170));
        Gdiplus::Rect box(b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1);
        g.FillRectangle(&fill, box);
        g.DrawRectangle(&edge, box);
        RECT inner{b.left + 5, b.top + 5, b.right - 5, b.bottom - 5};
        COLORREF c = values_.textColour;
        drawPlainText(g, values_.caption, inner, Gdiplus::Color(254, GetRValue(c), GetGValue(c), GetBValue(c)), 12.0f,
                      4, true);
    }

    void onMouseEnter() override { setState(kHover); }
    void onMouseLeave() override { setState(kNormal); }
    void onPress(POINT) override { setState(kPressed); }
    void onDoubleClick(POINT) override { setState(kPressed); }
    void onPressCancelled() override { setState(kNormal); }
    void onRelease(POINT, bool pressedHere) override {
        setState(kHover);
        if (pressedHere && !values_.disabled) raise(kClickEvent);
    }

private:
    void setState(ButtonState s) {
        if (s == state_) return;
        state_ = s;
        repaint();
    }

    ButtonExValues values_;
    ButtonState state_ = kNormal;
};

std::unique_ptr<ControlObject> createButton(const KindCreateArgs& args) {
    auto button = std::make_unique<ButtonEx>(args, readButtonExValues(args.kindData));
    if (!button->created()) return nullptr;
    return button;
}

}  // namespace

extern const ControlKind kButtonExKind{"exui.ButtonEx", true, true, createButton};

}  // namespace kit
