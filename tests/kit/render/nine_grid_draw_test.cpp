// State images drawn through the nine-grid with GDI+.
#include <gtest/gtest.h>

#include "platform/kit/format/skin.h"
#include "platform/kit/render/drawing.h"
#include "platform/kit/render/pictures.h"
#include "tests/kit/render/render_test_support.h"

namespace kit {
namespace {

using C = test::ButtonImageColours;

MaterialInfo margins(int m) {
    MaterialInfo info;
    info.marginLeft = info.marginTop = info.marginRight = info.marginBottom = m;
    info.insetLeft = info.insetTop = info.insetRight = info.insetBottom = m;
    return info;
}

class NineGridDraw : public ::testing::Test {
protected:
    void SetUp() override {
        picture = pictureFromBytes(test::encodeImage(test::buttonImage(), L"image/png"));
        ASSERT_NE(picture, nullptr);
    }
    const Picture* picture = nullptr;
};

TEST_F(NineGridDraw, ButtonKeepsSharpCornersAndEdgeColours) {
    // The button at (3, 2) of a larger surface: nothing may land outside it.
    test::Surface surface(110, 30);
    drawNineGrid(*surface.graphics, picture, margins(5), {3, 2, 104, 26});
    const PremultipliedImage px = surface.pixels();
    auto at = [&](int x, int y) { return px.at(3 + x, 2 + y); };

    // Every pixel of the 5 by 5 corners is the source's.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            ASSERT_EQ(at(x, y), C::topLeft) << x << "," << y;
            ASSERT_EQ(at(99 + x, y), C::topRight) << x << "," << y;
            ASSERT_EQ(at(x, 21 + y), C::bottomLeft) << x << "," << y;
            ASSERT_EQ(at(99 + x, 21 + y), C::bottomRight) << x << "," << y;
        }
    }
    // Edges and centre have their colours right up to the piece borders: no
    // bleeding of a neighbouring piece into a stretched one.
    for (int x = 5; x < 99; ++x) {
        for (int y = 0; y < 5; ++y) {
            ASSERT_EQ(at(x, y), C::top) << x << "," << y;
            ASSERT_EQ(at(x, 21 + y), C::bottom) << x << "," << y;
        }
        for (int y = 5; y < 21; ++y) ASSERT_EQ(at(x, y), C::centre) << x << "," << y;
    }
    for (int y = 5; y < 21; ++y) {
        for (int x = 0; x < 5; ++x) {
            ASSERT_EQ(at(x, y), C::left) << x << "," << y;
            ASSERT_EQ(at(99 + x, y), C::right) << x << "," << y;
        }
    }
    // Outside the target: untouched.
    for (int x = 0; x < 110; ++x) {
        EXPECT_EQ(px.at(x, 0), 0u) << x;
        EXPECT_EQ(px.at(x, 29), 0u) << x;
    }
    for (int y = 0; y < 30; ++y) {
        EXPECT_EQ(px.at(0, y), 0u) << y;
        EXPECT_EQ(px.at(109, y), 0u) << y;
    }
}

TEST_F(NineGridDraw, EnlargedFrameBorderKeepsCorners) {
    // The frame's way: a small image with 8-pixel margins over a large window.
    const Picture* border = pictureFromBytes(test::encodeImage(test::buttonImage(42, 42, 8), L"image/png"));
    ASSERT_NE(border, nullptr);
    test::Surface surface(380, 300);
    drawNineGrid(*surface.graphics, border, margins(8), {0, 0, 380, 300});
    const PremultipliedImage px = surface.pixels();
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(px.at(d, d), C::topLeft);
        EXPECT_EQ(px.at(379 - d, d), C::topRight);
        EXPECT_EQ(px.at(d, 299 - d), C::bottomLeft);
        EXPECT_EQ(px.at(379 - d, 299 - d), C::bottomRight);
    }
    EXPECT_EQ(px.at(8, 0), C::top);
    EXPECT_EQ(px.at(371, 7), C::top);
    EXPECT_EQ(px.at(0, 8), C::left);
    EXPECT_EQ(px.at(379, 291), C::right);
    EXPECT_EQ(px.at(190, 150), C::centre);
    EXPECT_EQ(px.at(8, 8), C::centre);
}

TEST_F(NineGridDraw, NarrowTargetStretchesTheWholeImage) {
    test::Surface surface(8, 26);
    drawNineGrid(*surface.graphics, picture, margins(5), {0, 0, 8, 26});
    const PremultipliedImage px = surface.pixels();
    EXPECT_EQ(px.at(4, 13), C::centre);
    // Nine pieces would put the corners' 5 columns side by side; a stretch
    // squeezes each corner to under one column.
    EXPECT_NE(px.at(4, 0), C::topLeft);
    EXPECT_NE(px.at(3, 0), C::topRight);
}

TEST_F(NineGridDraw, SourceRectangleSelectsPartOfThePicture) {
    MaterialInfo info;  // no margins: the part is stretched over the target
    info.sourceX = 5, info.sourceY = 5, info.sourceWidth = 99, info.sourceHeight = 24;
    test::Surface surface(40, 40);
    drawNineGrid(*surface.graphics, picture, info, {0, 0, 40, 40});
    const PremultipliedImage px = surface.pixels();
    for (int y = 0; y < 40; y += 3)
        for (int x = 0; x < 40; x += 3) ASSERT_EQ(px.at(x, y), C::centre) << x << "," << y;
}

TEST_F(NineGridDraw, AlphaAndNothingToDraw) {
    test::Surface half(104, 26);
    drawNineGrid(*half.graphics, picture, margins(5), {0, 0, 104, 26}, 128);
    const std::uint32_t corner = half.pixels().at(0, 0);  // red at alpha 128
    EXPECT_NEAR(static_cast<int>(pixelAlpha(corner)), 128, 1);
    EXPECT_NEAR(static_cast<int>(pixelRed(corner)), 128, 1);
    EXPECT_EQ(pixelGreen(corner), 0u);

    struct Case {
        const char* name;
        const Picture* picture;
        PixelRect target;
        int alpha;
    } cases[] = {
        {"null picture", nullptr, {0, 0, 104, 26}, 255},
        {"alpha 0", picture, {0, 0, 104, 26}, 0},
        {"negative alpha", picture, {0, 0, 104, 26}, -5},
        {"empty target", picture, {0, 0, 0, 26}, 255},
    };
    for (const Case& c : cases) {
        test::Surface surface(104, 26);
        drawNineGrid(*surface.graphics, c.picture, margins(5), c.target, c.alpha);
        for (std::uint32_t p : surface.pixels().pixels) ASSERT_EQ(p, 0u) << c.name;
    }
    // Above 255 counts as opaque.
    test::Surface over(104, 26);
    drawNineGrid(*over.graphics, picture, margins(5), {0, 0, 104, 26}, 300);
    EXPECT_EQ(over.pixels().at(0, 0), C::topLeft);
}

}  // namespace
}  // namespace kit
