// The renderer's own pixel work: bicubic resampling, the glow blur, the
// average colour and the frame's blended background.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "platform/kit/render/premultiplied_image.h"

namespace kit {
namespace {

bool validPremultiplied(const PremultipliedImage& image) {
    for (std::uint32_t p : image.pixels)
        if (pixelRed(p) > pixelAlpha(p) || pixelGreen(p) > pixelAlpha(p) || pixelBlue(p) > pixelAlpha(p)) return false;
    return true;
}

// Deterministic noise of valid premultiplied pixels, with hard edges between
// opaque and transparent ones so that the kernel's negative lobes overshoot.
PremultipliedImage noise(int w, int h, unsigned seed) {
    PremultipliedImage image(w, h);
    for (auto& p : image.pixels) {
        seed = seed * 1103515245u + 12345u;
        const std::uint32_t kind = (seed >> 8) % 3;
        const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : (seed >> 12) & 0xFF;
        auto c = [&](int shift) { return a ? ((seed >> shift) & 0xFF) % (a + 1) : 0; };
        p = a << 24 | c(3) << 16 | c(11) << 8 | c(19);
    }
    return image;
}

TEST(Resample, ConstantImageStaysConstantAtEverySize) {
    const std::uint32_t colours[] = {0xFF3A7BC0, 0x80402010, 0x00000000, 0xFFFFFFFF};
    const int sizes[][4] = {{16, 16, 4, 4}, {94, 16, 24, 4}, {7, 3, 1, 1}, {1, 1, 13, 5}, {5, 9, 17, 2}};
    for (std::uint32_t colour : colours) {
        for (const auto& s : sizes) {
            const PremultipliedImage source(s[0], s[1], colour);
            const PremultipliedImage result = resampleBicubic(source, s[2], s[3]);
            ASSERT_EQ(result.width, s[2]);
            ASSERT_EQ(result.height, s[3]);
            for (std::uint32_t p : result.pixels) ASSERT_EQ(p, colour) << std::hex << colour << " " << s[0] << "x" << s[1];
            const PremultipliedImage blurred = blurByScaling(source, 4);
            for (std::uint32_t p : blurred.pixels) ASSERT_EQ(p, colour);
        }
    }
}

TEST(Resample, SameSizeIsTheIdentity) {
    // At whole-pixel positions the kernel is 1 at the centre and 0 at every
    // other tap: any shift in the sampling grid shows here.
    const PremultipliedImage source = noise(23, 11, 7);
    EXPECT_EQ(resampleBicubic(source, 23, 11).pixels, source.pixels);
    EXPECT_EQ(blurByScaling(source, 1).pixels, source.pixels);
    EXPECT_EQ(blurByScaling(source, 0).pixels, source.pixels);
}

TEST(Resample, EmptyInputOrTargetGivesEmptyImage) {
    EXPECT_TRUE(resampleBicubic({}, 4, 4).empty());
    EXPECT_TRUE(resampleBicubic(PremultipliedImage(4, 4, 0xFFFFFFFF), 0, 4).empty());
    EXPECT_TRUE(resampleBicubic(PremultipliedImage(4, 4, 0xFFFFFFFF), 4, -2).empty());
    EXPECT_TRUE(blurByScaling({}, 4).empty());
    EXPECT_TRUE(PremultipliedImage(-3, 5).empty());
}

TEST(Resample, ResultsStayValidPremultipliedAtAnyScale) {
    const PremultipliedImage source = noise(37, 19, 12345);
    const int targets[][2] = {{9, 5}, {1, 1}, {80, 40}, {37, 3}, {200, 1}};
    for (const auto& t : targets) {
        const PremultipliedImage r = resampleBicubic(source, t[0], t[1]);
        EXPECT_TRUE(validPremultiplied(r)) << t[0] << "x" << t[1];
    }
    for (int factor : {2, 3, 4, 7, 40, 65535}) {
        const PremultipliedImage b = blurByScaling(source, factor);
        EXPECT_EQ(b.width, source.width);
        EXPECT_EQ(b.height, source.height);
        EXPECT_TRUE(validPremultiplied(b)) << factor;
    }
}

TEST(Blur, SingleBrightPixelSpreadsAndFadesWithDistance) {
    PremultipliedImage image(32, 32);
    image.at(16, 16) = 0xFFFFFFFF;
    const PremultipliedImage blurred = blurByScaling(image, 4);
    ASSERT_TRUE(validPremultiplied(blurred));
    EXPECT_LT(pixelAlpha(blurred.at(16, 16)), 255u);  // the peak is spread out
    EXPECT_GT(pixelAlpha(blurred.at(16, 16)), 0u);
    for (auto [dx, dy] : {std::pair{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {2, 2}})
        EXPECT_GT(pixelAlpha(blurred.at(16 + dx, 16 + dy)), 0u) << dx << "," << dy;
    EXPECT_GE(pixelAlpha(blurred.at(16, 16)), pixelAlpha(blurred.at(19, 16)));
    for (int x : {0, 31})
        for (int y : {0, 31}) EXPECT_EQ(blurred.at(x, y), 0u) << x << "," << y;
    // White stays white: every channel equals the alpha.
    for (std::uint32_t p : blurred.pixels) EXPECT_EQ(pixelRed(p), pixelAlpha(p));
}

TEST(Blur, CaptionSizedHaloIsIdenticalOnEveryRun) {
    PremultipliedImage caption(94, 16);
    for (int x = 20; x < 70; x += 3)
        for (int y = 4; y < 12; ++y) caption.at(x, y) = 0xEBEBEBEB;
    const PremultipliedImage a = blurByScaling(caption, 4);
    const PremultipliedImage b = blurByScaling(caption, 4);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_TRUE(validPremultiplied(a));
    EXPECT_GT(pixelAlpha(a.at(45, 2)), 0u);   // above the strokes
    EXPECT_LT(pixelAlpha(a.at(45, 8)), 235u);  // the strokes themselves fade
}

TEST(AverageColour, MeanOfPremultipliedChannels) {
    PremultipliedImage image(2, 2);
    image.pixels = {0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0x00000000};
    EXPECT_EQ(averageColour(image), 0xBF404040u);  // (255*3/4 = 191.25, 255/4 = 63.75)
    EXPECT_EQ(averageColour(PremultipliedImage(5, 3, 0x80402010)), 0x80402010u);
    EXPECT_EQ(averageColour({}), 0u);
}

// A 200 by 120 picture, red on the left half and blue on the right.
PremultipliedImage twoHalves() {
    PremultipliedImage picture(200, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) picture.at(x, y) = x < 100 ? 0xFFFF0000 : 0xFF0000FF;
    return picture;
}

TEST(BlendedBackground, FillPictureAndFadingBands) {
    const PremultipliedImage picture = twoHalves();
    const std::uint32_t average = averageColour(picture);
    ASSERT_EQ(average, 0xFF800080u);
    const PremultipliedImage bg = blendedBackground(picture, 380, 700);
    ASSERT_EQ(bg.width, 380);
    ASSERT_EQ(bg.height, 700);
    EXPECT_TRUE(validPremultiplied(bg));
    // Outside the picture: the average colour.
    EXPECT_EQ(bg.at(379, 699), average);
    EXPECT_EQ(bg.at(250, 10), average);
    EXPECT_EQ(bg.at(10, 300), average);
    // Inside, away from the bands (band = max(50, 200 / 5) = 50): the picture.
    EXPECT_EQ(bg.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bg.at(149, 69), 0xFF0000FFu);
    // Across the right band the blue turns into the average: red rises.
    int lastRed = -1;
    for (int x = 150; x < 200; ++x) {
        const int red = static_cast<int>(pixelRed(bg.at(x, 10)));
        EXPECT_GT(red, lastRed) << x;
        lastRed = red;
    }
    // First column alpha 22 (128 * 22 / 255 = 11), last 248 (124 + blue's rest).
    EXPECT_EQ(pixelRed(bg.at(150, 10)), 11u);
    EXPECT_EQ(pixelRed(bg.at(199, 10)), 124u);
    EXPECT_EQ(pixelBlue(bg.at(199, 10)), 131u);
    // The bottom band fades the red half the same way, downwards.
    EXPECT_GT(pixelRed(bg.at(10, 70)), 240u);
    EXPECT_EQ(pixelRed(bg.at(10, 119)), 131u);
    EXPECT_EQ(pixelBlue(bg.at(10, 119)), 124u);
}

TEST(BlendedBackground, PictureLargerThanTargetOrEmpty) {
    const PremultipliedImage bg = blendedBackground(twoHalves(), 60, 40);
    ASSERT_EQ(bg.pixels.size(), 60u * 40u);
    EXPECT_EQ(bg.at(59, 39), 0xFFFF0000u);  // the bands lie beyond the target
    const PremultipliedImage none = blendedBackground({}, 10, 10);
    for (std::uint32_t p : none.pixels) EXPECT_EQ(p, 0u);
    EXPECT_TRUE(blendedBackground(twoHalves(), 0, 10).empty());
    // A narrow picture: the band is wider than the picture and starts before it.
    const PremultipliedImage narrow = blendedBackground(PremultipliedImage(20, 20, 0xFF00FF00), 30, 30);
    EXPECT_TRUE(validPremultiplied(narrow));
    EXPECT_EQ(narrow.at(25, 25), 0xFF00FF00u);
}

TEST(BlendedBackground, TranslucentPictureStaysValid) {
    const PremultipliedImage bg = blendedBackground(noise(120, 90, 99), 200, 150);
    EXPECT_TRUE(validPremultiplied(bg));
}

// Images copied onto the window's surface: the 2x2 image below is opaque red,
// transparent, half-covering and a transparent pixel with stray colour bits,
// over an opaque blue surface of 4x3.
TEST(BlendOver, CopiesBlendsAndSkipsWithinClipAndSurface) {
    constexpr std::uint32_t kBlue = 0xFF0000FF, kRed = 0xFFFF0000;
    // 0x80402010 over blue: a 0x80 + 255*127/255, b 0x10 + 255*127/255, rounded.
    constexpr std::uint32_t kHalfOverBlue = 0xFF40208F;
    PremultipliedImage image(2, 2);
    image.pixels = {kRed, 0x00000000, 0x80402010, 0x00FFFFFF};
    struct Changed { int x, y; std::uint32_t pixel; };
    struct Case { const char* what; int x, y; PixelRect clip; std::vector<Changed> changed; };
    const PixelRect all{0, 0, 4, 3};
    const Case cases[] = {
        {"inside", 1, 1, all, {{1, 1, kRed}, {1, 2, kHalfOverBlue}}},
        {"clipped to the lower row", 1, 1, {0, 2, 4, 1}, {{1, 2, kHalfOverBlue}}},
        {"clip beyond the surface", 1, 1, {-5, -5, 50, 50}, {{1, 1, kRed}, {1, 2, kHalfOverBlue}}},
        {"overhanging the bottom right", 3, 2, all, {{3, 2, kRed}}},
        {"overhanging the top left", -1, -1, all, {}},
        {"empty clip", 1, 1, {1, 1, 0, 2}, {}},
        {"far away", INT_MAX, INT_MAX, {0, 0, INT_MAX, INT_MAX}, {}},
        {"far before", INT_MIN, INT_MIN, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> surface(4 * 3, kBlue);
        blendOver(image, c.x, c.y, surface.data(), 4, 3, c.clip);
        std::vector<std::uint32_t> expected(4 * 3, kBlue);
        for (const Changed& p : c.changed) expected[p.y * 4 + p.x] = p.pixel;
        EXPECT_EQ(surface, expected) << c.what;
    }
}

}  // namespace
}  // namespace kit
