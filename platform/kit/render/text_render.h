#pragma once
// Text styles made from the kit's font values, text drawing with the plain
// effects and the glow, and captions prepared once for cheap repaints.
#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/kit/format/font_value.h"
#include "platform/kit/render/nine_grid.h"
#include "platform/kit/render/text_placement.h"

namespace kit {

// The face of a font value that names none (and of the kit's default style),
// and the first fallback for a face the system cannot provide: "微软雅黑".
inline constexpr const char kDefaultFace[] = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";

class TextStyle {
public:
    // The font value as used: size below 1 is 12, alpha clamped to 0..254,
    // style limited to the four GDI+ style bits.
    const FontValue& value() const { return value_; }
    std::uint32_t textColour() const { return colour_; }  // COLORREF
    // Null only when the system has no usable face at all: then nothing draws.
    Gdiplus::Font* font() const { return font_; }
    std::wstring familyName() const;  // the face actually used
    bool glow() const { return value_.effect == kGlowEffect; }
    Gdiplus::SolidBrush& textBrush() const { return *textBrush_; }
    Gdiplus::SolidBrush& glowBrush() const { return *glowBrush_; }  // the effect colour and alpha
    // Hint of plain text, or of the text drawn over the glow.
    Gdiplus::TextRenderingHint textHint() const;
    int blurFactor() const { return glow() ? value_.blurFactor() : 1; }
    // Distinct for every style ever made: prepared texts compare it.
    std::uint64_t serial() const { return serial_; }

private:
    friend const TextStyle& textStyleFor(const FontValue&, std::uint32_t);
    TextStyle() = default;
    FontValue value_;
    std::uint32_t colour_ = 0;
    Gdiplus::Font* font_ = nullptr;  // owned by the font cache
    std::unique_ptr<Gdiplus::SolidBrush> textBrush_;
    std::unique_ptr<Gdiplus::SolidBrush> glowBrush_;
    std::uint64_t serial_ = 0;
};

// The style for a font value and a text colour (COLORREF), made once: equal
// arguments give the same object, and styles of one face, size and style bits
// share one font. A face the system cannot provide falls back to "微软雅黑",
// then to any installed face. Valid until releaseAllTextStyles().
const TextStyle& textStyleFor(const FontValue& font, std::uint32_t textColour);

// Frees every style and font; for the kit's stop, before GDI+ shuts down.
void releaseAllTextStyles();

struct TextFormat {
    TextPlacement placement{HorizontalPlacement::Centre, VerticalPlacement::Middle};
    bool wrap = true;  // false: one line
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// Draws code page 936 text inside `layout`. Effects below 6 draw the text in
// the text brush with that rendering hint; the glow draws the text in the glow
// brush (hint 3), blurs it by reducing by the blur factor and enlarging back
// (the renderer's own bicubic resampling, the same pixels on Windows and
// Wine), then the text over it with the hint from the parameter's high bits.
void drawText(Gdiplus::Graphics& g, std::string_view text, const TextStyle& style, PixelRect layout,
              const TextFormat& format);

// A text rendered once (glow and text, premultiplied) and drawn with one
// 1:1 image copy; prepare() renders again only when something changed.
class PreparedText {
public:
    void prepare(std::string_view text, const TextStyle& style, int width, int height, const TextFormat& format);
    // Draws at (x, y) with `alpha` 0..255; nothing when the text is empty.
    void draw(Gdiplus::Graphics& g, int x, int y, int alpha = 255) const;
    void reset();
    Gdiplus::Bitmap* layer() const { return layer_.get(); }

private:
    std::string text_;
    std::uint64_t styleSerial_ = 0;
    int width_ = 0, height_ = 0;
    TextFormat format_;
    bool prepared_ = false;
    std::unique_ptr<Gdiplus::Bitmap> layer_;
};

// Code page 936 bytes as UTF-16.
std::wstring wideFromCp936(std::string_view text);

}  // namespace kit
