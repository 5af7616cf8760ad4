// Nine-grid pieces, label text placement and COLORREF conversion.
#include <gtest/gtest.h>

#include <climits>

#include "platform/kit/format/skin.h"
#include "platform/kit/render/nine_grid.h"
#include "platform/kit/render/premultiplied_image.h"
#include "platform/kit/render/text_placement.h"

namespace kit {
namespace {

std::vector<NineGridPiece> one(PixelRect source, PixelRect target) { return {{source, target}}; }

TEST(NineGrid, ButtonImageIntoSmallerButtonGivesNinePieces) {
    // The stored button: a 109 by 34 image with 5-pixel margins drawn into a
    // 104 by 26 button placed away from the origin.
    const auto pieces = nineGridPieces({0, 0, 109, 34}, {5, 5, 5, 5}, {10, 20, 104, 26});
    const std::vector<NineGridPiece> expected = {
        {{0, 0, 5, 5}, {10, 20, 5, 5}},       {{5, 0, 99, 5}, {15, 20, 94, 5}},
        {{104, 0, 5, 5}, {109, 20, 5, 5}},    {{0, 5, 5, 24}, {10, 25, 5, 16}},
        {{5, 5, 99, 24}, {15, 25, 94, 16}},   {{104, 5, 5, 24}, {109, 25, 5, 16}},
        {{0, 29, 5, 5}, {10, 41, 5, 5}},      {{5, 29, 99, 5}, {15, 41, 94, 5}},
        {{104, 29, 5, 5}, {109, 41, 5, 5}},
    };
    EXPECT_EQ(pieces, expected);
    for (int corner : {0, 2, 6, 8}) EXPECT_FALSE(pieces[corner].scaled()) << corner;
}

TEST(NineGrid, SourceRectangleOffsetCarriesIntoEveryPiece) {
    const auto pieces = nineGridPieces({20, 30, 42, 42}, {8, 8, 8, 8}, {0, 0, 380, 747});
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(pieces[0], (NineGridPiece{{20, 30, 8, 8}, {0, 0, 8, 8}}));
    EXPECT_EQ(pieces[4], (NineGridPiece{{28, 38, 26, 26}, {8, 8, 364, 731}}));
    EXPECT_EQ(pieces[8], (NineGridPiece{{54, 64, 8, 8}, {372, 739, 8, 8}}));
}

TEST(NineGrid, SinglePieceRoads) {
    struct Case {
        const char* name;
        PixelRect source;
        NineGridMargins margins;
        PixelRect target;
    };
    const Case cases[] = {
        {"target narrower than the margins", {0, 0, 109, 34}, {5, 5, 5, 5}, {0, 0, 9, 26}},
        {"target lower than the margins", {0, 0, 109, 34}, {5, 5, 5, 5}, {0, 0, 104, 9}},
        {"margins unused: right and bottom 0", {0, 0, 109, 34}, {5, 5, 0, 0}, {0, 0, 300, 300}},
        {"negative right and bottom are unused", {0, 0, 109, 34}, {5, 5, -3, -1}, {0, 0, 50, 50}},
        {"same size is drawn unscaled", {3, 4, 109, 34}, {5, 5, 5, 5}, {7, 8, 109, 34}},
    };
    for (const Case& c : cases) EXPECT_EQ(nineGridPieces(c.source, c.margins, c.target), one(c.source, c.target)) << c.name;
}

TEST(NineGrid, OneMarginSetAndMarginsTooWideForTheSource) {
    // Only the right margin: no left column, no top or bottom row.
    EXPECT_EQ(nineGridPieces({0, 0, 20, 10}, {0, 0, 4, 0}, {0, 0, 40, 10}),
              (std::vector<NineGridPiece>{{{0, 0, 16, 10}, {0, 0, 36, 10}}, {{16, 0, 4, 10}, {36, 0, 4, 10}}}));
    // Margins beyond the source are cut to it: every piece stays inside.
    const PixelRect source{0, 0, 10, 10};
    for (const auto& p : nineGridPieces(source, {50, 50, 50, 50}, {0, 0, 100, 100})) {
        EXPECT_GE(p.source.x, 0);
        EXPECT_GE(p.source.y, 0);
        EXPECT_LE(p.source.x + p.source.width, 10);
        EXPECT_LE(p.source.y + p.source.height, 10);
    }
}

TEST(NineGrid, EmptyOrOverflowingRectanglesGiveNothing) {
    EXPECT_TRUE(nineGridPieces({0, 0, 0, 34}, {5, 5, 5, 5}, {0, 0, 104, 26}).empty());
    EXPECT_TRUE(nineGridPieces({0, 0, 109, 34}, {5, 5, 5, 5}, {0, 0, 104, -1}).empty());
    EXPECT_TRUE(nineGridPieces({INT_MAX - 5, 0, 10, 10}, {1, 1, 1, 1}, {0, 0, 20, 20}).empty());
    EXPECT_TRUE(nineGridPieces({0, 0, 10, 10}, {1, 1, 1, 1}, {0, INT_MAX, 20, 20}).empty());
}

TEST(NineGrid, MaterialSourceRectangleIsClippedToThePicture) {
    struct Case {
        int x, y, w, h;
        PixelRect expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {0, 0, 109, 34}},             // no source rectangle: whole picture
        {0, 0, 5, 0, {0, 0, 109, 34}},             // height 0: not used
        {10, 2, 20, 30, {10, 2, 20, 30}},          // inside
        {100, 30, 50, 50, {100, 30, 9, 4}},        // overhangs right and bottom
        {-5, -5, 10, 10, {0, 0, 5, 5}},            // starts before the picture
        {200, 0, 10, 10, {}},                      // wholly outside
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, {}},  // no overflow
    };
    for (const Case& c : cases) {
        MaterialInfo info;
        info.sourceX = c.x, info.sourceY = c.y, info.sourceWidth = c.w, info.sourceHeight = c.h;
        EXPECT_EQ(materialSourceRect(info, 109, 34), c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

// A picture whose corners, edges and centre each have a colour of their own.
PremultipliedImage regions(int w, int h, int m, const std::uint32_t (&colours)[9]) {
    PremultipliedImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int row = y < m ? 0 : y >= h - m ? 2 : 1, col = x < m ? 0 : x >= w - m ? 2 : 1;
            image.at(x, y) = colours[row * 3 + col];
        }
    return image;
}

constexpr std::uint32_t kRegionColours[9] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0x80404040,
                                             0xFF00FFFF, 0xFFFF00FF, 0xFF804000, 0xFF004080};

TEST(ComposeNineGrid, EveryPieceKeepsItsOwnColoursUpToItsBorders) {
    struct Case {
        int width, height;
    } cases[] = {{104, 26}, {300, 90}, {11, 11}, {109, 34}};
    const PremultipliedImage picture = regions(109, 34, 5, kRegionColours);
    for (const Case& c : cases) {
        const PremultipliedImage out = composeNineGrid(picture, {0, 0, 109, 34}, {5, 5, 5, 5}, c.width, c.height);
        ASSERT_EQ(out.width, c.width);
        ASSERT_EQ(out.height, c.height);
        EXPECT_EQ(out.pixels, regions(c.width, c.height, 5, kRegionColours).pixels) << c.width << "x" << c.height;
    }
}

// What a caller covers anyway is not made: a piece wholly inside the skipped
// part stays transparent, every other pixel is as in the whole composition.
TEST(ComposeNineGrid, PiecesInsideASkippedPartAreLeftOut) {
    const PremultipliedImage picture = regions(42, 42, 8, kRegionColours);
    const PremultipliedImage whole = composeNineGrid(picture, {0, 0, 42, 42}, {8, 8, 8, 8}, 380, 747);
    struct Case {
        const char* name;
        PixelRect skipped;
        bool centreLeft;
    } cases[] = {
        {"the background's area, over the centre", {7, 7, 366, 733}, true},
        {"exactly the centre", {8, 8, 364, 731}, true},
        {"one pixel short of the centre", {9, 8, 363, 731}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        const PremultipliedImage out = composeNineGrid(picture, {0, 0, 42, 42}, {8, 8, 8, 8}, 380, 747, c.skipped);
        int differing = 0, drawnInLeftOutCentre = 0;
        for (int y = 0; y < 747; ++y)
            for (int x = 0; x < 380; ++x) {
                const bool centre = x >= 8 && x < 372 && y >= 8 && y < 739;
                if (centre && c.centreLeft) drawnInLeftOutCentre += out.at(x, y) != 0;
                else differing += out.at(x, y) != whole.at(x, y);
            }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_EQ(drawnInLeftOutCentre, 0) << c.name;
    }
}

TEST(ComposeNineGrid, SourceRectangleAndStretchRoads) {
    // Only the picture's centre: one colour wherever it is stretched to.
    const PremultipliedImage picture = regions(42, 42, 8, kRegionColours);
    for (std::uint32_t p : composeNineGrid(picture, {8, 8, 26, 26}, {}, 50, 7).pixels) ASSERT_EQ(p, kRegionColours[4]);
    // Too narrow for the margins: the whole picture resampled as one piece.
    EXPECT_EQ(composeNineGrid(picture, {0, 0, 42, 42}, {8, 8, 8, 8}, 3, 42).pixels,
              resampleBicubic(picture, 3, 42).pixels);
    // A source rectangle hanging off the picture is clipped, never read beyond.
    const PremultipliedImage off = composeNineGrid(picture, {30, 30, 100, 100}, {}, 20, 20);
    EXPECT_EQ(off.at(19, 19), kRegionColours[8]);
    for (std::uint32_t p : composeNineGrid(picture, {50, 0, 10, 10}, {}, 5, 5).pixels) EXPECT_EQ(p, 0u);
    EXPECT_TRUE(composeNineGrid(picture, {0, 0, 42, 42}, {8, 8, 8, 8}, 0, 5).empty());
    EXPECT_TRUE(composeNineGrid(PremultipliedImage{}, {0, 0, 42, 42}, {}, 5, 5).pixels == std::vector<std::uint32_t>(25, 0));
}

TEST(TextPlacement, AlignmentValues) {
    using H = HorizontalPlacement;
    using V = VerticalPlacement;
    struct Case {
        int alignment;
        TextPlacement expected;
    };
    const Case cases[] = {
        {0, {H::Left, V::Top}},     {2, {H::Left, V::Bottom}},  {4, {H::Centre, V::Middle}},
        {5, {H::Centre, V::Bottom}}, {6, {H::Right, V::Top}},   {8, {H::Right, V::Bottom}},
        {9, {H::Left, V::Top}},     {-1, {H::Left, V::Top}},    {INT_MIN, {H::Left, V::Top}},
    };
    for (const Case& c : cases) EXPECT_EQ(textPlacementForAlignment(c.alignment), c.expected) << c.alignment;
}

TEST(Colour, ColorrefWithAlphaBecomesArgb) {
    struct Case {
        std::uint32_t colorref;
        int alpha;
        std::uint32_t argb;
    };
    const Case cases[] = {
        {0x0080E000, 254, 0xFE00E080},  // the labels' green: red 0, green 224, blue 128
        {0x00FFFFFF, 235, 0xEBFFFFFF},  // the glow's white
        {0x000000FF, 255, 0xFFFF0000},  // red sits in the low byte
        {0xAB000000, 255, 0xFF000000},  // the unused top byte is ignored
        {0x00123456, 300, 0xFF563412},  // alpha clamped
        {0x00123456, -4, 0x00563412},
    };
    for (const Case& c : cases) EXPECT_EQ(argbFromColorref(c.colorref, c.alpha), c.argb) << std::hex << c.colorref;
}

}  // namespace
}  // namespace kit
