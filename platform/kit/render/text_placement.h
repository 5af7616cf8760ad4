#pragma once
// Where a label puts its text, and how the kit's COLORREF values become the
// ARGB colours it draws with.
#include <algorithm>
#include <cstdint>

namespace kit {

enum class HorizontalPlacement { Left, Centre, Right };
enum class VerticalPlacement { Top, Middle, Bottom };

struct TextPlacement {
    HorizontalPlacement horizontal = HorizontalPlacement::Left;
    VerticalPlacement vertical = VerticalPlacement::Top;
    friend bool operator==(const TextPlacement&, const TextPlacement&) = default;
};

// 0..8: horizontal = value / 3, vertical = value % 3; anything else left, top.
constexpr TextPlacement textPlacementForAlignment(std::int32_t alignment) {
    if (alignment < 0 || alignment > 8) return {};
    return {static_cast<HorizontalPlacement>(alignment / 3), static_cast<VerticalPlacement>(alignment % 3)};
}

// COLORREF is 0x00BBGGRR (red in the low byte); GDI+ wants 0xAARRGGBB.
constexpr std::uint32_t argbFromColorref(std::uint32_t colorref, std::int32_t alpha) {
    const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255));
    const std::uint32_t r = colorref & 0xFF, g = (colorref >> 8) & 0xFF, b = (colorref >> 16) & 0xFF;
    return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace kit
