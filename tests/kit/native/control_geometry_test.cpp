// The controls' geometry: a caption's area and the frame's layout from the border
// skin's numbers (the stored button and frame, and skins with other counts
// of numbers), and every computation fed with the extreme values a stored
// block can hold. Built with the sanitizers, which end the run at any signed
// overflow.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/kit/control_geometry.h"
#include "platform/kit/format/control_values.h"
#include "platform/kit/format/skin.h"
#include "tests/kit/border_corner_cases.h"

namespace kit {
namespace {

// The stored frame's border skin: nineteen numbers, the last the corner.
const std::vector<std::int32_t> kStoredNumbers = {10, 7, 7, 10, 7, 7, 6, 6, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 6};

TEST(ControlGeometry, StoredButtonAndFrameOfThreeHundredEightyBySevenHundredFortySeven) {
    const FrameGeometry g = frameGeometry(kStoredNumbers, kSkinnedBorder);
    EXPECT_EQ(g.backgroundInsets, (Insets{7, 7, 7, 7}));
    EXPECT_EQ(g.titleBarHeight, 30);
    EXPECT_EQ(g.cornerValue, 6);
    EXPECT_EQ(roundedCornerEllipse(g.cornerValue), 7);

    const Box background = backgroundArea(g, 380, 747);
    EXPECT_EQ(background, (Box{7, 7, 373, 740}));
    // A stored button of 104 by 26 with content insets 5: its caption's area.
    MaterialInfo button;
    button.insetLeft = button.insetTop = button.insetRight = button.insetBottom = 5;
    EXPECT_EQ(contentArea({14, 72, 104, 26}, button), (PixelRect{19, 77, 94, 16}));
    // The stored control buttons are 27 by 22, 10 pixels from the right and the top.
    const ControlButtonBoxes buttons = controlButtonBoxes(g, 380, {27, 22}, {27, 22});
    EXPECT_EQ(buttons.close, (Box{343, 10, 370, 32}));
    EXPECT_EQ(buttons.minimize, (Box{316, 10, 343, 32}));

    const TitleLayout title = titleLayout(background, g.titleBarHeight, false, buttons.minimize.left);
    EXPECT_EQ(title.text, (PixelRect{12, 7, 304, 30}));
    EXPECT_EQ(title.icon, (PixelRect{12, 14, 16, 16}));
    EXPECT_EQ(titleLayout(background, g.titleBarHeight, true, buttons.minimize.left).text, (PixelRect{28, 7, 288, 30}))
        << "the icon takes 16 pixels before the title";
}

TEST(FrameGeometry, CornerIsTheLastLayoutNumberWhateverTheirCount) {
    for (const test::BorderCornerCase& c : test::borderCornerCases())
        EXPECT_EQ(frameGeometry(c.numbers, kSkinnedBorder).cornerValue, c.corner) << c.name;
    const std::vector<std::int32_t> twenties(12, 20);
    struct Case {
        const char* name;
        std::vector<std::int32_t> numbers;
        int borderType;
        int corner;
    };
    const Case cases[] = {
        {"one number", {9}, kSkinnedBorder, 9},
        {"no numbers: the default", {}, kSkinnedBorder, 6},
        {"a negative last number", {10, 7, -4}, kSkinnedBorder, 0},
        {"rounded lines take no numbers", twenties, kLinesRounded, 2},
        {"square lines", twenties, kLinesSquare, 0},
        {"no border", twenties, kNoBorder, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(frameGeometry(c.numbers, c.borderType).cornerValue, c.corner) << c.name;
}

// A box's edges are in order and its size, as x, y, width, height, reaches
// no further than an int.
void expectSound(const Box& b, const char* what) {
    EXPECT_LE(b.left, b.right) << what;
    EXPECT_LE(b.top, b.bottom) << what;
    const PixelRect r = pixelRectOf(b);
    EXPECT_GE(r.width, 0) << what;
    EXPECT_GE(r.height, 0) << what;
    EXPECT_LE(std::int64_t{r.x} + r.width, INT_MAX) << what;
    EXPECT_LE(std::int64_t{r.y} + r.height, INT_MAX) << what;
}

void expectSound(const PixelRect& r, const char* what) {
    EXPECT_GE(r.width, 0) << what;
    EXPECT_GE(r.height, 0) << what;
    EXPECT_LE(std::int64_t{r.x} + r.width, INT_MAX) << what;
    EXPECT_LE(std::int64_t{r.y} + r.height, INT_MAX) << what;
}

constexpr int kExtremes[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 16, INT_MAX - 16, INT_MAX - 1, INT_MAX};

TEST(ControlGeometry, ExtremeStoredValuesNeverOverflow) {
    for (int v : kExtremes) {
        SCOPED_TRACE(v);
        // Content insets of a state image, on a button anywhere on the window.
        MaterialInfo insets;
        insets.insetLeft = insets.insetTop = insets.insetRight = insets.insetBottom = v;
        for (PixelRect button : {PixelRect{0, 0, 104, 26}, PixelRect{INT_MAX - 104, INT_MAX - 26, 104, 26},
                                 PixelRect{INT_MIN, INT_MIN, 104, 26}, PixelRect{INT_MAX, INT_MAX, INT_MAX, INT_MAX}})
            expectSound(contentArea(button, insets), "content area");

        // Every layout number at once, then each control button as large as
        // a source rectangle may make it.
        const FrameGeometry g = frameGeometry(std::vector<std::int32_t>(19, v), kSkinnedBorder);
        const Box background = backgroundArea(g, 380, 747);
        expectSound(background, "background");
        for (Size size : {Size{v, v}, Size{INT_MAX, INT_MAX}, Size{27, 22}}) {
            const ControlButtonBoxes buttons = controlButtonBoxes(g, 380, size, size);
            expectSound(buttons.minimize, "minimize");
            expectSound(buttons.close, "close");
            EXPECT_LE(buttons.minimize.right, buttons.close.left) << "the minimize button stays left of close";
            for (bool icon : {false, true}) {
                const TitleLayout title = titleLayout(background, g.titleBarHeight, icon, buttons.minimize.left);
                expectSound(title.text, "title");
                expectSound(title.icon, "icon");
            }
        }
        EXPECT_GE(roundedCornerEllipse(g.cornerValue), 1);
        EXPECT_EQ(roundedCornerEllipse(v), v == INT_MAX ? INT_MAX : v + 1);
    }
}

TEST(ControlGeometry, HugeValuesCollapseAtTheNearEdge) {
    // Insets wider than the box: an empty box at its left and top edges,
    // whichever way round the sums would have wrapped.
    EXPECT_EQ(insetBox({0, 0, 104, 26}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}),
              (Box{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));
    EXPECT_EQ(insetBox({10, 20, 114, 46}, {5, 5, INT_MAX, INT_MAX}), (Box{15, 25, 15, 25}));
    EXPECT_EQ(insetBox({10, 20, 114, 46}, {INT_MIN, 0, INT_MIN, 0}), (Box{INT_MIN + 10, 20, INT_MAX, 46}));
    EXPECT_EQ(pixelRectOf({INT_MIN, 0, INT_MAX, 1}), (PixelRect{INT_MIN, 0, INT_MAX, 1}));

    // Buttons as wide as an int: the minimize button's left edge stops at
    // the least int; a negative size counts as none.
    const FrameGeometry stored = frameGeometry(kStoredNumbers, kSkinnedBorder);
    ControlButtonBoxes buttons = controlButtonBoxes(stored, 380, {INT_MAX, 22}, {INT_MAX, INT_MAX});
    EXPECT_EQ(buttons.close, (Box{370 - INT_MAX, 10, 370, INT_MAX}));
    EXPECT_EQ(buttons.minimize, (Box{INT_MIN, 10, 370 - INT_MAX, 32}));
    buttons = controlButtonBoxes(stored, 380, {27, 22}, {INT_MIN, -5});
    EXPECT_EQ(buttons.close, (Box{370, 10, 370, 10}));
    EXPECT_EQ(buttons.minimize, (Box{343, 10, 370, 32}));

    // A title bar at the far edge keeps its text box inside an int.
    const TitleLayout title = titleLayout({INT_MAX - 3, INT_MAX - 3, INT_MAX, INT_MAX}, INT_MAX, true, INT_MAX);
    EXPECT_EQ(title.text, (PixelRect{INT_MAX, INT_MAX - 3, 0, 3}));
}

}  // namespace
}  // namespace kit
