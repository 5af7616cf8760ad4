/*
 * Makes text styles from the kit's font values, keeps them and their fonts in two caches, and
 * draws code page 936 text with them. textStyleFor normalises a font value, looks the result up by
 * every field plus the text colour, and on a miss builds a TextStyle whose font comes from
 * fontFor's own cache, which falls back through other faces. drawText draws plain styles straight
 * into the caller's Graphics, while glow styles go through renderTextLayer, which composes a
 * blurred halo and the text into one bitmap that is then copied 1:1. PreparedText keeps such a
 * bitmap and renders again only when the text, the style's serial, the size or the format differ.
 * releaseAllTextStyles empties the style cache before the font cache that its styles point into.
 */
#include "platform/kit/render/text_render.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>
#include <vector>

#include "platform/kit/render/drawing.h"
#include "platform/kit/render/gdi_handles.h"

namespace kit {
namespace {

// Mask that textStyleFor applies to a request's style bits, so unknown bits neither split cache
// keys nor reach GDI+.
constexpr int kAllStyleBits = Gdiplus::FontStyleBold | Gdiplus::FontStyleItalic | Gdiplus::FontStyleUnderline |
                              Gdiplus::FontStyleStrikeout;

using FontKey = std::tuple<std::wstring, int, int>;  // requested face, pixels, style bits
using StyleKey = std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                            std::uint32_t, std::int32_t, std::uint32_t>;

// Built on first use; maps requested face, pixel size and style bits to a font, and also holds
// null entries for searches that found nothing.
std::map<FontKey, std::unique_ptr<Gdiplus::Font>>& fonts() {
    static std::map<FontKey, std::unique_ptr<Gdiplus::Font>> cache;
    return cache;
}

// Owns every TextStyle; the references textStyleFor hands out stay valid because map nodes do not
// move, until releaseAllTextStyles clears the map.
std::map<StyleKey, std::unique_ptr<TextStyle>>& styles() {
    static std::map<StyleKey, std::unique_ptr<TextStyle>> cache;
    return cache;
}

// Serial of the next style made; 0 is never handed out.
std::uint64_t nextSerial = 1;

// A construction error or an unavailable family gives null, which makes fontFor move on to the
// next face.
std::unique_ptr<Gdiplus::Font> tryFont(const std::wstring& face, int pixels, int style) {
    auto font = std::make_unique<Gdiplus::Font>(face.c_str(), static_cast<Gdiplus::REAL>(pixels), style,
                                                Gdiplus::UnitPixel);
    if (font->GetLastStatus() != Gdiplus::Ok || !font->IsAvailable()) return nullptr;
    return font;
}

// Faces to try after the requested one: "微软雅黑", GDI+'s generic sans serif
// (absent under Wine without its core fonts), then every installed family.
std::vector<std::wstring> fallbackFaces() {
    // The default face comes first, converted from code page 936 like any requested face.
    std::vector<std::wstring> faces = {wideFromCp936(kDefaultFace)};
    if (const Gdiplus::FontFamily* generic = Gdiplus::FontFamily::GenericSansSerif();
        generic && generic->IsAvailable()) {
        WCHAR name[LF_FACESIZE] = {};
        if (generic->GetFamilyName(name) == Gdiplus::Ok && name[0]) faces.emplace_back(name);
    }
    // found may come back smaller than count; only families whose name can be read are added.
    Gdiplus::InstalledFontCollection installed;
    const INT count = installed.GetFamilyCount();
    if (count > 0) {
        std::vector<Gdiplus::FontFamily> families(static_cast<std::size_t>(count));
        INT found = 0;
        if (installed.GetFamilies(count, families.data(), &found) == Gdiplus::Ok) {
            for (INT i = 0; i < found; ++i) {
                WCHAR name[LF_FACESIZE] = {};
                if (families[i].GetFamilyName(name) == Gdiplus::Ok && name[0]) faces.emplace_back(name);
            }
        }
    }
    return faces;
}

// Example: "X" at 14 pixels, bold, with no "X" installed: every fallback face is tried bold, then
// every one regular, and the first that loads is cached under the key of "X".
Gdiplus::Font* fontFor(const std::wstring& face, int pixels, int style) {
    auto& cache = fonts();
    const FontKey key{face, pixels, style};
    if (auto found = cache.find(key); found != cache.end()) return found->second.get();

    std::unique_ptr<Gdiplus::Font> font = tryFont(face, pixels, style);
    if (!font) {
        const std::vector<std::wstring> faces = fallbackFaces();
        // A face that lacks the asked style is still better than none.
        for (int s : {style, static_cast<int>(Gdiplus::FontStyleRegular)}) {
            for (const std::wstring& f : faces) {
                if ((font = tryFont(f, pixels, s))) break;
            }
            if (font) break;
        }
    }
    Gdiplus::Font* result = font.get();
    // The cache takes ownership; result stays valid until the cache is cleared.
    cache.emplace(key, std::move(font));  // a null entry too: no second search
    return result;
}

// Any value outside the enum's range, such as 7, becomes the system default instead of an invalid
// hint.
Gdiplus::TextRenderingHint hintFrom(int value) {
    if (value < Gdiplus::TextRenderingHintSystemDefault || value > Gdiplus::TextRenderingHintClearTypeGridFit)
        return Gdiplus::TextRenderingHintSystemDefault;
    return static_cast<Gdiplus::TextRenderingHint>(value);
}

Gdiplus::Color colourFrom(std::uint32_t colorref, std::int32_t alpha) {
    return Gdiplus::Color(argbFromColorref(colorref, alpha));
}

// Relies on the placement enums' order: Left/Top 0 is Near, Centre/Middle 1 is Center,
// Right/Bottom 2 is Far.
void configure(Gdiplus::StringFormat& sf, const TextFormat& format) {
    auto align = [](int v) {
        return v == 0 ? Gdiplus::StringAlignmentNear : v == 1 ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentFar;
    };
    sf.SetAlignment(align(static_cast<int>(format.placement.horizontal)));
    sf.SetLineAlignment(align(static_cast<int>(format.placement.vertical)));
    // Without this flag GDI+ wraps at the rectangle's width.
    if (!format.wrap) sf.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
}

void drawString(Gdiplus::Graphics& g, const std::wstring& text, const TextStyle& style, const Gdiplus::RectF& rect,
                const TextFormat& format, const Gdiplus::Brush& brush) {
    Gdiplus::StringFormat sf;
    configure(sf, format);
    // The length is passed explicitly, so embedded nulls do not cut the text.
    g.DrawString(text.c_str(), static_cast<INT>(text.size()), style.font(), rect, &sf, &brush);
}

// Glow (when the style has one) and text, rendered into a transparent
// premultiplied bitmap of the layout's size.
std::unique_ptr<Gdiplus::Bitmap> renderTextLayer(const std::wstring& text, const TextStyle& style, int width,
                                                 int height, const TextFormat& format) {
    // When either bitmap cannot be made, null is returned and the caller draws nothing.
    auto layer = newSurfaceBitmap(width, height);
    if (!layer) return nullptr;
    const Gdiplus::RectF rect(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
    if (style.glow()) {
        auto halo = newSurfaceBitmap(width, height);
        if (!halo) return nullptr;
        {
            // Scoped so this Graphics is gone before the halo's pixels are read back.
            Gdiplus::Graphics hg(halo.get());
            hg.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            drawString(hg, text, style, rect, format, style.glowBrush());
        }
        // Our own resampling: GDI+ under Wine ignores the bicubic modes.
        copyImageToBitmap(blurByScaling(imageFromBitmap(*halo), style.blurFactor()), *layer);
    }
    Gdiplus::Graphics g(layer.get());
    g.SetTextRenderingHint(style.textHint());
    drawString(g, text, style, rect, format, style.textBrush());
    return layer;
}

}  // namespace

// Two passes: the first asks for the UTF-16 length, the second fills a string of that length.
// Empty input, a length the int parameter cannot hold, or a failed conversion all give an empty
// string, which drawText and prepare treat as nothing to draw.
std::wstring wideFromCp936(std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int n = MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// After a fallback this names the face that was loaded, not the requested one.
std::wstring TextStyle::familyName() const {
    if (!font_) return {};
    Gdiplus::FontFamily family;
    WCHAR name[LF_FACESIZE] = {};
    if (font_->GetFamily(&family) != Gdiplus::Ok || family.GetFamilyName(name) != Gdiplus::Ok) return {};
    return name;
}

// A glow style takes its hint from textHintOverGlow, any other style from the effect value itself;
// both pass through hintFrom's range check.
Gdiplus::TextRenderingHint TextStyle::textHint() const {
    return hintFrom(glow() ? value_.textHintOverGlow() : value_.effect);
}

// Normalising before building the key makes requests that differ only in out-of-range values share
// one style: sizes 0 and -3 both become 12, alpha 255 becomes 254.
const TextStyle& textStyleFor(const FontValue& requested, std::uint32_t textColour) {
    FontValue v = requested;
    if (v.face.empty()) v.face = kDefaultFace;
    if (v.size < 1) v.size = 12;
    v.alpha = std::clamp(v.alpha, 0, 254);
    v.style &= kAllStyleBits;
    v.effectAlpha = std::clamp(v.effectAlpha, 0, 255);

    const StyleKey key{v.face, v.size, v.style, v.alpha, v.effect, v.effectParameter, v.effectColour, v.effectAlpha,
                       textColour};
    auto& cache = styles();
    if (auto found = cache.find(key); found != cache.end()) return *found->second;

    std::unique_ptr<TextStyle> style(new TextStyle());
    style->value_ = v;
    style->colour_ = textColour;
    // May be null when no face loads at all; drawing then does nothing.
    style->font_ = fontFor(wideFromCp936(v.face), v.size, v.style);
    style->textBrush_ = std::make_unique<Gdiplus::SolidBrush>(colourFrom(textColour, v.alpha));
    style->glowBrush_ = std::make_unique<Gdiplus::SolidBrush>(colourFrom(v.effectColour, v.effectAlpha));
    style->serial_ = nextSerial++;
    // emplace hands back the node just inserted; the style lives there from now on.
    return *cache.emplace(key, std::move(style)).first->second;
}

void releaseAllTextStyles() {
    styles().clear();
    fonts().clear();
}

void drawText(Gdiplus::Graphics& g, std::string_view text, const TextStyle& style, PixelRect layout,
              const TextFormat& format) {
    const std::wstring wide = wideFromCp936(text);
    if (wide.empty() || layout.empty() || !style.font()) return;
    if (style.glow()) {
        if (auto layer = renderTextLayer(wide, style, layout.width, layout.height, format))
            drawUnscaled(g, *layer, {0, 0, layout.width, layout.height}, layout.x, layout.y);
        return;
    }
    // Restores the caller's rendering hint once this text is drawn.
    GraphicsStateScope keep(g);
    g.SetTextRenderingHint(style.textHint());
    const Gdiplus::RectF rect(static_cast<Gdiplus::REAL>(layout.x), static_cast<Gdiplus::REAL>(layout.y),
                              static_cast<Gdiplus::REAL>(layout.width), static_cast<Gdiplus::REAL>(layout.height));
    drawString(g, wide, style, rect, format, style.textBrush());
}

void PreparedText::prepare(std::string_view text, const TextStyle& style, int width, int height,
                           const TextFormat& format) {
    // The style is compared by serial, so a different style made at a freed style's address still
    // counts as a change.
    if (prepared_ && text_ == text && styleSerial_ == style.serial() && width_ == width && height_ == height &&
        format_ == format)
        return;
    text_.assign(text);
    styleSerial_ = style.serial();
    width_ = width;
    height_ = height;
    format_ = format;
    // Set even when rendering below fails, so the same arguments do not make it try again.
    prepared_ = true;
    layer_.reset();
    const std::wstring wide = wideFromCp936(text);
    // With no text, a zero or negative size or no font, layer_ stays null and draw() does nothing.
    if (!wide.empty() && width >= 1 && height >= 1 && style.font())
        layer_ = renderTextLayer(wide, style, width, height, format);
}

void PreparedText::draw(Gdiplus::Graphics& g, int x, int y, int alpha) const {
    if (layer_) drawUnscaled(g, *layer_, {0, 0, width_, height_}, x, y, alpha);
}

// Clearing prepared_ makes the next prepare() render whatever it is given.
void PreparedText::reset() {
    prepared_ = false;
    layer_.reset();
    text_.clear();
}

}  // namespace kit
