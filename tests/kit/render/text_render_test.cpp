// Text styles from font values, plain and glowing text, prepared captions.
// Needs CJK faces: under Wine the project's prefix maps 宋体 and 微软雅黑.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/kit/render/drawing.h"
#include "platform/kit/render/text_render.h"
#include "tests/kit/render/render_test_support.h"

namespace kit {
namespace {

// The face names and captions are code page 936 bytes, passed to the style and drawing calls as
// narrow text.
constexpr char kSong[] = "\xCB\xCE\xCC\xE5";                       // 宋体
constexpr char kYaHei[] = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";      // 微软雅黑
constexpr char kCaption[] = "\xB6\xC1\xC5\xE4\xD6\xC3\xCF\xEE";    // 读配置项
constexpr char kWide[] = "\xCE\xC4";                                // 文
constexpr std::uint32_t kBlack = 0x00000000;
// A COLORREF keeps red in its lowest byte, so 0x0080E000 holds red 0x00, green 0xE0 and blue 0x80.
constexpr std::uint32_t kGreen = 0x0080E000;  // red 0, green 224, blue 128

// Alpha and the effect colour keep FontValue's defaults; only the face, the size and an
// anti-aliased effect with a zero parameter are set.
FontValue plain(const std::string& face, int size = 12) {
    FontValue f;
    f.face = face;
    f.size = size;
    f.effect = 4;  // anti-aliased
    f.effectParameter = 0;
    return f;
}

// Equal arguments give equal font values, and so the same cached style from textStyleFor.
FontValue glowing(std::uint32_t glowColour, int glowAlpha) {
    FontValue f;
    f.face = kSong;
    f.size = 12;
    f.effect = kGlowEffect;
    f.effectParameter = 0x00030004;  // blur factor 4, text hint 3
    f.effectColour = glowColour;
    f.effectAlpha = glowAlpha;
    return f;
}

// Undoes premultiplication with rounding: alpha 128 and a stored channel of 64 give (64 * 255 +
// 64) / 128 = 128. A fully transparent pixel gives 0, and the result is capped at 255.
std::uint32_t straight(std::uint32_t p, int c) {  // c: 0 blue, 1 green, 2 red
    const std::uint32_t a = pixelAlpha(p);
    return a ? std::min<std::uint32_t>(255, (((p >> (8 * c)) & 0xFF) * 255 + a / 2) / a) : 0;
}
// Ink of black text: at least half opaque, dark in colour.
bool dark(std::uint32_t p) { return pixelAlpha(p) >= 128 && straight(p, 0) < 80 && straight(p, 1) < 80 && straight(p, 2) < 80; }

// maxX starts at -1, so a box that no pixel reached reports empty; the minimums start at INT_MAX
// so the first hit sets them.
struct Box {
    int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};
// Bounds every pixel whose alpha reaches minAlpha, 100 by default, so faint anti-aliased edges do
// not widen the box.
Box inkBox(const PremultipliedImage& px, int minAlpha = 100) {
    Box b;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (pixelAlpha(px.at(x, y)) >= static_cast<std::uint32_t>(minAlpha)) {
                b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
            }
    return b;
}

// Each call draws onto its own new surface, so any pixel that is not 0 afterwards was put there by
// this drawText.
PremultipliedImage drawn(const char* text, const TextStyle& style, int w, int h, PixelRect layout,
                         TextFormat format = {}) {
    test::Surface surface(w, h);
    drawText(*surface.graphics, text, style, layout, format);
    return surface.pixels();
}

TEST(TextStyles, CjkFacesResolveAndDrawInsideTheRect) {
    std::wstring families[2];
    int i = 0;
    for (const char* face : {kSong, kYaHei}) {
        // textStyleFor hands back a reference to a style it keeps, one per font value and colour.
        const TextStyle& style = textStyleFor(plain(face), kBlack);
        ASSERT_NE(style.font(), nullptr) << face;
        families[i++] = style.familyName();
        // The caption inside a button's insets: the area at 5, 5 of 94 by 16.
        const PremultipliedImage px = drawn(kCaption, style, 104, 26, {5, 5, 94, 16});
        int inside = 0;
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 104; ++x) {
                // For the rect {5, 5, 94, 16}, 5 + 94 = 99 and 5 + 16 = 21 are the first column
                // and row outside it.
                const bool inRect = x >= 5 && x < 99 && y >= 5 && y < 21;
                if (inRect && dark(px.at(x, y))) ++inside;
                if (!inRect) {
                    // Outside the rect not even a faint edge may show: the pixel must stay exactly
                    // 0, so the text is clipped to the rect.
                    ASSERT_EQ(px.at(x, y), 0u) << "ink outside the rect at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(inside, 30) << "face " << i << " drew no text: is a CJK font installed and mapped?";
    }
    EXPECT_FALSE(families[0].empty());
    // 宋体 is a face of its own, not the fallback.
    EXPECT_NE(families[0], families[1]);
}

TEST(TextStyles, FaceTheSystemLacksFallsBackAndStillDraws) {
    // The family that kYaHei resolves to is the one every face below must fall back to.
    const std::wstring fallback = textStyleFor(plain(kYaHei), kBlack).familyName();
    ASSERT_FALSE(fallback.empty());
    // "Modern" is no TrueType face on Windows and stays unmapped under Wine.
    for (const char* face : {"Modern", "QvNoSuchFaceAnywhere", ""}) {
        const TextStyle& style = textStyleFor(plain(face, 14), kBlack);
        ASSERT_NE(style.font(), nullptr) << face;
        EXPECT_EQ(style.familyName(), fallback) << face;
        const PremultipliedImage px = drawn(kCaption, style, 120, 30, {0, 0, 120, 30});
        EXPECT_GT(std::count_if(px.pixels.begin(), px.pixels.end(), dark), 30) << face;
    }
}

TEST(TextStyles, MadeOnceWithSanitizedValuesAndSharedFonts) {
    const TextStyle& a = textStyleFor(glowing(0x00FFFFFF, 235), kBlack);
    // Equal font values and colour return the very same object, compared by address.
    EXPECT_EQ(&textStyleFor(glowing(0x00FFFFFF, 235), kBlack), &a);
    const TextStyle& green = textStyleFor(glowing(0x00FFFFFF, 235), kGreen);
    EXPECT_NE(&green, &a);
    // A different colour makes a new style that shares the font object but gets its own serial.
    EXPECT_EQ(green.font(), a.font());
    EXPECT_NE(green.serial(), a.serial());

    Gdiplus::Color c;
    green.textBrush().GetColor(&c);
    // The ARGB value is alpha 0xFE = 254, then red 0x00, green 0xE0 and blue 0x80: kGreen's bytes
    // in the opposite order.
    EXPECT_EQ(c.GetValue(), 0xFE00E080u);  // COLORREF turned to ARGB, the font's alpha 254
    a.glowBrush().GetColor(&c);
    // The glow brush takes the white effectColour with effectAlpha 235 = 0xEB as its alpha.
    EXPECT_EQ(c.GetValue(), 0xEBFFFFFFu);
    EXPECT_TRUE(a.glow());
    EXPECT_EQ(a.blurFactor(), 4);
    // The high word 3 of effectParameter is taken as the GDI+ hint of value 3, AntiAliasGridFit,
    // while the low word 4 becomes the blur factor.
    EXPECT_EQ(a.textHint(), Gdiplus::TextRenderingHintAntiAliasGridFit);

    // Sizes 0 and -3 fall back to 12 and 14 stays; alpha is held to 0 through 254, so 300 becomes
    // 254 and -1 becomes 0. Without a glow, effects 1 and 4 become the GDI+ hints of those values,
    // while 9 and -2 give SystemDefault.
    struct Case {
        int size, alpha, effect;
        int expectedSize, expectedAlpha;
        Gdiplus::TextRenderingHint hint;
    } cases[] = {
        {0, 300, 4, 12, 254, Gdiplus::TextRenderingHintAntiAlias},
        {-3, -1, 1, 12, 0, Gdiplus::TextRenderingHintSingleBitPerPixelGridFit},
        {14, 254, 9, 14, 254, Gdiplus::TextRenderingHintSystemDefault},
        {14, 100, -2, 14, 100, Gdiplus::TextRenderingHintSystemDefault},
    };
    for (const Case& k : cases) {
        FontValue f = plain(kYaHei, k.size);
        f.alpha = k.alpha;
        f.effect = k.effect;
        const TextStyle& s = textStyleFor(f, kBlack);
        EXPECT_EQ(s.value().size, k.expectedSize) << k.size;
        EXPECT_EQ(s.value().alpha, k.expectedAlpha) << k.alpha;
        EXPECT_EQ(s.textHint(), k.hint) << k.effect;
        EXPECT_FALSE(s.glow());
        ASSERT_NE(s.font(), nullptr);
        EXPECT_EQ(s.font()->GetSize(), static_cast<Gdiplus::REAL>(k.expectedSize));
        // Sizes are in pixels, so size 14 makes a 14-pixel font.
        EXPECT_EQ(s.font()->GetUnit(), Gdiplus::UnitPixel);
    }
}

TEST(TextDrawing, LabelTextIsGreenNotBlue) {
    const TextStyle& style = textStyleFor(plain("Modern", 14), kGreen);
    const PremultipliedImage px = drawn(kCaption, style, 248, 32, {0, 0, 248, 32});
    // The most opaque pixel is chosen because at high alpha the un-premultiplied channels lose the
    // least to rounding.
    const auto solid = std::max_element(px.pixels.begin(), px.pixels.end(),
                                        [](auto l, auto r) { return pixelAlpha(l) < pixelAlpha(r); });
    ASSERT_GT(pixelAlpha(*solid), 200u);
    EXPECT_LE(pixelAlpha(*solid), 254u);  // the font's alpha
    // Un-premultiplied, the channels must match kGreen within 3, which a swap of red and blue
    // would fail.
    EXPECT_NEAR(static_cast<int>(straight(*solid, 2)), 0, 3);
    EXPECT_NEAR(static_cast<int>(straight(*solid, 1)), 224, 3);
    EXPECT_NEAR(static_cast<int>(straight(*solid, 0)), 128, 3);
}

TEST(TextDrawing, AlignmentPlacesTheText) {
    const TextStyle& style = textStyleFor(plain(kYaHei, 14), kBlack);
    // 42 lies outside the even codes 0 to 8; whatever placement it maps to, the ink must sit where
    // that placement says.
    for (int alignment : {0, 2, 4, 6, 8, 42}) {
        TextFormat format;
        format.placement = textPlacementForAlignment(alignment);
        const Box b = inkBox(drawn(kWide, style, 200, 60, {0, 0, 200, 60}, format));
        ASSERT_FALSE(b.empty()) << alignment;
        // The middle of the ink box; in the 200 by 60 rect, centred text sits near x 100 and y 30.
        const int cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
        switch (format.placement.horizontal) {
            case HorizontalPlacement::Left: EXPECT_LT(b.minX, 20) << alignment; break;
            case HorizontalPlacement::Centre: EXPECT_NEAR(cx, 100, 8) << alignment; break;
            case HorizontalPlacement::Right: EXPECT_GT(b.maxX, 180) << alignment; break;
        }
        switch (format.placement.vertical) {
            case VerticalPlacement::Top: EXPECT_LT(b.minY, 15) << alignment; break;
            case VerticalPlacement::Middle: EXPECT_NEAR(cy, 30, 6) << alignment; break;
            case VerticalPlacement::Bottom: EXPECT_GT(b.maxY, 45) << alignment; break;
        }
    }
}

TEST(TextDrawing, LongCaptionWrapsUnlessOneLine) {
    const TextStyle& style = textStyleFor(plain(kSong), kBlack);
    const std::string caption = std::string(kCaption) + kCaption + kCaption;  // wider than 94 pixels
    TextFormat wrap, oneLine;
    // TextFormat wraps by default; only oneLine turns wrapping off.
    oneLine.wrap = false;
    const Box wrapped = inkBox(drawn(caption.c_str(), style, 94, 60, {0, 0, 94, 60}, wrap));
    const Box single = inkBox(drawn(caption.c_str(), style, 94, 60, {0, 0, 94, 60}, oneLine));
    ASSERT_FALSE(wrapped.empty());
    ASSERT_FALSE(single.empty());
    // Wrapped ink spans more than 20 rows, so a second line was drawn; a single line stays within
    // 15 rows at size 12.
    EXPECT_GT(wrapped.maxY - wrapped.minY, 20);
    EXPECT_LE(single.maxY - single.minY, 15);
}

TEST(TextDrawing, EmptyTextOrRectDrawsNothing) {
    const TextStyle& style = textStyleFor(glowing(0x00FFFFFF, 235), kBlack);
    // Empty text, a zero width and a negative height each leave every pixel 0, even with the glow
    // style.
    for (const auto& [text, rect] : {std::pair{"", PixelRect{0, 0, 50, 20}}, {kCaption, PixelRect{0, 0, 0, 20}},
                                     {kCaption, PixelRect{0, 0, 50, -1}}}) {
        const PremultipliedImage px = drawn(text, style, 50, 20, rect);
        for (std::uint32_t p : px.pixels) ASSERT_EQ(p, 0u);
    }
}

TEST(Glow, HaloAroundTheCaptionIsLightTranslucentAndRepeatable) {
    struct Case {
        const char* name;
        std::uint32_t glowColour;
        int glowAlpha;
        bool lightHalo;
    } cases[] = {{"button: white halo 235", 0x00FFFFFF, 235, true}, {"title: black halo 111", 0x00000000, 111, false}};
    // Where the text alone puts any ink: the same face and hint, no glow.
    FontValue textOnly = glowing(0, 0);
    // Effect 3 draws plain text with hint 3, the same hint the glow's parameter gives, so the
    // reference marks just where this face's text alone inks.
    textOnly.effect = 3;
    const PremultipliedImage text = drawn(kCaption, textStyleFor(textOnly, kBlack), 104, 26, {5, 5, 94, 16});
    for (const Case& c : cases) {
        const TextStyle& style = textStyleFor(glowing(c.glowColour, c.glowAlpha), kBlack);
        const PremultipliedImage px = drawn(kCaption, style, 104, 26, {5, 5, 94, 16});
        int darkCount = 0, halo = 0;
        for (std::size_t i = 0; i < px.pixels.size(); ++i) {
            const std::uint32_t p = px.pixels[i];
            if (dark(p)) ++darkCount;
            // Pixels that the plain text touches are skipped, and so are empty ones, which leaves
            // only glow.
            if (pixelAlpha(text.pixels[i]) != 0 || pixelAlpha(p) == 0) continue;
            // Beside the text only the blurred glow shows: partly transparent,
            // never above the glow's alpha, in the glow's colour.
            EXPECT_LE(pixelAlpha(p), static_cast<std::uint32_t>(c.glowAlpha)) << c.name << " at " << i;
            // Once premultiplication is undone, a white halo must be light in red and green, and a
            // black one dark in red.
            if (c.lightHalo ? straight(p, 2) > 200 && straight(p, 1) > 200 : straight(p, 2) < 60) ++halo;
        }
        EXPECT_GT(darkCount, 20) << c.name;
        EXPECT_GT(halo, 20) << c.name;
        // Our own resampling: the same pixels every time.
        EXPECT_EQ(drawn(kCaption, style, 104, 26, {5, 5, 94, 16}).pixels, px.pixels) << c.name;
    }
}

TEST(PreparedTextTest, DrawsWhatDrawTextDrawsAndRendersOnlyOnChange) {
    const TextStyle& style = textStyleFor(glowing(0x00FFFFFF, 235), kBlack);
    const PremultipliedImage direct = drawn(kCaption, style, 104, 26, {5, 5, 94, 16});

    PreparedText prepared;
    // The layer is sized to 94 by 16 alone; draw at 5, 5 must then match drawText into {5, 5, 94,
    // 16} pixel for pixel.
    prepared.prepare(kCaption, style, 94, 16, {});
    Gdiplus::Bitmap* layer = prepared.layer();
    ASSERT_NE(layer, nullptr);
    test::Surface surface(104, 26);
    prepared.draw(*surface.graphics, 5, 5);
    EXPECT_EQ(surface.pixels().pixels, direct.pixels);

    prepared.prepare(kCaption, style, 94, 16, {});
    // Equal text, style, size and format keep the same layer object, which shows in its unchanged
    // address.
    EXPECT_EQ(prepared.layer(), layer) << "nothing changed: no new rendering";

    struct Change {
        const char* name;
        std::string text;
        const TextStyle* style;
        int width;
        TextFormat format;
    };
    TextFormat topLeft;
    topLeft.placement = textPlacementForAlignment(0);
    const Change changes[] = {
        {"text", kWide, &style, 94, {}},
        {"style", kCaption, &textStyleFor(glowing(0x00FFFFFF, 235), kGreen), 94, {}},
        {"size", kCaption, &style, 90, {}},
        {"format", kCaption, &style, 94, topLeft},
    };
    for (const Change& c : changes) {
        // Each change starts from the same baseline, so before always holds the baseline's
        // rendering.
        prepared.prepare(kCaption, style, 94, 16, {});
        const PremultipliedImage before = imageFromBitmap(*prepared.layer());
        prepared.prepare(c.text, *c.style, c.width, 16, c.format);
        ASSERT_NE(prepared.layer(), nullptr) << c.name;
        const PremultipliedImage after = imageFromBitmap(*prepared.layer());
        // A changed width shows in the layer's width, and every other change must show in its
        // pixels.
        EXPECT_TRUE(after.width != before.width || after.pixels != before.pixels) << c.name;
    }

    // Empty text drops the layer, and draw then paints nothing.
    prepared.prepare("", style, 94, 16, {});
    EXPECT_EQ(prepared.layer(), nullptr);
    test::Surface empty(104, 26);
    prepared.draw(*empty.graphics, 5, 5);
    for (std::uint32_t p : empty.pixels().pixels) ASSERT_EQ(p, 0u);
}

TEST(TextConversion, Cp936ToUtf16) {
    EXPECT_EQ(wideFromCp936("\xB0\xB4\xC5\xA5"), L"\u6309\u94AE");  // 按钮
    // Plain ASCII passes through unchanged, and empty input gives an empty string.
    EXPECT_EQ(wideFromCp936("Modern"), L"Modern");
    EXPECT_EQ(wideFromCp936(""), L"");
}

}  // namespace
}  // namespace kit
