/*
 * Computes where a kit control's parts go, from numbers that a stored block may hold. contentArea
 * turns a control's x, y, width and height into edges, shrinks them by the state image's insets
 * and turns the result back. frameGeometry reads the border skin's numbers once, and its result
 * then feeds backgroundArea, controlButtonBoxes and roundedCornerEllipse. titleLayout places the
 * icon and title inside the background box.
 */
#include "platform/kit/control_geometry.h"

#include <algorithm>
#include <climits>

#include "platform/kit/format/control_values.h"
#include "platform/kit/format/skin.h"

namespace kit {
namespace {

constexpr int kTitleIndent = 5, kIconSize = 16;

// Saturates rather than wraps: 3,000,000,000 becomes INT_MAX.
int clampToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

// A rectangle whose width, height and far edges all fit in an int.
PixelRect rectWithin(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    const int left = clampToInt(x), top = clampToInt(y);
    auto extent = [](std::int64_t length, int start) {
        // Caps the length so that start + length stays within int. For example, at start INT_MAX -
        // 10 a width of 100 becomes 10. A negative start allows up to INT_MAX.
        const std::int64_t most = std::min<std::int64_t>(INT_MAX, INT_MAX - std::int64_t{start});
        return static_cast<int>(std::clamp<std::int64_t>(length, 0, most));
    };
    return {left, top, extent(width, left), extent(height, top)};
}

}  // namespace

Box insetBox(const Box& b, const Insets& in) {
    Box r{clampToInt(std::int64_t{b.left} + in.left), clampToInt(std::int64_t{b.top} + in.top),
          clampToInt(std::int64_t{b.right} - in.right), clampToInt(std::int64_t{b.bottom} - in.bottom)};
    // For example, a box from 0 to 10 with left and right insets of 8 gives left 8 and right 2.
    // Right is raised to 8, which leaves zero width at the left edge.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

PixelRect pixelRectOf(const Box& b) {
    return rectWithin(b.left, b.top, std::int64_t{b.right} - b.left, std::int64_t{b.bottom} - b.top);
}

PixelRect contentArea(PixelRect b, const MaterialInfo& info) {
    const Box bounds{b.x, b.y, clampToInt(std::int64_t{b.x} + b.width), clampToInt(std::int64_t{b.y} + b.height)};
    return pixelRectOf(insetBox(bounds, {info.insetLeft, info.insetTop, info.insetRight, info.insetBottom}));
}

FrameGeometry frameGeometry(const std::vector<std::int32_t>& p, int borderType) {
    FrameGeometry f;
    if (borderType != kSkinnedBorder) {
        // One-pixel lines (or none): the background starts inside them.
        const int line = borderType == kNoBorder ? 0 : 2;
        f.backgroundInsets = {line, line, line, line};
        f.buttonsRight = line + 3;
        f.buttonsTop = line + 3;
        f.cornerValue = borderType == kLinesRounded ? 2 : 0;
        return f;
    }
    // A missing number falls back to the default, and a negative one reads as 0.
    auto at = [&](std::size_t i, int fallback) { return i < p.size() ? std::max(0, p[i]) : fallback; };
    f.buttonsRight = at(0, f.buttonsRight);
    f.backgroundInsets = {at(1, 7), at(2, 7), at(4, 7), at(5, 7)};
    f.buttonsTop = at(3, f.buttonsTop);
    f.titleBarHeight = at(13, f.titleBarHeight);
    // However many numbers the skin has, the corner is its last one.
    if (!p.empty()) f.cornerValue = std::max(0, p.back());
    return f;
}

Box backgroundArea(const FrameGeometry& geometry, int width, int height) {
    return insetBox({0, 0, width, height}, geometry.backgroundInsets);
}

ControlButtonBoxes controlButtonBoxes(const FrameGeometry& g, int windowWidth, Size minimize, Size close) {
    const std::int64_t top = g.buttonsTop;
    auto box = [&](std::int64_t right, Size size) {
        const std::int64_t width = std::max(size.width, 0), height = std::max(size.height, 0);
        return Box{clampToInt(right - width), clampToInt(top), clampToInt(right), clampToInt(top + height)};
    };
    // Example: in a 380-wide window with buttonsRight 10 and a close button 30 wide, close spans
    // 340 to 370 and minimize ends at 340.
    const std::int64_t closeRight = std::int64_t{windowWidth} - g.buttonsRight;
    return {box(closeRight - std::max(close.width, 0), minimize), box(closeRight, close)};
}

TitleLayout titleLayout(const Box& background, int titleBarHeight, bool withIcon, int textRight) {
    TitleLayout t;
    std::int64_t x = std::int64_t{background.left} + kTitleIndent;
    // Centres the 16-pixel icon in the bar: a 30-pixel bar gives an offset of 7. The icon box is
    // computed even when withIcon is false.
    t.icon = rectWithin(x, background.top + (std::int64_t{titleBarHeight} - kIconSize) / 2, kIconSize, kIconSize);
    if (withIcon) x += kIconSize;
    // If textRight lies left of the text's start, the width is 0 rather than negative.
    t.text = rectWithin(x, background.top, std::max<std::int64_t>(0, textRight - x), titleBarHeight);
    return t;
}

// The 64-bit add keeps a corner value of INT_MAX from overflowing. The default 6 gives 7.
int roundedCornerEllipse(int cornerValue) { return clampToInt(std::int64_t{cornerValue} + 1); }

}  // namespace kit
